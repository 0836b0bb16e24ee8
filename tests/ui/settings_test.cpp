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

// Drives the settings page and the help page through their real widgets and compares what they
// show with what the database holds. Most tests open the page with openSettings, find a control by
// its object name, operate it, then read the stored values back through sync. Values a page should
// find on opening are written through seed() before openSettings, while changes made under an open
// page go through sync.
class SettingsTest : public UiTest {
protected:
    SettingsPage* openSettings() {
        start();
        app_->navigator().push(new SettingsPage(app_->context()));
        // The job is empty and changes no data. It is there for the ordering, so that the page has
        // its stored values before a test looks at it; the first test checks this with loading().
        sync([](AppDatabase&) {});
        return top<SettingsPage>();
    }

    // Tours on, home tour seen, wizard tour seen.
    std::array<bool, 3> stored() {
        // The order of the three flags matters, because tests compare by position: {false, true,
        // true} means tours off and both tours seen.
        return sync([](AppDatabase& db) {
            return std::array{db.settingFlag(Setting::guidesEnabled), db.settingFlag(Setting::homeTourSeen),
                              db.settingFlag(Setting::tournamentTourSeen)};
        });
    }

    PhoneSettings storedPhones() {
        return sync([](AppDatabase& db) { return readPhoneSettings(db); });
    }
};

TEST_F(SettingsTest, SwitchShowsOnWithoutStoredSettingsAndTurningItBackOnOffersBothTours) {
    SettingsPage* page = openSettings();
    auto* guides = find<ToggleSwitch>(page, "guideSwitch");
    EXPECT_FALSE(page->loading());
    EXPECT_TRUE(guides->isVisible());
    EXPECT_TRUE(guides->isChecked());

    // Both tours are marked as seen first, otherwise the final {true, false, false} could not tell
    // a reset from flags that were never set.
    sync([](AppDatabase& db) {
        db.setSetting(Setting::homeTourSeen, true);
        db.setSetting(Setting::tournamentTourSeen, true);
    });
    QTest::mouseClick(guides, Qt::LeftButton);
    EXPECT_FALSE(guides->isChecked());
    // Switching off leaves the seen flags alone; only switching back on clears them.
    EXPECT_EQ(stored(), (std::array{false, true, true}));

    QTest::mouseClick(guides, Qt::LeftButton);
    EXPECT_TRUE(guides->isChecked());
    EXPECT_EQ(stored(), (std::array{true, false, false}));
}

TEST_F(SettingsTest, StoredFalseShowsTheSwitchOffAndOfferingAgainResetsEverything) {
    seed().setSetting(Setting::guidesEnabled, false);
    seed().setSetting(Setting::homeTourSeen, true);
    SettingsPage* page = openSettings();
    auto* guides = find<ToggleSwitch>(page, "guideSwitch");
    EXPECT_FALSE(guides->isChecked());

    QTest::mouseClick(find<QPushButton>(page, "offerGuidesAgain"), Qt::LeftButton);
    EXPECT_TRUE(guides->isChecked());
    EXPECT_EQ(Snackbar::of(page).text(), "Průvodci se znovu zobrazí při otevření příslušné obrazovky.");
    EXPECT_EQ(Snackbar::of(page).kind(), Snackbar::Kind::success);
    EXPECT_EQ(stored(), (std::array{true, false, false}));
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
    // An assertion that stops the test, since the lines below use tabs up to index 5 and
    // dereference widget(3).
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(5), "Tipy");
    // The language changes while the page is open, and the same tab widget must show the new texts
    // without being reopened.
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(tabs->tabText(2), "Tournament operation");
    EXPECT_EQ(tabs->tabText(3), "Keyboard");
    EXPECT_EQ(tabs->widget(3)->findChild<QLabel*>("sectionTitle")->text(), "Keyboard shortcuts");
    EXPECT_EQ(tabs->widget(0)->findChild<QLabel*>("sectionTitle")->text(), "Welcome to ARVELO Tournaments!");
}

// The players' phones: port and automatic acceptance (storage/settings.h).
TEST_F(SettingsTest, PhonesPortAndAutomaticAcceptanceAreStoredAndAnUnusablePortIsRefused) {
    SettingsPage* page = openSettings();
    auto* port = find<QSpinBox>(page, "phonePort");
    auto* autoAccept = find<ToggleSwitch>(page, "phoneAutoAccept");
    EXPECT_EQ(port->value(), 0);
    EXPECT_FALSE(autoAccept->isChecked());
    EXPECT_EQ(storedPhones(), PhoneSettings{});

    port->setValue(8123);
    EXPECT_EQ(storedPhones(), (PhoneSettings{8123, false}));
    // Port 80 is refused: the error appears and the stored port stays 8123.
    port->setValue(80);
    EXPECT_TRUE(find<QWidget>(page, "phonePortError")->isVisible());
    EXPECT_EQ(storedPhones(), (PhoneSettings{8123, false}));
    // Zero, the initial value, is accepted again and hides the error. The last check sees it
    // stored in place of 8123, together with the toggled switch.
    port->setValue(0);
    EXPECT_FALSE(find<QWidget>(page, "phonePortError")->isVisible());
    autoAccept->toggle();
    EXPECT_EQ(storedPhones(), (PhoneSettings{0, true}));
}

TEST_F(SettingsTest, PhonesStoredSettingsAreShown) {
    writePhoneSettings(seed(), {9000, true});
    SettingsPage* page = openSettings();
    EXPECT_EQ(find<QSpinBox>(page, "phonePort")->value(), 9000);
    EXPECT_TRUE(find<ToggleSwitch>(page, "phoneAutoAccept")->isChecked());
}

}  // namespace
}  // namespace arvelo::test
