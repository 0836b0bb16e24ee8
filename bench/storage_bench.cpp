// Storage as the stored tournaments pile up over seasons, measured in the
// same run on databases of 10 and of 1000 finished 64-player darts double
// eliminations, each made by the storage library with its full undo history
// (every call, start and result of the evening saved; 100 registered players):
// - the history list, the home screen's active tournament and a player's
//   statistics: the 1000-tournament database against the 10-tournament one;
// - saveTournament of the next state of the running tournament, against one
//   bare SQLite transaction that writes the same rows with the same texts;
// - the file size per stored tournament, printed after the ratios.
// Making the 1000-tournament file takes minutes, so it is kept in the build
// folder and made again only when the storage's schema version changes.
// A save is compared with the bare transaction by wall-clock time, for it
// waits for the disk and that wait is its cost, and by CPU time, which shows
// the work of its own (encoding, the undo step, its statements) that a fast
// or slow disk would hide. The reads are compared by CPU time, which the other
// programs on a busy machine disturb less.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "big_tournament.h"
#include "storage/app_database.h"
#include "storage/undo_step.h"
#include "storage_fixtures.h"

#ifndef ARVELO_BENCH_DATA
#error "ARVELO_BENCH_DATA names the folder that keeps the made databases"
#endif

namespace arvelo {
namespace {

namespace fs = std::filesystem;

constexpr int registeredPlayers = 100;
constexpr int small = 10;
constexpr int large = 1000;
constexpr double sizeBudgetMb = 0.6;
constexpr std::int64_t historyPage = 12;  // the history screen's page (HistoryPage::pageSize)

// Every state of one evening: after each call, each start and each result.
const std::vector<Tournament>& evening() {
    static const std::vector<Tournament> states = [] {
        Tournament t = bench::bigDoubleElimination();
        std::vector<Tournament> all{t};
        int results = 0;
        while (!t.completed) {
            const auto playable = TournamentEngine::playableMatches(t);
            const auto free = std::find_if(t.stations.begin(), t.stations.end(),
                                           [](const PlayingStation& s) { return s.status == StationStatus::free; });
            if (!playable.empty() && free != t.stations.end()) {
                const TournamentMatch called = TournamentEngine::assignNext(t, *free, playable.front());
                all.push_back(t);
                TournamentEngine::confirmMatchStarted(t, called);
                all.push_back(t);
                continue;
            }
            const auto playing = std::find_if(t.matches.begin(), t.matches.end(), [](const TournamentMatch& m) {
                return m.status == MatchStatus::playing;
            });
            if (playing == t.matches.end()) break;
            // Both sides win now and then, by different margins.
            const bool aWins = ++results % 3 != 0;
            TournamentEngine::enterResult(t, *playing, aWins ? 3 : results % 3, aWins ? results % 3 : 3);
            all.push_back(t);
        }
        return all;
    }();
    return states;
}

// The evening's state as tournament n of the season: its own id, name and
// time, and 64 of the registered players, a different choice each week.
Tournament asTournament(Tournament t, int n, std::int64_t minute) {
    t.id = "tournament-" + std::to_string(n);
    t.name = "Týdenní turnaj " + std::to_string(n);
    t.date = test::at(n * 7 * 24 * 60);
    t.updatedAt = test::at(n * 7 * 24 * 60 + minute);
    for (std::size_t i = 0; i < t.participants.size(); ++i)
        t.participants[i].playerIds = {"player-" + std::to_string((static_cast<int>(i) + n * 37) % registeredPlayers)};
    return t;
}

std::string databasePath(int tournaments) {
    const fs::path folder = fs::path(ARVELO_BENCH_DATA);
    fs::create_directories(folder);
    return (folder /
            ("season-v" + std::to_string(AppDatabase::schemaVersion) + "-" + std::to_string(tournaments) + ".db"))
        .string();
}

// Tournament n is stored as the storage library stores an evening: created,
// then saved after every change; the history keeps the newest 50 states, so
// the earlier saves, which leave nothing behind, are skipped. The newest
// tournament is still running: the home screen offers it.
void makeDatabase(const std::string& path, int tournaments) {
    const std::string building = path + ".part";
    fs::remove(building);
    {
        AppDatabase db = AppDatabase::openAt(building);
        for (int p = 0; p < registeredPlayers; ++p)
            db.addPlayer({"player-" + std::to_string(p), "Hráč " + std::to_string(p), "", "", "", "", "",
                          Gender::unspecified, test::at(0)});
        const auto& states = evening();
        const std::size_t last = states.size() - 1;
        for (int n = 0; n < tournaments; ++n) {
            const std::size_t end = n + 1 == tournaments ? last - 40 : last;
            const std::size_t begin = end - AppDatabase::maxHistory;
            db.createTournament(asTournament(states[begin], n, 0));
            for (std::size_t k = begin + 1; k <= end; ++k)
                db.saveTournament(asTournament(states[k], n, static_cast<std::int64_t>(k)));
        }
    }
    fs::rename(building, path);
}

AppDatabase& season(int tournaments) {
    static std::map<int, AppDatabase> open;
    auto found = open.find(tournaments);
    if (found == open.end()) {
        const std::string path = databasePath(tournaments);
        if (!fs::exists(path)) {
            std::fprintf(stderr, "Making %s once, this takes a while...\n", path.c_str());
            makeDatabase(path, tournaments);
        }
        found = open.emplace(tournaments, AppDatabase::openAt(path)).first;
    }
    return found->second;
}

void BM_History(benchmark::State& state) {
    AppDatabase& db = season(static_cast<int>(state.range(0)));
    // What the history screen asks for when it opens: its first page of cards.
    for (auto _ : state) benchmark::DoNotOptimize(db.tournaments(historyPage));
}
BENCHMARK(BM_History)->Arg(small)->Arg(large)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_Active(benchmark::State& state) {
    AppDatabase& db = season(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(db.activeTournament());
}
BENCHMARK(BM_Active)->Arg(small)->Arg(large)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_PlayerStats(benchmark::State& state) {
    AppDatabase& db = season(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(db.playerStats("player-1"));
}
BENCHMARK(BM_PlayerStats)->Arg(small)->Arg(large)->Repetitions(3)->Unit(benchmark::kMicrosecond);

const test::TempFolder& scratch() {
    static const test::TempFolder instance;
    return instance;
}

// A copy of the 1000-tournament file whose running tournament the save
// benchmarks play on, so that the kept file stays as made.
std::string playedCopy(const std::string& name) {
    season(large);
    const std::string copy = scratch().file(name);
    fs::copy_file(databasePath(large), copy, fs::copy_options::overwrite_existing);
    return copy;
}

// The running tournament's states from where it stands, over and over.
struct Evening {
    std::size_t next = evening().size() - 40;
    const Tournament& step() {
        const Tournament& t = evening()[next];
        next = next + 1 < evening().size() ? next + 1 : evening().size() - 40;
        return t;
    }
};

void BM_Save(benchmark::State& state) {
    static AppDatabase db = AppDatabase::openAt(playedCopy("save.db"));
    static Evening played;
    for (auto _ : state) {
        state.PauseTiming();
        const Tournament t = asTournament(played.step(), large - 1, 1000);
        state.ResumeTiming();
        db.saveTournament(t);
    }
}
BENCHMARK(BM_Save)->UseRealTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// The same rows with the same texts, prepared once, in one transaction: the
// document, the undo step back, the trimmed history and the summary.
void BM_BareSave(benchmark::State& state) {
    static const std::string path = playedCopy("bare.db");
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA synchronous=FULL", "PRAGMA cache_size=-32768"})
        check(sqlite3_exec(db, pragma, nullptr, nullptr, nullptr), db);
    const char* sql[] = {
        "UPDATE tournaments SET name = ?2, sport = ?3, tournament_date = ?4, completed = ?5, state_json = ?6, "
        "previous_state_json = NULL, updated_at = ?7 WHERE id = ?1",
        "INSERT INTO tournament_changes(tournament_id, change_json, created_at) VALUES(?1, ?8, ?9)",
        "DELETE FROM tournament_changes WHERE tournament_id = ?1 AND id <= (SELECT id FROM tournament_changes "
        "WHERE tournament_id = ?1 ORDER BY id DESC LIMIT 1 OFFSET 50)",
        "INSERT OR REPLACE INTO tournament_summaries(tournament_id, name, sport, participant_type, tournament_date, "
        "completed, updated_at) VALUES(?1, ?2, ?3, 'individual', ?4, ?5, ?7)",
    };
    std::vector<sqlite3_stmt*> statements;
    for (const char* text : sql) {
        statements.push_back(nullptr);
        check(sqlite3_prepare_v2(db, text, -1, &statements.back(), nullptr), db);
    }
    const auto text = [](sqlite3_stmt* s, int i, const std::string& v) {
        if (i <= sqlite3_bind_parameter_count(s) && sqlite3_bind_parameter_name(s, i))
            sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    };
    Evening played;
    Json previous = asTournament(evening()[played.next - 1], large - 1, 1000).toJson();
    const std::string now = DateTime::now().toIso();
    for (auto _ : state) {
        state.PauseTiming();
        const Tournament t = asTournament(played.step(), large - 1, 1000);
        Json document = t.toJson();
        const std::string values[] = {t.id,
                                      t.name,
                                      t.sport,
                                      t.date.toIso(),
                                      t.completed ? "1" : "0",
                                      t.encode(),
                                      t.updatedAt.toIso(),
                                      undoStep(document, previous),
                                      now};
        previous = std::move(document);
        state.ResumeTiming();
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        for (sqlite3_stmt* statement : statements) {
            for (int i = 1; i <= 9; ++i) text(statement, i, values[i - 1]);
            check(sqlite3_step(statement), db);
            sqlite3_reset(statement);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSave)->UseRealTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

// Keeps the fastest repetition of each benchmark, the one least disturbed by
// the other programs on the machine, by both clocks.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            keepFastest(wall_, name, run.GetAdjustedRealTime());
            keepFastest(cpu_, name, run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints every ratio; returns how many are over their budget.
    int report() const {
        struct Ratio {
            const char* measured;
            const char* baseline;
            bool wallClock;
            double budget;
        };
        const Ratio ratios[] = {
            {"BM_History/1000", "BM_History/10", false, 1.5},
            {"BM_Active/1000", "BM_Active/10", false, 1.5},
            {"BM_PlayerStats/1000", "BM_PlayerStats/10", false, 1.5},
            // By the disk's clock and by the processor's: the wall clock alone
            // hides work under the disk's flushes, or shows a slow disk as ours.
            {"BM_Save", "BM_BareSave", true, 1.5},
            {"BM_Save", "BM_BareSave", false, 1.5},
        };
        int over = 0;
        std::printf("\n%-20s %-20s %-5s %8s %8s\n", "measured", "baseline", "clock", "ratio", "budget");
        for (const Ratio& r : ratios) {
            const auto& times = r.wallClock ? wall_ : cpu_;
            const auto m = times.find(r.measured);
            const auto b = times.find(r.baseline);
            // A budget whose benchmark did not run is not met.
            if (m == times.end() || b == times.end()) {
                ++over;
                std::printf("%-20s %-20s %-5s %8s %8.2f NOT MEASURED\n", r.measured, r.baseline,
                            r.wallClock ? "wall" : "cpu", "-", r.budget);
                continue;
            }
            const double ratio = m->second / b->second;
            const bool ok = ratio <= r.budget;
            over += ok ? 0 : 1;
            std::printf("%-20s %-20s %-5s %8.3f %8.2f %s\n", r.measured, r.baseline, r.wallClock ? "wall" : "cpu",
                        ratio, r.budget, ok ? "ok" : "OVER BUDGET");
        }
        return over;
    }

private:
    static void keepFastest(std::map<std::string, double>& times, const std::string& name, double time) {
        auto [it, inserted] = times.emplace(name, time);
        if (!inserted) it->second = std::min(it->second, time);
    }

    std::map<std::string, double> wall_;
    std::map<std::string, double> cpu_;
};

// The kept files as made: what a season costs on disk per finished tournament.
int reportFileSize() {
    const double mb = 1024.0 * 1024.0;
    const auto size = [](int tournaments) {
        const std::string path = databasePath(tournaments);
        return fs::exists(path) ? static_cast<double>(fs::file_size(path)) : 0.0;
    };
    const double smallSize = size(small);
    const double largeSize = size(large);
    if (smallSize == 0 || largeSize == 0) return 0;
    const double perTournament = (largeSize - smallSize) / (large - small) / mb;
    std::printf("\nfile of %d tournaments %10.1f MB\nfile of %d tournaments %10.1f MB\n", small, smallSize / mb, large,
                largeSize / mb);
    std::printf("%-42s %8.3f MB %8.2f %s\n", "per finished tournament with its history", perTournament, sizeBudgetMb,
                perTournament <= sizeBudgetMb ? "ok" : "OVER BUDGET");
    return perTournament <= sizeBudgetMb ? 0 : 1;
}

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    arvelo::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const int over = reporter.report() + arvelo::reportFileSize();
    return over == 0 ? 0 : 1;
}
