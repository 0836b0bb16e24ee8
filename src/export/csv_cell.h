#pragma once
// Cells of a CSV file for spreadsheets: every value in double quotes, inner
// quotes doubled.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/domain.h"

namespace arvelo {

// A text cell. A text that a spreadsheet would run as a formula (one that
// starts with =, +, -, @, a tab or a carriage return) gets a leading
// apostrophe, so a typed name can never compute anything.
std::string csvCell(std::string_view text);
std::string csvCell(std::int64_t number);
// Empty when the number is missing.
std::string csvCell(const OptInt& number);
// A formula the spreadsheet is meant to evaluate, written as it stands.
std::string csvFormulaCell(std::string_view formula);

}  // namespace arvelo
