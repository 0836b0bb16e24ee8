/*
 * Turns texts, numbers and formulas into quoted CSV cells; the overloads differ in whether quoted
 * puts an apostrophe in front.
 */
#include "export/csv_cell.h"

namespace arvelo {

namespace {

bool looksLikeFormula(std::string_view text) {
    if (text.empty()) return false;
    switch (text.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r':
            return true;
        default:
            return false;
    }
}

// The apostrophe goes inside the quotes, so it becomes part of the value: =1 turns into "'=1".
std::string quoted(std::string_view value, bool neutralise) {
    std::string cell = "\"";
    if (neutralise) cell += '\'';
    for (const char c : value) {
        if (c == '"') cell += '"';
        cell += c;
    }
    cell += '"';
    return cell;
}

}  // namespace

std::string csvCell(std::string_view text) { return quoted(text, looksLikeFormula(text)); }

// Skips the formula check, because the minus of a negative number would otherwise bring an
// apostrophe and make it text.
std::string csvCell(std::int64_t number) { return quoted(std::to_string(number), false); }

std::string csvCell(const OptInt& number) { return number ? csvCell(*number) : csvCell(std::string_view()); }

std::string csvFormulaCell(std::string_view formula) { return quoted(formula, false); }

}  // namespace arvelo
