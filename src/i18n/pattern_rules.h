#pragma once
// English for Czech texts composed at run time from a fixed part and data
// ("KROK 2 Z 5", "Skupina A – zápasy"): an ordered list of whole-text patterns.

#include <optional>
#include <string>
#include <string_view>

namespace arvelo {

// The English text given by the first rule that matches the whole text, or
// nothing when no rule matches. A rule that translates a captured part (the
// gender word) does so with AppLocale::text.
std::optional<std::string> patternTranslation(std::string_view czech);

}  // namespace arvelo
