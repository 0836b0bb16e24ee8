#include "model/letter_case.h"

#include <utf8proc.h>

#include "model/utf8.h"

namespace arvelo {

std::string lowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto [cp, length] = utf8CharAt(text, at);
        if (cp < 0x80) {
            out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp);
        } else if (cp == 0x130) {
            // The one unconditional full mapping longer than one character:
            // capital I with dot above becomes i followed by a combining dot.
            out += "i\xCC\x87";
        } else {
            utf8proc_uint8_t buffer[4];
            const auto n = utf8proc_encode_char(utf8proc_tolower(static_cast<utf8proc_int32_t>(cp)), buffer);
            out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
        }
        at += length;
    }
    return out;
}

}  // namespace arvelo
