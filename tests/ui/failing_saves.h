#pragma once
// Saves of a tournament that fail in the file itself, as on a full disk, for
// as long as this object lives: the cause that goes away when it does. Made
// through a connection of its own, so the program's worker meets it as it
// would meet the real fault.

#include <sqlite3.h>
#include <QString>
#include <stdexcept>
#include <string>

namespace arvelo::test {

class FailingSaves {
public:
    // What the screens say of such a failure.
    static constexpr const char* message = "Chyba databáze: disk full";

    explicit FailingSaves(const std::string& databasePath) : path_(databasePath) {
        const std::string why = run(
            "CREATE TRIGGER failing_saves BEFORE UPDATE ON tournaments BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
        if (!why.empty()) throw std::runtime_error("saves cannot be made to fail: " + why);
    }
    explicit FailingSaves(const QString& databasePath) : FailingSaves(databasePath.toStdString()) {}
    // Should the cause stay, the saves after it fail, and so does the test that expects them stored.
    ~FailingSaves() { run("DROP TRIGGER failing_saves;"); }
    FailingSaves(const FailingSaves&) = delete;
    FailingSaves& operator=(const FailingSaves&) = delete;

private:
    // Empty when done, else why not.
    std::string run(const char* statement) {
        sqlite3* db = nullptr;
        char* error = nullptr;
        const bool done = sqlite3_open(path_.c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, statement, nullptr, nullptr, &error) == SQLITE_OK;
        const std::string why = done ? std::string() : error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        sqlite3_close(db);
        return why;
    }

    std::string path_;
};

}  // namespace arvelo::test
