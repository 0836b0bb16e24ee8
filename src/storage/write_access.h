#pragma once
// Whether the program may write its database, found before SQLite opens it:
// SQLite would open a file it may not write read-only without a word (the
// first save then fails and loses what was typed), and would create its
// companion files with that file's permissions, so that they stay unwritable
// after the file itself has been set right.

#include <optional>
#include <string>

#include "storage/storage_error.h"

namespace arvelo {

struct WriteBlock {
    enum class Kind {
        file,       // the database file may not be written
        companion,  // a -wal, -shm or -journal file beside it may not be written
        folder,     // no file can be created in its folder
    };
    Kind kind;
    // The file, the companion file or the folder, UTF-8.
    std::string path;
};

// The first thing that keeps the file at a UTF-8 path from being written, or
// nothing. A missing file counts as writable when its folder is; a path that
// is no regular file is left for the opening to report.
std::optional<WriteBlock> findWriteBlock(const std::string& databasePath);

// The failure of opening a database that may not be written.
class UnwritableDatabase : public StorageError {
public:
    explicit UnwritableDatabase(WriteBlock block);
    const WriteBlock& block() const { return block_; }

private:
    WriteBlock block_;
};

}  // namespace arvelo
