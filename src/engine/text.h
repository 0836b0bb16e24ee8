#pragma once
// Text helpers of the engine: names are compared trimmed and in lower case,
// whatever the script.

#include <string>
#include <string_view>

namespace arvelo::TournamentEngine {

// Full Unicode lower case of UTF-8 text; invalid bytes are kept as they are.
std::string lowerText(std::string_view text);
// Without white space at either end.
std::string trimText(std::string_view text);

}  // namespace arvelo::TournamentEngine
