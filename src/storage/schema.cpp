// Opening the file: configuration, and creation or upgrade of older schemas.

#include <cstdint>

#include "storage/app_database.h"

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
constexpr const char* addGender =
    "ALTER TABLE players ADD COLUMN gender TEXT NOT NULL DEFAULT 'unspecified'";
constexpr const char* createDrafts =
    "CREATE TABLE IF NOT EXISTS app_drafts(key TEXT PRIMARY KEY, value_json TEXT NOT NULL, "
    "updated_at TEXT NOT NULL)";

// The history list reads every stored document; with SQLite's default 2 MB
// page cache each listing would read the file again. Up to 32 MB of memory.
constexpr const char* pageCache = "PRAGMA cache_size=-32768";

std::int64_t userVersion(sqlite::Connection& db) {
    sqlite::Statement query(db, "PRAGMA user_version");
    return query.step() ? query.integer(0) : 0;
}

void migrate(sqlite::Connection& db) {
    if (userVersion(db) == schemaVersion) return;
    sqlite::Transaction transaction(db, sqlite::Transaction::Lock::exclusive);
    // Read again under the lock: another program may have upgraded meanwhile.
    const std::int64_t version = userVersion(db);
    if (version == schemaVersion) return;
    if (version == 0) {
        db.exec(createPlayers);
        db.exec(createTournaments);
        db.exec(createChanges);
    } else if (version == 1 || version == 2) {
        // Version 1 files had no undo history table; version 2 players had no gender.
        if (version < 2) db.exec(createChangesIfMissing);
        db.exec(addGender);
    }
    // A file from a newer program is used as it is.
    db.exec("PRAGMA user_version = 3");
    transaction.commit();
}

}  // namespace

AppDatabase AppDatabase::openAt(const std::string& path) { return _openAt(path, false); }

AppDatabase AppDatabase::_openAt(const std::string& path, bool readOnly) {
    auto db = sqlite::Connection::open(path, readOnly);
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA foreign_keys=ON");
    db.exec("PRAGMA synchronous=FULL");
    db.exec(pageCache);
    migrate(db);
    db.exec(createDrafts);
    return AppDatabase(std::move(db), path);
}

}  // namespace arvelo
