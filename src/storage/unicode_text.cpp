#include "storage/unicode_text.h"

#include "model/utf8.h"

namespace arvelo {

namespace {

// UTF-16 puts the code points above U+FFFF (surrogate pairs, D800-DFFF)
// before U+E000-U+FFFF; moving that range past all others gives the same order.
char32_t utf16OrderKey(char32_t cp) { return cp >= 0xE000 && cp <= 0xFFFF ? cp + 0x110000 : cp; }

}  // namespace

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
