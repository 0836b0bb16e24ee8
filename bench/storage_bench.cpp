// Storage against bare SQLite and bare JSON parsing, measured in the same run
// on the same file system:
// - saveTournament of a completed 64-participant tournament with a full undo
//   history, against one bare transaction that writes the same already
//   encoded texts (new state, previous state, history row);
// - tournaments() over 200 such tournaments, against nlohmann's parse of the
//   same 200 documents;
// - saveTournament in a file that also holds 199 other tournaments with full
//   histories, against the same save in a file that holds only this one: the
//   organiser's older tournaments must not make today's saves slower.
// A save is compared with the bare transaction by wall-clock time: it waits
// for the disk, and that wait is its cost. Listing is compared by CPU time,
// which the other programs on a busy machine disturb less, and so are the two
// saves: both wait for the same disk, and what the other tournaments could add
// is the reading of their history, which is CPU time (wall-clock shown too).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "storage/app_database.h"
#include "storage_fixtures.h"

namespace arvelo {
namespace {

constexpr int storedTournaments = 200;

const test::TempFolder& folder() {
    static const test::TempFolder instance;
    return instance;
}

Tournament bigTournament(int n) {
    Tournament t = test::completedBracket("tournament-" + std::to_string(n), 64);
    t.seed = n;
    t.updatedAt = test::at(n);
    return t;
}

// A database whose tournament already has a full history, as after a long evening.
// Each call gets a new file, because the benchmark library runs a benchmark
// function several times.
AppDatabase databaseWithHistory(const std::string& name, Tournament& t) {
    AppDatabase db = AppDatabase::openAt(folder().file(name));
    db.createTournament(t);
    for (int i = 0; i < AppDatabase::maxHistory; ++i) {
        ++t.seed;
        db.saveTournament(t);
    }
    return db;
}

void BM_SaveTournament(benchmark::State& state) {
    Tournament t = bigTournament(0);
    static int run = 0;
    AppDatabase db = databaseWithHistory("save" + std::to_string(++run) + ".db", t);
    for (auto _ : state) {
        ++t.seed;  // every save stores a different document
        db.saveTournament(t);
    }
}
BENCHMARK(BM_SaveTournament)->UseRealTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

void BM_BareTransaction(benchmark::State& state) {
    Tournament t = bigTournament(0);
    static int run = 0;
    const std::string name = "bare" + std::to_string(++run) + ".db";
    { databaseWithHistory(name, t); }  // the same schema, rows and pragmas
    sqlite3* db = nullptr;
    check(sqlite3_open(folder().file(name).c_str(), &db), db);
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA synchronous=FULL", "PRAGMA cache_size=-32768"})
        check(sqlite3_exec(db, pragma, nullptr, nullptr, nullptr), db);

    std::string texts[2];
    for (auto& text : texts) {
        ++t.seed;
        text = t.encode();
    }
    const std::string id = t.id;
    const std::string now = DateTime::now().toIso();
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* update = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO tournament_changes(tournament_id, state_json, created_at) "
                             "VALUES(?1, ?2, ?3)",
                             -1, &insert, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "UPDATE tournaments SET name = ?2, sport = ?3, tournament_date = ?4, completed = ?5, "
                             "state_json = ?6, previous_state_json = ?7, updated_at = ?8 WHERE id = ?1",
                             -1, &update, nullptr),
          db);
    const auto text = [](sqlite3_stmt* s, int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    };
    int k = 0;
    for (auto _ : state) {
        const std::string& previous = texts[k % 2];
        const std::string& next = texts[(k + 1) % 2];
        ++k;
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        text(insert, 1, id);
        text(insert, 2, previous);
        text(insert, 3, now);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
        text(update, 1, id);
        text(update, 2, t.name);
        text(update, 3, t.sport);
        text(update, 4, now);
        sqlite3_bind_int64(update, 5, 1);
        text(update, 6, next);
        text(update, 7, previous);
        text(update, 8, now);
        check(sqlite3_step(update), db);
        sqlite3_reset(update);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(update);
    sqlite3_close(db);
}
BENCHMARK(BM_BareTransaction)->UseRealTime()->Repetitions(3)->Unit(benchmark::kMillisecond);

// A file with `count` tournaments of 32 participants, each with a full undo
// history; the one saved by the benchmark is the newest, as on the evening it
// is played. The history rows are written by SQL in one transaction, which
// stores the same rows as `count` times 50 saves in a fraction of the time.
AppDatabase databaseWithHistories(const std::string& name, int count) {
    const std::string path = folder().file(name);
    AppDatabase db = AppDatabase::openAt(path);
    for (int n = count - 1; n >= 0; --n) {
        Tournament t = test::completedBracket("tournament-" + std::to_string(n), 32);
        t.seed = n;
        db.createTournament(t);
    }
    test::RawDatabase raw(path);
    raw.exec(
        "WITH RECURSIVE step(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM step WHERE i < 50) "
        "INSERT INTO tournament_changes(tournament_id, state_json, created_at) "
        "SELECT t.id, t.state_json, '2025-03-14T18:00:00.000' FROM tournaments t, step "
        "ORDER BY t.rowid, step.i");
    return db;
}

void saveRepeatedly(benchmark::State& state, AppDatabase& db) {
    Tournament t = test::completedBracket("tournament-0", 32);
    for (auto _ : state) {
        ++t.seed;  // every save stores a different document
        db.saveTournament(t);
    }
}

void BM_SaveAmongMany(benchmark::State& state) {
    static AppDatabase db = databaseWithHistories("many.db", storedTournaments);
    saveRepeatedly(state, db);
}
BENCHMARK(BM_SaveAmongMany)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_SaveAlone(benchmark::State& state) {
    static AppDatabase db = databaseWithHistories("alone.db", 1);
    saveRepeatedly(state, db);
}
BENCHMARK(BM_SaveAlone)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The 200 tournaments, stored once and shared by the listing benchmarks.
AppDatabase& listingDatabase() {
    static AppDatabase db = [] {
        AppDatabase created = AppDatabase::openAt(folder().file("list.db"));
        for (int n = 0; n < storedTournaments; ++n) created.createTournament(bigTournament(n));
        return created;
    }();
    return db;
}

void BM_Tournaments(benchmark::State& state) {
    AppDatabase& db = listingDatabase();
    for (auto _ : state) benchmark::DoNotOptimize(db.tournaments());
}
BENCHMARK(BM_Tournaments)->MinTime(2)->Repetitions(3)->Unit(benchmark::kMillisecond);

template <typename JsonType>
void BM_RawParse(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int n = 0; n < storedTournaments; ++n) texts.push_back(bigTournament(n).encode());
    for (auto _ : state) {
        for (const auto& text : texts) benchmark::DoNotOptimize(JsonType::parse(text));
    }
}
// The model's decoding alone, to tell the storage's share from the document's.
void BM_DecodeOnly(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int n = 0; n < storedTournaments; ++n) texts.push_back(bigTournament(n).encode());
    for (auto _ : state) {
        for (const auto& text : texts) benchmark::DoNotOptimize(Tournament::decode(text));
    }
}
BENCHMARK(BM_DecodeOnly)->MinTime(2)->Repetitions(3)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RawParse<Json>)->Name("BM_RawParseOrdered")->MinTime(2)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawParse<nlohmann::json>)->Name("BM_RawParse")->MinTime(2)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Keeps the fastest repetition of each benchmark, the one least disturbed by
// the other programs on the machine, by both clocks.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            keepFastest(wall_, run.run_name.function_name, run.GetAdjustedRealTime());
            keepFastest(cpu_, run.run_name.function_name, run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints every ratio; returns how many are over their budget.
    int report() const {
        struct Ratio {
            const char* measured;
            const char* baseline;
            bool wallClock;
            double budget;  // 0: shown for information
        };
        const Ratio ratios[] = {
            {"BM_SaveTournament", "BM_BareTransaction", true, 1.5},
            {"BM_SaveAmongMany", "BM_SaveAlone", false, 1.1},
            {"BM_SaveAmongMany", "BM_SaveAlone", true, 0},
            {"BM_Tournaments", "BM_RawParse", false, 1.6},
            {"BM_Tournaments", "BM_RawParseOrdered", false, 0},
            {"BM_Tournaments", "BM_DecodeOnly", false, 0},
            {"BM_DecodeOnly", "BM_RawParse", false, 0},
        };
        int over = 0;
        std::printf("\n%-20s %-20s %-5s %8s %8s\n", "measured", "baseline", "clock", "ratio", "budget");
        for (const Ratio& r : ratios) {
            const auto& times = r.wallClock ? wall_ : cpu_;
            const auto m = times.find(r.measured);
            const auto b = times.find(r.baseline);
            if (m == times.end() || b == times.end()) continue;
            const double ratio = m->second / b->second;
            const bool ok = r.budget == 0 || ratio <= r.budget;
            over += ok ? 0 : 1;
            std::printf("%-20s %-20s %-5s %8.3f %8.2f %s\n", r.measured, r.baseline, r.wallClock ? "wall" : "cpu",
                        ratio, r.budget, r.budget == 0 ? "" : (ok ? "ok" : "OVER BUDGET"));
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

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    arvelo::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.report() == 0 ? 0 : 1;
}
