/*
 * Makes the two variable parts of an export's file name: the cleaned tournament name and the time
 * stamp. The name is walked character by character, so replacing and cutting never split a UTF-8
 * sequence.
 */
#include "export/export_name.h"

#include <cstddef>
#include <cstdio>

namespace arvelo {

namespace {

constexpr std::size_t kMaxCharacters = 100;
// Leaves room for the time stamp and suffix within the 255 bytes of a name.
constexpr std::size_t kMaxBytes = 200;

bool continuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Counts the byte at the start plus the continuation bytes after it. The result is at least 1 even
// for a stray continuation byte, which keeps the caller's loop moving.
std::size_t characterLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && continuationByte(static_cast<unsigned char>(text[end]))) ++end;
    return end - at;
}

bool forbidden(std::string_view character) {
    if (character.size() == 1) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character without this cast.
        const auto c = static_cast<unsigned char>(character[0]);
        return c < 0x20 || c == 0x7F || std::string_view("<>:\"/\\|?*").find(character[0]) != std::string_view::npos;
    }
    // U+0080 to U+009F, the second block of control characters.
    return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
           static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

std::string safeExportName(std::string_view name) {
    std::string safe;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size() && characters < kMaxCharacters; ++characters) {
        const std::string_view character = name.substr(at, characterLength(name, at));
        at += character.size();
        const std::string_view piece = forbidden(character) ? std::string_view("_") : character;
        // Checked before appending, so a character that does not fit is dropped whole. With
        // three-byte characters the name ends after 66 of them, at 198 bytes.
        if (safe.size() + piece.size() > kMaxBytes) break;
        safe += piece;
    }
    return safe.empty() ? std::string("turnaj") : safe;
}

std::string exportTimeStamp(const DateTime& moment) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d", moment.year(), moment.month(), moment.day(),
                  moment.hour(), moment.minute());
    return text;
}

}  // namespace arvelo
