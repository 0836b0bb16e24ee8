/*
 * Exercises the process-wide display language: setting it, translating texts by it, telling
 * listeners of a change, and choosing a language from a locale name or the environment. The
 * language and the listeners are static state that outlives a test, so one fixture removes the
 * listeners and returns to Czech, while the other puts the locale variables back. The last test
 * brings translation and failures together, checking how an error's text and detail are shown in
 * both languages.
 */
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "i18n/localization.h"

namespace arvelo {
namespace {

// Leaves Czech behind and no listener registered.
class AppLocaleTest : public ::testing::Test {
protected:
    // Listeners go first: they capture locals of a test body that has already ended, so the switch
    // back to Czech must not reach them.
    void TearDown() override {
        for (AppLocale::ListenerId id : ids_) AppLocale::removeListener(id);
        AppLocale::setLanguage(AppLanguage::czech);
    }
    // Remembers the id for TearDown. An id that a test removes itself stays in the list, so
    // TearDown may remove it a second time.
    AppLocale::ListenerId listen(AppLocale::Listener listener) {
        ids_.push_back(AppLocale::addListener(std::move(listener)));
        return ids_.back();
    }
    std::vector<AppLocale::ListenerId> ids_;
};

// Reads the language before setting it, so it relies on earlier tests in the same process having
// left Czech behind.
TEST_F(AppLocaleTest, StartsCzechAndFollowsTheSetLanguage) {
    EXPECT_EQ(AppLocale::language(), AppLanguage::czech);
    EXPECT_FALSE(AppLocale::isEnglish());
    EXPECT_EQ(AppLocale::locale(), "cs");

    EXPECT_EQ(AppLocale::setLanguage(AppLanguage::english), AppLanguage::english);
    EXPECT_EQ(AppLocale::language(), AppLanguage::english);
    EXPECT_TRUE(AppLocale::isEnglish());
    EXPECT_EQ(AppLocale::locale(), "en");
    EXPECT_EQ(tr("Turnaj"), "Tournament");
}

// Four calls give two notifications, because the first and third set the language that already
// applies.
TEST_F(AppLocaleTest, ListenersAreToldOncePerChangeOnly) {
    std::vector<AppLanguage> told;
    listen([&](AppLanguage language) { told.push_back(language); });

    AppLocale::setLanguage(AppLanguage::czech);  // unchanged
    AppLocale::setLanguage(AppLanguage::english);
    AppLocale::setLanguage(AppLanguage::english);  // unchanged
    AppLocale::setLanguage(AppLanguage::czech);
    EXPECT_EQ(told, (std::vector<AppLanguage>{AppLanguage::english, AppLanguage::czech}));
}

// The lookup runs inside the callback, so the new language has to be in force before the listeners
// are called.
TEST_F(AppLocaleTest, ListenersSeeTheNewLanguageAlready) {
    std::string shown;
    listen([&](AppLanguage) { shown = AppLocale::text("Nastavení"); });
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(shown, "Settings");
}

TEST_F(AppLocaleTest, RemovedListenerIsNotTold) {
    int first = 0;
    int second = 0;
    const auto firstId = listen([&](AppLanguage) { ++first; });
    listen([&](AppLanguage) { ++second; });
    AppLocale::removeListener(firstId);
    AppLocale::removeListener(firstId);  // twice is harmless
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// On the change to English the first listener removes itself and the second, which must then be
// skipped although it was registered when the change began. On the change back to Czech just the
// newly added listener is left to run.
TEST_F(AppLocaleTest, ListenersMayChangeTheListenersWhileTold) {
    int selfRemoving = 0;
    int removedByOther = 0;
    int added = 0;
    AppLocale::ListenerId selfId = 0;
    AppLocale::ListenerId victimId = 0;
    // Captures kept alive in the listener itself: removing it while it runs must not destroy them.
    auto counter = std::make_shared<int>(0);
    // selfId and victimId are captured by reference because both get their values after this
    // lambda has been created.
    selfId = listen([&, counter](AppLanguage) {
        ++*counter;
        ++selfRemoving;
        AppLocale::removeListener(selfId);
        AppLocale::removeListener(victimId);
        listen([&](AppLanguage) { ++added; });
    });
    victimId = listen([&](AppLanguage) { ++removedByOther; });

    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(*counter, 1);
    EXPECT_EQ(removedByOther, 0);
    EXPECT_EQ(added, 0) << "a listener added during a change is told from the next change on";

    AppLocale::setLanguage(AppLanguage::czech);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 1);
}

TEST(LanguageOfLocaleName, CzechOnlyForNamesStartingWithCs) {
    struct Case {
        const char* name;
        AppLanguage language;
    };
    // Letter case and separator do not matter, and Slovak, the empty name and "C" all give
    // English.
    const Case cases[] = {
        {"cs_CZ", AppLanguage::czech},   {"CS_cz.UTF-8", AppLanguage::czech},  {"cs-CZ", AppLanguage::czech},
        {"Cs", AppLanguage::czech},      {"sk_SK", AppLanguage::english},      {"en_US", AppLanguage::english},
        {"", AppLanguage::english},      {"C", AppLanguage::english},          {"C.UTF-8", AppLanguage::english},
        {"POSIX", AppLanguage::english}, {"de_DE@euro", AppLanguage::english},
    };
    for (const Case& c : cases) EXPECT_EQ(AppLocale::languageOfLocaleName(c.name), c.language) << c.name;
}

#ifndef _WIN32
// Restores the locale variables of the test process.
class SystemLanguageTest : public ::testing::Test {
protected:
    // Clears the variables so that the machine's own locale cannot sway a test. The value is
    // copied before unsetenv, and nullopt keeps "not set" apart from "set but empty".
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Each step sets a variable of higher rank with the opposite language, so every answer shows which
// one decided.
TEST_F(SystemLanguageTest, FirstSetVariableDecides) {
    setenv("LANG", "cs_CZ.UTF-8", 1);
    EXPECT_EQ(AppLocale::systemLanguage(), AppLanguage::czech);

    setenv("LC_MESSAGES", "en_GB.UTF-8", 1);
    EXPECT_EQ(AppLocale::systemLanguage(), AppLanguage::english);

    setenv("LC_ALL", "cs_CZ", 1);
    EXPECT_EQ(AppLocale::systemLanguage(), AppLanguage::czech);

    // An empty variable counts as not set.
    setenv("LC_ALL", "", 1);
    // English comes from LC_MESSAGES, the next in rank; LANG still says Czech.
    EXPECT_EQ(AppLocale::systemLanguage(), AppLanguage::english);
}

TEST_F(SystemLanguageTest, WithoutVariablesTheProgramLocaleDecides) {
    // The test program never chose a locale, so it runs in "C".
    EXPECT_EQ(AppLocale::systemLanguage(), AppLanguage::english);
}
#endif

// A failure's detail is data (a path, an id): a detail that happens to be a
// Czech text of the program stays as it is.
TEST_F(AppLocaleTest, AFailureShowsItsTextTranslatedAndItsDetailAsItIs) {
    const struct {
        ErrorValue failure;
        const char* english;
    } cases[] = {
        {{ErrorKind::cannotOpen, "Soubor databáze nelze otevřít:", "Finále"},
         "The database file cannot be opened: Finále"},
        {{ErrorKind::refused, "Zadejte zobrazované jméno.", ""}, "Enter a display name."},
        {{ErrorKind::argument, "Set 3 musí mít jednoznačného vítěze.", ""}, "Set 3 must have a clear winner."},
        {{ErrorKind::damagedDocument, "", "\"name\": expected a text"}, "\"name\": expected a text"},
    };
    // In Czech the result must equal plainText. In English the translated text and the detail are
    // joined by a space, and an empty part leaves no stray space.
    for (const auto& c : cases) {
        AppLocale::setLanguage(AppLanguage::czech);
        EXPECT_EQ(errorText(c.failure), plainText(c.failure));
        AppLocale::setLanguage(AppLanguage::english);
        EXPECT_EQ(errorText(c.failure), c.english);
    }
}

}  // namespace
}  // namespace arvelo
