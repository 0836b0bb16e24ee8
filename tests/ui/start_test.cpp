// The first screens: the splash gives way to the home screen for good, and
// the home menu follows what the screens it opened have changed.

#include <QSignalSpy>
#include <QTimer>

#include "ui/home/home_page.h"
#include "ui/splash/splash_page.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

class StartTest : public UiTest {};

TEST_F(StartTest, SplashReplacesItselfWithTheHomeScreenSevenSecondsAfterShowing) {
    start(ArveloApp::FirstScreen::splash);
    ASSERT_NE(top<SplashPage>(), nullptr);
    auto* timer = find<QTimer>(top<SplashPage>(), "splashTimer");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 7000);

    // The real interval has been checked above; restarting with 0 fires at the next turn of the
    // event loop and saves the seven seconds.
    timer->start(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return top<HomePage>() != nullptr; }, 2000));
    settle();
    // A depth of 1 shows that the splash was replaced, not covered. Going back then finds nothing
    // beneath, and the home screen stays.
    EXPECT_EQ(app_->navigator().depth(), 1);
    app_->navigator().pop();
    EXPECT_NE(top<HomePage>(), nullptr);
}

TEST_F(StartTest, HomeMenuReloadsTheActiveTournamentWhenAScreenAboveCloses) {
    seed().setSetting(Setting::guidesEnabled, false);
    start();
    auto* home = top<HomePage>();
    // The empty job is there for the waiting: database work queued earlier, such as the menu's
    // first load, comes before it.
    sync([](AppDatabase&) {});
    EXPECT_FALSE(home->activeTournament().has_value());

    Tournament running;
    running.id = "t1";
    running.name = "Jarní turnaj";
    running.sport = "Šipky";
    running.date = DateTime::now();
    running.updatedAt = DateTime::now();
    sync([running](AppDatabase& db) { db.createTournament(running); });
    home->open(new HomePage(app_->context()));
    sync([](AppDatabase&) {});
    // Created after the second page was opened and before it closes, so the spy catches the reload
    // caused by closing.
    QSignalSpy reloaded(home, &HomePage::menuReloaded);
    app_->navigator().pop();
    ASSERT_TRUE(reloaded.wait(5000));
    ASSERT_TRUE(home->activeTournament().has_value());
    EXPECT_EQ(home->activeTournament()->name, "Jarní turnaj");

    running.completed = true;
    // A completed tournament is no longer the active one. The spy waits for a further signal, so
    // the reload seen before does not satisfy the second wait.
    sync([running](AppDatabase& db) { db.saveTournament(running); });
    home->open(new HomePage(app_->context()));
    app_->navigator().pop();
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_FALSE(home->activeTournament().has_value());
}

}  // namespace
}  // namespace arvelo::test
