// The visits of matches being scored at the board, one row each, written in
// a transaction of their own so that each one is durable as it arrives.

#include "model/document_error.h"
#include "storage/app_database.h"

namespace arvelo {

namespace {

// Raises notFound when the tournament has no row, so a visit is refused before anything is written
// for it.
void requireTournament(sqlite::Connection& db, const std::string& tournamentId) {
    sqlite::Statement exists(db, "SELECT 1 FROM tournaments WHERE id = ?1");
    exists.bind(1, tournamentId);
    if (!exists.step()) raiseStorageError(ErrorKind::notFound, "Turnaj nebyl nalezen.");
}

// The places run from 0 without a gap, so the last one tells the count; found
// by the key, not by counting the rows.
std::int64_t visitCount(sqlite::Connection& db, const std::string& tournamentId, const std::string& matchId) {
    sqlite::Statement last(db,
                           "SELECT place FROM match_visits WHERE tournament_id = ?1 AND match_id = ?2 "
                           "ORDER BY place DESC LIMIT 1");
    last.bind(1, tournamentId).bind(2, matchId);
    // With places 0 to 4 stored, the last is 4 and the count 5, which is also the place the next
    // visit must have; without a row it is 0.
    return last.step() ? last.integer(0) + 1 : 0;
}

}  // namespace

// Expects the visits in order of place and adds legs until the visit's leg exists. The starter of
// a leg comes from the visit that first made it necessary. If the first visit had leg 2, three
// legs would be made, all with its starter, and the first two would stay empty.
std::vector<ScoredLeg> legsOf(const std::vector<MatchVisit>& visits) {
    std::vector<ScoredLeg> legs;
    for (const MatchVisit& v : visits) {
        while (static_cast<std::int64_t>(legs.size()) <= v.leg) legs.push_back({v.legStarter, {}});
        legs[v.leg].visits.push_back(v.visit);
    }
    return legs;
}

// Returns true when the visit was written and false when the same visit was already stored, so
// sending it again does no harm. Raises when its identifier is taken by a different visit or its
// place does not follow.
bool AppDatabase::storeVisit(const std::string& tournamentId, const std::string& matchId, const MatchVisit& visit) {
    const std::string text = visitToJson(visit.visit).dump();
    sqlite::Transaction transaction(db_);
    {
        // This comes before the check of the place: a visit sent again has a place below the count
        // and would otherwise be refused. The search covers the whole tournament, so an identifier
        // used in another match is found too.
        sqlite::Statement same(db_,
                               "SELECT match_id, place, leg, leg_starter, visit_json FROM match_visits "
                               "WHERE tournament_id = ?1 AND visit_id = ?2");
        same.bind(1, tournamentId).bind(2, visit.id);
        if (same.step()) {
            // The visit itself is compared as JSON text, so a stored row matches only if it was
            // written in exactly the form dump gives now.
            const bool identical = same.textView(0) == matchId && same.integer(1) == visit.place &&
                                   same.integer(2) == visit.leg && same.integer(3) == visit.legStarter &&
                                   same.textView(4) == text;
            if (!identical)
                raiseStorageError(ErrorKind::refused, "Návštěva s tímto označením je už zapsaná jinak.", visit.id);
            return false;
        }
    }
    requireTournament(db_, tournamentId);
    // With places 0 to 2 stored, only place 3 is accepted. This keeps the places without a gap,
    // which visitCount relies on.
    if (visit.place != visitCount(db_, tournamentId, matchId))
        raiseStorageError(ErrorKind::refused, "Návštěva nenavazuje na návštěvy zapsané u zápasu.", visit.id);
    sqlite::Statement insert(db_,
                             "INSERT INTO match_visits(tournament_id, match_id, place, visit_id, leg, leg_starter, "
                             "visit_json) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.bind(1, tournamentId)
        .bind(2, matchId)
        .bind(3, visit.place)
        .bind(4, visit.id)
        .bind(5, visit.leg)
        .bind(6, static_cast<std::int64_t>(visit.legStarter))
        .bind(7, text)
        .run();
    transaction.commit();
    return true;
}

// Returns the visits ordered by place, as legsOf needs them; a match without visits gives an empty
// list.
std::vector<MatchVisit> AppDatabase::matchVisits(const std::string& tournamentId, const std::string& matchId) {
    sqlite::Statement read(db_,
                           "SELECT visit_id, place, leg, leg_starter, visit_json FROM match_visits "
                           "WHERE tournament_id = ?1 AND match_id = ?2 ORDER BY place");
    read.bind(1, tournamentId).bind(2, matchId);
    std::vector<MatchVisit> visits;
    while (read.step()) {
        MatchVisit v;
        v.id = read.text(0);
        v.place = read.integer(1);
        v.leg = read.integer(2);
        v.legStarter = static_cast<int>(read.integer(3));
        try {
            v.visit = visitFromJson(Json::parse(read.textView(4)));
        } catch (const std::exception&) {
            // One unreadable visit fails the whole reading; leaving it out would silently change
            // the legs and the score.
            raiseStorageError(ErrorKind::damagedRecord, "Uloženou návštěvu zápasu nelze přečíst.", v.id);
        }
        visits.push_back(std::move(v));
    }
    return visits;
}

// Only the last visit can be taken back, so the places stay without a gap. Returns false when the
// match has none.
bool AppDatabase::removeLastVisit(const std::string& tournamentId, const std::string& matchId) {
    sqlite::Transaction transaction(db_);
    const std::int64_t count = visitCount(db_, tournamentId, matchId);
    if (count == 0) return false;
    sqlite::Statement remove(db_, "DELETE FROM match_visits WHERE tournament_id = ?1 AND match_id = ?2 AND place = ?3");
    remove.bind(1, tournamentId).bind(2, matchId).bind(3, count - 1).run();
    transaction.commit();
    return true;
}

}  // namespace arvelo
