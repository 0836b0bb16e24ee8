#pragma once
// What an opening of the database that failed leaves behind and why it
// failed. SQLite makes its companion files (-wal, -shm) as it opens, and does
// not remove them when it stops on a full disk; left there, they would look
// like a database in use. A full disk shows itself as any of several read or
// write errors, so the free space tells it.

#include <optional>
#include <string>

#include "storage/storage_error.h"

namespace arvelo {

// Which of the database file and its companions exist now.
struct DatabaseFiles {
    bool file = false;
    bool wal = false;
    bool shm = false;
    bool journal = false;
};

DatabaseFiles existingFiles(const std::string& databasePath);

// After a failed opening, once no connection to the file is left: removes
// what that opening made and what holds nothing of the organiser's. A file
// that is new goes with all its companions; beside an existing file, an
// empty log goes, and the index once no log is left.
void removeWhatTheOpeningMade(const std::string& databasePath, const DatabaseFiles& before);

// The failure as the organiser should read it: a read or write error on a
// disk with almost no free space is the full disk, named by the folder.
std::optional<StorageError> outOfSpace(const StorageError& failure, const std::string& databasePath);

}  // namespace arvelo
