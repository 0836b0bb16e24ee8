// The players' phones against the disk save of the same tournament, the
// 64-participant double elimination halfway through with boards in play:
// - building the snapshot after a change (both languages), budget 0.2;
// - answering one live-view request on the loopback, budget 0.05;
// - 100 open live views told of a change: a publish, then each of 100
//   kept-alive connections asks and gets the new view, budget 1.
// The server works on threads of its own, so the requests are measured in
// the CPU time of the whole process.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "big_tournament.h"
#include "phones/phone_server.h"
#include "phones/phone_token.h"
#include "ratio_report.h"
#include "storage/app_database.h"

namespace arvelo {
namespace {

namespace fs = std::filesystem;

const Tournament& halfway() {
    static const Tournament t = [] {
        Tournament state = bench::bigDoubleElimination();
        for (int i = 0; i < 60; ++i) {
            const auto m = bench::callAndStart(state);
            TournamentEngine::enterResult(state, *m, 3, i % 3);
        }
        for (int board = 0; board < 8; ++board) bench::callAndStart(state);
        return state;
    }();
    return t;
}

void BM_SaveTournament(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("arvelo-phones-bench-" + phones::newToken());
    fs::create_directories(folder);
    {
        AppDatabase db = AppDatabase::openAt((folder / "save.db").string());
        db.createTournament(halfway());
        for (auto _ : state) db.saveTournament(halfway());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveTournament)->Unit(benchmark::kMillisecond);

void BM_BuildSnapshot(benchmark::State& state) {
    std::uint64_t version = 0;
    for (auto _ : state) benchmark::DoNotOptimize(phones::buildSnapshot(halfway(), ++version));
}
BENCHMARK(BM_BuildSnapshot)->Unit(benchmark::kMillisecond);

// A running server with the tournament published, on the loopback.
struct RunningServer {
    phones::PhoneServer server{[](phones::ResultReport) {}};
    std::string token = phones::newToken();
    std::uint64_t version = 1;
    std::shared_ptr<const phones::PhoneSnapshot> snapshots[2] = {phones::buildSnapshot(halfway(), 1),
                                                                 phones::buildSnapshot(halfway(), 2)};

    RunningServer() {
        server.start({}, token);
        server.publish(snapshots[0]);
    }
    std::string path(std::uint64_t since) const {
        return "/t/" + token + "/api/live?lang=cs&since=" + std::to_string(since);
    }
    std::unique_ptr<httplib::Client> client() const {
        auto c = std::make_unique<httplib::Client>("127.0.0.1", server.port());
        c->set_keep_alive(true);
        c->set_tcp_nodelay(true);
        return c;
    }
    // A new version, built beforehand: what is timed is the telling.
    void change() {
        ++version;
        auto next = std::make_shared<phones::PhoneSnapshot>(*snapshots[version % 2]);
        next->version = version;
        server.publish(std::move(next));
    }
};

void BM_LiveRequest(benchmark::State& state) {
    RunningServer running;
    const auto c = running.client();
    const std::string path = running.path(0);
    for (auto _ : state) {
        const auto res = c->Get(path.c_str());
        if (!res || res->status != 200) state.SkipWithError("the live view was not answered");
    }
}
BENCHMARK(BM_LiveRequest)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_HundredLiveViews(benchmark::State& state) {
    RunningServer running;
    std::vector<std::unique_ptr<httplib::Client>> views;
    for (int i = 0; i < 100; ++i) views.push_back(running.client());
    for (auto& view : views) view->Get(running.path(0).c_str());
    for (auto _ : state) {
        const std::uint64_t seen = running.version;
        running.change();
        const std::string path = running.path(seen);
        for (auto& view : views) {
            const auto res = view->Get(path.c_str());
            if (!res || res->status != 200) state.SkipWithError("a live view was not told of the change");
        }
    }
}
BENCHMARK(BM_HundredLiveViews)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    return arvelo::bench::runWithRatios(argc, argv,
                                        {{"BM_BuildSnapshot", "BM_SaveTournament", 0.2},
                                         {"BM_LiveRequest/process_time", "BM_SaveTournament", 0.05},
                                         {"BM_HundredLiveViews/process_time", "BM_SaveTournament", 1.0}});
}
