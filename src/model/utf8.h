#pragma once
// Reading UTF-8 text one character at a time. A byte that starts no valid
// sequence reads as U+FFFD of one byte, so no input can stop the reading.

#include <cstddef>
#include <string_view>

namespace arvelo {

struct Utf8Char {
    char32_t codePoint;
    std::size_t length;  // in bytes
};

// The character that starts at byte `at` (which must be inside the text).
Utf8Char utf8CharAt(std::string_view text, std::size_t at);

}  // namespace arvelo
