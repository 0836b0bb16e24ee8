// Switching the language in the settings re-translates every open screen at
// once, the toolkit's own texts included, and is stored.

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "i18n/localization.h"
#include "ui/home/home_page.h"
#include "ui/settings/settings_page.h"
#include "ui/widgets/title_bar.h"
#include "ui/widgets/tr_label.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

class LanguageTest : public UiTest {};

QStringList entryTitles(QWidget* home) {
    QStringList titles;
    for (QLabel* label : home->findChildren<QLabel*>("entryTitle"))
        if (label->isVisibleTo(home)) titles << label->text();
    return titles;
}

// The menu holds these entries (among others the screens add).
bool shows(QWidget* home, const QStringList& entries) {
    const QStringList titles = entryTitles(home);
    return std::all_of(entries.begin(), entries.end(), [&titles](const QString& e) { return titles.contains(e); });
}

void choose(QComboBox* box, int index) { box->setCurrentIndex(index); }

TEST_F(LanguageTest, SwitchingRetranslatesOpenScreensAtOnceAndIsStored) {
    seed().setSetting(Setting::guidesEnabled, false);
    start();
    HomePage* home = top<HomePage>();
    sync([](AppDatabase&) {});
    EXPECT_TRUE(shows(home, {"Databáze hráčů", "Nastavení", "O aplikaci"}));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Zrušit");

    home->open(new SettingsPage(app_->context()));
    auto* settings = top<SettingsPage>();
    auto* language = find<QComboBox>(settings, "language");
    EXPECT_EQ(language->currentText(), "Čeština");

    choose(language, 1);
    // Before anything has been stored, both screens already show English.
    EXPECT_EQ(find<TrLabel>(settings, "title")->text(), "Settings");
    EXPECT_EQ(language->currentText(), "English");
    EXPECT_TRUE(shows(home, {"Player database", "Settings", "About"}));
    EXPECT_FALSE(entryTitles(home).contains("Databáze hráčů"));
    EXPECT_EQ(find<QLabel>(home, "footer")->text().left(23), "ARVELO Turnaje 1.5.2 • ");
    EXPECT_TRUE(find<QLabel>(home, "footer")->text().contains("created for"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_EQ(app_->windowTitle(), "ARVELO Turnaje");

    EXPECT_EQ(sync([](AppDatabase& db) { return db.settingText(Setting::language); }), "english");

    // Choosing the language already shown changes and stores nothing.
    sync([](AppDatabase& db) { db.setSetting(Setting::language, std::string("czech")); });
    choose(language, 1);
    EXPECT_EQ(sync([](AppDatabase& db) { return db.settingText(Setting::language); }), "czech");

    choose(language, 0);
    EXPECT_TRUE(shows(home, {"Databáze hráčů", "Nastavení", "O aplikaci"}));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Zrušit");
}

}  // namespace
}  // namespace arvelo::test
