// The players' board against the tournament screen, both following the same
// 64-participant double elimination on the offscreen platform: one accepted
// result, from the session's change to the redrawn window, with a session
// whose save is held back: what is timed is the change reaching the window.
// - the board alone, at 1920 × 1080 with eight boards;
// - the baseline: the tournament screen's list view alone, at 1280 × 720.
// Budget: the board redraws a result at most as slowly as the tournament
// screen does; it changes about once a second, so that is plenty.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "big_tournament.h"
#include "engine/tournament_engine.h"
#include "screen_bench_main.h"
#include "storage/app_database.h"
#include "ui/app/theme.h"
#include "ui/board/call_board.h"
#include "ui/db/database_worker.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/calling/match_calling.h"
#include "ui/tournament/list/tournament_list_view.h"

namespace arvelo {
namespace {

// Stores nothing and holds the change back until deliver(), so that the
// engine's work and the copy stay outside the measured time.
class HeldSession : public TournamentSession {
public:
    using TournamentSession::TournamentSession;
    void deliver() { std::exchange(held_, {})(); }

protected:
    void store(std::shared_ptr<const Tournament>, std::function<void()> stored,
               std::function<void(const ErrorValue&)>) override {
        held_ = std::move(stored);
    }

private:
    std::function<void()> held_;
};

// A session and one window that follows it, made by `follow`; the window
// goes first.
struct Follower {
    QTemporaryDir folder;
    std::unique_ptr<DatabaseWorker> worker;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    std::unique_ptr<QWidget> window;
    HeldSession* session = nullptr;

    Follower(const Tournament& t, const std::function<QWidget*(HeldSession&)>& follow) {
        worker = std::make_unique<DatabaseWorker>(AppDatabase::openAt(folder.filePath("bench.db").toStdString()));
        session = new HeldSession(*worker, t, owner.get());
        window.reset(follow(*session));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) std::fprintf(stderr, "the window was not shown\n");
        bench::settle();
    }
};

// One result per iteration, timed from the session's change to the redrawn window.
void resultsToRedraw(benchmark::State& state, Follower& follower) {
    HeldSession& session = *follower.session;
    const Tournament start = session.tournament();
    const auto change = [&session](TournamentSession::Operation operation) {
        session.mutate(std::move(operation));
        session.deliver();
        bench::settle();
    };
    std::int64_t results = 0;
    int changes = 0;
    QObject::connect(&session, &TournamentSession::changed, [&changes] { ++changes; });
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<TournamentMatch> match;
        change([&match](Tournament& t) { match = bench::callAndStart(t); });
        if (!match) {
            change([&start](Tournament& t) { t = start; });
            change([&match](Tournament& t) { match = bench::callAndStart(t); });
        }
        session.mutate([id = match->id, a = results % 2](Tournament& t) {
            TournamentEngine::enterResult(t, *t.match(id), a == 0 ? 3 : 1, a == 0 ? 1 : 3);
        });
        state.ResumeTiming();
        session.deliver();
        bench::settle();
        ++results;
    }
    if (changes < 2 * results) state.SkipWithError("a result was not accepted");
}

void BM_BoardRedraw(benchmark::State& state) {
    Follower board(bench::bigDoubleElimination(5), [](HeldSession& session) {
        auto* window = new CallBoard(session);
        window->resize(1920, 1080);
        return window;
    });
    resultsToRedraw(state, board);
}
BENCHMARK(BM_BoardRedraw)->Unit(benchmark::kMillisecond);

void BM_ScreenRedraw(benchmark::State& state) {
    Follower screen(bench::bigDoubleElimination(5), [](HeldSession& session) {
        auto* window = new QWidget;
        window->resize(1280, 720);
        auto* calling = new MatchCalling(window, session);
        auto* list = new TournamentListView(session, *calling, window);
        list->resize(window->size());
        return window;
    });
    resultsToRedraw(state, screen);
}
BENCHMARK(BM_ScreenRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    return arvelo::bench::runScreenBenchmarks(argc, argv, {{"BM_BoardRedraw", "BM_ScreenRedraw", 1.0}});
}
