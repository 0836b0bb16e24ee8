#pragma once
// Reading and writing the rows of a tournament: its document in the table
// tournaments and its summary in tournament_summaries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/records.h"
#include "storage/sqlite.h"
#include "storage/tournament_summary.h"

namespace arvelo {

// The column values of a tournament's rows; the repeated columns and the
// summary always come from the same record as the document.
struct TournamentRow {
    std::string id;
    std::string name;
    std::string sport;
    std::string participantType;
    std::string date;
    std::int64_t completed = 0;
    std::string state;
    std::optional<std::string> previousState;
    std::string updatedAt;
};

TournamentRow tournamentRow(const Tournament& tournament, std::optional<std::string> previousState);

// Both rows, in the caller's transaction.
void insertTournamentRow(sqlite::Connection& db, const TournamentRow& row);
// Returns the row's new revision. Raises "Turnaj nebyl nalezen." when no row
// has the id, and ErrorKind::changedElsewhere when `expectedRevision` is given
// and the stored row has another.
std::int64_t updateTournamentRow(sqlite::Connection& db, const TournamentRow& row,
                                 std::optional<std::int64_t> expectedRevision);
// The summary alone, for a tournament whose document cannot be read.
void insertSummaryRow(sqlite::Connection& db, const TournamentRow& row);

// The columns id, name, sport, tournament_date, completed, updated_at of a
// summary row from column `first` on.
TournamentSummary readSummary(const sqlite::Statement& row, int first = 0);

// Decodes a stored document; a damaged one raises a StorageError that names
// where it is stored, so that the organiser can be helped.
Tournament decodeStoredTournament(std::string_view document, const std::string& tournamentId);
// The same for a document tree; a JSON string holds a text that is no JSON.
Tournament decodeStoredDocument(const Json& document, const std::string& tournamentId);
Tournament decodeStoredPreviousState(std::string_view document, const std::string& tournamentId);
[[noreturn]] void raiseDamagedHistoryEntry(std::int64_t historyRowId);

}  // namespace arvelo
