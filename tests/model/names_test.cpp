// The typed-text rule: composed, invisible ends trimmed while emoji stay
// whole, control characters refused, counted in code points after that,
// names compared without case and invisible characters, and shortened only
// by whole grapheme clusters.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/names.h"

namespace arvelo {
namespace {

// Repeats a whole string, which std::string(n, c) cannot do for a letter of several UTF-8 bytes.
// With 0 times the result is empty.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// One code point in 4 bytes, so 26 of them make 104 bytes, a number the fitting cases use for
// their cut.
const std::string grin = "\xF0\x9F\x98\x80";                         // U+1F600, 2 UTF-16 units
// Counts as two against a limit yet is one grapheme cluster, so shortening has to take both code
// points or neither.
const std::string thumbDark = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";    // thumb + skin tone: 2 code points
const std::string czechFlag = "\xF0\x9F\x87\xA8\xF0\x9F\x87\xBF";    // two regional indicators
const std::string zeroWidthSpace = "\xE2\x80\x8B";                   // U+200B
const std::string zeroWidthJoiner = "\xE2\x80\x8D";                  // U+200D
// Three characters of three bytes each, for the cases where a whole run of invisible characters
// has to go.
const std::string joiners = "\xE2\x80\x8C\xE2\x80\x8D\xE2\x81\xA0";  // U+200C, U+200D, U+2060
const std::string byteOrderMark = "\xEF\xBB\xBF";                    // U+FEFF
const std::string hangulFiller = "\xE3\x85\xA4";                     // U+3164
const std::string brailleBlank = "\xE2\xA0\x80";                     // U+2800
const std::string softHyphen = "\xC2\xAD";                           // U+00AD
const std::string noBreakSpaces = "\xC2\xA0\xE3\x80\x80";            // U+00A0, U+3000
const std::string lineSeparator = "\xE2\x80\xA8";                    // U+2028
const std::string nextLine = "\xC2\x85";                             // U+0085
// Three bytes that compose to the two of composedEAcute, so the letter counts as one character
// although it was typed as two.
const std::string eAcute = "e\xCC\x81";                              // e + combining acute
const std::string composedEAcute = "\xC3\xA9";                       // é
const std::string qAcute = "q\xCC\x81";                              // no composed form: stays two
const std::string heart = "\xE2\x9D\xA4\xEF\xB8\x8F";                // U+2764 + emoji variation selector
// man, ZWJ, woman, ZWJ, girl: one family.
const std::string family =
    "\xF0\x9F\x91\xA8" + zeroWidthJoiner + "\xF0\x9F\x91\xA9" + zeroWidthJoiner + "\xF0\x9F\x91\xA7";
// The flag of England: a black flag and the tags g b e n g with a cancel tag.
const std::string england =
    "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xA5\xF3\xA0\x81\xAE\xF3\xA0\x81\xA7\xF3\xA0\x81\xBF";

// Each row goes through cleanedText once. The pairs to keep in step are a joiner at an end, which
// goes, and a joiner inside an emoji sequence, which stays. Trimming by character class alone
// would pass the first and break the second.
TEST(TypedText, CleaningComposesAndTrimsInvisibleEndsButKeepsWholeCharacters) {
    struct Case {
        std::string what;
        std::string text;
        // When true, line breaks of every tested kind become LF. When false they stay inside the
        // text, so that textFault can still refuse them.
        bool multiLine;
        std::string expected;
    };
    // Control characters that are not blanks survive cleaning even at the end: "Turnaj" with BEL
    // comes back unchanged, while the tab and LF after "Adam" are trimmed. Removing BEL here would
    // hide it from the check for control characters.
    const Case cases[] = {
        {"blanks around", noBreakSpaces + " Adam\t\n", false, "Adam"},
        {"zero-width spaces around", zeroWidthSpace + "Adam" + zeroWidthSpace, false, "Adam"},
        {"a trailing joiner", "Adam" + zeroWidthJoiner, false, "Adam"},
        {"joiners, fillers and marks around", byteOrderMark + hangulFiller + "Adam" + joiners + softHyphen, false,
         "Adam"},
        {"a blank braille cell and a space at the end", "Adam " + brailleBlank, false, "Adam"},
        {"decomposed letters are composed", "Nova\xCC\x81k " + eAcute, false, "Nov\xC3\xA1k " + composedEAcute},
        {"a mark without a composed form stays", qAcute, false, qAcute},
        {"a mark alone stays", "\xCC\x81", false, "\xCC\x81"},
        {"invisible characters inside stay", "Adam" + zeroWidthSpace + "Nov", false, "Adam" + zeroWidthSpace + "Nov"},
        {"a family stays whole at the end", "Rodina " + family, false, "Rodina " + family},
        {"a family stays whole at the start", family + zeroWidthSpace, false, family},
        {"an emoji's trailing joiner goes", grin + zeroWidthJoiner, false, grin},
        {"the emoji variation selector stays", "Srdce " + heart + zeroWidthSpace, false, "Srdce " + heart},
        {"a flag with tags stays", " " + england + " ", false, england},
        {"a skin tone stays", thumbDark, false, thumbDark},
        {"a stray byte becomes the replacement character", "a\xFF", false, "a\xEF\xBF\xBD"},
        {"only invisible characters", " " + zeroWidthSpace + joiners + hangulFiller + " ", false, ""},
        {"a control character at the end stays to be refused", "Turnaj\x07", false, "Turnaj\x07"},
        {"one line keeps its line breaks to be refused", "a\r\nb", false, "a\r\nb"},
        {"lines: every line break becomes LF", "a\r\nb\rc" + nextLine + "d" + lineSeparator + "e", true,
         "a\nb\nc\nd\ne"},
        {"lines: empty lines around go", "\n\r\n Note \n\n", true, "Note"},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanedText(c.text, c.multiLine), c.expected) << c.what;
}

// The faults are judged on the cleaned text: a tab or LF at the ends is trimmed and gives blank or
// nothing, while the same character inside a one-line text gives control.
TEST(TypedText, FaultsOfEachRule) {
    struct Case {
        std::string what;
        std::string text;
        TextRule rule;
        // Empty when the rule accepts the text. An empty text is accepted by nicknameRule but is
        // blank for the names and the reason.
        std::optional<TextFault> expected;
    };
    // Lengths sit on both sides of each limit. 13 times q with its accent is 26 code points, one
    // over 25, while 25 decomposed é compose to exactly 25. The note of 166 times "ab" and LF plus
    // "ab" has 166 * 3 + 2 = 500 characters, just allowed. The NUL row passes the length 3 because
    // a string built from the bare literal would end at the NUL.
    const Case cases[] = {
        {"plain name", "Adam", displayNameRule, std::nullopt},
        {"empty required name", "", displayNameRule, TextFault::blank},
        {"empty nickname may be", "", nicknameRule, std::nullopt},
        {"invisible nickname becomes empty", zeroWidthSpace, nicknameRule, std::nullopt},
        {"blanks only", " \t\n", participantNameRule, TextFault::blank},
        {"reason of two zero-width spaces", zeroWidthSpace + zeroWidthSpace, reasonRule, TextFault::blank},
        {"joiners", joiners, displayNameRule, TextFault::blank},
        {"hangul filler", hangulFiller, displayNameRule, TextFault::blank},
        {"blank braille cell", brailleBlank, displayNameRule, TextFault::blank},
        {"soft hyphen between spaces", noBreakSpaces + softHyphen, displayNameRule, TextFault::blank},
        {"BEL in a tournament name", "Turnaj\x07", tournamentNameRule, TextFault::control},
        {"ESC in a guest", "\x1B[31mHost", participantNameRule, TextFault::control},
        {"BEL alone is no blank", "\x07", reasonRule, TextFault::control},
        {"a tab inside", "Adam\tNov", displayNameRule, TextFault::control},
        {"a line break inside one line", "Adam\nNov", participantNameRule, TextFault::control},
        {"a line separator inside one line", "Adam" + lineSeparator + "Nov", clubRule, TextFault::control},
        {"a line break in a note", "první\ndruhý", noteRule, std::nullopt},
        {"a tab in a note", "a\tb", noteRule, TextFault::control},
        {"NUL", std::string("a\0b", 3), nicknameRule, TextFault::control},
        {"a visible letter among invisible ones", zeroWidthSpace + "A" + joiners, displayNameRule, std::nullopt},
        {"25 letters with blanks around", "  " + std::string(25, 'a') + noBreakSpaces, displayNameRule, std::nullopt},
        {"26 letters", std::string(26, 'a'), displayNameRule, TextFault::tooLong},
        {"25 letters with diacritics", repeat("ž", 25), displayNameRule, std::nullopt},
        {"25 decomposed letters count once each", repeat(eAcute, 25), displayNameRule, std::nullopt},
        {"marks without composed forms count", repeat(qAcute, 13), displayNameRule, TextFault::tooLong},
        {"25 emoji", repeat(grin, 25), displayNameRule, std::nullopt},
        {"26 emoji", repeat(grin, 26), displayNameRule, TextFault::tooLong},
        {"60 characters of a tournament name", std::string(60, 'T'), tournamentNameRule, std::nullopt},
        {"61 characters of a tournament name", std::string(61, 'T'), tournamentNameRule, TextFault::tooLong},
        {"5000 characters of a nickname", std::string(5000, 'n'), nicknameRule, TextFault::tooLong},
        {"200 characters of a reason", std::string(200, 'r'), reasonRule, std::nullopt},
        {"201 characters of a reason", std::string(201, 'r'), reasonRule, TextFault::tooLong},
        {"a note's line breaks count", repeat("ab\n", 166) + "ab", noteRule, std::nullopt},
        {"501 characters of a note", std::string(501, 'p'), noteRule, TextFault::tooLong},
    };
    for (const Case& c : cases) EXPECT_EQ(textFault(c.text, c.rule), c.expected) << c.what;
}

// The wording depends on both the fault and the rule, and the numbers in it have to agree with the
// limits tested above. EXPECT_STREQ compares the characters, not the pointers.
TEST(TypedText, EachFaultHasItsFieldsMessage) {
    EXPECT_STREQ(faultMessage(TextFault::control, reasonRule), "Řídicí znaky nejsou povoleny.");
    EXPECT_STREQ(faultMessage(TextFault::blank, reasonRule), "Uveďte důvod diskvalifikace.");
    EXPECT_STREQ(faultMessage(TextFault::blank, participantNameRule), "Jméno musí mít 1 až 25 znaků.");
    EXPECT_STREQ(faultMessage(TextFault::tooLong, displayNameRule), "Zobrazované jméno může mít nejvýše 25 znaků.");
    EXPECT_STREQ(faultMessage(TextFault::tooLong, tournamentNameRule), "Název turnaje může mít nejvýše 60 znaků.");
}

// comparableText makes a key for comparing: two names count as the same when their keys are equal.
// Accents, digits and missing words still tell names apart.
TEST(TypedText, NamesThatLookTheSameCompareEqual) {
    const std::string name = "Adam Nov\xC3\xA1k";
    // The first and fourth items are wrapped in std::string because a braced list in a range-for
    // needs one type for all its elements; the others are strings already through operator+.
    for (const std::string& same :
         {std::string("adam NOVÁK"), "Adam" + zeroWidthSpace + " Novák", "Adam Novák" + zeroWidthJoiner,
          std::string("Adam Nova\xCC\x81k"), byteOrderMark + " Adam Novák " + softHyphen})
        EXPECT_EQ(comparableText(same), comparableText(name)) << same;
    EXPECT_EQ(comparableText("Šimon"), comparableText("šimon"));
    // U+0130 becomes two code points, i and the combining dot U+0307. A mapping of one character
    // to one would leave a plain "i" and make it equal to another name.
    EXPECT_EQ(comparableText("\xC4\xB0"), "i\xCC\x87") << "capital I with dot is lowered in full";
    for (const std::string& other : {std::string("Adam Novak"), std::string("Adam Novák 2"), std::string("Adam")})
        EXPECT_NE(comparableText(other), comparableText(name)) << other;
    // Full case folding would turn ß into "ss" and make these two equal.
    EXPECT_NE(comparableText("Strauß"), comparableText("Strauss")) << "lower case, not case folding";
    EXPECT_EQ(comparableText(""), "");
}

// trimmedText takes less than cleanedText: spaces, tabs and no-break spaces go from the ends, but
// a zero-width space stays and so shields nothing behind it from being kept.
TEST(TypedText, TrimmingTakesUnicodeBlanksOnly) {
    EXPECT_EQ(trimmedText(noBreakSpaces + " Adam\t" + noBreakSpaces), "Adam");
    EXPECT_EQ(trimmedText(zeroWidthSpace + "Adam"), zeroWidthSpace + "Adam") << "invisible, but no blank";
    EXPECT_EQ(trimmedText("   "), "");
    // 3 emoji, 1 stray byte and 2 letters make 6. The literals "\xFF" and "ab" stay apart because
    // a and b are hex digits and would be read as part of the escape.
    EXPECT_EQ(characterCount(repeat(grin, 3) + "\xFF" + "ab"), 6u) << "a stray byte counts as one";
}

// Text over the limit loses whole grapheme clusters just before the cut, where the typing ended,
// and from the end once nothing is left before the cut. Text that fits comes back unchanged, with
// its blanks and invisible ends.
TEST(TypedText, FittingDropsWholeCharactersWhereTheTypingEnded) {
    struct Case {
        std::string what;
        std::string text;
        // A position in bytes, not characters, passed by reference: fitWithin moves it back by the
        // bytes it removed before it. For 26 emoji it goes from 104 to 100.
        std::size_t cut;
        // Counted in code points as the rules count them, so 25 letters between two pairs of
        // blanks fit in 25 although the text has 29 bytes.
        std::size_t limit;
        std::string expected;
        std::size_t expectedCut;
    };
    // Leaves room for one more code point under the limit of 25. The thumb with its skin tone
    // needs two, so all 8 bytes go and the cut falls from 32 to 24.
    const std::string a24(24, 'a');
    const Case cases[] = {
        {"fits", "Adam", 4, 25, "Adam", 4},
        {"blanks around do not count", "  " + std::string(25, 'a') + "  ", 29, 25, "  " + std::string(25, 'a') + "  ",
         29},
        {"invisible ends do not count", zeroWidthSpace + std::string(25, 'a') + zeroWidthJoiner, 31, 25,
         zeroWidthSpace + std::string(25, 'a') + zeroWidthJoiner, 31},
        {"a decomposed letter counts once", a24 + eAcute, 27, 25, a24 + eAcute, 27},
        {"26th emoji typed", repeat(grin, 26), 104, 25, repeat(grin, 25), 100},
        {"emoji with its skin tone goes whole", a24 + thumbDark, 32, 25, a24, 24},
        {"a family goes whole", std::string(21, 'a') + family, 39, 25, std::string(21, 'a'), 21},
        {"a flag is not split", repeat(czechFlag, 13), 104, 25, repeat(czechFlag, 12), 96},
        {"a letter with its accent is not split", a24 + qAcute, 27, 25, a24, 24},
        {"typed in the middle", "abXc", 3, 3, "abc", 2},
        {"pasted in the middle keeps its beginning", "a123456b", 7, 4, "a12b", 3},
        {"cut at the start takes from the end", "abcdef", 0, 4, "abcd", 0},
        {"stray bytes", std::string(30, '\xFF'), 30, 25, std::string(25, '\xFF'), 25},
    };
    for (const Case& c : cases) {
        // A copy, because the case is const and fitWithin writes the new position into its
        // argument.
        std::size_t cut = c.cut;
        EXPECT_EQ(fitWithin(c.text, cut, c.limit), c.expected) << c.what;
        EXPECT_EQ(cut, c.expectedCut) << c.what;
    }
    // Six bytes but five characters, since CR LF counts once. The text fits and keeps its CR LF
    // instead of getting the LF that cleaning would give.
    std::size_t cut = 6;
    EXPECT_EQ(fitWithin("ab\r\ncd", cut, 5, true), "ab\r\ncd") << "CR LF is one line break";
    // Set again because the call above may have changed it. With "e" there are six characters for
    // a limit of 5, so the letter before the cut goes and the cut becomes 6.
    cut = 7;
    EXPECT_EQ(fitWithin("ab\r\ncde", cut, 5, true), "ab\r\ncd");
    EXPECT_EQ(cut, 6u);
}

}  // namespace
}  // namespace arvelo
