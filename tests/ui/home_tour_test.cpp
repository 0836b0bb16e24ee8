// The home tour: automatic first start, stepping, and the stored settings.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "ui/guide/guide_settings.h"
#include "ui/guide/guide_tour.h"
#include "ui/home/home_page.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

// Starts the application on the home screen, drives the tour card with mouse and keyboard, and
// compares what is then shown and stored. A test that needs other settings writes them through
// seed() before openHome(), because they are read when the screen opens. The helpers fetch the
// card anew from the current home screen on each call, so counter() and click() need a tour that
// is open. After a tour has ended, the three stored flags tell how it ended: finishing or closing
// marks it seen, the button against showing it again also turns guides off.
class HomeTourTest : public UiTest {
protected:
    // The home screen after its settings read has been answered.
    HomePage* openHome() {
        start();
        sync([](AppDatabase&) {});
        return top<HomePage>();
    }

    // Null once the tour has ended.
    GuideOverlay* overlay() { return top<HomePage>()->tour().overlay(); }

    QString counter() { return find<QLabel>(overlay(), "guideCounter")->text(); }

    void click(const char* button) {
        // Meant for push buttons; the card's close button is a tool button, so its test clicks it
        // directly.
        QTest::mouseClick(find<QPushButton>(overlay(), button), Qt::LeftButton);
        settle();
    }

    // Tours on, home tour seen, wizard tour seen.
    std::array<bool, 3> storedSettings() {
        return sync([](AppDatabase& db) {
            return std::array{db.settingFlag(Setting::guidesEnabled), db.settingFlag(Setting::homeTourSeen),
                              db.settingFlag(Setting::tournamentTourSeen)};
        });
    }
};

TEST_F(HomeTourTest, FirstStartShowsTheTourAndFinishingItIsRemembered) {
    HomePage* home = openHome();
    ASSERT_TRUE(home->tour().isVisible());
    EXPECT_EQ(counter(), "KROK 1 Z 5");
    EXPECT_EQ(overlay()->findChild<QPushButton*>("guideBack"), nullptr);
    EXPECT_EQ(find<QLabel>(overlay(), "guideTitle")->text(), "Vítejte v ARVELO Turnaje");

    click("guideNext");
    EXPECT_EQ(counter(), "KROK 2 Z 5");
    click("guideBack");
    EXPECT_EQ(counter(), "KROK 1 Z 5");
    // Four clicks, from step 1 to step 5.
    for (int step = 2; step <= 5; ++step) click("guideNext");
    EXPECT_EQ(counter(), "KROK 5 Z 5");
    EXPECT_EQ(find<QPushButton>(overlay(), "guideNext")->text(), "Dokončit");
    click("guideNext");

    EXPECT_FALSE(home->tour().isVisible());
    EXPECT_EQ(overlay(), nullptr);
    // The wizard's tour keeps its own flag, which finishing the home tour leaves alone.
    EXPECT_EQ(storedSettings(), (std::array{true, true, false}));

    // The next visit to the home screen shows no tour.
    app_->navigator().replace(new HomePage(app_->context()));
    sync([](AppDatabase&) {});
    EXPECT_FALSE(top<HomePage>()->tour().isVisible());
}

TEST_F(HomeTourTest, DoNotShowAgainTurnsToursOffButTheButtonStillStartsIt) {
    HomePage* home = openHome();
    ASSERT_TRUE(home->tour().isVisible());
    click("guideDisable");
    EXPECT_FALSE(home->tour().isVisible());
    EXPECT_EQ(storedSettings(), (std::array{false, true, false}));

    QTest::mouseClick(find<QToolButton>(home, "tourButton"), Qt::LeftButton);
    ASSERT_TRUE(home->tour().isVisible());
    EXPECT_EQ(counter(), "KROK 1 Z 5");
}

TEST_F(HomeTourTest, ClosingTheCardMarksTheTourSeenAndKeepsOtherKeys) {
    // Stored beforehand to show that closing the home tour does not reset the flag of another one.
    seed().setSetting(Setting::tournamentTourSeen, true);
    HomePage* home = openHome();
    ASSERT_TRUE(home->tour().isVisible());
    QTest::mouseClick(find<QToolButton>(overlay(), "guideClose"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(home->tour().isVisible());
    EXPECT_EQ(storedSettings(), (std::array{true, true, true}));
}

TEST_F(HomeTourTest, EscapeClosesTheCardAndStaysOnTheScreen) {
    HomePage* home = openHome();
    ASSERT_TRUE(home->tour().isVisible());
    // The key is sent to the widget that really has the focus, as a key press by the user would
    // be.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(overlay()->isAncestorOf(focused)) << "the card takes the keys while it is shown";
    QTest::keyClick(focused, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(home->tour().isVisible());
    EXPECT_EQ(top<HomePage>(), home) << "the card closed, not the screen under it";
    EXPECT_EQ(storedSettings(), (std::array{true, true, false}));
}

TEST_F(HomeTourTest, DisabledGuidesKeepTheTourClosed) {
    seed().setSetting(Setting::guidesEnabled, false);
    EXPECT_FALSE(openHome()->tour().isVisible());
}

TEST_F(HomeTourTest, TourCardSitsInTheBottomRightCorner) {
    HomePage* home = openHome();
    const QRect card = overlay()->geometry();
    EXPECT_EQ(card.width(), 390);
    // QRect::right() is the last column inside the rectangle, left + width - 1, hence the extra 1.
    // In a page 1000 wide, a card ending at column 979 leaves 1000 - 979 - 1 = 20.
    EXPECT_EQ(home->width() - card.right() - 1, 20);
    EXPECT_EQ(home->height() - card.bottom() - 1, 20);
}

}  // namespace
}  // namespace arvelo::test
