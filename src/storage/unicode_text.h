#pragma once
// The order of UTF-8 texts that the registry's comparisons need.
// Invalid UTF-8 bytes count as U+FFFD each, so no input can make them fail.

#include <string_view>

namespace arvelo {

// Order of the texts' UTF-16 code units: negative, zero or positive.
int compareUtf16(std::string_view a, std::string_view b);

}  // namespace arvelo
