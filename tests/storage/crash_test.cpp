// A process killed at any moment loses nothing that was reported as saved.
// A child saves new versions of one tournament in a loop and reports every
// committed version through a pipe; the parent kills it with SIGKILL at a
// random moment and checks the file, over and over.
//
// ARVELO_CRASH_KILLS sets the number of kills (default 200);
// ARVELO_CRASH_SEED repeats a run whose seed a failure printed.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "storage/app_database.h"
#include "storage_fixtures.h"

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
        AppDatabase db = AppDatabase::openAt(path);
        auto stored = db.tournaments();
        Tournament t = stored.empty() ? version(test::smallTournament("t1"), 0) : stored.front();
        if (stored.empty()) db.createTournament(t);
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
        RawDatabase raw(path);
        ASSERT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        AppDatabase db = AppDatabase::openAt(path);
        const auto stored = db.tournaments();
        if (stored.empty()) {
            ASSERT_FALSE(known) << "a reported tournament is gone";
            continue;
        }
        ASSERT_EQ(stored.size(), 1u);
        const std::int64_t version = stored.front().seed;
        // Committed and reported, or committed while being reported.
        const std::int64_t last = known.value_or(0);
        ASSERT_TRUE(version == last || version == last + 1) << "stored " << version << ", reported " << last;
        known = version;

        sqlite::Statement history(raw.connection(), "SELECT state_json FROM tournament_changes ORDER BY id DESC");
        int rows = 0;
        while (history.step()) {
            const Tournament earlier = Tournament::decode(history.textView(0));
            ++rows;
            ASSERT_EQ(earlier.seed, version - rows) << "the history does not match the stored state";
        }
        ASSERT_EQ(rows, std::min<std::int64_t>(version, AppDatabase::maxHistory));
    }
    std::cout << kills << " kills, " << known.value_or(0) << " versions saved\n";
}

}  // namespace
}  // namespace arvelo
