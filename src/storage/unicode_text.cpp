#include "storage/unicode_text.h"

#include <utf8proc.h>

#include "model/utf8.h"

namespace arvelo {

namespace {

void append(std::string& out, char32_t cp) {
    utf8proc_uint8_t buffer[4];
    const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

// UTF-16 puts the code points above U+FFFF (surrogate pairs, D800-DFFF)
// before U+E000-U+FFFF; moving that range past all others gives the same order.
char32_t utf16OrderKey(char32_t cp) { return cp >= 0xE000 && cp <= 0xFFFF ? cp + 0x110000 : cp; }

}  // namespace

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
            append(out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(cp))));
        }
        at += length;
    }
    return out;
}

int compareUtf16(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Equal bytes start equal characters only when both are ASCII.
        if (a[i] == b[j] && static_cast<unsigned char>(a[i]) < 0x80) {
            ++i;
            ++j;
            continue;
        }
        const auto x = utf8CharAt(a, i);
        const auto y = utf8CharAt(b, j);
        const auto kx = utf16OrderKey(x.codePoint);
        const auto ky = utf16OrderKey(y.codePoint);
        if (kx != ky) return kx < ky ? -1 : 1;
        i += x.length;
        j += y.length;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace arvelo
