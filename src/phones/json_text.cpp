/*
 * Writes JSON by appending to one string. comma_ remembers whether a value or a closing bracket
 * was written last, so the next element puts the comma before itself and none is left trailing.
 */
#include "phones/json_text.h"

#include <charconv>

namespace arvelo::phones {

JsonText& JsonText::separate() {
    if (comma_) out_.push_back(',');
    comma_ = false;
    return *this;
}

// Adds no comma of its own. After an opening bracket the next element needs none; after a closing
// one it does.
JsonText& JsonText::raw(char c, bool opens) {
    out_.push_back(c);
    comma_ = !opens;
    return *this;
}

// The name is written as a value, with its escapes and the comma before it; comma_ is then cleared
// so that none follows the colon.
JsonText& JsonText::key(std::string_view name) {
    value(name);
    out_.push_back(':');
    comma_ = false;
    return *this;
}

namespace {

// Quotes, backslashes and control characters are escaped; everything else
// goes as it is (a browser reads bytes that are no UTF-8 as replacement characters).
struct EscapeTable {
    bool escaped[256] = {};
    constexpr EscapeTable() {
        for (int c = 0; c < 0x20; ++c) escaped[c] = true;
        escaped[static_cast<unsigned char>('"')] = escaped[static_cast<unsigned char>('\\')] = true;
    }
};
constexpr EscapeTable escapeTable;

}  // namespace

// Copies unescaped runs whole. For a"b the run a is appended, then \", and the tail b after the
// loop.
JsonText& JsonText::value(std::string_view text) {
    separate();
    out_.push_back('"');
    static constexpr char hex[] = "0123456789abcdef";
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (!escapeTable.escaped[u]) continue;
        out_.append(text.data() + plain, i - plain);
        plain = i + 1;
        out_.push_back('\\');
        if (u == '"' || u == '\\') {
            out_.push_back(static_cast<char>(u));
        } else if (u == '\n') {
            out_.push_back('n');
        } else {
            // The backslash is already written; 0x1f gives u001f.
            const char code[] = {'u', '0', '0', hex[u >> 4], hex[u & 15]};
            out_.append(code, sizeof code);
        }
    }
    out_.append(text.data() + plain, text.size() - plain);
    out_.push_back('"');
    comma_ = true;
    return *this;
}

template <typename Number>
JsonText& JsonText::number(Number n) {
    separate();
    // The longest 64-bit number takes 20 characters, so to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out_.append(digits, end);
    comma_ = true;
    return *this;
}

JsonText& JsonText::value(std::int64_t n) { return number(n); }

JsonText& JsonText::value(std::uint64_t n) { return number(n); }

JsonText& JsonText::value(bool flag) { return json(flag ? "true" : "false"); }

JsonText& JsonText::null() { return json("null"); }

// Goes in unescaped, so `text` must already be one complete JSON value.
JsonText& JsonText::json(std::string_view text) {
    separate();
    out_.append(text);
    comma_ = true;
    return *this;
}

}  // namespace arvelo::phones
