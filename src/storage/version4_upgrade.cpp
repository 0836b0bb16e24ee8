#include "storage/version4_upgrade.h"

#include <string>
#include <vector>

#include "model/document_error.h"
#include "storage/player_results.h"
#include "storage/stored_tournament.h"
#include "storage/undo_step.h"

namespace arvelo {

namespace {

std::vector<std::string> idsOf(sqlite::Connection& db, const char* sql) {
    std::vector<std::string> ids;
    sqlite::Statement query(db, sql);
    while (query.step()) ids.push_back(query.text(0));
    return ids;
}

// The summary and statistics of one tournament; returns its current document
// (nothing when it cannot be read), from which its newest undo step starts.
std::optional<Json> summarise(sqlite::Connection& db, const std::string& tournamentId) {
    sqlite::Statement read(db,
                           "SELECT name, sport, tournament_date, completed, state_json, updated_at, "
                           "previous_state_json IS NOT NULL FROM tournaments WHERE id = ?1");
    read.bind(1, tournamentId);
    if (!read.step()) return std::nullopt;  // a history whose tournament is gone
    std::optional<Json> document = parseDocument(read.textView(4));
    std::optional<Tournament> tournament;
    if (document) {
        try {
            tournament = Tournament::fromJson(*document);
        } catch (const DocumentError&) {}
    }
    if (tournament) {
        const TournamentRow row = tournamentRow(*tournament, std::nullopt);
        insertSummaryRow(db, row);
        replacePlayerResults(db, tournamentId, std::nullopt, StatsPlace{row.sport, row.participantType, row.updatedAt},
                             playerResults(*tournament));
    } else {
        // Listed by what its row says; opening it tells that it is damaged,
        // and it adds nothing to the statistics, as it cannot be read.
        insertSummaryRow(db, {tournamentId,
                              read.text(0),
                              read.text(1),
                              "individual",
                              read.text(2),
                              read.integer(3),
                              {},
                              std::nullopt,
                              read.text(5)});
    }
    return document;
}

// Each stored state becomes the step from the state after it, newest first.
void convertHistory(sqlite::Connection& db, const std::string& tournamentId, std::optional<Json> next) {
    std::vector<std::int64_t> entries;
    {
        sqlite::Statement query(db, "SELECT id FROM tournament_changes WHERE tournament_id = ?1 ORDER BY id DESC");
        query.bind(1, tournamentId);
        while (query.step()) entries.push_back(query.integer(0));
    }
    for (const std::int64_t entry : entries) {
        std::string step;
        std::optional<Json> state;
        {
            sqlite::Statement read(db, "SELECT change_json FROM tournament_changes WHERE id = ?1");
            read.bind(1, entry);
            read.step();
            state = parseDocument(read.textView(0));
            if (!state)
                step = wholeUndoStep(read.textView(0));
            else
                step = next ? undoStep(*next, *state) : wholeUndoStep(*state);
        }
        sqlite::Statement write(db, "UPDATE tournament_changes SET change_json = ?2 WHERE id = ?1");
        write.bind(1, entry).bind(2, step).run();
        next = std::move(state);
    }
    if (!entries.empty()) {
        // The newest entry holds the same state; the second copy only served
        // files without a history.
        sqlite::Statement clear(db, "UPDATE tournaments SET previous_state_json = NULL WHERE id = ?1");
        clear.bind(1, tournamentId).run();
    }
}

}  // namespace

std::int64_t upgradeTournamentsToVersion4(sqlite::Connection& db, const AppDatabase::UpgradeProgress& progress) {
    const std::vector<std::string> ids =
        idsOf(db, "SELECT id FROM tournaments UNION SELECT tournament_id FROM tournament_changes");
    const auto steps = static_cast<std::int64_t>(ids.size()) + 1;
    std::int64_t done = 0;
    for (const std::string& id : ids) {
        convertHistory(db, id, summarise(db, id));
        if (progress) progress(++done, steps);
    }
    return steps;
}

void compactAfterUpgrade(sqlite::Connection& db, const AppDatabase::UpgradeProgress& progress, std::int64_t steps) {
    db.exec("VACUUM");
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    if (progress) progress(steps, steps);
}

}  // namespace arvelo
