#pragma once
// The fixed Czech-to-English translation table: whole texts, matched exactly.

#include <optional>
#include <string_view>
#include <vector>

namespace arvelo {

struct TranslationRow {
    std::string_view czech;
    std::string_view english;
};

// Every row, in the table's order.
const std::vector<TranslationRow>& translationRows();

// The messages of the local database about its own faults (locked, read-only,
// damaged rows), which the fixed table above does not cover.
const std::vector<TranslationRow>& storageMessageRows();

// The English text of a whole Czech text, or nothing when the table has no row for it.
std::optional<std::string_view> tableTranslation(std::string_view czech);

}  // namespace arvelo
