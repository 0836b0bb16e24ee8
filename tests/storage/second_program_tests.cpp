// Two programs on one database file: the second start is kept off by a lock
// that dies with its holder, and a second writer that got past it anyway
// cannot store its older state over what the other one stored. The other
// program is a real process.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "storage/app_database.h"
#include "storage/program_lock.h"
#include "storage_fixtures.h"

namespace arvelo {
namespace {

namespace fs = std::filesystem;
using test::RawDatabase;
using test::TempFolder;

// A process that runs `body` and then waits to be killed, once it has told
// the parent that `body` is done.
class OtherProgram {
public:
    explicit OtherProgram(const std::function<void()>& body) {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            try {
                body();
            } catch (...) {
                _exit(2);
            }
            const char done = 'y';
            if (write(fds[1], &done, 1) != 1) _exit(3);
            for (;;) pause();
        }
        close(fds[1]);
        char done = 0;
        ready_ = read(fds[0], &done, 1) == 1;
        close(fds[0]);
    }
    ~OtherProgram() { kill(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool ready() const { return ready_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    bool ready_ = false;
};

TEST(SecondProgram, IsKeptOffTheFileAndAKilledHolderNeverBlocksTheNextStart) {
    TempFolder folder;
    const std::string path = folder.file("arvelo_turnaje.db");
    {
        OtherProgram first([&] {
            static ProgramLock held = ProgramLock::acquire(path);
            if (held.state() != ProgramLock::State::held) _exit(4);
        });
        ASSERT_TRUE(first.ready());
        EXPECT_EQ(ProgramLock::acquire(path).state(), ProgramLock::State::heldElsewhere);
        // Killed: its lock file stays, its lock does not.
        first.kill();
        EXPECT_TRUE(fs::exists(path + "-lock"));
    }
    {
        ProgramLock lock = ProgramLock::acquire(path);
        EXPECT_EQ(lock.state(), ProgramLock::State::held);
        EXPECT_EQ(ProgramLock::acquire(path).state(), ProgramLock::State::heldElsewhere)
            << "a second start in the same process is kept off too";
    }
    EXPECT_FALSE(fs::exists(path + "-lock")) << "a released lock leaves no file";
    EXPECT_EQ(ProgramLock::acquire(path).state(), ProgramLock::State::held);
}

// The state of a tournament that a program stores: its name tells which.
Tournament stateOf(const std::string& who) { return test::smallTournament("t1", who); }

TEST(SecondProgram, AForcedSecondWritersSaveIsRefusedAndOverwritesNothing) {
    TempFolder folder;
    const std::string path = folder.file("arvelo_turnaje.db");
    AppDatabase mine = AppDatabase::openAt(path);
    mine.createTournament(stateOf("Začátek"));
    mine.saveTournament(stateOf("Moje první"));
    {
        // Started on the same file past the lock, it reads and stores its own change.
        OtherProgram other([&] {
            AppDatabase theirs = AppDatabase::openAt(path);
            if (!theirs.tournament("t1")) _exit(4);
            theirs.saveTournament(stateOf("Jejich výsledek"));
        });
        ASSERT_TRUE(other.ready());
    }
    const std::string stored = RawDatabase(path).snapshot();

    for (const auto& [what, write] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"a save", [&] { mine.saveTournament(stateOf("Moje druhá")); }},
             {"an undo", [&] { mine.undo("t1"); }},
         }) {
        SCOPED_TRACE(what);
        try {
            write();
            ADD_FAILURE() << "written over the other program's state";
        } catch (const StorageError& failure) {
            EXPECT_EQ(failure.kind(), ErrorKind::changedElsewhere);
        }
        EXPECT_EQ(RawDatabase(path).snapshot(), stored) << "nothing of the other program's is overwritten";
    }

    // Read again, the tournament is the other program's, and changes go on from there.
    EXPECT_EQ(mine.tournament("t1")->name, "Jejich výsledek");
    mine.saveTournament(stateOf("Moje druhá"));
    EXPECT_EQ(mine.undo("t1")->name, "Jejich výsledek");
    EXPECT_EQ(mine.undo("t1")->name, "Moje první");
}

// The full disk is a small file system of its own, mounted where only a
// child process sees it.
constexpr int cannotMount = 77;

// Runs `prepare`, fills the disk at `folder` and runs `check`, in a child;
// its exit code.
int onFullDisk(const std::string& folder, const std::function<void()>& prepare, const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
            _exit(cannotMount);
        try {
            prepare();
            // Filled to the last block, then a little room is given back:
            // enough for a database file, not for its companions.
            const int fill = open((folder + "/fill").c_str(), O_WRONLY | O_CREAT, 0600);
            const std::string block(4096, 'x');
            off_t size = 0;
            for (ssize_t wrote = 0; (wrote = write(fill, block.data(), block.size())) > 0;) size += wrote;
            if (size < 16 * 1024 || ftruncate(fill, size - 16 * 1024) != 0) {
                std::cerr << "filled " << size << " bytes: " << std::strerror(errno) << "\n";
                _exit(5);
            }
            close(fill);
            _exit(check() ? 0 : 1);
        } catch (const std::exception& failure) {
            std::cerr << failure.what() << "\n";
            _exit(6);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FullDisk, OpeningSaysTheDiskIsFullNamesTheFolderAndLeavesNothingBehind) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "an existing file" : "a new file");
        TempFolder folder;
        const std::string data = folder.path().string();
        const std::string path = data + "/arvelo_turnaje.db";
        const auto prepare = [&] {
            // Made before the disk filled up, and closed.
            if (existing) AppDatabase::openAt(path).setSetting(Setting::language, std::string("czech"));
        };
        const int result = onFullDisk(data, prepare, [&] {
            try {
                AppDatabase::openAt(path);
                std::cerr << "opened on a full disk\n";
                return false;
            } catch (const StorageError& failure) {
                bool ok = failure.kind() == ErrorKind::diskFull && failure.value().detail == data;
                if (!ok) std::cerr << "failure: " << failure.what() << "\n";
                for (const char* companion : {"-wal", "-shm", "-journal"}) {
                    if (fs::exists(path + companion)) {
                        std::cerr << companion << " left behind\n";
                        ok = false;
                    }
                }
                if (fs::exists(path) != existing) {
                    std::cerr << "the database file is " << (existing ? "gone" : "left behind") << "\n";
                    ok = false;
                }
                return ok;
            }
        });
        if (result == cannotMount) GTEST_SKIP() << "no right to mount a small file system here";
        EXPECT_EQ(result, 0);
    }
}

}  // namespace
}  // namespace arvelo
