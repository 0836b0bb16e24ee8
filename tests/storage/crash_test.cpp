// A process killed at any moment loses nothing that was reported as saved.
// A child saves new versions of one tournament in a loop and reports every
// committed version through a pipe; the parent kills it with SIGKILL at a
// random moment and checks the file, over and over. Another child upgrades a
// version 3 file and is killed during the upgrade.
//
// ARVELO_CRASH_KILLS sets the number of kills while saving (default 200),
// ARVELO_UPGRADE_KILLS while upgrading (default 40);
// ARVELO_CRASH_SEED repeats a run whose seed a failure printed.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "storage/app_database.h"
#include "storage/program_lock.h"
#include "storage/undo_step.h"
#include "storage_fixtures.h"
#include "version3_file.h"

namespace arvelo {
namespace {

using test::RawDatabase;

std::int64_t environmentNumber(const char* name, std::int64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoll(value, nullptr, 10) : fallback;
}

// Version n of the tournament: its seed is n, and its size changes with n so
// that saves write different amounts of pages.
Tournament version(Tournament t, std::int64_t n) {
    t.seed = n;
    t.name = "Verze " + std::to_string(n);
    t.matches.resize(static_cast<std::size_t>(n % 17));
    for (std::size_t i = 0; i < t.matches.size(); ++i) {
        auto& m = t.matches[i];
        m.id = "R1M" + std::to_string(i + 1);
        m.round = 1;
        m.position = static_cast<std::int64_t>(i) + 1;
        m.participantAId = "p1";
        m.participantBId = "p2";
        m.scoreA = n;
    }
    return t;
}

[[noreturn]] void runChild(const std::string& path, int reportFd) {
    try {
        // As the program does: the lock first, for as long as the file is open.
        const ProgramLock lock = ProgramLock::acquire(path);
        if (lock.state() != ProgramLock::State::held) _exit(4);
        AppDatabase db = AppDatabase::openAt(path);
        auto stored = db.tournament("t1");
        Tournament t = stored ? *stored : version(test::smallTournament("t1"), 0);
        if (!stored) db.createTournament(t);
        for (;;) {
            if (write(reportFd, &t.seed, sizeof t.seed) != sizeof t.seed) _exit(3);
            t = version(t, t.seed + 1);
            db.saveTournament(t);
        }
    } catch (...) {
        _exit(2);
    }
}

TEST(CrashSafety, NothingCommittedIsLostWhenTheProcessIsKilled) {
    const std::int64_t kills = environmentNumber("ARVELO_CRASH_KILLS", 200);
    const auto seed = static_cast<std::uint64_t>(environmentNumber("ARVELO_CRASH_SEED", std::random_device{}()));
    SCOPED_TRACE("ARVELO_CRASH_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 30'000);
    std::bernoulli_distribution duringOpen(0.25);

    test::TempFolder folder;
    const std::string path = folder.file("crash.db");
    std::optional<std::int64_t> known;  // the version found after the last kill

    for (std::int64_t k = 0; k < kills; ++k) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runChild(path, fds[1]);
        }
        close(fds[1]);
        // Mostly while saving; now and then while the file is still being
        // opened and recovered from the previous kill.
        std::int64_t reported = 0;
        if (!duringOpen(random) && read(fds[0], &reported, sizeof reported) == sizeof reported) known = reported;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

        while (read(fds[0], &reported, sizeof reported) == sizeof reported) known = reported;
        close(fds[0]);

        SCOPED_TRACE("kill " + std::to_string(k));
        // The killed program's lock never blocks the next start.
        const ProgramLock lock = ProgramLock::acquire(path);
        ASSERT_EQ(lock.state(), ProgramLock::State::held);
        RawDatabase raw(path);
        ASSERT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        AppDatabase db = AppDatabase::openAt(path);
        const auto stored = db.tournament("t1");
        if (!stored) {
            ASSERT_FALSE(known) << "a reported tournament is gone";
            continue;
        }
        ASSERT_EQ(db.tournaments(10).size(), 1u);
        const std::int64_t version = stored->seed;
        // Committed and reported, or committed while being reported.
        const std::int64_t last = known.value_or(0);
        ASSERT_TRUE(version == last || version == last + 1) << "stored " << version << ", reported " << last;
        known = version;

        // Each step leads from the state after it to the one before.
        std::optional<Json> state = parseDocument(raw.text("SELECT state_json FROM tournaments"));
        sqlite::Statement history(raw.connection(), "SELECT change_json FROM tournament_changes ORDER BY id DESC");
        int rows = 0;
        while (history.step()) {
            ASSERT_TRUE(state);
            state = applyUndoStep(*state, history.textView(0));
            ASSERT_TRUE(state) << "a step does not fit the state after it";
            ++rows;
            ASSERT_EQ(Tournament::fromJson(*state).seed, version - rows) << "the history does not match";
        }
        ASSERT_EQ(rows, std::min<std::int64_t>(version, AppDatabase::maxHistory));
    }
    std::cout << kills << " kills, " << known.value_or(0) << " versions saved\n";
}

// What a version 3 file holds of each tournament: the current document and
// its history, newest first.
using Version3Content = std::map<std::string, std::vector<std::string>>;

Version3Content contentOf(RawDatabase& raw) {
    Version3Content content;
    sqlite::Statement tournaments(raw.connection(), "SELECT id, state_json FROM tournaments");
    while (tournaments.step()) content[tournaments.text(0)].push_back(tournaments.text(1));
    return content;
}

// Opened, the file holds the same in the current version: every document, and every
// undo step leads exactly to the text the history held.
void expectUpgraded(const std::string& path, const Version3Content& before,
                    const std::map<std::string, std::vector<std::string>>& history) {
    AppDatabase db = AppDatabase::openAt(path);
    ASSERT_EQ(db.tournaments(100).size(), before.size());
    ASSERT_EQ(db.playerStats("player-3"), test::statsFromEveryDocument(db, "player-3"));
    RawDatabase raw(path);
    ASSERT_EQ(contentOf(raw), before);
    for (const auto& [id, documents] : before) {
        SCOPED_TRACE(id);
        std::optional<Json> state = parseDocument(documents.front());
        sqlite::Statement steps(raw.connection(),
                                "SELECT change_json FROM tournament_changes WHERE tournament_id = ?1 ORDER BY id DESC");
        steps.bind(1, id);
        std::vector<std::string> restored;
        while (steps.step()) {
            state = applyUndoStep(*state, steps.textView(0));
            ASSERT_TRUE(state);
            restored.push_back(state->dump());
        }
        ASSERT_EQ(restored, history.at(id));
    }
}

TEST(CrashSafety, AnUpgradeKilledAtAnyMomentIsDoneAgainAndLosesNothing) {
    namespace fs = std::filesystem;
    const std::int64_t kills = environmentNumber("ARVELO_UPGRADE_KILLS", 40);
    const auto seed = static_cast<std::uint64_t>(environmentNumber("ARVELO_CRASH_SEED", std::random_device{}()));
    SCOPED_TRACE("ARVELO_CRASH_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);

    test::TempFolder folder;
    const std::string original = folder.file("v3-original.db");
    {
        test::Version3File file(original);
        for (int n = 0; n < 8; ++n) {
            std::vector<Tournament> states = test::playedStates(TournamentSystem::doubleElimination, 16, 60);
            for (std::size_t k = 0; k < states.size(); ++k) {
                states[k].id = "t" + std::to_string(n);
                if (k == 0)
                    file.createTournament(states[k]);
                else
                    file.saveTournament(states[k]);
            }
        }
    }
    Version3Content before;
    std::map<std::string, std::vector<std::string>> history;
    std::string untouched;
    {
        RawDatabase raw(original);
        before = contentOf(raw);
        sqlite::Statement rows(raw.connection(),
                               "SELECT tournament_id, state_json FROM tournament_changes ORDER BY id DESC");
        while (rows.step()) history[rows.text(0)].push_back(rows.text(1));
        untouched = raw.snapshot();
    }
    const std::string path = folder.file("upgraded.db");
    const auto restart = [&] {
        for (const char* companion : {"", "-wal", "-shm"}) fs::remove(path + companion);
        fs::copy_file(original, path);
    };
    restart();
    const auto started = std::chrono::steady_clock::now();
    AppDatabase::openAt(path);
    const auto upgrade = std::chrono::steady_clock::now() - started;
    expectUpgraded(path, before, history);
    restart();
    std::uniform_int_distribution<std::int64_t> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(upgrade * 5 / 4).count());

    int finished = 0;
    for (std::int64_t k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                AppDatabase::openAt(path);
            } catch (...) {
                _exit(2);
            }
            for (;;) pause();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

        std::int64_t version = 0;
        {
            RawDatabase raw(path);
            ASSERT_EQ(raw.text("PRAGMA integrity_check"), "ok");
            version = raw.integer("PRAGMA user_version");
            // Not done: exactly as the old program left it, to be upgraded on the next start.
            if (version == 3) {
                ASSERT_EQ(raw.snapshot(), untouched);
            }
        }
        ASSERT_TRUE(version == 3 || version == AppDatabase::schemaVersion) << version;
        if (version == AppDatabase::schemaVersion) {
            ++finished;
            expectUpgraded(path, before, history);
            restart();
        }
    }
    // The last one killed, whatever it left, is finished by the next start.
    expectUpgraded(path, before, history);
    std::cout << kills << " kills during an upgrade of "
              << std::chrono::duration_cast<std::chrono::milliseconds>(upgrade).count() << " ms, " << finished
              << " after it was committed\n";
}

}  // namespace
}  // namespace arvelo
