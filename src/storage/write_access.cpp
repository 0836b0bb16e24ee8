#include "storage/write_access.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace arvelo {

namespace fs = std::filesystem;

namespace {

// The suffixes SQLite gives the files it keeps beside the database.
const char* const companionSuffixes[] = {"-wal", "-shm", "-journal"};

fs::path fromUtf8(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }

std::string toUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

#ifdef _WIN32
// Opening for writing asks the system itself, so the read-only attribute and
// access lists count alike, and nothing is changed.
bool canWrite(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    return std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).is_open();
}

// Folders have no meaningful read-only attribute; only creating a file, the
// way SQLite creates its companions, tells.
bool canCreateIn(const fs::path& folder, const fs::path& probeName) {
    const fs::path probe = folder / probeName;
    const bool created = std::ofstream(probe, std::ios::binary).is_open();
    std::error_code error;
    if (created) fs::remove(probe, error);
    return created;
}
#else
// Asked of the system for the effective user, without opening the file:
// closing any descriptor of a database file would drop the locks an open
// connection of this process holds on it. Read-only disks count too.
bool writable(const fs::path& path, int mode) { return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

bool canWrite(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error) && writable(file, W_OK);
}

bool canCreateIn(const fs::path& folder, const fs::path&) { return writable(folder, W_OK | X_OK); }
#endif

const char* czechOf(WriteBlock::Kind kind) {
    switch (kind) {
        case WriteBlock::Kind::file:
            return "Do souboru databáze nelze zapisovat:";
        case WriteBlock::Kind::companion:
            return "Do pomocného souboru databáze nelze zapisovat:";
        case WriteBlock::Kind::folder:
            break;
    }
    return "Ve složce databáze nelze vytvářet soubory:";
}

}  // namespace

std::optional<WriteBlock> findWriteBlock(const std::string& databasePath) {
    const fs::path file = fromUtf8(databasePath);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) return std::nullopt;
    if (fs::exists(status) && !canWrite(file)) return WriteBlock{WriteBlock::Kind::file, databasePath};
    for (const char* suffix : companionSuffixes) {
        fs::path companion = file;
        companion += suffix;
        if (fs::exists(companion, error) && !canWrite(companion))
            return WriteBlock{WriteBlock::Kind::companion, toUtf8(companion)};
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) return std::nullopt;
    fs::path probeName = file.filename();
    probeName += "-write-check";
    if (!canCreateIn(folder, probeName)) return WriteBlock{WriteBlock::Kind::folder, toUtf8(folder)};
    return std::nullopt;
}

UnwritableDatabase::UnwritableDatabase(WriteBlock block)
    : StorageError(ErrorKind::unwritable, czechOf(block.kind), block.path), block_(std::move(block)) {}

}  // namespace arvelo
