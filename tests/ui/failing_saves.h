#pragma once
// Saves of a tournament that fail in the file itself, as on a full disk, for
// as long as this object lives: the cause that goes away when it does. Made
// through a connection of its own, so the program's worker meets it as it
// would meet the real fault.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QString>

namespace arvelo::test {

class FailingSaves {
public:
    // What the screens say of such a failure.
    static constexpr const char* message = "Chyba databáze: disk full";

    explicit FailingSaves(const QString& databasePath) : path_(databasePath.toUtf8()) {
        run("CREATE TRIGGER failing_saves BEFORE UPDATE ON tournaments BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    }
    ~FailingSaves() { run("DROP TRIGGER failing_saves;"); }
    FailingSaves(const FailingSaves&) = delete;
    FailingSaves& operator=(const FailingSaves&) = delete;

private:
    void run(const char* statement) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path_.constData(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    QByteArray path_;
};

}  // namespace arvelo::test
