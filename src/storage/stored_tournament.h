#pragma once
// Reading and writing the rows of the table tournaments.

#include <optional>
#include <string>
#include <string_view>

#include "model/records.h"
#include "storage/sqlite.h"

namespace arvelo {

// The column values of a tournament's row; the repeated columns always come
// from the same record as the document.
struct TournamentRow {
    std::string id;
    std::string name;
    std::string sport;
    std::string date;
    std::int64_t completed = 0;
    std::string state;
    std::optional<std::string> previousState;
    std::string updatedAt;
};

TournamentRow _row(const Tournament& tournament, std::optional<std::string> previousState);

void insertTournamentRow(sqlite::Connection& db, const TournamentRow& row);
// Raises "Turnaj nebyl nalezen." when no row has the id.
void updateTournamentRow(sqlite::Connection& db, const TournamentRow& row);

// Decodes a stored document; a damaged one raises a StorageError that names
// where it is stored, so that the organiser can be helped.
Tournament decodeStoredTournament(std::string_view document, const std::string& tournamentId);
Tournament decodeStoredPreviousState(std::string_view document, const std::string& tournamentId);
Tournament decodeStoredHistoryEntry(std::string_view document, std::int64_t historyRowId);

}  // namespace arvelo
