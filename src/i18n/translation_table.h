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

// Rows the fixed table above does not cover: the messages of the local
// database about its own faults (locked, read-only, damaged rows, a file of a
// newer program) and further texts of the screens.
const std::vector<TranslationRow>& storageMessageRows();

// The tournament engine's fixed messages: the texts of its ArgumentError and
// StateError and its reasons why no late participant can be added. Messages
// with a number or a match id in them are pattern rules.
const std::vector<TranslationRow>& engineMessageRows();

// The texts of X01 scoring at the board: its fixed messages (those with a
// number are pattern rules) and the wizard's X01 settings.
const std::vector<TranslationRow>& scoringMessageRows();

// The English text of a whole Czech text, or nothing when the table has no row for it.
std::optional<std::string_view> tableTranslation(std::string_view czech);

}  // namespace arvelo
