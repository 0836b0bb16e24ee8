#include <gtest/gtest.h>

#include "i18n/localization.h"
#include "ui/shell/startup_language.h"

namespace arvelo::test {
namespace {

TEST(StartupLanguage, StoredChoiceWinsAndAnythingElseFallsBackToTheSystem) {
    const AppLanguage system = AppLocale::systemLanguage();
    const struct {
        std::optional<Json> stored;
        AppLanguage expected;
    } cases[] = {
        {Json{{"language", "czech"}}, AppLanguage::czech},
        {Json{{"language", "english"}}, AppLanguage::english},
        {Json{{"language", "English"}}, system},
        {Json{{"language", 1}}, system},
        {Json{{"other", "czech"}}, system},
        {Json::array({"czech"}), system},
        {std::nullopt, system},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startupLanguage(c.stored), c.expected) << (c.stored ? c.stored->dump() : "nothing");
}

}  // namespace
}  // namespace arvelo::test
