// A database the user may not write is refused before SQLite opens it, with
// what is in the way named, and leaves no companion file behind. Checked as an
// ordinary user: root may write everything, and CI runs the tests as root.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ordinary_user.h"
#include "storage/app_database.h"
#include "storage/write_access.h"
#include "storage_fixtures.h"

namespace arvelo {
namespace {

namespace fs = std::filesystem;

using test::OrdinaryUser;
using test::ordinaryUser;

// Runs `work` in a child process that, when the tests run as root, has become
// an ordinary user for good, and returns the text the child reported.
std::string asOrdinaryUser(const std::function<std::string()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    // Giving up root cannot be undone, so it happens in a child; the parent keeps its rights for
    // the next case.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string report;
        const OrdinaryUser user = ordinaryUser();
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. Setting the real, effective and saved ids together leaves no way back to root.
        // The first call that fails stops the chain, and the work is then not run.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(user.gid, user.gid, user.gid) != 0 ||
                               setresuid(user.uid, user.uid, user.uid) != 0))
            report = "could not become an ordinary user";
        if (report.empty()) {
            try {
                report = work();
            } catch (const std::exception& e) {
                report = std::string("failed: ") + e.what();
            }
        }
        const ssize_t written = write(channel[1], report.data(), report.size());
        // Leaves without running the exit handlers or flushing the stdio buffers copied from the
        // parent, which would otherwise act twice.
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // The read below sees the end of the data only when every writing end is closed, the parent's
    // own included.
    close(channel[1]);
    std::string report;
    char buffer[512];
    // Reads to the end before waiting for the child: a report larger than the pipe holds would
    // block the child's write, and each would wait for the other.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return report;
}

// The order of a directory walk is unspecified, so the names are sorted to compare as fixed text.
// An empty folder gives an empty string, as in "folder data; refused; ".
std::string listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

std::string kindName(WriteBlock::Kind kind) {
    switch (kind) {
        case WriteBlock::Kind::file:
            return "file";
        case WriteBlock::Kind::companion:
            return "companion";
        case WriteBlock::Kind::folder:
            break;
    }
    return "folder";
}

// The database object is gone on return, before a case changes any rights, and the expected
// listings count on no companion file being left by then.
void makeDatabase(const std::string& path) {
    AppDatabase db = AppDatabase::openAt(path);
    db.setSetting(Setting::language, std::string("czech"));
}

// Replacing sets exactly the given bits, so a right not listed is taken away.
void setMode(const fs::path& path, fs::perms mode) { fs::permissions(path, mode, fs::perm_options::replace); }

constexpr fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// Mode 0555: the execute right lets the user enter the folder and reach its files, while the
// missing write right stops new ones from being created.
constexpr fs::perms readOnlyFolder = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
constexpr fs::perms writableFolder = readOnlyFolder | fs::perms::owner_write;

TEST(WriteAccess, WhatStandsInTheWayIsNamedAndNothingIsLeftBehind) {
    struct Case {
        const char* what;
        // Prepares the folder "data" holding the file "arvelo.db".
        std::function<void(const fs::path& folder, const std::string& file)> prepare;
        // What is in the way, then whether it opened, then the folder's files.
        std::string expected;
    };
    const Case cases[] = {
        {"a writable file", [](const fs::path&, const std::string& file) { makeDatabase(file); },
         "nothing; opened; arvelo.db"},
        {"a new file in a writable folder", [](const fs::path&, const std::string&) {}, "nothing; opened; arvelo.db"},
        {"a read-only file",
         [](const fs::path&, const std::string& file) {
             makeDatabase(file);
             setMode(file, readOnly);
         },
         "file data/arvelo.db; refused; arvelo.db"},
        {"a read-only folder with a writable file",
         [](const fs::path& folder, const std::string& file) {
             makeDatabase(file);
             // The file itself stays writable; the folder alone is in the way, as SQLite creates
             // its companion files there.
             setMode(folder, readOnlyFolder);
         },
         "folder data; refused; arvelo.db"},
        {"a new file in a read-only folder",
         [](const fs::path& folder, const std::string&) { setMode(folder, readOnlyFolder); }, "folder data; refused; "},
        {"a read-only log left beside a writable file",
         [](const fs::path&, const std::string& file) {
             makeDatabase(file);
             // An empty file is enough here, since only its rights matter. It is made after the
             // database has been closed.
             std::ofstream(file + "-wal").close();
             setMode(file + "-wal", readOnly);
         },
         "companion data/arvelo.db-wal; refused; arvelo.db arvelo.db-wal"},
    };
    for (const Case& c : cases) {
        test::TempFolder temp;
        if (geteuid() == 0) {
            const OrdinaryUser user = ordinaryUser();
            // The temporary folder was made by root, so it is handed over; otherwise the child
            // could not create "data" in it.
            ASSERT_EQ(chown(temp.path().c_str(), user.uid, user.gid), 0);
        }
        // Preparing runs in the child too, so that the files belong to the user being tested. A
        // failed expectation in the child would not reach the parent's test result, so everything
        // comes back as one text.
        const std::string report = asOrdinaryUser([&] {
            const fs::path folder = temp.path() / "data";
            fs::create_directory(folder);
            const std::string file = (folder / "arvelo.db").string();
            c.prepare(folder, file);
            // Looked up before opening, so that the refusal below can be compared with it.
            const std::optional<WriteBlock> block = findWriteBlock(file);
            // The path is given relative to the temporary folder, whose own name varies, as in
            // "file data/arvelo.db".
            std::string out = block ? kindName(block->kind) + " " + fs::relative(block->path, temp.path()).string()
                                    : std::string("nothing");
            try {
                // The temporary database is destroyed at the end of this statement, so the listing
                // below shows what is left after closing. Another kind of exception passes on to
                // asOrdinaryUser and is reported as "failed: ...".
                AppDatabase::openAt(file);
                out += "; opened; ";
            } catch (const UnwritableDatabase& refused) {
                // Of the unwritable kind, with the path apart from the text to translate.
                const std::string path = block ? block->path : "";
                // The exception has to carry the same path twice, in its block and as the detail
                // of its message. Any difference gives "refused otherwise", which no case expects.
                const bool named = refused.kind() == ErrorKind::unwritable && refused.block().path == path &&
                                   refused.value().detail == path;
                out += named ? "; refused; " : "; refused otherwise; ";
            }
            out += listing(folder);
            // The owner may always give the folder back its rights, so that it can be removed.
            setMode(folder, writableFolder);
            return out;
        });
        EXPECT_EQ(report, c.expected) << c.what;
    }
}

TEST(WriteAccess, TheMessageNamesWhatIsInTheWay) {
    // The exceptions are built directly, without any file on disk; each kind has a sentence of its
    // own, followed by the path.
    EXPECT_EQ(std::string(UnwritableDatabase({WriteBlock::Kind::file, "/data/arvelo.db"}).what()),
              "Do souboru databáze nelze zapisovat: /data/arvelo.db");
    EXPECT_EQ(std::string(UnwritableDatabase({WriteBlock::Kind::folder, "/data"}).what()),
              "Ve složce databáze nelze vytvářet soubory: /data");
    EXPECT_EQ(std::string(UnwritableDatabase({WriteBlock::Kind::companion, "/data/arvelo.db-shm"}).what()),
              "Do pomocného souboru databáze nelze zapisovat: /data/arvelo.db-shm");
}

}  // namespace
}  // namespace arvelo
