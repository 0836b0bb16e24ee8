#pragma once

#include <string_view>

namespace arvelo {

// The order of the player registry: case-insensitive, numbers inside names by
// value (Hráč 2 before Hráč 10), other text by UTF-16 code units, so letters
// with diacritics come after the plain letters. Negative, zero or positive.
int naturalCompare(std::string_view a, std::string_view b);

}  // namespace arvelo
