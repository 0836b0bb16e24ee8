#pragma once
// Unicode operations on UTF-8 text that the registry's comparisons need.
// Invalid UTF-8 bytes count as U+FFFD each, so no input can make them fail.

#include <string>
#include <string_view>

namespace arvelo {

// Full lower-casing: Šimon and šimon become the same text.
std::string lowerCase(std::string_view text);

// Order of the texts' UTF-16 code units: negative, zero or positive.
int compareUtf16(std::string_view a, std::string_view b);

}  // namespace arvelo
