#include "model/names.h"

#include <utf8proc.h>

#include "model/letter_case.h"
#include "model/utf8.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace arvelo {

namespace {

constexpr char32_t lineFeed = 0x0A;
constexpr char32_t carriageReturn = 0x0D;
constexpr char32_t nextLine = 0x85;
constexpr char32_t lineSeparator = 0x2028;
constexpr char32_t paragraphSeparator = 0x2029;
// The blank braille cell is a symbol by its category but is drawn as
// nothing, and is a known way to make a name that looks empty.
constexpr char32_t brailleBlank = 0x2800;

bool isWhiteSpace(char32_t cp) {
    if ((cp >= 0x09 && cp <= 0x0D) || cp == nextLine || cp == 0xFEFF) return true;
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

bool isIgnorable(char32_t cp) { return utf8proc_get_property(static_cast<utf8proc_int32_t>(cp))->ignorable; }

// Drawn as nothing, and meaningless at either end of a text.
bool isBlank(char32_t cp) { return isWhiteSpace(cp) || isIgnorable(cp) || cp == brailleBlank; }

// Drawn as nothing, but chooses the form of the character before it: a
// variation selector (an emoji's colour presentation) or the tags of a flag.
bool shapesPrevious(char32_t cp) {
    return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF) || (cp >= 0x180B && cp <= 0x180D) ||
           cp == 0x180F || (cp >= 0xE0020 && cp <= 0xE007F);
}

bool isControl(char32_t cp, bool multiLine) {
    if (cp == lineSeparator || cp == paragraphSeparator) return !multiLine;
    return utf8proc_category(static_cast<utf8proc_int32_t>(cp)) == UTF8PROC_CATEGORY_CC &&
           !(multiLine && cp == lineFeed);
}

void append(std::string& out, char32_t cp) {
    utf8proc_uint8_t buffer[4];
    const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

// Valid UTF-8; with lines, every line break (CR LF, CR, NEL, the Unicode
// separators) becomes LF.
std::string validText(std::string_view text, bool multiLine) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto [cp, length] = utf8CharAt(text, at);
        at += length;
        if (!multiLine) {
            append(out, cp);
        } else if (cp == carriageReturn) {
            if (at >= text.size() || text[at] != '\n') out += '\n';
        } else {
            append(out, cp == nextLine || cp == lineSeparator || cp == paragraphSeparator ? lineFeed : cp);
        }
    }
    return out;
}

// `text` (valid UTF-8) mapped by utf8proc with `options`.
std::string mapped(const std::string& text, utf8proc_option_t options) {
    if (text.empty()) return text;
    utf8proc_uint8_t* out = nullptr;
    const auto n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                static_cast<utf8proc_ssize_t>(text.size()), &out, options);
    // Valid input fails only when memory runs out; the text then stays as it is.
    if (n < 0) return text;
    std::string result(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
    std::free(out);
    return result;
}

constexpr auto composed = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);

// Byte offsets where grapheme clusters begin, and the end of the text.
std::vector<std::size_t> clusterBounds(std::string_view text) {
    std::vector<std::size_t> bounds{0};
    utf8proc_int32_t state = 0;
    utf8proc_int32_t previous = -1;
    for (std::size_t at = 0; at < text.size();) {
        const auto [cp, length] = utf8CharAt(text, at);
        const auto current = static_cast<utf8proc_int32_t>(cp);
        if (previous >= 0 && utf8proc_grapheme_break_stateful(previous, current, &state)) bounds.push_back(at);
        previous = current;
        at += length;
    }
    if (!text.empty()) bounds.push_back(text.size());
    return bounds;
}

bool isBlankCluster(std::string_view cluster) {
    for (std::size_t at = 0; at < cluster.size();) {
        const auto [cp, length] = utf8CharAt(cluster, at);
        if (!isBlank(cp)) return false;
        at += length;
    }
    return true;
}

// Without the clusters that show nothing at either end, and without what
// trails the last visible character and gives it no form (a joiner that
// joins nothing).
std::string_view withoutBlankEnds(std::string_view text) {
    const std::vector<std::size_t> bounds = clusterBounds(text);
    const auto cluster = [&](std::size_t i) { return text.substr(bounds[i], bounds[i + 1] - bounds[i]); };
    std::size_t first = 0;
    std::size_t last = bounds.size() - 1;
    while (first < last && isBlankCluster(cluster(first))) ++first;
    while (last > first && isBlankCluster(cluster(last - 1))) --last;
    if (first == last) return {};
    std::size_t end = bounds[last - 1];
    for (std::size_t at = end; at < bounds[last];) {
        const auto [cp, length] = utf8CharAt(text, at);
        at += length;
        if (!isBlank(cp) || shapesPrevious(cp)) end = at;
    }
    return text.substr(bounds[first], end - bounds[first]);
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

std::string cleanedText(std::string_view text, bool multiLine) {
    return std::string(withoutBlankEnds(mapped(validText(text, multiLine), composed)));
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) at += utf8CharAt(text, at).length;
    return count;
}

std::size_t textLength(std::string_view text, bool multiLine) { return characterCount(cleanedText(text, multiLine)); }

std::optional<TextFault> textFault(std::string_view text, const TextRule& rule) {
    const std::string kept = cleanedText(text, rule.multiLine);
    for (std::size_t at = 0; at < kept.size();) {
        const auto [cp, length] = utf8CharAt(kept, at);
        if (isControl(cp, rule.multiLine)) return TextFault::control;
        at += length;
    }
    if (kept.empty() && rule.blankMessage) return TextFault::blank;
    if (characterCount(kept) > rule.limit) return TextFault::tooLong;
    return std::nullopt;
}

const char* faultMessage(TextFault fault, const TextRule& rule) {
    switch (fault) {
        case TextFault::control:
            return controlCharacterMessage;
        case TextFault::blank:
            return rule.blankMessage;
        case TextFault::tooLong:
            break;
    }
    return rule.tooLongMessage;
}

std::string comparableText(std::string_view text) {
    const auto bare = static_cast<utf8proc_option_t>(composed | UTF8PROC_IGNORE);
    return mapped(lowerCase(mapped(cleanedText(text), bare)), composed);
}

std::string fitWithin(std::string_view text, std::size_t& cut, std::size_t limit, bool multiLine) {
    std::string out(text);
    cut = std::min(cut, out.size());
    for (std::size_t count = textLength(out, multiLine); count > limit; count = textLength(out, multiLine)) {
        const std::vector<std::size_t> bounds = clusterBounds(out);
        // Whole clusters that end at the cut, enough of them to drop the
        // excess; invisible ends and composition may not count, hence the loop.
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
