// Darts scored at the board against the save of the same 64-player
// tournament: storing one visit durably, applying it with the thrower's
// statistics, and the statistics of every participant of a tournament with
// 100 scored matches.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "big_tournament.h"
#include "ratio_report.h"
#include "scoring/darts_statistics.h"
#include "scoring/x01_match.h"
#include "scoring/x01_rules.h"
#include "storage/app_database.h"

namespace arvelo {
namespace {

namespace fs = std::filesystem;

constexpr X01Settings game{501, X01OutRule::doubleOut, X01InRule::straightIn};
const DateTime at = DateTime::fromParts(2025, 6, 1, 12, 0);

const Tournament& halfway() {
    static const Tournament t = [] {
        Tournament state = bench::halfwayWithEveryBoardPlaying();
        state.x01 = game;
        return state;
    }();
    return t;
}

const TournamentMatch& playingMatch() {
    for (const TournamentMatch& m : halfway().matches)
        if (m.status == MatchStatus::playing) return m;
    throw std::logic_error("no match is playing");
}

// The next visit of a plain player: out at once where one visit can finish,
// else a score from a fixed round that leaves at least 2.
const ScoredVisit& throwNext(x01::X01Match& match, std::size_t& n) {
    static constexpr int totals[] = {60, 100, 45, 140, 85, 26, 180, 57};
    const std::int64_t left = match.remainder(match.turn());
    if (const auto fewest = x01::fewestFinishingDarts(static_cast<int>(left), X01OutRule::doubleOut))
        return match.enterTotal(static_cast<int>(left), *fewest, 1, at);
    const int total = totals[n++ % 8];
    return match.enterTotal(left - total >= 2 ? total : 0, 3, std::nullopt, at);
}

class Folder {
public:
    Folder()
        : path_(
              fs::temp_directory_path() /
              ("arvelo-scoring-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// A save that changes one result, and the next one that takes it back.
void BM_SaveTournament(benchmark::State& state) {
    Folder folder;
    Tournament next = halfway();
    TournamentEngine::enterResult(next, playingMatch(), 3, 1);
    AppDatabase db = AppDatabase::openAt(folder.file("save.db"));
    db.createTournament(halfway());
    bool odd = false;
    for (auto _ : state) db.saveTournament((odd = !odd) ? next : halfway());
}
BENCHMARK(BM_SaveTournament)->Unit(benchmark::kMillisecond);

// The visits a long match throws: 60, 60, ... so that no leg ends soon.
void BM_StoreVisit(benchmark::State& state) {
    Folder folder;
    AppDatabase db = AppDatabase::openAt(folder.file("visits.db"));
    db.createTournament(halfway());
    const std::string matchId = playingMatch().id;
    std::int64_t place = 0;
    for (auto _ : state) {
        const ScoredVisit visit{static_cast<int>(place % 2), 60, {}, 3, false, false, std::nullopt, at};
        db.storeVisit(halfway().id, matchId, {"visit-" + std::to_string(place), place, 0, 0, visit});
        ++place;
    }
}
BENCHMARK(BM_StoreVisit)->Unit(benchmark::kMillisecond);

// One visit entered into the match and the thrower's statistics brought up to
// date; the other player's do not change by it.
void BM_ApplyVisit(benchmark::State& state) {
    x01::X01Match match(game, 3, 0);
    x01::DartsStatistics stats[2];
    x01::VisitPlace places[2];
    std::size_t n = 0;
    for (auto _ : state) {
        const int side = match.turn();
        const ScoredVisit& visit = throwNext(match, n);
        x01::addVisit(stats[side], visit, places[side]);
        ++places[side].ownVisitsBefore;
        places[side].ownDartsBefore += visit.dartsUsed;
        benchmark::DoNotOptimize(stats[side].average());
        if (visit.checkout) places[0] = places[1] = {};
        // A new match now and then, as on a board.
        if (match.decided()) match = x01::X01Match(game, 3, 0);
    }
}
BENCHMARK(BM_ApplyVisit)->Unit(benchmark::kMillisecond);

// The halfway tournament with 100 matches played to three legs at the board.
Tournament scoredTournament() {
    Tournament t = halfway();
    int scored = 0;
    std::size_t n = 0;
    for (TournamentMatch& m : t.matches) {
        if (scored == 100) break;
        if (!m.participantAId || !m.participantBId) continue;
        x01::X01Match match(game, 3, scored % 2);
        while (!match.decided()) throwNext(match, n);
        m.legs = match.finishedLegs();
        ++scored;
    }
    return t;
}

void BM_TournamentStatistics(benchmark::State& state) {
    const Tournament t = scoredTournament();
    for (auto _ : state) benchmark::DoNotOptimize(x01::tournamentStatistics(t));
}
BENCHMARK(BM_TournamentStatistics)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    return arvelo::bench::runWithRatios(argc, argv,
                                        {{"BM_StoreVisit", "BM_SaveTournament", 0.3},
                                         {"BM_StoreVisit/wall", "BM_SaveTournament/wall", 0.3},
                                         {"BM_ApplyVisit", "BM_SaveTournament", 0.05},
                                         {"BM_TournamentStatistics", "BM_SaveTournament", 0.5}});
}
