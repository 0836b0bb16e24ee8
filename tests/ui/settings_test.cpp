// The settings screen: guide controls, the players' phones, the database path, and the help tabs.

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "i18n/localization.h"
#include "ui/guide/guide_settings.h"
#include "ui/help/help_page.h"
#include "ui/phones/phone_settings.h"
#include "ui/settings/settings_page.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/toggle_switch.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

class SettingsTest : public UiTest {
protected:
    SettingsPage* openSettings() {
        start();
        app_->navigator().push(new SettingsPage(app_->context()));
        sync([](AppDatabase&) {});
        return top<SettingsPage>();
    }

    Json stored() {
        return sync([](AppDatabase& db) { return readGuideSettings(db); });
    }

    std::optional<Json> storedPhones() {
        return sync([](AppDatabase& db) { return db.loadDraft(phoneSettingsKey); });
    }
};

TEST_F(SettingsTest, SwitchShowsOnWithoutStoredSettingsAndTurningItBackOnOffersBothTours) {
    SettingsPage* page = openSettings();
    auto* guides = find<ToggleSwitch>(page, "guideSwitch");
    EXPECT_FALSE(page->loading());
    EXPECT_TRUE(guides->isVisible());
    EXPECT_TRUE(guides->isChecked());

    sync([](AppDatabase& db) { db.saveDraft(guideSettingsKey, {{"home_seen", true}, {"tournament_seen", true}}); });
    QTest::mouseClick(guides, Qt::LeftButton);
    EXPECT_FALSE(guides->isChecked());
    EXPECT_EQ(stored(), Json({{"home_seen", true}, {"tournament_seen", true}, {"enabled", false}}));

    QTest::mouseClick(guides, Qt::LeftButton);
    EXPECT_TRUE(guides->isChecked());
    EXPECT_EQ(stored(), Json({{"home_seen", false}, {"tournament_seen", false}, {"enabled", true}}));
}

TEST_F(SettingsTest, StoredFalseShowsTheSwitchOffAndOfferingAgainResetsEverything) {
    seed().saveDraft(guideSettingsKey, {{"enabled", false}, {"home_seen", true}});
    SettingsPage* page = openSettings();
    auto* guides = find<ToggleSwitch>(page, "guideSwitch");
    EXPECT_FALSE(guides->isChecked());

    QTest::mouseClick(find<QPushButton>(page, "offerGuidesAgain"), Qt::LeftButton);
    EXPECT_TRUE(guides->isChecked());
    EXPECT_EQ(Snackbar::of(page).text(), "Průvodci se znovu zobrazí při otevření příslušné obrazovky.");
    EXPECT_EQ(Snackbar::of(page).kind(), Snackbar::Kind::success);
    EXPECT_EQ(stored(), Json({{"enabled", true}, {"home_seen", false}, {"tournament_seen", false}}));
}

TEST_F(SettingsTest, DatabasePathIsShownAsSelectableText) {
    SettingsPage* page = openSettings();
    auto* path = find<QLabel>(page, "databasePath");
    EXPECT_EQ(path->text(), folder_.filePath("test.db"));
    EXPECT_TRUE(path->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_FALSE(path->textInteractionFlags() & Qt::TextEditable);
}

TEST_F(SettingsTest, HelpHasSixTranslatedTabsWithTheFirstSelected) {
    start();
    app_->navigator().push(new HelpPage(app_->context()));
    QTabWidget* tabs = top<HelpPage>()->tabs();
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(5), "Tipy");
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(tabs->tabText(2), "Tournament operation");
    EXPECT_EQ(tabs->tabText(3), "Keyboard");
    EXPECT_EQ(tabs->widget(3)->findChild<QLabel*>("sectionTitle")->text(), "Keyboard shortcuts");
    EXPECT_EQ(tabs->widget(0)->findChild<QLabel*>("sectionTitle")->text(), "Welcome to ARVELO Tournaments!");
}

// The players' phones: port and automatic acceptance, stored under "phones_settings".
TEST_F(SettingsTest, PhonesPortAndAutomaticAcceptanceAreStoredAndAnUnusablePortIsRefused) {
    SettingsPage* page = openSettings();
    auto* port = find<QSpinBox>(page, "phonePort");
    auto* autoAccept = find<ToggleSwitch>(page, "phoneAutoAccept");
    EXPECT_EQ(port->value(), 0);
    EXPECT_FALSE(autoAccept->isChecked());
    EXPECT_FALSE(storedPhones());

    port->setValue(8123);
    EXPECT_EQ(storedPhones(), toJson({8123, false}));
    port->setValue(80);
    EXPECT_TRUE(find<QWidget>(page, "phonePortError")->isVisible());
    EXPECT_EQ(storedPhones(), toJson({8123, false}));
    port->setValue(0);
    EXPECT_FALSE(find<QWidget>(page, "phonePortError")->isVisible());
    autoAccept->toggle();
    EXPECT_EQ(storedPhones(), toJson({0, true}));
}

TEST_F(SettingsTest, PhonesStoredSettingsAreShownAndUnusableStoredValuesKeepTheirDefaults) {
    seed().saveDraft(phoneSettingsKey, {{"port", 9000}, {"auto_accept", true}});
    SettingsPage* page = openSettings();
    EXPECT_EQ(find<QSpinBox>(page, "phonePort")->value(), 9000);
    EXPECT_TRUE(find<ToggleSwitch>(page, "phoneAutoAccept")->isChecked());

    struct Case {
        Json stored;
        PhoneSettings read;
    };
    for (const Case& c : {Case{{{"port", 80}, {"auto_accept", "yes"}}, {}}, Case{{{"port", 70000}}, {}},
                          Case{Json::array(), {}}, Case{{{"port", 2048}}, {2048, false}}}) {
        SCOPED_TRACE(c.stored.dump());
        EXPECT_EQ(phoneSettingsFrom(c.stored), c.read);
    }
}

}  // namespace
}  // namespace arvelo::test
