// Tournaments, their undo history and the drafts table. Every operation of
// several statements runs in one transaction, so a failure leaves the stored
// tournament and its history exactly as they were.

#include "storage/app_database.h"
#include "storage/stored_tournament.h"

namespace arvelo {

void AppDatabase::createTournament(const Tournament& tournament) {
    insertTournamentRow(db_, _row(tournament, std::nullopt));
}

void AppDatabase::saveTournament(const Tournament& tournament) {
    // Encoded before the write lock is taken, so that it is held briefly.
    TournamentRow row = _row(tournament, std::nullopt);
    const std::string now = DateTime::now().toIso();

    sqlite::Transaction transaction(db_);
    {
        sqlite::Statement read(db_, "SELECT state_json FROM tournaments WHERE id = ?1");
        read.bind(1, tournament.id);
        if (!read.step()) raiseStorageError("Turnaj nebyl nalezen.");
        row.previousState = read.text(0);
    }
    sqlite::Statement record(db_,
                             "INSERT INTO tournament_changes(tournament_id, state_json, created_at) "
                             "VALUES(?1, ?2, ?3)");
    record.bind(1, tournament.id).bind(2, *row.previousState).bind(3, now).run();

    // Ids grow with time, so everything up to the 51st newest entry goes.
    std::optional<std::int64_t> newestDropped;
    {
        sqlite::Statement query(db_,
                                "SELECT id FROM tournament_changes WHERE tournament_id = ?1 "
                                "ORDER BY id DESC LIMIT 1 OFFSET ?2");
        query.bind(1, tournament.id).bind(2, std::int64_t{maxHistory});
        if (query.step()) newestDropped = query.integer(0);
    }
    if (newestDropped) {
        sqlite::Statement trim(db_, "DELETE FROM tournament_changes WHERE tournament_id = ?1 AND id <= ?2");
        trim.bind(1, tournament.id).bind(2, *newestDropped).run();
    }

    updateTournamentRow(db_, row);
    transaction.commit();
}

std::optional<Tournament> AppDatabase::undo(const std::string& tournamentId) {
    sqlite::Transaction transaction(db_);
    std::optional<std::int64_t> historyId;
    std::optional<Tournament> restored;
    {
        sqlite::Statement newest(db_,
                                 "SELECT id, state_json FROM tournament_changes WHERE tournament_id = ?1 "
                                 "ORDER BY id DESC LIMIT 1");
        newest.bind(1, tournamentId);
        if (newest.step()) {
            historyId = newest.integer(0);
            restored = decodeStoredHistoryEntry(newest.textView(1), *historyId);
        }
    }
    if (restored) {
        restored->updatedAt = DateTime::now();
        updateTournamentRow(db_, _row(*restored, std::nullopt));
        sqlite::Statement remove(db_, "DELETE FROM tournament_changes WHERE id = ?1");
        remove.bind(1, *historyId).run();
        transaction.commit();
        return restored;
    }

    // Files from before the history table keep only the one previous state;
    // undoing swaps it with the current one.
    std::string current;
    {
        sqlite::Statement read(db_, "SELECT state_json, previous_state_json FROM tournaments WHERE id = ?1");
        read.bind(1, tournamentId);
        if (!read.step() || read.isNull(1)) return std::nullopt;
        current = read.text(0);
        restored = decodeStoredPreviousState(read.textView(1), tournamentId);
    }
    restored->updatedAt = DateTime::now();
    updateTournamentRow(db_, _row(*restored, std::move(current)));
    transaction.commit();
    return restored;
}

void AppDatabase::deleteTournament(const std::string& tournamentId) {
    sqlite::Transaction transaction(db_);
    {
        sqlite::Statement exists(db_, "SELECT 1 FROM tournaments WHERE id = ?1");
        exists.bind(1, tournamentId);
        if (!exists.step()) raiseStorageError("Turnaj nebyl nalezen.");
    }
    sqlite::Statement history(db_, "DELETE FROM tournament_changes WHERE tournament_id = ?1");
    history.bind(1, tournamentId).run();
    sqlite::Statement tournament(db_, "DELETE FROM tournaments WHERE id = ?1");
    tournament.bind(1, tournamentId).run();
    transaction.commit();
}

std::vector<Tournament> AppDatabase::tournaments() {
    // Sorting only the row numbers and fetching each document by its row number
    // keeps the documents, megabytes of them, out of SQLite's sorter.
    std::vector<std::int64_t> order;
    {
        sqlite::Statement query(db_, "SELECT rowid FROM tournaments ORDER BY updated_at DESC");
        while (query.step()) order.push_back(query.integer(0));
    }
    std::vector<Tournament> tournaments;
    tournaments.reserve(order.size());
    sqlite::Statement fetch(db_, "SELECT id, state_json FROM tournaments WHERE rowid = ?1");
    for (const std::int64_t rowid : order) {
        fetch.reset();
        fetch.bind(1, rowid);
        if (fetch.step()) tournaments.push_back(decodeStoredTournament(fetch.textView(1), fetch.text(0)));
    }
    return tournaments;
}

std::optional<Tournament> AppDatabase::activeTournament() {
    // The subquery picks the row without copying every document into the sorter.
    sqlite::Statement query(db_,
                            "SELECT id, state_json FROM tournaments WHERE rowid = "
                            "(SELECT rowid FROM tournaments ORDER BY updated_at DESC LIMIT 1)");
    if (!query.step()) return std::nullopt;
    Tournament newest = decodeStoredTournament(query.textView(1), query.text(0));
    if (newest.completed) return std::nullopt;
    return newest;
}

}  // namespace arvelo
