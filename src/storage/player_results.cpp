/*
 * Counts each player's matches in one tournament and brings the stored shares and sums from the
 * old state to the new one by differences, without recounting other tournaments. playerResults
 * does the counting; replacePlayerResults compares its result with the stored shares and removes,
 * changes or inserts them, and each of these steps adjusts the matching sum as well. Afterwards it
 * deletes emptied sums and settles which tournament is the newest of each. The old place has to be
 * read with storedStatsPlace before the summary row is overwritten.
 */
#include "storage/player_results.h"

#include <algorithm>
#include <vector>

namespace arvelo {

namespace {

// Adds a completed match to the result of a player who played it as `own`.
void count(PlayerResult& result, const TournamentMatch& match, const OptString& own) {
    // A match without a winner is a draw, so wins, draws and losses together give the number of
    // matches.
    ++result.matches;
    if (!match.winnerId)
        ++result.draws;
    else if (match.winnerId == own)
        ++result.wins;
    else
        ++result.losses;
}

// Fills four parameters in a row from `first`: matches, wins, draws, losses. The SQL of each
// caller has to number them in that order.
void bindResult(sqlite::Statement& statement, int first, const PlayerResult& r, int sign = 1) {
    statement.bind(first, sign * r.matches)
        .bind(first + 1, sign * r.wins)
        .bind(first + 2, sign * r.draws)
        .bind(first + 3, sign * r.losses);
}

// The values may be negative. From 3 matches with 2 wins and 1 loss to 4 matches with 2 wins and 2
// losses, the change is 1 match, 0 wins, 0 draws and 1 loss.
PlayerResult difference(const PlayerResult& a, const PlayerResult& b) {
    return {a.matches - b.matches, a.wins - b.wins, a.draws - b.draws, a.losses - b.losses};
}

// Adds to the sums of one player in one place; `tournaments` is +1 or -1 when
// the tournament joins or leaves them, 0 when only its share changes.
void addToSums(sqlite::Connection& db, const std::string& playerId, const StatsPlace& place, std::int64_t tournaments,
               const PlayerResult& change) {
    // Changes only a sum that already exists; creating one is left to insertShare.
    sqlite::Statement add(db,
                          "UPDATE player_sport_stats SET tournament_count = tournament_count + ?4, "
                          "match_count = match_count + ?5, wins = wins + ?6, draws = draws + ?7, "
                          "losses = losses + ?8 WHERE player_id = ?1 AND sport = ?2 AND participant_type = ?3");
    add.bind(1, playerId).bind(2, place.sport).bind(3, place.participantType).bind(4, tournaments);
    bindResult(add, 5, change);
    add.run();
}

void removeShare(sqlite::Connection& db, const std::string& tournamentId, const std::string& playerId,
                 const StatsPlace& place, const PlayerResult& share) {
    sqlite::Statement remove(db, "DELETE FROM player_tournament_stats WHERE tournament_id = ?1 AND player_id = ?2");
    remove.bind(1, tournamentId).bind(2, playerId).run();
    // Subtracting the share from an empty result negates it: 5 matches with 3 wins, 1 draw and 1
    // loss are added as -5, -3, -1 and -1. A sum that falls to no tournaments stays until
    // replacePlayerResults deletes it.
    addToSums(db, playerId, place, -1, difference({}, share));
}

// Writes the tournament's share and adds it to the player's sum, creating the sum when the player
// has none in this place.
void insertShare(sqlite::Connection& db, const std::string& tournamentId, const std::string& playerId,
                 const StatsPlace& place, const PlayerResult& share) {
    sqlite::Statement insert(db,
                             "INSERT INTO player_tournament_stats(tournament_id, player_id, match_count, wins, draws, "
                             "losses) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    insert.bind(1, tournamentId).bind(2, playerId);
    bindResult(insert, 3, share);
    insert.run();
    // A place the player is new to starts with this tournament as its newest.
    sqlite::Statement sum(db,
                          "INSERT INTO player_sport_stats(player_id, sport, participant_type, tournament_count, "
                          "match_count, wins, draws, losses, latest_tournament_id) "
                          "VALUES(?1, ?2, ?3, 1, ?4, ?5, ?6, ?7, ?8) "
                          "ON CONFLICT(player_id, sport, participant_type) DO UPDATE SET "
                          "tournament_count = tournament_count + 1, match_count = match_count + excluded.match_count, "
                          "wins = wins + excluded.wins, draws = draws + excluded.draws, "
                          "losses = losses + excluded.losses");
    // When the sum already exists, its newest tournament is left as it was; becomeNewest decides
    // that later, by time.
    sum.bind(1, playerId).bind(2, place.sport).bind(3, place.participantType);
    bindResult(sum, 4, share);
    sum.bind(8, tournamentId).run();
}

// For a player who stays in the same place: the share is overwritten and the sum gets only the
// difference, while the number of tournaments stays.
void changeShare(sqlite::Connection& db, const std::string& tournamentId, const std::string& playerId,
                 const StatsPlace& place, const PlayerResult& before, const PlayerResult& now) {
    sqlite::Statement update(db,
                             "UPDATE player_tournament_stats SET match_count = ?3, wins = ?4, draws = ?5, losses = ?6 "
                             "WHERE tournament_id = ?1 AND player_id = ?2");
    update.bind(1, tournamentId).bind(2, playerId);
    bindResult(update, 3, now);
    update.run();
    addToSums(db, playerId, place, 0, difference(now, before));
}

// The newest tournament of every sum whose newest was this one, found again
// among the shares (linear in the player's tournaments, and needed only when
// this tournament left a sum or moved back in time).
constexpr const char* findNewestAgain =
    "UPDATE player_sport_stats SET latest_tournament_id = ("
    "SELECT s.tournament_id FROM player_tournament_stats c "
    "JOIN tournament_summaries s ON s.tournament_id = c.tournament_id "
    "WHERE c.player_id = player_sport_stats.player_id AND s.sport = player_sport_stats.sport "
    "AND s.participant_type = player_sport_stats.participant_type "
    "ORDER BY s.updated_at DESC, s.tournament_id DESC LIMIT 1) "
    "WHERE latest_tournament_id = ?1";

// This tournament becomes the newest of its players' sums where it is newer
// than theirs: one probe per player.
constexpr const char* becomeNewest =
    "UPDATE player_sport_stats SET latest_tournament_id = ?1 "
    "WHERE player_id IN (SELECT player_id FROM player_tournament_stats WHERE tournament_id = ?1) "
    "AND sport = ?2 AND participant_type = ?3 AND latest_tournament_id <> ?1 "
    "AND (SELECT updated_at, tournament_id FROM tournament_summaries "
    "WHERE tournament_id = player_sport_stats.latest_tournament_id) < (?4, ?1)";

}  // namespace

PlayerResults playerResults(const Tournament& tournament) {
    // The players of each participant, each once; every player has a result,
    // also one without a counted match.
    std::map<std::string, std::vector<std::string>> players;
    PlayerResults results;
    for (const auto& participant : tournament.participants) {
        auto& own = players[participant.id];
        for (const auto& playerId : participant.playerIds) {
            // Without this check, a player listed twice in one participant would have each of its
            // matches counted twice.
            if (std::find(own.begin(), own.end(), playerId) == own.end()) own.push_back(playerId);
            // Does nothing when the player already has a result from another participant.
            results.try_emplace(playerId);
        }
    }
    // One pass over the matches: a match counts when it is completed with a
    // score between two participants; byes and forfeits without scores do not.
    // A player on both sides counts it once, as side A.
    const std::vector<std::string> none;
    // Dereferences the id, so it may be called only after the check that both participants are
    // set. An id that belongs to no participant gives the empty list; `none` is a variable of the
    // function because a reference to it is returned.
    const auto playersOf = [&](const OptString& id) -> const std::vector<std::string>& {
        const auto found = players.find(*id);
        return found == players.end() ? none : found->second;
    };
    for (const auto& match : tournament.matches) {
        if (match.status != MatchStatus::completed || !match.scoreA || !match.participantAId || !match.participantBId)
            continue;
        const auto& sideA = playersOf(match.participantAId);
        for (const auto& playerId : sideA) count(results[playerId], match, match.participantAId);
        for (const auto& playerId : playersOf(match.participantBId))
            if (std::find(sideA.begin(), sideA.end(), playerId) == sideA.end())
                count(results[playerId], match, match.participantBId);
    }
    return results;
}

// Gives nothing when the tournament has no summary row, which replacePlayerResults takes as a new
// tournament.
std::optional<StatsPlace> storedStatsPlace(sqlite::Connection& db, const std::string& tournamentId) {
    sqlite::Statement query(
        db, "SELECT sport, participant_type, updated_at FROM tournament_summaries WHERE tournament_id = ?1");
    query.bind(1, tournamentId);
    if (!query.step()) return std::nullopt;
    return StatsPlace{query.text(0), query.text(1), query.text(2)};
}

void replacePlayerResults(sqlite::Connection& db, const std::string& tournamentId,
                          const std::optional<StatsPlace>& before, const std::optional<StatsPlace>& after,
                          const PlayerResults& results) {
    // The old shares are read in full before the first write, so the loop below does not change
    // the table it is reading. For a new tournament the map stays empty and every result is
    // inserted.
    PlayerResults stored;
    if (before) {
        sqlite::Statement query(db,
                                "SELECT player_id, match_count, wins, draws, losses FROM player_tournament_stats "
                                "WHERE tournament_id = ?1");
        query.bind(1, tournamentId);
        while (query.step())
            stored.emplace(query.text(0),
                           PlayerResult{query.integer(1), query.integer(2), query.integer(3), query.integer(4)});
    }
    // Only the sport and the participant type make the place; a different time of change alone
    // still lets the shares be updated where they are.
    const bool samePlace =
        before && after && before->sport == after->sport && before->participantType == after->participantType;

    bool left = false;
    for (const auto& [playerId, share] : stored) {
        // When the tournament is being deleted, `results` is ignored and every stored share is
        // removed.
        const auto now = after ? results.find(playerId) : results.end();
        if (samePlace && now != results.end()) {
            // An equal share is not written again, so saving a tournament without new results
            // leaves these rows alone.
            if (now->second != share) changeShare(db, tournamentId, playerId, *after, share, now->second);
        } else {
            // Reached when the player is no longer in the tournament or the tournament changed its
            // place. In the second case the share leaves the old sum here and joins the new one in
            // the loop below.
            removeShare(db, tournamentId, playerId, *before, share);
            left = true;
        }
    }
    if (after) {
        // Runs after the removals, so a player whose tournament changed its sport has no old share
        // left when the new one is inserted.
        for (const auto& [playerId, share] : results)
            if (!samePlace || !stored.contains(playerId)) insertShare(db, tournamentId, playerId, *after, share);
    }

    // Must come before the search for the newest tournament, which would find none for an empty
    // sum and set it to NULL.
    if (left) db.exec("DELETE FROM player_sport_stats WHERE tournament_count = 0");
    // If the tournament was the newest of a sum and left it, or now has an earlier time, another
    // may be the newest. The times are compared as text, so their stored form has to sort in order
    // of time.
    if (left || (samePlace && after->updatedAt < before->updatedAt)) {
        sqlite::Statement again(db, findNewestAgain);
        again.bind(1, tournamentId).run();
    }
    // Needs the new shares already written, since becomeNewest finds the players through them.
    // When two tournaments have the same time, the one with the greater id counts as newer, the
    // same order that findNewestAgain uses.
    if (after && !results.empty()) {
        sqlite::Statement newest(db, becomeNewest);
        newest.bind(1, tournamentId).bind(2, after->sport).bind(3, after->participantType).bind(4, after->updatedAt);
        newest.run();
    }
}

}  // namespace arvelo
