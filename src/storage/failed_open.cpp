/*
 * Compares which database files existed before an opening with what is on disk after it failed,
 * and deletes only files that were not there before. Separately, it turns a disk or file error
 * into a full-disk error when too little space is free. The caller takes existingFiles before
 * opening and hands the result to removeWhatTheOpeningMade. The file-system calls take an
 * error_code, so a failed query or deletion raises no exception.
 */
#include "storage/failed_open.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace arvelo {

namespace fs = std::filesystem;

namespace {

// Less than a log of a few saves needs: SQLite could not even make its index.
constexpr std::uintmax_t nearlyFull = 1024 * 1024;

// A path made from plain chars would be read in the platform's narrow encoding, which on Windows
// need not be UTF-8; char8_t fixes the encoding.
fs::path fromUtf8(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }

std::string toUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

fs::path withSuffix(const std::string& databasePath, const char* suffix) { return fromUtf8(databasePath + suffix); }

bool isThere(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool isEmpty(const fs::path& path) {
    std::error_code error;
    // A missing file gives an error and not size 0, so it does not count as empty.
    return fs::file_size(path, error) == 0 && !error;
}

void removeQuietly(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
}

}  // namespace

DatabaseFiles existingFiles(const std::string& databasePath) {
    return {isThere(fromUtf8(databasePath)), isThere(withSuffix(databasePath, "-wal")),
            isThere(withSuffix(databasePath, "-shm")), isThere(withSuffix(databasePath, "-journal"))};
}

void removeWhatTheOpeningMade(const std::string& databasePath, const DatabaseFiles& before) {
    const fs::path file = fromUtf8(databasePath);
    const fs::path wal = withSuffix(databasePath, "-wal");
    const fs::path shm = withSuffix(databasePath, "-shm");
    const fs::path journal = withSuffix(databasePath, "-journal");
    if (!before.file) {
        // Nothing in it can be the organiser's: the failed opening made it all.
        if (!before.wal) removeQuietly(wal);
        if (!before.shm) removeQuietly(shm);
        if (!before.journal) removeQuietly(journal);
        // The database file goes last: a log or journal that was there before, or could not be
        // deleted, keeps it in place.
        if (!isThere(wal) && !isThere(journal)) removeQuietly(file);
        return;
    }
    // A log with content may hold saved changes the database file does not have yet, so only an
    // empty one goes.
    if (!before.wal && isEmpty(wal)) removeQuietly(wal);
    // The index only serves the log; without one it holds nothing.
    if (!before.shm && !isThere(wal)) removeQuietly(shm);
}

std::optional<StorageError> outOfSpace(const StorageError& failure, const std::string& databasePath) {
    if (failure.kind() != ErrorKind::diskFull && failure.kind() != ErrorKind::fileAccess) return std::nullopt;
    const fs::path file = fromUtf8(databasePath);
    // A bare file name has no parent path; its folder is the current one.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    // With 1048575 bytes available the disk counts as full, with 1048576 it does not. If the space
    // cannot be read, the original failure stands.
    if (error || space.available >= nearlyFull) return std::nullopt;
    return StorageError(ErrorKind::diskFull,
                        "Na disku není dost místa, databázi nelze otevřít ani vytvořit. Uvolněte místo na disku se "
                        "složkou:",
                        toUtf8(folder));
}

}  // namespace arvelo
