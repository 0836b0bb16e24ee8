// The database worker: first in first out, results on the UI thread, dropped
// for a screen that is gone, failures to the error display.

#include <QThread>
#include <atomic>
#include <numeric>

#include "ui/widgets/snackbar.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

class WorkerTest : public UiTest {};

TEST_F(WorkerTest, DeliversInOrderOnTheUiThread) {
    start();
    std::vector<int> order;
    bool onUiThread = true;
    for (int i = 0; i < 20; ++i)
        app_->database().run(
            app_.get(), [i](AppDatabase&) { return i; },
            [&order, &onUiThread](int value) {
                onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
                order.push_back(value);
            });
    sync([](AppDatabase&) {});
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(onUiThread);
}

TEST_F(WorkerTest, DropsTheResultForAClosedScreen) {
    start();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto* screen = new QObject;
    std::atomic<bool> ran = false;
    bool delivered = false;
    app_->database().run(
        screen,
        [released, &ran](AppDatabase&) {
            released.wait();
            ran = true;
            return 1;
        },
        [&delivered](int) { delivered = true; });
    delete screen;
    release.set_value();
    sync([](AppDatabase&) {});
    EXPECT_TRUE(ran);
    EXPECT_FALSE(delivered);
}

TEST_F(WorkerTest, FailureGoesToTheErrorDisplayInTheCurrentLanguage) {
    start();
    // A helper object of a screen (such as its tour) reports on that screen.
    auto* helper = new QObject(app_->navigator().top());
    app_->database().run(helper, [](AppDatabase& db) { db.deleteTournament("missing"); });
    sync([](AppDatabase&) {});
    Snackbar& bar = Snackbar::of(app_.get());
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.kind(), Snackbar::Kind::error);
    EXPECT_EQ(bar.text(), "Turnaj nebyl nalezen.");
    // The message disappears by itself after four seconds.
    EXPECT_TRUE(QTest::qWaitFor([&bar] { return !bar.isVisible(); }, 6000));
}

}  // namespace
}  // namespace arvelo::test
