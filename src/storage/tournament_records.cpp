// Tournaments, their summaries and their undo history. Every operation of
// several statements runs in one transaction, so a failure leaves the stored
// tournament, its history and the statistics exactly as they were.

#include "model/document_error.h"
#include "storage/app_database.h"
#include "storage/player_results.h"
#include "storage/stored_tournament.h"
#include "storage/undo_step.h"

namespace arvelo {

namespace {

constexpr const char* summaryColumns = "tournament_id, name, sport, tournament_date, completed, updated_at";

// Changes whenever another connection (another program) has committed.
std::int64_t dataVersion(sqlite::Connection& db) {
    sqlite::Statement query(db, "PRAGMA data_version");
    query.step();
    return query.integer(0);
}

StatsPlace placeOf(const TournamentRow& row) { return {row.sport, row.participantType, row.updatedAt}; }

// The tournament's rows and its players' statistics, as one write; returns
// the row's revision. A stored tournament is written only at the revision
// this connection knows of it, when it knows one.
std::int64_t writeTournament(sqlite::Connection& db, const Tournament& tournament, const TournamentRow& row, bool isNew,
                             std::optional<std::int64_t> knownRevision = std::nullopt) {
    const std::optional<StatsPlace> before = isNew ? std::nullopt : storedStatsPlace(db, row.id);
    std::int64_t revision = 0;
    if (isNew)
        insertTournamentRow(db, row);
    else
        revision = updateTournamentRow(db, row, knownRevision);
    replacePlayerResults(db, row.id, before, placeOf(row), playerResults(tournament));
    return revision;
}

std::optional<Tournament> restoredState(const Json& current, std::string_view step) {
    const std::optional<Json> earlier = applyUndoStep(current, step);
    if (!earlier) return std::nullopt;
    try {
        return Tournament::fromJson(*earlier);
    } catch (const DocumentError&) {
        return std::nullopt;
    }
}

void recordUndoStep(sqlite::Connection& db, const std::string& tournamentId, const std::string& step,
                    const std::string& now) {
    sqlite::Statement record(db,
                             "INSERT INTO tournament_changes(tournament_id, change_json, created_at) "
                             "VALUES(?1, ?2, ?3)");
    record.bind(1, tournamentId).bind(2, step).bind(3, now).run();

    // Ids grow with time, so everything up to the 51st newest entry goes.
    std::optional<std::int64_t> newestDropped;
    {
        sqlite::Statement query(db,
                                "SELECT id FROM tournament_changes WHERE tournament_id = ?1 "
                                "ORDER BY id DESC LIMIT 1 OFFSET ?2");
        query.bind(1, tournamentId).bind(2, std::int64_t{AppDatabase::maxHistory});
        if (query.step()) newestDropped = query.integer(0);
    }
    if (newestDropped) {
        sqlite::Statement trim(db, "DELETE FROM tournament_changes WHERE tournament_id = ?1 AND id <= ?2");
        trim.bind(1, tournamentId).bind(2, *newestDropped).run();
    }
}

}  // namespace

std::optional<std::int64_t> AppDatabase::knownRevision(const std::string& tournamentId) const {
    const auto known = revisions_.find(tournamentId);
    if (known == revisions_.end()) return std::nullopt;
    return known->second;
}

const Tournament* AppDatabase::lastStored(const std::string& tournamentId, std::int64_t dataVersion) const {
    return last_ && last_->tournamentId == tournamentId && last_->dataVersion == dataVersion ? &last_->tournament
                                                                                             : nullptr;
}

// The stored document of the tournament as a tree: the one this connection
// wrote last when nobody else has written since, else read back. A document
// that is no JSON at all is given as a JSON string.
Json AppDatabase::storedDocument(const std::string& tournamentId, std::int64_t dataVersion) {
    if (const Tournament* last = lastStored(tournamentId, dataVersion)) return last->toJson();
    sqlite::Statement read(db_, "SELECT state_json FROM tournaments WHERE id = ?1");
    read.bind(1, tournamentId);
    if (!read.step()) raiseStorageError(ErrorKind::notFound, "Turnaj nebyl nalezen.");
    std::optional<Json> document = parseDocument(read.textView(0));
    return document ? std::move(*document) : Json(read.text(0));
}

void AppDatabase::createTournament(const Tournament& tournament) {
    const TournamentRow row = tournamentRow(tournament, std::nullopt);
    sqlite::Transaction transaction(db_);
    const std::int64_t version = dataVersion(db_);
    writeTournament(db_, tournament, row, true);
    transaction.commit();
    last_ = LastDocument{tournament.id, tournament, version};
    revisions_[tournament.id] = 0;
}

void AppDatabase::saveTournament(const Tournament& tournament) {
    // Encoded and compared with the stored state before the write lock is
    // taken, so that it is held briefly.
    const TournamentRow row = tournamentRow(tournament, std::nullopt);
    std::optional<std::string> step;
    if (last_ && last_->tournamentId == tournament.id) step = undoStep(tournament, last_->tournament);
    const std::string now = DateTime::now().toIso();

    sqlite::Transaction transaction(db_);
    const std::int64_t version = dataVersion(db_);
    // A document that another program wrote, or that is no JSON, is compared
    // as the tree of its stored text.
    if (!step || !lastStored(tournament.id, version))
        step = undoStep(tournament.toJson(), storedDocument(tournament.id, version));
    const std::int64_t revision = writeTournament(db_, tournament, row, false, knownRevision(tournament.id));
    recordUndoStep(db_, tournament.id, *step, now);
    transaction.commit();
    last_ = LastDocument{tournament.id, tournament, version};
    revisions_[tournament.id] = revision;
}

std::optional<Tournament> AppDatabase::undo(const std::string& tournamentId) {
    sqlite::Transaction transaction(db_);
    const std::int64_t version = dataVersion(db_);
    std::optional<Tournament> restored;
    std::optional<std::string> previousState;
    {
        sqlite::Statement newest(db_,
                                 "SELECT id, change_json FROM tournament_changes WHERE tournament_id = ?1 "
                                 "ORDER BY id DESC LIMIT 1");
        newest.bind(1, tournamentId);
        if (newest.step()) {
            const std::int64_t historyId = newest.integer(0);
            const Json current = storedDocument(tournamentId, version);
            restored = restoredState(current, newest.textView(1));
            if (!restored) {
                // A step fits only the document it was made from: say which of
                // the two is damaged.
                decodeStoredDocument(current, tournamentId);
                raiseDamagedHistoryEntry(historyId);
            }
            sqlite::Statement remove(db_, "DELETE FROM tournament_changes WHERE id = ?1");
            remove.bind(1, historyId).run();
        }
    }
    if (!restored) {
        // Files from before the history table keep only the one previous
        // state; undoing swaps it with the current one.
        sqlite::Statement read(db_, "SELECT state_json, previous_state_json FROM tournaments WHERE id = ?1");
        read.bind(1, tournamentId);
        if (!read.step() || read.isNull(1)) return std::nullopt;
        previousState = read.text(0);
        restored = decodeStoredPreviousState(read.textView(1), tournamentId);
    }
    restored->updatedAt = DateTime::now();
    const std::int64_t revision = writeTournament(db_, *restored, tournamentRow(*restored, std::move(previousState)),
                                                  false, knownRevision(tournamentId));
    transaction.commit();
    last_ = LastDocument{tournamentId, *restored, version};
    revisions_[tournamentId] = revision;
    return restored;
}

void AppDatabase::deleteTournament(const std::string& tournamentId) {
    sqlite::Transaction transaction(db_);
    const std::optional<StatsPlace> place = storedStatsPlace(db_, tournamentId);
    {
        sqlite::Statement exists(db_, "SELECT 1 FROM tournaments WHERE id = ?1");
        exists.bind(1, tournamentId);
        if (!exists.step()) raiseStorageError(ErrorKind::notFound, "Turnaj nebyl nalezen.");
    }
    sqlite::Statement history(db_, "DELETE FROM tournament_changes WHERE tournament_id = ?1");
    history.bind(1, tournamentId).run();
    sqlite::Statement visits(db_, "DELETE FROM match_visits WHERE tournament_id = ?1");
    visits.bind(1, tournamentId).run();
    replacePlayerResults(db_, tournamentId, place, std::nullopt, {});
    sqlite::Statement summary(db_, "DELETE FROM tournament_summaries WHERE tournament_id = ?1");
    summary.bind(1, tournamentId).run();
    sqlite::Statement link(db_, "DELETE FROM phone_links WHERE tournament_id = ?1");
    link.bind(1, tournamentId).run();
    sqlite::Statement tournament(db_, "DELETE FROM tournaments WHERE id = ?1");
    tournament.bind(1, tournamentId).run();
    transaction.commit();
    if (last_ && last_->tournamentId == tournamentId) last_.reset();
    revisions_.erase(tournamentId);
}

std::optional<Tournament> AppDatabase::tournament(const std::string& tournamentId) {
    sqlite::Statement read(db_, "SELECT state_json, revision FROM tournaments WHERE id = ?1");
    read.bind(1, tournamentId);
    if (!read.step()) return std::nullopt;
    Tournament stored = decodeStoredTournament(read.textView(0), tournamentId);
    revisions_[tournamentId] = read.integer(1);
    return stored;
}

std::vector<TournamentSummary> AppDatabase::tournaments(std::int64_t limit, const TournamentSummary* after) {
    // Both orders are the index on updated_at, whose entries end with the id.
    static const std::string first = std::string("SELECT ") + summaryColumns +
                                     " FROM tournament_summaries ORDER BY updated_at DESC, tournament_id DESC "
                                     "LIMIT ?1";
    static const std::string next = std::string("SELECT ") + summaryColumns +
                                    " FROM tournament_summaries WHERE (updated_at, tournament_id) < (?2, ?3) "
                                    "ORDER BY updated_at DESC, tournament_id DESC LIMIT ?1";
    sqlite::Statement query(db_, after ? next : first);
    query.bind(1, limit);
    const std::string afterTime = after ? after->updatedAt.toIso() : std::string();
    if (after) query.bind(2, afterTime).bind(3, after->id);
    std::vector<TournamentSummary> summaries;
    while (query.step()) summaries.push_back(readSummary(query));
    return summaries;
}

std::optional<TournamentSummary> AppDatabase::activeTournament() {
    std::vector<TournamentSummary> newest = tournaments(1);
    if (newest.empty() || newest.front().completed) return std::nullopt;
    return std::move(newest.front());
}

}  // namespace arvelo
