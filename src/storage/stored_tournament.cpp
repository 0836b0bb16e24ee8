/*
 * Turns a tournament into the column values of its two rows, writes them and reads them back. One
 * TournamentRow feeds both the document row and the summary, so the two agree as long as the
 * caller's transaction covers both writes; nothing here opens one. Documents that fail to decode
 * leave as StorageErrors of kind damagedRecord.
 */
#include "storage/stored_tournament.h"

#include "model/document_error.h"
#include "storage/storage_error.h"

namespace arvelo {

namespace {

constexpr const char* damagedTournament = "Uložený turnaj je poškozený a nelze ho načíst. Identifikátor turnaje:";

// The INSERT and the UPDATE share the numbers ?1 to ?8, so a change to one column list must be
// made in both. The texts are not copied, so row must outlive the step that follows.
void bindRow(sqlite::Statement& statement, const TournamentRow& row) {
    statement.bind(1, row.id)
        .bind(2, row.name)
        .bind(3, row.sport)
        .bind(4, row.date)
        .bind(5, row.completed)
        .bind(6, row.state)
        .bind(7, row.previousState)
        .bind(8, row.updatedAt);
}

// INSERT OR REPLACE serves new and saved tournaments alike: a row that conflicts on a unique key
// is replaced.
void writeSummary(sqlite::Connection& db, const TournamentRow& row) {
    sqlite::Statement summary(
        db,
        "INSERT OR REPLACE INTO tournament_summaries(tournament_id, name, sport, participant_type, "
        "tournament_date, completed, updated_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    summary.bind(1, row.id)
        .bind(2, row.name)
        .bind(3, row.sport)
        .bind(4, row.participantType)
        .bind(5, row.date)
        .bind(6, row.completed)
        .bind(7, row.updatedAt)
        .run();
}

// Only DocumentError is translated; other exceptions pass through unchanged.
Tournament decodeOrRaise(std::string_view document, const char* czech, const std::string& detail) {
    try {
        return Tournament::decode(document);
    } catch (const DocumentError&) {
        raiseStorageError(ErrorKind::damagedRecord, czech, detail);
    }
}

}  // namespace

TournamentRow tournamentRow(const Tournament& tournament, std::optional<std::string> previousState) {
    // Filled by position, and most fields are strings, so two swapped entries would still compile.
    // The order must stay that of TournamentRow.
    return {tournament.id,
            tournament.name,
            tournament.sport,
            std::string(name(tournament.participantType)),
            tournament.date.toIso(),
            tournament.completed ? 1 : 0,
            tournament.encode(),
            std::move(previousState),
            tournament.updatedAt.toIso()};
}

void insertTournamentRow(sqlite::Connection& db, const TournamentRow& row) {
    sqlite::Statement insert(db,
                             "INSERT INTO tournaments(id, name, sport, tournament_date, completed, state_json, "
                             "previous_state_json, updated_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    bindRow(insert, row);
    insert.run();
    writeSummary(db, row);
}

std::int64_t updateTournamentRow(sqlite::Connection& db, const TournamentRow& row,
                                 std::optional<std::int64_t> expectedRevision) {
    // The block resets the UPDATE before further statements run, since its single step stops at
    // the returned row.
    std::optional<std::int64_t> revision;
    {
        // The revision is compared in the statement that writes, so that the
        // check costs nothing on the way of every save.
        sqlite::Statement update(db,
                                 "UPDATE tournaments SET name = ?2, sport = ?3, tournament_date = ?4, completed = ?5, "
                                 "state_json = ?6, previous_state_json = ?7, updated_at = ?8, revision = revision + 1 "
                                 "WHERE id = ?1 AND (?9 IS NULL OR revision = ?9) RETURNING revision");
        bindRow(update, row);
        // Left unbound, ?9 is NULL and switches the check off. With revision 4 stored, expecting 4
        // writes the row and returns 5, while expecting 3 matches nothing.
        if (expectedRevision) update.bind(9, *expectedRevision);
        if (update.step()) revision = update.integer(0);
    }
    // No row came back, either because the id is missing or because the revision differs; looking
    // up the id tells which. Both cases throw before the summary is touched.
    if (!revision) {
        sqlite::Statement exists(db, "SELECT 1 FROM tournaments WHERE id = ?1");
        exists.bind(1, row.id);
        if (!exists.step()) raiseStorageError(ErrorKind::notFound, "Turnaj nebyl nalezen.");
        raiseStorageError(ErrorKind::changedElsewhere,
                          "Turnaj mezitím uložil jiný spuštěný program. Tato změna se neuložila, aby nepřepsala jeho "
                          "výsledky. Zobrazuje se turnaj tak, jak je uložený.");
    }
    writeSummary(db, row);
    return *revision;
}

void insertSummaryRow(sqlite::Connection& db, const TournamentRow& row) { writeSummary(db, row); }

// The statement must stand on a row. With first = 2 the six values come from columns 2 to 7.
TournamentSummary readSummary(const sqlite::Statement& row, int first) {
    TournamentSummary summary;
    summary.id = row.text(first);
    summary.name = row.text(first + 1);
    summary.sport = row.text(first + 2);
    const auto date = DateTime::parse(row.textView(first + 3));
    const auto updatedAt = DateTime::parse(row.textView(first + 5));
    // The id is read before the dates so that this error can name the row.
    if (!date || !updatedAt) raiseStorageError(ErrorKind::damagedRecord, damagedTournament, summary.id);
    summary.date = *date;
    summary.completed = row.integer(first + 4) != 0;
    summary.updatedAt = *updatedAt;
    return summary;
}

Tournament decodeStoredTournament(std::string_view document, const std::string& tournamentId) {
    return decodeOrRaise(document, damagedTournament, tournamentId);
}

// AppDatabase::undo also calls this for its exception alone: if the current document decodes, the
// history entry is the damaged one.
Tournament decodeStoredDocument(const Json& document, const std::string& tournamentId) {
    try {
        return Tournament::fromJson(document);
    } catch (const DocumentError&) {
        raiseStorageError(ErrorKind::damagedRecord, damagedTournament, tournamentId);
    }
}

Tournament decodeStoredPreviousState(std::string_view document, const std::string& tournamentId) {
    return decodeOrRaise(
        document,
        "Uložený předchozí stav turnaje je poškozený a nelze ho obnovit. Identifikátor turnaje:", tournamentId);
}

// The detail is the history row's id, not the tournament's, because one tournament can have many
// entries.
void raiseDamagedHistoryEntry(std::int64_t historyRowId) {
    raiseStorageError(ErrorKind::damagedRecord,
                      "Uložený předchozí stav turnaje je poškozený a nelze ho obnovit. Číslo záznamu historie:",
                      std::to_string(historyRowId));
}

}  // namespace arvelo
