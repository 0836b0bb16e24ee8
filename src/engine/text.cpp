/*
 * Lowers and trims UTF-8 text: lowerText decodes, maps and re-encodes one code point at a time,
 * and trimText cuts white space off both ends.
 */
#include "engine/text.h"

#include <utf8proc.h>

namespace arvelo::TournamentEngine {

std::string lowerText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t at = 0;
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    while (at < size) {
        utf8proc_int32_t codepoint = 0;
        const auto length = utf8proc_iterate(bytes + at, size - at, &codepoint);
        // Exactly one byte is copied and skipped, so the loop moves on and decoding resumes at the
        // next byte.
        if (length <= 0) {
            out.push_back(text[static_cast<std::size_t>(at)]);
            ++at;
            continue;
        }
        // Four bytes hold the longest UTF-8 sequence.
        utf8proc_uint8_t encoded[4];
        const auto written = utf8proc_encode_char(utf8proc_tolower(codepoint), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
        at += length;
    }
    return out;
}

std::string trimText(std::string_view text) {
    // Only these six ASCII characters count as white space; a no-break space stays.
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    // Text of white space alone, or none, ends here, so both positions below are valid.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(space);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace arvelo::TournamentEngine
