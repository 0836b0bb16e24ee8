/*
 * Checks that plural() picks the Czech form for a number, puts the number in place of {n}, and for
 * English finds a table row by its three Czech forms and takes that row's singular or plural text.
 * The first test passes the language as an argument and needs no global state, while the second
 * uses the overload that reads the current language. The last test walks the table itself, so a
 * new row is checked without adding a case here.
 */
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "i18n/localization.h"
#include "i18n/plural.h"
#include "locale_fixture.h"

namespace arvelo {
namespace {

using test::EnglishMode;

// Standard Czech: 2 to 4 take their own form, 0 and 5 or more (21 and 22 as well) the genitive plural.
TEST(Plural, CzechAndEnglishFormsOfEveryNumber) {
    struct Case {
        std::int64_t count;
        const char* participants;
        const char* byes;
        const char* rounds;
        const char* englishParticipants;
        const char* englishByes;
    };
    const Case cases[] = {
        {0, "0 účastníků", "0 volných losů", "0 kol", "0 participants", "0 byes"},
        {1, "1 účastník", "1 volný los", "1 kolo", "1 participant", "1 bye"},
        {2, "2 účastníci", "2 volné losy", "2 kola", "2 participants", "2 byes"},
        {4, "4 účastníci", "4 volné losy", "4 kola", "4 participants", "4 byes"},
        {5, "5 účastníků", "5 volných losů", "5 kol", "5 participants", "5 byes"},
        {21, "21 účastníků", "21 volných losů", "21 kol", "21 participants", "21 byes"},
        {22, "22 účastníků", "22 volných losů", "22 kol", "22 participants", "22 byes"},
    };
    for (const Case& c : cases) {
        for (AppLanguage language : {AppLanguage::czech, AppLanguage::english}) {
            const bool english = language == AppLanguage::english;
            EXPECT_EQ(plural(language, c.count, "{n} účastník", "{n} účastníci", "{n} účastníků"),
                      english ? c.englishParticipants : c.participants);
            EXPECT_EQ(plural(language, c.count, "{n} volný los", "{n} volné losy", "{n} volných losů"),
                      english ? c.englishByes : c.byes);
        }
        // Only Czech is compared here, because Case holds no English text for rounds; the two
        // checks after the loop cover 1 and 21.
        EXPECT_EQ(plural(AppLanguage::czech, c.count, "{n} kolo", "{n} kola", "{n} kol"), c.rounds);
    }
    EXPECT_EQ(plural(AppLanguage::english, 1, "{n} kolo", "{n} kola", "{n} kol"), "1 round");
    EXPECT_EQ(plural(AppLanguage::english, 21, "{n} kolo", "{n} kola", "{n} kol"), "21 rounds");
    // A verb agrees too: one and five or more advance in the singular, two to four in the plural.
    EXPECT_EQ(plural(AppLanguage::czech, 1, "z každé skupiny postupuje {n}", "z každé skupiny postupují {n}",
                     "z každé skupiny postupuje {n}"),
              "z každé skupiny postupuje 1");
    // The whole phrase is the key, so English may move the number: the Czech forms end in {n},
    // while the result begins with 4.
    EXPECT_EQ(plural(AppLanguage::english, 4, "z každé skupiny postupuje {n}", "z každé skupiny postupují {n}",
                     "z každé skupiny postupuje {n}"),
              "4 advance from each group");
}

TEST_F(EnglishMode, TheCurrentLanguageDecidesAndUnknownFormsStayCzech) {
    EXPECT_EQ(plural(3, "{n} zápas", "{n} zápasy", "{n} zápasů"), "3 matches");
    // No row: shown in its Czech form, as an untranslated text is.
    EXPECT_EQ(plural(3, "{n} dort", "{n} dorty", "{n} dortů"), "3 dorty");
    // A row is found only by all three of its forms.
    EXPECT_EQ(plural(1, "{n} zápas!", "{n} zápasy", "{n} zápasů"), "1 zápas!");
    // The same call must now answer in Czech, so the language has to be read at each call.
    // TearDown sets Czech too, so nothing needs undoing.
    AppLocale::setLanguage(AppLanguage::czech);
    EXPECT_EQ(plural(3, "{n} zápas", "{n} zápasy", "{n} zápasů"), "3 zápasy");
}

TEST(PluralTable, EveryFormHoldsTheNumberOnceAndNoRowShadowsAnother) {
    std::set<std::string_view> keys;
    for (const PluralRow& row : pluralRows()) {
        // Stricter than the lookup, which compares all three forms: the third form alone must be
        // unique in the table.
        EXPECT_TRUE(keys.insert(row.many).second) << row.many;
        for (std::string_view form : {row.one, row.few, row.many, row.englishOne, row.englishOther}) {
            const auto first = form.find("{n}");
            EXPECT_NE(first, std::string_view::npos) << form;
            // If the first search failed, npos + 1 wraps to 0 and this search finds nothing
            // either, so only the check above reports the form.
            EXPECT_EQ(form.find("{n}", first + 1), std::string_view::npos) << form;
        }
        // 7 takes the plural, and its digit must stand where englishOther has {n}: "{n} matches"
        // becomes "7 matches", position 0 on both sides. This compares positions, not the wording.
        EXPECT_EQ(plural(AppLanguage::english, 7, row.one, row.few, row.many).find("7"), row.englishOther.find("{n}"));
    }
}

}  // namespace
}  // namespace arvelo
