/*
 * Runs startupLanguage over stored words: the two lowercase names select their own language, while
 * a capitalised "English" and an empty string must both give the system language, read once
 * beforehand.
 */
#include <gtest/gtest.h>

#include "i18n/localization.h"
#include "ui/shell/startup_language.h"

namespace arvelo::test {
namespace {

TEST(StartupLanguage, StoredChoiceWinsAndAnythingElseFallsBackToTheSystem) {
    const AppLanguage system = AppLocale::systemLanguage();
    const struct {
        const char* stored;
        AppLanguage expected;
    } cases[] = {
        {"czech", AppLanguage::czech},
        {"english", AppLanguage::english},
        {"English", system},
        {"", system},
    };
    for (const auto& c : cases) EXPECT_EQ(startupLanguage(c.stored), c.expected) << c.stored;
}

}  // namespace
}  // namespace arvelo::test
