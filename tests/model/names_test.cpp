// The names' rule: trimmed before counting, counted in code points, at least
// one visible character, and shortened only by whole grapheme clusters.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/names.h"

namespace arvelo {
namespace {

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

const std::string grin = "\xF0\x9F\x98\x80";                         // U+1F600, 2 UTF-16 units
const std::string thumbDark = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";    // thumb + skin tone: 2 code points
const std::string czechFlag = "\xF0\x9F\x87\xA8\xF0\x9F\x87\xBF";    // two regional indicators
const std::string zeroWidthSpace = "\xE2\x80\x8B";                   // U+200B
const std::string joiners = "\xE2\x80\x8C\xE2\x80\x8D\xE2\x81\xA0";  // U+200C, U+200D, U+2060
const std::string hangulFiller = "\xE3\x85\xA4";                     // U+3164
const std::string brailleBlank = "\xE2\xA0\x80";                     // U+2800
const std::string softHyphen = "\xC2\xAD";                           // U+00AD
const std::string noBreakSpaces = "\xC2\xA0\xE3\x80\x80";            // U+00A0, U+3000
const std::string eAcute = "e\xCC\x81";                              // e + combining acute

TEST(Names, FaultsAfterTrimming) {
    struct Case {
        std::string what;
        std::string text;
        std::optional<std::size_t> limit;
        std::optional<NameFault> expected;
    };
    const Case cases[] = {
        {"plain name", "Adam", maxNameLength, std::nullopt},
        {"empty", "", maxNameLength, NameFault::blank},
        {"blanks only", " \t\n", maxNameLength, NameFault::blank},
        {"zero-width space", zeroWidthSpace, maxNameLength, NameFault::blank},
        {"zero-width space in blanks", "  " + zeroWidthSpace + " ", maxNameLength, NameFault::blank},
        {"joiners", joiners, maxNameLength, NameFault::blank},
        {"hangul filler", hangulFiller, maxNameLength, NameFault::blank},
        {"blank braille cell", brailleBlank, maxNameLength, NameFault::blank},
        {"soft hyphen between spaces", noBreakSpaces + softHyphen, maxNameLength, NameFault::blank},
        {"a visible letter among invisible ones", zeroWidthSpace + "A" + joiners, maxNameLength, std::nullopt},
        {"25 letters", std::string(25, 'a'), maxNameLength, std::nullopt},
        {"25 letters with blanks around", "  " + std::string(25, 'a') + noBreakSpaces, maxNameLength, std::nullopt},
        {"26 letters", std::string(26, 'a'), maxNameLength, NameFault::tooLong},
        {"25 letters with diacritics", repeat("ž", 25), maxNameLength, std::nullopt},
        {"13 emoji are 13 characters", repeat(grin, 13), maxNameLength, std::nullopt},
        {"25 emoji", repeat(grin, 25), maxNameLength, std::nullopt},
        {"26 emoji", repeat(grin, 26), maxNameLength, NameFault::tooLong},
        {"combining accents count as characters", repeat(eAcute, 13), maxNameLength, NameFault::tooLong},
        {"no limit", std::string(300, 'a'), std::nullopt, std::nullopt},
        {"no limit, still not blank", zeroWidthSpace, std::nullopt, NameFault::blank},
    };
    for (const Case& c : cases) EXPECT_EQ(nameFault(c.text, c.limit), c.expected) << c.what;
}

TEST(Names, TrimmingTakesUnicodeBlanksOnly) {
    EXPECT_EQ(trimmedText(noBreakSpaces + " Adam\t" + noBreakSpaces), "Adam");
    EXPECT_EQ(trimmedText(zeroWidthSpace + "Adam"), zeroWidthSpace + "Adam") << "invisible, but no blank";
    EXPECT_EQ(trimmedText("   "), "");
    EXPECT_EQ(characterCount(repeat(grin, 3) + "\xFF" + "ab"), 6u) << "a stray byte counts as one";
}

TEST(Names, FittingDropsWholeCharactersWhereTheTypingEnded) {
    struct Case {
        std::string what;
        std::string text;
        std::size_t cut;
        std::size_t limit;
        std::string expected;
        std::size_t expectedCut;
    };
    const std::string a24(24, 'a');
    const Case cases[] = {
        {"fits", "Adam", 4, 25, "Adam", 4},
        {"blanks around do not count", "  " + std::string(25, 'a') + "  ", 29, 25, "  " + std::string(25, 'a') + "  ",
         29},
        {"26th emoji typed", repeat(grin, 26), 104, 25, repeat(grin, 25), 100},
        {"emoji with its skin tone goes whole", a24 + thumbDark, 32, 25, a24, 24},
        {"a flag is not split", repeat(czechFlag, 13), 104, 25, repeat(czechFlag, 12), 96},
        {"a letter with its accent is not split", a24 + eAcute, 27, 25, a24, 24},
        {"typed in the middle", "abXc", 3, 3, "abc", 2},
        {"pasted in the middle keeps its beginning", "a123456b", 7, 4, "a12b", 3},
        {"cut at the start takes from the end", "abcdef", 0, 4, "abcd", 0},
        {"stray bytes", std::string(30, '\xFF'), 30, 25, std::string(25, '\xFF'), 25},
    };
    for (const Case& c : cases) {
        std::size_t cut = c.cut;
        EXPECT_EQ(fitWithin(c.text, cut, c.limit), c.expected) << c.what;
        EXPECT_EQ(cut, c.expectedCut) << c.what;
    }
}

}  // namespace
}  // namespace arvelo
