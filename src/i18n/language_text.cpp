/*
 * Asks the translation table before the patterns, so a table entry wins over a pattern; Czech,
 * empty or unmatched requests return the text unchanged.
 */
#include "i18n/language_text.h"

#include "i18n/pattern_rules.h"
#include "i18n/translation_table.h"

namespace arvelo {

std::string translate(std::string_view czech, AppLanguage language) {
    if (language != AppLanguage::english || czech.empty()) return std::string(czech);
    if (const auto english = tableTranslation(czech)) return std::string(*english);
    if (auto english = patternTranslation(czech)) return std::move(*english);
    return std::string(czech);
}

}  // namespace arvelo
