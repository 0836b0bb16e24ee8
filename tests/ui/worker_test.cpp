// The database worker: first in first out, results on the UI thread, dropped
// for a screen that is gone, failures as values to the failure display that
// its owner gives it, translated when they are shown.

#include <QThread>
#include <atomic>
#include <numeric>

#include "i18n/localization.h"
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

// The failure is raised on the worker while the program speaks Czech; by the
// time it is shown the language is English, and so is the message. The path
// after the text stays as it is.
TEST_F(WorkerTest, AFailureIsTranslatedWhenShownInTheLanguageOfThatMoment) {
    start();
    const std::string missing = folder_.filePath("no-such-folder/other.db").toStdString();
    std::promise<void> raised;
    app_->database().run(app_->navigator().top(), [missing](AppDatabase&) { AppDatabase::openAt(missing); });
    app_->database().run(app_.get(), [&raised](AppDatabase&) { raised.set_value(); });
    // Nothing reaches the screen before the events are processed below.
    raised.get_future().wait();
    AppLocale::setLanguage(AppLanguage::english);
    sync([](AppDatabase&) {});
    EXPECT_EQ(Snackbar::of(app_.get()).text(),
              QString::fromStdString("The database file cannot be opened: " + missing));
}

TEST_F(WorkerTest, AFailureWithoutItsOwnCallbackGoesToTheDisplayItsOwnerGave) {
    start();
    std::vector<std::pair<QObject*, ErrorValue>> shown;
    app_->database().setFailureDisplay(
        [&shown](QObject* context, const ErrorValue& failure) { shown.emplace_back(context, failure); });
    auto* helper = new QObject(app_->navigator().top());
    std::optional<ErrorValue> ownCallback;
    app_->database().run(helper, [](AppDatabase& db) { db.deleteTournament("missing"); });
    app_->database().run(
        helper, [](AppDatabase& db) { db.deleteTournament("missing"); }, [] {},
        [&ownCallback](const ErrorValue& failure) { ownCallback = failure; });
    sync([](AppDatabase&) {});
    const ErrorValue notFound{ErrorKind::notFound, "Turnaj nebyl nalezen.", ""};
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, helper);
    EXPECT_EQ(shown[0].second, notFound);
    EXPECT_EQ(ownCallback, notFound);
    EXPECT_FALSE(Snackbar::of(app_.get()).isVisible());
}

}  // namespace
}  // namespace arvelo::test
