#pragma once
// The one rule for every text an organiser types to name or describe
// something: players' names, nickname, club and note, guests, teams and late
// participants, tournament names, disqualification reasons and custom
// achievements.
//
// A text is kept composed (Unicode NFC) and without invisible characters at
// either end (white space, zero-width characters, joiners, the byte order
// mark, fillers), while a character drawn with them stays whole: an emoji with
// its joiners and variation selectors, a flag with its tags. It holds no
// control character, nor a line break where the field has one line. It is
// counted in characters (code points) after that, as the registry has always
// counted names. Two names are the same when they differ only in letter case,
// in composition or by characters that are drawn as nothing. Stored texts are
// read as they are: the rule applies where a text is typed and wherever texts
// are compared.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace arvelo {

// The limit of every participant's and player's name.
inline constexpr std::size_t maxNameLength = 25;

// What one kind of typed text may be, with the Czech message for each way it
// can fail. A text without `blankMessage` may be empty.
struct TextRule {
    std::size_t limit;
    bool multiLine;
    const char* blankMessage;
    const char* tooLongMessage;
};

inline constexpr TextRule displayNameRule{maxNameLength, false, "Zadejte zobrazované jméno.",
                                          "Zobrazované jméno může mít nejvýše 25 znaků."};
inline constexpr TextRule firstNameRule{maxNameLength, false, nullptr, "Jméno může mít nejvýše 25 znaků."};
inline constexpr TextRule lastNameRule{maxNameLength, false, nullptr, "Příjmení může mít nejvýše 25 znaků."};
inline constexpr TextRule nicknameRule{maxNameLength, false, nullptr, "Přezdívka může mít nejvýše 25 znaků."};
inline constexpr TextRule clubRule{60, false, nullptr, "Klub / tým může mít nejvýše 60 znaků."};
inline constexpr TextRule noteRule{500, true, nullptr, "Poznámka může mít nejvýše 500 znaků."};
// A guest, a team or a late participant.
inline constexpr TextRule participantNameRule{maxNameLength, false, "Jméno musí mít 1 až 25 znaků.",
                                              "Jméno musí mít 1 až 25 znaků."};
inline constexpr TextRule tournamentNameRule{60, false, "Nejprve zadejte název turnaje.",
                                             "Název turnaje může mít nejvýše 60 znaků."};
inline constexpr TextRule reasonRule{200, false, "Uveďte důvod diskvalifikace.",
                                     "Důvod diskvalifikace může mít nejvýše 200 znaků."};
inline constexpr TextRule achievementRule{60, false, nullptr, "Text může mít nejvýše 60 znaků."};

inline constexpr const char* controlCharacterMessage = "Řídicí znaky nejsou povoleny.";

// Without Unicode white space at either end; the rest of the text as it is.
std::string_view trimmedText(std::string_view text);

// The text as it is kept: valid UTF-8 (a byte that is not becomes U+FFFD),
// composed, without invisible characters at either end, and with every line
// break written as LF when `multiLine`.
std::string cleanedText(std::string_view text, bool multiLine = false);

// Characters (code points); a byte that is not valid UTF-8 counts as one.
std::size_t characterCount(std::string_view text);

// Characters of the cleaned text: what a limit and a counter count.
std::size_t textLength(std::string_view text, bool multiLine = false);

enum class TextFault { control, blank, tooLong };

// Why `text`, once cleaned, may not be kept under `rule`; the first that
// applies: a control character (or a line break in one line), no visible
// character where one is required, more characters than the limit.
std::optional<TextFault> textFault(std::string_view text, const TextRule& rule);

// The Czech message of `fault` under `rule`.
const char* faultMessage(TextFault fault, const TextRule& rule);

// What two names are compared by: cleaned, without any character that is
// drawn as nothing, in lower case, composed.
std::string comparableText(std::string_view text);

// `text` shortened until it is at most `limit` characters long as
// textLength() counts, by whole grapheme clusters (a letter with its accents,
// an emoji with its modifiers): first those that end at byte offset `cut`,
// where typing or pasting ended, then those at the end. `cut` follows the
// removal.
std::string fitWithin(std::string_view text, std::size_t& cut, std::size_t limit, bool multiLine = false);

}  // namespace arvelo
