// Opening the file: configuration, and creation or upgrade of older schemas.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/app_database.h"
#include "storage/write_access.h"

namespace arvelo {

namespace {

constexpr std::int64_t schemaVersion = 3;

constexpr const char* createPlayers =
    "CREATE TABLE players(id TEXT PRIMARY KEY, display_name TEXT NOT NULL, first_name TEXT NOT NULL, "
    "last_name TEXT NOT NULL, nickname TEXT NOT NULL, club TEXT NOT NULL, note TEXT NOT NULL, "
    "gender TEXT NOT NULL DEFAULT 'unspecified', created_at TEXT NOT NULL)";
constexpr const char* createTournaments =
    "CREATE TABLE tournaments(id TEXT PRIMARY KEY, name TEXT NOT NULL, sport TEXT NOT NULL, "
    "tournament_date TEXT NOT NULL, completed INTEGER NOT NULL DEFAULT 0, state_json TEXT NOT NULL, "
    "previous_state_json TEXT, updated_at TEXT NOT NULL)";
constexpr const char* createChanges =
    "CREATE TABLE tournament_changes(id INTEGER PRIMARY KEY AUTOINCREMENT, tournament_id TEXT NOT NULL, "
    "state_json TEXT NOT NULL, created_at TEXT NOT NULL)";
constexpr const char* createChangesIfMissing =
    "CREATE TABLE IF NOT EXISTS tournament_changes(id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "tournament_id TEXT NOT NULL, state_json TEXT NOT NULL, created_at TEXT NOT NULL)";
constexpr const char* addGender = "ALTER TABLE players ADD COLUMN gender TEXT NOT NULL DEFAULT 'unspecified'";
constexpr const char* createDrafts =
    "CREATE TABLE IF NOT EXISTS app_drafts(key TEXT PRIMARY KEY, value_json TEXT NOT NULL, "
    "updated_at TEXT NOT NULL)";

// Every save, undo and delete looks up the history of one tournament; without
// the index each of them reads the history of every stored tournament. It
// changes nothing a reader sees, so it needs no new version number, and older
// programs simply do not use it.
constexpr const char* createHistoryIndex =
    "CREATE INDEX IF NOT EXISTS tournament_changes_by_tournament ON tournament_changes(tournament_id)";

// The history list reads every stored document; with SQLite's default 2 MB
// page cache each listing would read the file again. Up to 32 MB of memory.
constexpr const char* pageCache = "PRAGMA cache_size=-32768";

std::int64_t userVersion(sqlite::Connection& db) {
    sqlite::Statement query(db, "PRAGMA user_version");
    return query.step() ? query.integer(0) : 0;
}

struct UsedTable {
    std::string_view name;
    std::vector<std::string_view> columns;
};

// Every table and column this version reads or writes.
const std::vector<UsedTable>& usedTables() {
    static const std::vector<UsedTable> tables = {
        {"players",
         {"id", "display_name", "first_name", "last_name", "nickname", "club", "note", "gender", "created_at"}},
        {"tournaments",
         {"id", "name", "sport", "tournament_date", "completed", "state_json", "previous_state_json", "updated_at"}},
        {"tournament_changes", {"id", "tournament_id", "state_json", "created_at"}},
        {"app_drafts", {"key", "value_json", "updated_at"}},
    };
    return tables;
}

// A newer program may have added tables and columns. This version can still
// work in its file when every column it uses is there and every column it does
// not know can be left out of an insert.
bool tablesServe(sqlite::Connection& db) {
    for (const UsedTable& table : usedTables()) {
        sqlite::Statement columns(db, "SELECT name, \"notnull\" AND dflt_value IS NULL FROM pragma_table_info(?1)");
        columns.bind(1, table.name);
        std::size_t found = 0;
        while (columns.step()) {
            const std::string_view column = columns.textView(0);
            if (std::find(table.columns.begin(), table.columns.end(), column) != table.columns.end())
                ++found;
            else if (columns.integer(1) != 0)
                return false;
        }
        if (found != table.columns.size()) return false;
    }
    return true;
}

void requireServingTables(sqlite::Connection& db, const std::string& path) {
    if (!tablesServe(db)) {
        raiseStorageError(
            "Soubor databáze vytvořila novější verze programu a tato verze s ním neumí pracovat. "
            "Použijte novější verzi programu. Soubor:",
            path);
    }
}

// Brings an older file up to this version. Returns false for a file of a
// newer program, which is used as it is: lowering its version number would make
// that program run its upgrades again on tables that already have them.
bool migrate(sqlite::Connection& db, const std::string& path) {
    const std::int64_t found = userVersion(db);
    if (found >= schemaVersion) return found == schemaVersion;
    sqlite::Transaction transaction(db, sqlite::Transaction::Lock::exclusive);
    // Read again under the lock: another program may have upgraded meanwhile.
    const std::int64_t version = userVersion(db);
    if (version == schemaVersion) return true;
    if (version > schemaVersion) {
        requireServingTables(db, path);
        return false;
    }
    if (version == 0) {
        db.exec(createPlayers);
        db.exec(createTournaments);
        db.exec(createChanges);
    } else if (version == 1 || version == 2) {
        // Version 1 files had no undo history table; version 2 players had no gender.
        if (version < 2) db.exec(createChangesIfMissing);
        db.exec(addGender);
    }
    db.exec("PRAGMA user_version = 3");
    transaction.commit();
    return true;
}

}  // namespace

AppDatabase AppDatabase::openAt(const std::string& path) {
    // Checked first: SQLite would open an unwritable file read-only and
    // leave unwritable companion files beside it.
    if (auto block = findWriteBlock(path)) throw UnwritableDatabase(std::move(*block));
    return _openAt(path, false);
}

AppDatabase AppDatabase::_openAt(const std::string& path, bool readOnly) {
    auto db = sqlite::Connection::open(path, readOnly);
    // Checked before the first write, the journal mode included, so that a
    // refused file stays exactly as it was.
    if (userVersion(db) > schemaVersion) requireServingTables(db, path);
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA foreign_keys=ON");
    db.exec("PRAGMA synchronous=FULL");
    db.exec(pageCache);
    // A newer program's file keeps its schema as that program left it.
    if (migrate(db, path)) {
        db.exec(createDrafts);
        db.exec(createHistoryIndex);
    }
    return AppDatabase(std::move(db), path);
}

}  // namespace arvelo
