#pragma once
// The one rule for names an organiser types: players' display names, guests
// and teams, late participants and tournament names. Surrounding white space
// is trimmed before anything is counted; a name is counted in characters
// (Unicode code points), as the registry has always stored and checked it; it
// needs at least one character that can be seen; and shortening a text to fit
// never splits what a reader sees as one character.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace arvelo {

// The limit of every participant's and player's name.
inline constexpr std::size_t maxNameLength = 25;

// Without Unicode white space at either end.
std::string_view trimmedText(std::string_view text);

// Characters (code points); a byte that is not valid UTF-8 counts as one.
std::size_t characterCount(std::string_view text);

// False when every character is white space, a control character or one that
// is drawn as nothing (zero-width space, joiners, fillers, a blank braille cell).
bool hasVisibleCharacter(std::string_view text);

enum class NameFault { blank, tooLong };

// Why `text` is no name of at most `limit` characters after trimming; no
// limit when `limit` is empty.
std::optional<NameFault> nameFault(std::string_view text, std::optional<std::size_t> limit = maxNameLength);

// `text` shortened until it is trimmed to at most `limit` characters, by whole
// grapheme clusters (a letter with its accents, an emoji with its modifiers):
// first those that end at byte offset `cut`, where typing or pasting ended,
// then those at the end. `cut` follows the removal.
std::string fitWithin(std::string_view text, std::size_t& cut, std::size_t limit);

}  // namespace arvelo
