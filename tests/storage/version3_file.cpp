/*
 * Writes a SQLite database in the version 3 layout, where a tournament's row holds its whole state
 * as JSON beside the state before it, and a second table keeps the older states as history. The
 * constructor opens the connection and creates the tables; a tournament is then inserted once
 * before it can be saved. A save reads the stored state, files it as history, trims the history
 * and overwrites the row, all in one transaction.
 */
#include "version3_file.h"

namespace arvelo::test {

namespace {

// The insert and the update number their parameters alike, so one helper binds both; the id is ?1,
// which the update needs in its WHERE clause. The callers keep the texts in named variables until
// the statement has run.
void bindRow(sqlite::Statement& statement, const Tournament& t, const std::string& date, const std::string& state,
             const std::optional<std::string>& previous, const std::string& updated) {
    statement.bind(1, t.id).bind(2, t.name).bind(3, t.sport).bind(4, date);
    statement.bind(5, std::int64_t{t.completed ? 1 : 0}).bind(6, state).bind(7, previous).bind(8, updated);
}

}  // namespace

Version3File::Version3File(const std::string& path) : db_(sqlite::Connection::open(path)) {
    db_.exec("PRAGMA journal_mode=WAL");
    // SQLite refuses a plain CREATE TABLE for a table that exists, so the path has to name a new
    // database. The version number is set last, once the tables are there.
    db_.exec(
        "CREATE TABLE players(id TEXT PRIMARY KEY, display_name TEXT NOT NULL, first_name TEXT NOT NULL, "
        "last_name TEXT NOT NULL, nickname TEXT NOT NULL, club TEXT NOT NULL, note TEXT NOT NULL, "
        "gender TEXT NOT NULL DEFAULT 'unspecified', created_at TEXT NOT NULL);"
        "CREATE TABLE tournaments(id TEXT PRIMARY KEY, name TEXT NOT NULL, sport TEXT NOT NULL, "
        "tournament_date TEXT NOT NULL, completed INTEGER NOT NULL DEFAULT 0, state_json TEXT NOT NULL, "
        "previous_state_json TEXT, updated_at TEXT NOT NULL);"
        "CREATE TABLE tournament_changes(id INTEGER PRIMARY KEY AUTOINCREMENT, tournament_id TEXT NOT NULL, "
        "state_json TEXT NOT NULL, created_at TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS app_drafts(key TEXT PRIMARY KEY, value_json TEXT NOT NULL, "
        "updated_at TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS tournament_changes_by_tournament ON tournament_changes(tournament_id);"
        "PRAGMA user_version = 3");
}

void Version3File::createTournament(const Tournament& t) {
    sqlite::Statement insert(db_,
                             "INSERT INTO tournaments(id, name, sport, tournament_date, completed, state_json, "
                             "previous_state_json, updated_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    const std::string date = t.date.toIso();
    const std::string state = t.encode();
    const std::string updated = t.updatedAt.toIso();
    bindRow(insert, t, date, state, std::nullopt, updated);
    insert.run();
}

void Version3File::saveTournament(const Tournament& t) {
    sqlite::Transaction transaction(db_);
    std::optional<std::string> previous;
    {
        // The old state has to be read before the update overwrites it.
        sqlite::Statement read(db_, "SELECT state_json FROM tournaments WHERE id = ?1");
        read.bind(1, t.id);
        read.step();
        previous = read.text(0);
    }
    const std::string now = DateTime::now().toIso();
    sqlite::Statement record(db_,
                             "INSERT INTO tournament_changes(tournament_id, state_json, created_at) "
                             "VALUES(?1, ?2, ?3)");
    record.bind(1, t.id).bind(2, *previous).bind(3, now).run();
    // OFFSET 50 skips the 50 newest entries, the one just added included. With 51 entries the
    // subquery gives the oldest id and that row goes; with 50 or fewer it gives NULL, the
    // comparison holds for no row and nothing is deleted.
    sqlite::Statement trim(db_,
                           "DELETE FROM tournament_changes WHERE tournament_id = ?1 AND id <= (SELECT id FROM "
                           "tournament_changes WHERE tournament_id = ?1 ORDER BY id DESC LIMIT 1 OFFSET 50)");
    trim.bind(1, t.id).run();
    sqlite::Statement update(db_,
                             "UPDATE tournaments SET name = ?2, sport = ?3, tournament_date = ?4, completed = ?5, "
                             "state_json = ?6, previous_state_json = ?7, updated_at = ?8 WHERE id = ?1");
    const std::string date = t.date.toIso();
    const std::string state = t.encode();
    // The row takes its time from the tournament, the history entry from the clock.
    const std::string updated = t.updatedAt.toIso();
    bindRow(update, t, date, state, previous, updated);
    update.run();
    transaction.commit();
}

}  // namespace arvelo::test
