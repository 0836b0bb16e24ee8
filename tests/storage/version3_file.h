#pragma once
// Files as the program wrote them up to schema version 3: the whole document
// of every earlier state in the undo history, written by the statements that
// version ran, so that upgrades are tried on what organisers have on disk.

#include <string>

#include "model/records.h"
#include "storage/sqlite.h"

namespace arvelo::test {

class Version3File {
public:
    // Creates the file with the version 3 schema.
    explicit Version3File(const std::string& path);

    void createTournament(const Tournament& tournament);
    // As version 3 saved: the stored state becomes the newest history entry
    // and the previous state, of which the 50 newest are kept.
    void saveTournament(const Tournament& tournament);
    sqlite::Connection& connection() { return db_; }

private:
    sqlite::Connection db_;
};

}  // namespace arvelo::test
