/*
 * Decodes one character with utf8proc and turns its error results into a one-byte step, so a
 * reading loop keeps advancing.
 */
#include "model/utf8.h"

#include <utf8proc.h>

namespace arvelo {

Utf8Char utf8CharAt(std::string_view text, std::size_t at) {
    utf8proc_int32_t cp = 0;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                                    static_cast<utf8proc_ssize_t>(text.size() - at), &cp);
    if (n <= 0) return {U'\uFFFD', 1};
    return {static_cast<char32_t>(cp), static_cast<std::size_t>(n)};
}

}  // namespace arvelo
