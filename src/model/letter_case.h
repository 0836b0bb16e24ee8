#pragma once
// Letter case of UTF-8 text, the same in the core whatever the script.
// Invalid UTF-8 bytes count as U+FFFD each, so no input can make it fail.

#include <string>
#include <string_view>

namespace arvelo {

// Full lower-casing: Šimon and šimon become the same text.
std::string lowerCase(std::string_view text);

}  // namespace arvelo
