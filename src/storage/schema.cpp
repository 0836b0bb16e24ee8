// Opening the file: configuration, and creation or upgrade of older schemas.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "storage/app_database.h"
#include "storage/failed_open.h"
#include "storage/version4_upgrade.h"
#include "storage/write_access.h"

namespace arvelo {

namespace {

constexpr std::int64_t schemaVersion = AppDatabase::schemaVersion;

constexpr const char* createPlayers =
    "CREATE TABLE players(id TEXT PRIMARY KEY, display_name TEXT NOT NULL, first_name TEXT NOT NULL, "
    "last_name TEXT NOT NULL, nickname TEXT NOT NULL, club TEXT NOT NULL, note TEXT NOT NULL, "
    "gender TEXT NOT NULL DEFAULT 'unspecified', created_at TEXT NOT NULL)";
constexpr const char* createTournaments =
    "CREATE TABLE tournaments(id TEXT PRIMARY KEY, name TEXT NOT NULL, sport TEXT NOT NULL, "
    "tournament_date TEXT NOT NULL, completed INTEGER NOT NULL DEFAULT 0, state_json TEXT NOT NULL, "
    "previous_state_json TEXT, updated_at TEXT NOT NULL, revision INTEGER NOT NULL DEFAULT 0)";
// Counts the writes of each tournament, so that a save can tell that another
// program has stored the tournament since this one read it.
constexpr const char* addRevision = "ALTER TABLE tournaments ADD COLUMN revision INTEGER NOT NULL DEFAULT 0";
// The visits of matches scored at the board (version 6), each stored as it
// arrives; a visit's identifier is unique in its tournament, so that one sent
// again is found.
constexpr const char* createVisits =
    "CREATE TABLE IF NOT EXISTS match_visits(tournament_id TEXT NOT NULL, match_id TEXT NOT NULL, "
    "place INTEGER NOT NULL, visit_id TEXT NOT NULL, leg INTEGER NOT NULL, leg_starter INTEGER NOT NULL, "
    "visit_json TEXT NOT NULL, PRIMARY KEY(tournament_id, match_id, place)) WITHOUT ROWID";
constexpr const char* createVisitsById =
    "CREATE UNIQUE INDEX IF NOT EXISTS match_visits_by_id ON match_visits(tournament_id, visit_id)";
// Each entry holds the undo step back to the state before one save.
constexpr const char* createChanges =
    "CREATE TABLE tournament_changes(id INTEGER PRIMARY KEY AUTOINCREMENT, tournament_id TEXT NOT NULL, "
    "change_json TEXT NOT NULL, created_at TEXT NOT NULL)";
// Version 3 kept whole documents in the history.
constexpr const char* createVersion3ChangesIfMissing =
    "CREATE TABLE IF NOT EXISTS tournament_changes(id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "tournament_id TEXT NOT NULL, state_json TEXT NOT NULL, created_at TEXT NOT NULL)";
constexpr const char* addGender = "ALTER TABLE players ADD COLUMN gender TEXT NOT NULL DEFAULT 'unspecified'";
// What lists show of each tournament, and the players' statistics (see
// player_results.h); small rows, read without touching the documents.
constexpr const char* createSummaries =
    "CREATE TABLE tournament_summaries(tournament_id TEXT PRIMARY KEY, name TEXT NOT NULL, sport TEXT NOT NULL, "
    "participant_type TEXT NOT NULL, tournament_date TEXT NOT NULL, completed INTEGER NOT NULL, "
    "updated_at TEXT NOT NULL) WITHOUT ROWID";
constexpr const char* createSummariesByChange =
    "CREATE INDEX tournament_summaries_by_change ON tournament_summaries(updated_at, tournament_id, name, sport, "
    "tournament_date, completed)";
constexpr const char* createTournamentStats =
    "CREATE TABLE player_tournament_stats(tournament_id TEXT NOT NULL, player_id TEXT NOT NULL, "
    "match_count INTEGER NOT NULL, wins INTEGER NOT NULL, draws INTEGER NOT NULL, losses INTEGER NOT NULL, "
    "PRIMARY KEY(tournament_id, player_id)) WITHOUT ROWID";
constexpr const char* createTournamentStatsByPlayer =
    "CREATE INDEX player_tournament_stats_by_player ON player_tournament_stats(player_id)";
constexpr const char* createSportStats =
    "CREATE TABLE player_sport_stats(player_id TEXT NOT NULL, sport TEXT NOT NULL, participant_type TEXT NOT NULL, "
    "tournament_count INTEGER NOT NULL, match_count INTEGER NOT NULL, wins INTEGER NOT NULL, draws INTEGER NOT NULL, "
    "losses INTEGER NOT NULL, latest_tournament_id TEXT NOT NULL, PRIMARY KEY(player_id, sport, participant_type)) "
    "WITHOUT ROWID";
// The players' phones' link of a tournament (storage/phone_link.h), apart
// from the document so that undo never brings back a replaced link.
constexpr const char* createPhoneLinks =
    "CREATE TABLE phone_links(tournament_id TEXT PRIMARY KEY, token TEXT NOT NULL, port INTEGER NOT NULL, "
    "updated_at TEXT NOT NULL) WITHOUT ROWID";
constexpr const char* createDrafts =
    "CREATE TABLE IF NOT EXISTS app_drafts(key TEXT PRIMARY KEY, value_json TEXT NOT NULL, "
    "updated_at TEXT NOT NULL)";

// Every save, undo and delete looks up the history of one tournament; without
// the index each of them reads the history of every stored tournament.
constexpr const char* createHistoryIndex =
    "CREATE INDEX IF NOT EXISTS tournament_changes_by_tournament ON tournament_changes(tournament_id)";

// A save writes a document of up to a hundred kilobytes; up to 32 MB of
// memory keep the pages it rewrites at hand.
constexpr const char* pageCache = "PRAGMA cache_size=-32768";

std::int64_t userVersion(sqlite::Connection& db) {
    sqlite::Statement query(db, "PRAGMA user_version");
    return query.step() ? query.integer(0) : 0;
}

struct UsedTable {
    std::string_view name;
    std::vector<std::string_view> columns;
};

// The columns of this version that files of an earlier version lack, by the
// version that added them.
struct LaterColumn {
    std::string_view table;
    std::string_view column;
    std::int64_t version;
};
constexpr LaterColumn laterColumns[] = {{"tournaments", "revision", 5}};
// The tables of this version that files of an earlier version lack.
struct LaterTable {
    std::string_view table;
    std::int64_t version;
};
constexpr LaterTable laterTables[] = {{"phone_links", 5}, {"match_visits", 6}};

bool hasColumn(std::int64_t version, std::string_view table, std::string_view column) {
    for (const LaterColumn& later : laterColumns)
        if (later.table == table && later.column == column) return version >= later.version;
    return true;
}

bool hasTable(std::int64_t version, std::string_view table) {
    for (const LaterTable& later : laterTables)
        if (later.table == table) return version >= later.version;
    return true;
}

// Every table and column this version reads or writes.
const std::vector<UsedTable>& usedTables() {
    static const std::vector<UsedTable> tables = {
        {"players",
         {"id", "display_name", "first_name", "last_name", "nickname", "club", "note", "gender", "created_at"}},
        {"tournaments",
         {"id", "name", "sport", "tournament_date", "completed", "state_json", "previous_state_json", "updated_at",
          "revision"}},
        {"tournament_changes", {"id", "tournament_id", "change_json", "created_at"}},
        {"tournament_summaries",
         {"tournament_id", "name", "sport", "participant_type", "tournament_date", "completed", "updated_at"}},
        {"player_tournament_stats", {"tournament_id", "player_id", "match_count", "wins", "draws", "losses"}},
        {"player_sport_stats",
         {"player_id", "sport", "participant_type", "tournament_count", "match_count", "wins", "draws", "losses",
          "latest_tournament_id"}},
        {"app_drafts", {"key", "value_json", "updated_at"}},
        {"phone_links", {"tournament_id", "token", "port", "updated_at"}},
        {"match_visits", {"tournament_id", "match_id", "place", "visit_id", "leg", "leg_starter", "visit_json"}},
    };
    return tables;
}

// Whether the tables have what a file of `version` (4 or later) has. A newer
// program may have added tables and columns: this version can still work in
// its file when every column it uses is there and every column it does not
// know can be left out of an insert.
bool tablesServe(sqlite::Connection& db, std::int64_t version) {
    for (const UsedTable& table : usedTables()) {
        if (!hasTable(version, table.name)) continue;
        sqlite::Statement columns(db, "SELECT name, \"notnull\" AND dflt_value IS NULL FROM pragma_table_info(?1)");
        columns.bind(1, table.name);
        std::size_t found = 0;
        std::size_t expected = 0;
        for (const std::string_view column : table.columns)
            if (hasColumn(version, table.name, column)) ++expected;
        while (columns.step()) {
            const std::string_view column = columns.textView(0);
            if (std::find(table.columns.begin(), table.columns.end(), column) != table.columns.end())
                found += hasColumn(version, table.name, column) ? 1 : 0;
            else if (columns.integer(1) != 0)
                return false;
        }
        if (found != expected) return false;
    }
    return true;
}

void requireServingTables(sqlite::Connection& db, const std::string& path) {
    if (!tablesServe(db, schemaVersion)) {
        raiseStorageError(ErrorKind::newerVersion,
                          "Soubor databáze vytvořila novější verze programu a tato verze s ním neumí pracovat. "
                          "Použijte novější verzi programu. Soubor:",
                          path);
    }
}

// A file that says it is of version 4 or later but lacks what that version
// has was damaged (or mislabelled) by something else; using it would fail
// later, in the middle of a tournament.
void requireTablesOfItsVersion(sqlite::Connection& db, std::int64_t version, const std::string& path) {
    if (!tablesServe(db, version)) {
        raiseStorageError(ErrorKind::damagedFile,
                          "Soubor databáze je poškozený, chybí v něm tabulky nebo sloupce, které jeho verze má. "
                          "Soubor:",
                          path);
    }
}

const std::string setVersion = "PRAGMA user_version = " + std::to_string(schemaVersion);

void createVersion4Tables(sqlite::Connection& db) {
    db.exec(createSummaries);
    db.exec(createSummariesByChange);
    db.exec(createTournamentStats);
    db.exec(createTournamentStatsByPlayer);
    db.exec(createSportStats);
}

void createVersion6Tables(sqlite::Connection& db) {
    db.exec(createVisits);
    db.exec(createVisitsById);
}

// Brings an older file up to this version. Returns false for a file of a
// newer program, which is used as it is: lowering its version number would make
// that program run its upgrades again on tables that already have them.
bool migrate(sqlite::Connection& db, const std::string& path, const AppDatabase::UpgradeProgress& progress) {
    const std::int64_t found = userVersion(db);
    if (found >= schemaVersion) return found == schemaVersion;
    std::int64_t version = 0;
    std::int64_t steps = 0;
    {
        sqlite::Transaction transaction(db, sqlite::Transaction::Lock::exclusive);
        // Read again under the lock: another program may have upgraded meanwhile.
        version = userVersion(db);
        if (version == schemaVersion) return true;
        if (version > schemaVersion) {
            requireServingTables(db, path);
            return false;
        }
        if (version == 0) {
            db.exec(createPlayers);
            db.exec(createTournaments);
            db.exec(createChanges);
            db.exec(createHistoryIndex);
            createVersion4Tables(db);
            db.exec(createPhoneLinks);
            createVersion6Tables(db);
        } else {
            if (version < 4) {
                // Version 1 files had no undo history table; version 2 players had no gender.
                if (version < 2) db.exec(createVersion3ChangesIfMissing);
                if (version < 3) db.exec(addGender);
                db.exec(createHistoryIndex);
                // Version 3 kept whole documents in the history and nothing beside them.
                db.exec("ALTER TABLE tournament_changes RENAME COLUMN state_json TO change_json");
                createVersion4Tables(db);
                steps = upgradeTournamentsToVersion4(db, progress);
            }
            if (version < 5) {
                // Version 4 kept neither revisions nor the phones' links.
                db.exec(addRevision);
                db.exec(createPhoneLinks);
            }
            createVersion6Tables(db);
        }
        db.exec(setVersion.c_str());
        transaction.commit();
    }
    // Only the conversion of the history leaves space to give back.
    if (steps != 0) compactAfterUpgrade(db, progress, steps);
    return true;
}

}  // namespace

AppDatabase AppDatabase::openAt(const std::string& path, const UpgradeProgress& progress) {
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::path(std::u8string(path.begin(), path.end())), error)) {
        raiseStorageError(ErrorKind::cannotOpen,
                          "Na místě souboru databáze je složka. Program na tom místě potřebuje soubor. Složka:", path);
    }
    // Checked first: SQLite would open an unwritable file read-only and
    // leave unwritable companion files beside it.
    if (auto block = findWriteBlock(path)) throw UnwritableDatabase(std::move(*block));
    const DatabaseFiles before = existingFiles(path);
    try {
        return openFile(path, false, progress);
    } catch (const StorageError& failure) {
        // The connection is closed by now.
        removeWhatTheOpeningMade(path, before);
        if (std::optional<StorageError> full = outOfSpace(failure, path)) throw std::move(*full);
        throw;
    }
}

bool AppDatabase::needsUpgrade(const std::string& path) {
    // Even a read-only look makes companion files; a file that cannot be
    // written is left for openAt to refuse untouched.
    if (findWriteBlock(path)) return false;
    try {
        auto db = sqlite::Connection::open(path, true);
        const std::int64_t version = userVersion(db);
        // From version 4 on an upgrade only adds tables: it takes no time.
        return version > 0 && version < 4;
    } catch (const StorageError&) {
        return false;
    }
}

AppDatabase AppDatabase::openFile(const std::string& path, bool readOnly, const UpgradeProgress& progress) {
    auto db = sqlite::Connection::open(path, readOnly);
    // Checked before the first write, the journal mode included, so that a
    // refused file stays exactly as it was.
    const std::int64_t version = userVersion(db);
    if (version > schemaVersion)
        requireServingTables(db, path);
    else if (version >= 4)
        requireTablesOfItsVersion(db, version, path);
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA foreign_keys=ON");
    db.exec("PRAGMA synchronous=FULL");
    db.exec(pageCache);
    // A newer program's file keeps its schema as that program left it.
    if (migrate(db, path, progress)) {
        db.exec(createDrafts);
        db.exec(createHistoryIndex);
    }
    return AppDatabase(std::move(db), path);
}

}  // namespace arvelo
