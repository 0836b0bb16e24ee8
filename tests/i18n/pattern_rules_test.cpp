#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "i18n/build_settings.h"
#include "i18n/localization.h"
#include "i18n/pattern_rules.h"
#include "locale_fixture.h"

namespace arvelo {
namespace {

using test::EnglishMode;

struct Case {
    std::string czech;
    std::string english;
};

TEST_F(EnglishMode, EachRuleGivesItsEnglish) {
    const std::vector<Case> cases = {
        {"Databáze hráčů (37/100)", "Player database (37/100)"},
        {"KROK 2 Z 5", "STEP 2 OF 5"},
        {"Zbývá 3:05", "Remaining 3:05"},
        // Rule 4 must win over the plain group heading that also fits.
        {"Skupina A – zápasy", "Group A - matches"},
        {"Skupina Čtyřlístek – zápasy", "Group Čtyřlístek - matches"},
        {"Skupina C", "Group C"},
        {"Zápas 12", "Match 12"},
        {"3. kolo", "Round 3"},
        {"Účastníci (8/16)", "Participants (8/16)"},
        {"Hráči pro dvojice (6/100)", "Players for pairs (6/100)"},
        {"Nový účastník: Šárka Dvořáková", "New participant: Šárka Dvořáková"},
        {"Soupeř: Jan Novák", "Opponent: Jan Novák"},
        {"Síla B", "Strength B"},
        {"Volitelné 4", "Custom 4"},
        {"PDF uloženo: C:\\Users\\Eva\\Documents\\pořadí.pdf", "PDF saved: C:\\Users\\Eva\\Documents\\pořadí.pdf"},
        {"CSV uloženo: /home/eva/turnaj.csv", "CSV saved: /home/eva/turnaj.csv"},
        {"3. pořadové kolo", "Round 3"},
        {"3. set", "Set 3"},
        {"B • 2. kolo", "B • Round 2"},
        {"Zadejte jednotlivé sety. Prázdné řádky se ignorují.",
         "Enter the individual sets. Empty rows will be ignored."},
        {"Zadejte jednotlivé legy. Prázdné řádky se ignorují.",
         "Enter the individual legs. Empty rows will be ignored."},
        {"Vítěz: Tým Orlů", "Winner: Tým Orlů"},
        {"Nejlepší žena: shoda – rozhodne pořadatel", "Best woman: shoda – rozhodne pořadatel"},
    };
    for (const Case& c : cases) EXPECT_EQ(AppLocale::text(c.czech), c.english) << c.czech;
}

TEST_F(EnglishMode, CapturedPartsAreNotTranslatedExceptTheGenderWord) {
    const std::vector<Case> cases = {
        {"Skupina Turnaj", "Group Turnaj"},
        {"Vítěz: Turnaj", "Winner: Turnaj"},
        {"Pohlaví: Žena", "Gender: Female"},
        {"Pohlaví: muž", "Gender: male"},
        {"Pohlaví: Neuvedeno", "Gender: Not specified"},
        {"Pohlaví: nebinární", "Gender: nebinární"},
        // The gender word goes through the whole procedure, pattern rules included.
        {"Pohlaví: Skupina A", "Gender: Group A"},
    };
    for (const Case& c : cases) EXPECT_EQ(AppLocale::text(c.czech), c.english) << c.czech;
}

TEST_F(EnglishMode, TextsThatNoRuleMatchesStayAsTheyAre) {
    const std::vector<std::string> texts = {
        "Databáze hráčů (37/50)",  // not the registry limit
        "KROK dva Z 5",            // not a number
        "Zápas ٣",                 // a digit, but not an ASCII one
        "Síla E",                  // strength classes are A to D
        "Síla a",                  // and capital
        "C • 2. kolo",             // only sides A and B
        "Zadejte jednotlivé body. Prázdné řádky se ignorují.",
        "Zbývá ",            // nothing captured
        "Zbývá 3\n05",       // a captured part never spans lines
        "Zápas 12 skončil",  // whole-text match only
        "Pozor: 3. kolo",
        "3. kolo!",
    };
    for (const std::string& text : texts) EXPECT_EQ(AppLocale::text(text), text) << text;
}

TEST_F(EnglishMode, VersionFooterUsesTheMakersAddress) {
    const std::string web(BuildSettings::makerWeb);
    const std::string version(BuildSettings::versionText);
    EXPECT_EQ(AppLocale::text("ARVELO Turnaje " + version + " • vytvořeno pro " + web),
              "ARVELO Turnaje " + version + " • created for " + web);
    // The address is matched literally: its dots are not wildcards.
    std::string otherWeb = web;
    for (char& c : otherWeb) {
        if (c == '.') c = 'x';
    }
    ASSERT_NE(otherWeb, web) << "the configured address has no dot to test with";
    const std::string foreign = "ARVELO Turnaje " + version + " • vytvořeno pro " + otherWeb;
    EXPECT_EQ(AppLocale::text(foreign), foreign);
}

TEST_F(EnglishMode, LongTextsAreHandled) {
    // Far longer than any composed text, as a user's note can be.
    const std::string longPart(200000, 'x');
    // Compared without printing, so that a failure does not flood the output.
    EXPECT_TRUE(AppLocale::text("Skupina " + longPart + " – zápasy") == "Group " + longPart + " - matches");
    EXPECT_TRUE(AppLocale::text("Zbývá " + longPart + "\n") == "Zbývá " + longPart + "\n");
    EXPECT_TRUE(AppLocale::text(longPart) == longPart);
}

TEST_F(EnglishMode, TableRowsComeBeforeTheRules) {
    // "Zbývá zápasů" also fits "Zbývá (.+)"; its row decides.
    EXPECT_EQ(patternTranslation("Zbývá zápasů"), "Remaining zápasů");
    EXPECT_EQ(AppLocale::text("Zbývá zápasů"), "Matches remaining");
}

}  // namespace
}  // namespace arvelo
