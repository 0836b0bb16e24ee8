// Working without the mouse: Escape and Alt+Left go back one screen, Tab
// reaches every control and shows where the focus is, Enter presses the
// focused button.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>

#include "ui/help/help_page.h"
#include "ui/home/home_page.h"
#include "ui/settings/settings_page.h"
#include "ui/splash/splash_page.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/toggle_switch.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

// Drives the application by key presses alone and checks which screen is on top, which widget has
// the focus and how it looks. Each test begins with startActive(), which turns the guides off and
// waits for the window to become active, since a focus widget exists only in an active window.
// press() then sends a key to whatever has the focus at that moment, so a test steers its target
// by moving the focus first.
class KeyboardTest : public UiTest {
protected:
    void startActive(ArveloApp::FirstScreen first = ArveloApp::FirstScreen::home) {
        // An open tour card would take the keys, Escape among them, before the screen gets them.
        seed().setSetting(Setting::guidesEnabled, false);
        start(first);
        app_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app_.get()));
    }

    SettingsPage* openSettings() {
        app_->navigator().push(new SettingsPage(app_->context()));
        sync([](AppDatabase&) {});
        return top<SettingsPage>();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // With nothing focused the key goes to the window itself, so the shortcuts for going back
        // are still reached.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : app_.get();
        QTest::keyClick(target, key, modifiers);
        settle();
    }
};

TEST_F(KeyboardTest, EscapeAndAltLeftGoBackOneScreenButNeverFromTheHomeScreen) {
    startActive();
    openSettings();
    app_->navigator().push(new HelpPage(app_->context()));
    ASSERT_EQ(app_->navigator().depth(), 3);

    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_NE(top<SettingsPage>(), nullptr);
    press(Qt::Key_Escape);
    EXPECT_NE(top<HomePage>(), nullptr);
    // Both keys are pressed once more on the home screen, where the depth has to stay 1.
    press(Qt::Key_Escape);
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_NE(top<HomePage>(), nullptr);
    EXPECT_EQ(app_->navigator().depth(), 1);
}

TEST_F(KeyboardTest, EscapeDoesNotCutTheSplashShort) {
    startActive(ArveloApp::FirstScreen::splash);
    press(Qt::Key_Escape);
    EXPECT_NE(top<SplashPage>(), nullptr);
}

TEST_F(KeyboardTest, TabReachesEveryControlOfTheSettingsIncludingTheDatabasePath) {
    startActive();
    SettingsPage* page = openSettings();
    QList<QWidget*> reached;
    // The focus may go round more than once in 20 steps, so widgets already met are not added
    // again.
    for (int i = 0; i < 20; ++i) {
        press(Qt::Key_Tab);
        if (!reached.contains(QApplication::focusWidget())) reached << QApplication::focusWidget();
    }
    EXPECT_TRUE(reached.contains(find<QToolButton>(page, "back")));
    EXPECT_TRUE(reached.contains(find<QComboBox>(page, "language")));
    EXPECT_TRUE(reached.contains(find<ToggleSwitch>(page, "guideSwitch")));
    EXPECT_TRUE(reached.contains(find<QPushButton>(page, "offerGuidesAgain")));
    EXPECT_TRUE(reached.contains(find<QLabel>(page, "databasePath")));
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonOnAScreen) {
    startActive();
    SettingsPage* page = openSettings();
    find<QPushButton>(page, "offerGuidesAgain")->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(Snackbar::of(page).isVisible());

    find<QToolButton>(page, "back")->setFocus();
    press(Qt::Key_Enter);
    // Polls for up to two seconds, as the change of screen need not be complete when the key press
    // returns.
    EXPECT_TRUE(QTest::qWaitFor([this] { return top<HomePage>() != nullptr; }, 2000));
}

TEST_F(KeyboardTest, EveryKindOfControlLooksDifferentWhenItHasTheFocus) {
    startActive();
    SettingsPage* page = openSettings();
    auto* filled = textButton("Uložit", ButtonKind::filled);
    auto* plain = textButton("Zrušit");
    // Adding them to the layout also makes them children of the page, which then deletes them.
    page->layout()->addWidget(filled);
    page->layout()->addWidget(plain);
    settle();
    QList<QWidget*> controls;
    controls << find<QToolButton>(page, "back") << find<QComboBox>(page, "language")
             << find<ToggleSwitch>(page, "guideSwitch") << find<QPushButton>(page, "offerGuidesAgain")
             << find<QLabel>(page, "databasePath") << filled << plain;
    for (QWidget* control : controls) {
        // Takes the focus away from the control, so that the first picture shows it without.
        page->setFocus();
        settle();
        const QImage before = control->grab().toImage();
        // The Tab reason marks the focus as coming from the keyboard, which is the case looked at
        // here; a style may draw focus from a click differently.
        control->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_NE(control->grab().toImage(), before) << control->objectName().toStdString();
    }
}

}  // namespace
}  // namespace arvelo::test
