#include "model/names.h"

#include <utf8proc.h>

#include "model/utf8.h"

#include <algorithm>
#include <vector>

namespace arvelo {

namespace {

bool isWhiteSpace(utf8proc_int32_t cp) {
    if ((cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xFEFF) return true;
    const auto category = utf8proc_category(cp);
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

// The blank braille cell is a symbol by its category but is drawn as
// nothing, and is a known way to make a name that looks empty.
constexpr utf8proc_int32_t brailleBlank = 0x2800;

bool isVisible(utf8proc_int32_t cp) {
    return !isWhiteSpace(cp) && utf8proc_category(cp) != UTF8PROC_CATEGORY_CC &&
           !utf8proc_get_property(cp)->ignorable && cp != brailleBlank;
}

// Byte offsets where grapheme clusters begin, and the end of the text.
std::vector<std::size_t> clusterBounds(std::string_view text) {
    std::vector<std::size_t> bounds{0};
    utf8proc_int32_t state = 0;
    utf8proc_int32_t previous = -1;
    for (std::size_t at = 0; at < text.size();) {
        const auto [cp, length] = utf8CharAt(text, at);
        if (previous >= 0 && utf8proc_grapheme_break_stateful(previous, cp, &state)) bounds.push_back(at);
        previous = cp;
        at += length;
    }
    if (!text.empty()) bounds.push_back(text.size());
    return bounds;
}

}  // namespace

std::string_view trimmedText(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto [cp, length] = utf8CharAt(text, begin);
        if (!isWhiteSpace(cp)) break;
        begin += length;
    }
    std::size_t end = begin;
    for (std::size_t at = begin; at < text.size();) {
        const auto [cp, length] = utf8CharAt(text, at);
        at += length;
        if (!isWhiteSpace(cp)) end = at;
    }
    return text.substr(begin, end - begin);
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) at += utf8CharAt(text, at).length;
    return count;
}

bool hasVisibleCharacter(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto [cp, length] = utf8CharAt(text, at);
        if (isVisible(cp)) return true;
        at += length;
    }
    return false;
}

std::optional<NameFault> nameFault(std::string_view text, std::optional<std::size_t> limit) {
    const std::string_view name = trimmedText(text);
    if (!hasVisibleCharacter(name)) return NameFault::blank;
    if (limit && characterCount(name) > *limit) return NameFault::tooLong;
    return std::nullopt;
}

std::string fitWithin(std::string_view text, std::size_t& cut, std::size_t limit) {
    std::string out(text);
    cut = std::min(cut, out.size());
    for (std::size_t count = characterCount(trimmedText(out)); count > limit;
         count = characterCount(trimmedText(out))) {
        const std::vector<std::size_t> bounds = clusterBounds(out);
        // Whole clusters that end at the cut, enough of them to drop the
        // excess; white space at the ends may not count, hence the loop.
        auto end = std::upper_bound(bounds.begin(), bounds.end(), cut) - 1;
        std::size_t from = *end;
        std::size_t to = *end;
        std::size_t dropped = 0;
        while (end != bounds.begin() && dropped < count - limit) {
            --end;
            dropped += characterCount(std::string_view(out).substr(*end, from - *end));
            from = *end;
        }
        if (dropped == 0) {
            // Nothing before the cut: the text's last cluster goes.
            from = bounds[bounds.size() - 2];
            to = out.size();
        }
        out.erase(from, to - from);
        if (cut >= to)
            cut -= to - from;
        else if (cut > from)
            cut = from;
    }
    return out;
}

}  // namespace arvelo
