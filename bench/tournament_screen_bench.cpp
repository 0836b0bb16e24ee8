// The tournament screen's list view while a 64-participant double elimination
// is played, on the offscreen platform in a 1280 × 720 window, against
// storing the same tournament on disk in the same run:
// - accepting one result: the engine operation on the session's copy, the
//   update of key figures, station cards and round lists, layout and paint,
//   with a session whose save is immediate (the disk is the baseline);
// - one tick of the arrival countdown: its label and the paint of the label,
//   alone and while 100 phones poll the players' phones' server;
// - the baseline: AppDatabase::saveTournament of the tournament halfway through.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "big_tournament.h"
#include "cannot_measure.h"
#include "engine/tournament_engine.h"
#include "phones/phone_server.h"
#include "phones/phone_token.h"
#include "raw_http_client.h"
#include "screen_bench_main.h"
#include "storage/app_database.h"
#include "ui/app/theme.h"
#include "ui/db/database_worker.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/calling/match_calling.h"
#include "ui/tournament/list/tournament_list_view.h"

namespace arvelo {
namespace {

// Stores nothing: the change is shown at once.
class ImmediateSession : public TournamentSession {
public:
    using TournamentSession::TournamentSession;

protected:
    void store(std::shared_ptr<const Tournament>, std::function<void()> stored,
               std::function<void(const ErrorValue&)>) override {
        stored();
    }
};

struct Screen {
    QTemporaryDir folder;
    std::unique_ptr<DatabaseWorker> worker;
    std::unique_ptr<QWidget> window;
    ImmediateSession* session = nullptr;
    TournamentListView* list = nullptr;

    explicit Screen(const Tournament& t) {
        worker = std::make_unique<DatabaseWorker>(AppDatabase::openAt(folder.filePath("bench.db").toStdString()));
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        session = new ImmediateSession(*worker, t, window.get());
        auto* calling = new MatchCalling(window.get(), *session);
        list = new TournamentListView(*session, *calling, window.get());
        list->resize(window->size());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) std::fprintf(stderr, "the window was not shown\n");
        bench::settle();
    }
};

void BM_ResultToRedraw(benchmark::State& state) {
    const Tournament start = bench::bigDoubleElimination(5);
    Screen screen(start);
    std::int64_t results = 0;
    int redraws = 0;
    QObject::connect(screen.session, &TournamentSession::changed, [&redraws] { ++redraws; });
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<TournamentMatch> match;
        screen.session->mutate([&match](Tournament& t) { match = bench::callAndStart(t); });
        if (!match) {
            screen.session->mutate([&start](Tournament& t) { t = start; });
            screen.session->mutate([&match](Tournament& t) { match = bench::callAndStart(t); });
        }
        bench::settle();
        const std::string id = match->id;
        state.ResumeTiming();
        screen.session->mutate([id, a = results % 2](Tournament& t) {
            TournamentEngine::enterResult(t, *t.match(id), a == 0 ? 3 : 1, a == 0 ? 1 : 3);
        });
        bench::settle();
        ++results;
    }
    // Each iteration also calls a match (untimed), so every accepted result is two changes.
    if (redraws < 2 * results) state.SkipWithError("a result was not accepted");
}
BENCHMARK(BM_ResultToRedraw)->Unit(benchmark::kMillisecond);

// A match on the first board counting down its arrival.
Tournament countingDown() {
    Tournament t = bench::bigDoubleElimination(5);
    const TournamentMatch m = TournamentEngine::assignNext(t, t.stations[0]);
    TournamentEngine::startArrivalCountdown(t, m);
    return t;
}

// Every tick a second later, within the five minutes, so that the label
// changes like it does on the screen.
void tickEverySecond(benchmark::State& state, Screen& screen) {
    std::int64_t second = 0;
    const DateTime called = DateTime::fromParts(2025, 6, 1, 10, 0);
    DateTime::setClock([&second, called] { return called.plusMicroseconds(second * 1'000'000); });
    for (auto _ : state) {
        second = second % 299 + 1;
        screen.list->tick();
        bench::settle();
    }
    DateTime::setClock({});
}

void BM_CountdownTick(benchmark::State& state) {
    const Tournament t = countingDown();
    Screen screen(t);
    tickEverySecond(state, screen);
}
BENCHMARK(BM_CountdownTick)->Unit(benchmark::kMillisecond);

// The same tick while 100 phones poll the players' phones' server of the
// tournament, each asking for the whole live view ten times a second (ten
// times what a page asking by itself would), each from an address of its own
// as at the venue. The tick is measured once every phone was answered, and
// every phone must still be answered when it ends; otherwise the run ends
// with the reason.
void BM_CountdownTickWhilePhonesPoll(benchmark::State& state) {
    const Tournament t = countingDown();
    phones::PhoneServer server{[](phones::ResultReport) {}};
    const std::string token = phones::newToken();
    phones::ServerOptions onLoopback;
    onLoopback.loopbackOnly = true;
    if (!server.start(onLoopback, token))
        bench::cannotMeasure("BM_CountdownTickWhilePhonesPoll", "the phones' server did not start");
    server.publish(phones::buildSnapshot(t, 1));
    constexpr int phoneCount = 100;
    std::atomic<bool> done{false};
    std::atomic<int> answeredOnce{0}, failed{0};
    std::atomic<std::int64_t> answered{0};
    std::vector<std::thread> phones;
    const std::string request = bench::RawHttpClient::get("/t/" + token + "/api/live?lang=cs");
    for (int i = 0; i < phoneCount; ++i)
        phones.emplace_back([&, i, port = server.port()] {
            const std::string from = "127.0.0." + std::to_string(2 + i);
            bench::RawHttpClient phone(port, from.c_str());
            bool first = true;
            while (!done) {
                if (!phone.send(request) || phone.answer() != 200) {
                    ++failed;
                    return;
                }
                ++answered;
                if (std::exchange(first, false)) ++answeredOnce;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    const auto stopPhones = [&] {
        done = true;
        for (std::thread& phone : phones) phone.join();
    };
    // Bounded: ten seconds for a hundred first answers.
    for (int wait = 0; wait < 1000 && answeredOnce < phoneCount && failed == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (answeredOnce < phoneCount) {
        const std::string why =
            std::to_string(answeredOnce.load()) + " of " + std::to_string(phoneCount) + " phones were answered";
        stopPhones();
        bench::cannotMeasure("BM_CountdownTickWhilePhonesPoll", why);
    }
    {
        Screen screen(t);
        tickEverySecond(state, screen);
    }
    stopPhones();
    server.stop();
    state.counters["phone_answers"] = static_cast<double>(answered.load());
    if (failed > 0)
        bench::cannotMeasure("BM_CountdownTickWhilePhonesPoll",
                             std::to_string(failed.load()) + " phones lost their answer while it ticked");
}
BENCHMARK(BM_CountdownTickWhilePhonesPoll)->Unit(benchmark::kMillisecond);

// The tournament halfway through, stored again and again.
void BM_SaveTournament(benchmark::State& state) {
    Tournament t = bench::bigDoubleElimination(5);
    bench::playResults(t, 60);
    bench::measureSave(state, t);
}
BENCHMARK(BM_SaveTournament)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    return arvelo::bench::runScreenBenchmarks(argc, argv,
                                              {{"BM_ResultToRedraw", "BM_SaveTournament", 1.0},
                                               {"BM_CountdownTick", "BM_SaveTournament", 0.05},
                                               {"BM_CountdownTickWhilePhonesPoll", "BM_SaveTournament", 0.05}});
}
