/*
 * Checks the fixed Czech to English table against an independent key list, and then checks that
 * AppLocale::text finds its rows. Three further tables of added messages are tested for clashes
 * with the fixed keys and with each other. Other tests pin selected English texts, show that
 * lookup is exact to the character, and show that unknown text comes back unchanged. Tests using
 * EnglishMode run in English and restore Czech, which the Czech test at the end relies on.
 */
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "i18n/build_settings.h"
#include "i18n/localization.h"
#include "i18n/translation_table.h"
#include "locale_fixture.h"
#include "translation_keys.h"

namespace arvelo {
namespace {

using test::EnglishMode;
using test::expectedTranslationKeys;

TEST(TranslationTable, HoldsExactlyTheExpectedKeysInOrder) {
    const auto& keys = expectedTranslationKeys();
    // A set drops duplicates, so equal sizes prove that the expected list has none. ASSERT stops
    // here, since comparing the table with faulty test data would mislead.
    ASSERT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "test data repeats a key";

    const auto& rows = translationRows();
    std::vector<std::string> tableKeys;
    for (const TranslationRow& row : rows) tableKeys.emplace_back(row.czech);
    // Comparing whole vectors catches a lost, extra, misspelt or moved row; a comparison of sets
    // would miss the order.
    EXPECT_EQ(tableKeys, keys);
}

TEST(TranslationTable, EveryRowHasAnEnglishText) {
    for (const TranslationRow& row : translationRows()) EXPECT_FALSE(row.english.empty()) << row.czech;
}

TEST_F(EnglishMode, EveryKeyTranslatesToItsRow) {
    // Goes through the public lookup, so a row hidden by an earlier answer for the same key fails
    // here even though the table itself looks complete.
    for (const TranslationRow& row : translationRows()) EXPECT_EQ(AppLocale::text(row.czech), row.english);
}

// An added row must not shadow a fixed row or another added row, and each must
// translate.
TEST_F(EnglishMode, AddedRowsTranslateWithoutShadowingEachOtherOrTheTable) {
    const auto& keys = expectedTranslationKeys();
    // One set is shared by the three tables, so a key repeated in two different tables is caught
    // as well as a repeat within one. It holds views into the rows and copies no text.
    std::set<std::string_view> added;
    for (const auto* rows : {&storageMessageRows(), &engineMessageRows(), &scoringMessageRows()}) {
        for (const TranslationRow& row : *rows) {
            // The fixed keys are taken from the expected list and not from the table, so this
            // check relies on the key test above passing.
            EXPECT_EQ(std::find(keys.begin(), keys.end(), std::string(row.czech)), keys.end()) << row.czech;
            EXPECT_TRUE(added.insert(row.czech).second) << "added twice: " << row.czech;
            EXPECT_EQ(AppLocale::text(row.czech), row.english);
        }
    }
}

TEST_F(EnglishMode, KnownRowsGiveTheirEnglish) {
    // The expected texts are put together from the build settings, so a build with another address
    // or e-mail still passes.
    const std::string web(BuildSettings::makerWeb);
    const std::string email(BuildSettings::supportEmail);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Z", "M"},
        {"V", "W"},
        {"R", "D"},
        {"P", "L"},
        {"Turnaj", "Tournament"},
        {"English", "English"},
        {"Nohejbal", "Futnet"},
        {"Finále skupiny A – 2. kolo", "Bracket A final - round 2"},
        {"Nejvyšší nához bez 180 (max. 179)", "Highest score excluding 180 (max. 179)"},
        {"Nejvyšší nához bez 180", "Highest score excluding 180"},
        {"Ukládám…", "Saving…"},
        {"ZDARMA • OFFLINE • BEZ REGISTRACE", "FREE • OFFLINE • NO REGISTRATION"},
        {"PAVOUK A – bez porážky", "BRACKET A - UNDEFEATED"},
        {"PAVOUK B – jedna porážka", "BRACKET B - ONE LOSS"},
        {"VÍTĚZ", "WINNER"},
        {"Vytvořeno pomocí " + web, "Created with " + web},
        {"Pokud zjistíte nefunkční část zápasů nebo jiný problém, napište na " + email +
             ". Přiložte prosím exportovaný soubor CSV turnaje a pokud možno také snímek obrazovky.",
         "If part of a tournament does not work or you encounter another problem, email " + email +
             ". Please attach the exported tournament CSV and, if possible, a screenshot."},
        {"Při potížích pošli CSV a snímek obrazovky na " + email + ".",
         "If you have a problem, send the CSV and a screenshot to " + email + "."},
    };
    for (const auto& [czech, english] : cases) EXPECT_EQ(AppLocale::text(czech), english) << czech;
}

// Lookup does no trimming, case folding or dash replacement. A near miss must come back as it was,
// not as the closest row's English.
TEST_F(EnglishMode, NearMissesOfKeysAreNotFound) {
    const std::vector<std::string> nearMisses = {
        "turnaj",                      // letter case
        "TURNAJ",                      // letter case
        "Finále skupiny A - 2. kolo",  // hyphen for the en dash
        "Turnaj nebyl nalezen",        // trailing full stop missing
        "Zpět.",                       // trailing full stop added
        " Turnaj",                     // leading space
        "Vytvořeno pomocí ",           // the credit row without its address
    };
    for (const std::string& text : nearMisses) EXPECT_EQ(AppLocale::text(text), text);
}

TEST_F(EnglishMode, UnknownAndEmptyTextsPassThrough) {
    // The list holds C strings, and each is turned into a std::string for the call and the
    // comparison. The empty text must stay empty.
    for (const std::string text : {"", "Jan Novák", "42", "Krajský přebor 2026"})
        EXPECT_EQ(AppLocale::text(text), text);
}

TEST(CzechMode, EveryTextStaysAsItIs) {
    // This test has no fixture, so it depends on earlier tests having restored Czech. ASSERT stops
    // it at once if one left English behind.
    ASSERT_EQ(AppLocale::language(), AppLanguage::czech);
    for (const TranslationRow& row : translationRows()) EXPECT_EQ(AppLocale::text(row.czech), row.czech);
    // These texts fit pattern rules or consist of a label and a captured part, so they show that
    // Czech mode skips the rules as well as the table. tr is used here in place of
    // AppLocale::text.
    for (const std::string text : {"", "KROK 2 Z 5", "Skupina A – zápasy", "Pohlaví: Žena"}) EXPECT_EQ(tr(text), text);
}

}  // namespace
}  // namespace arvelo
