// Per-sport statistics of one registered player, read from the sums that
// every write of a tournament keeps up to date (player_results.h).

#include <algorithm>

#include "storage/app_database.h"
#include "storage/unicode_text.h"

namespace arvelo {

std::vector<PlayerSportStats> AppDatabase::playerStats(const std::string& playerId) {
    // Rows in the order of their most recently changed tournament, as met
    // when walking the tournaments newest first; the stable sort by sport
    // below keeps that order among rows of the same sport.
    sqlite::Statement query(db_,
                            "SELECT a.sport, a.participant_type, a.tournament_count, a.match_count, a.wins, a.draws, "
                            "a.losses FROM player_sport_stats a "
                            "JOIN tournament_summaries s ON s.tournament_id = a.latest_tournament_id "
                            "WHERE a.player_id = ?1 ORDER BY s.updated_at DESC, s.tournament_id DESC");
    query.bind(1, playerId);
    std::vector<PlayerSportStats> result;
    while (query.step()) {
        const auto type = parseEnum<ParticipantType>(query.textView(1));
        if (!type)
            raiseStorageError(ErrorKind::damagedRecord,
                              "Uložené statistiky hráče jsou poškozené. Identifikátor hráče:", playerId);
        result.push_back({query.text(0), *type, query.integer(2), query.integer(3), query.integer(4), query.integer(5),
                          query.integer(6)});
    }
    std::stable_sort(result.begin(), result.end(), [](const PlayerSportStats& a, const PlayerSportStats& b) {
        return compareUtf16(a.sport, b.sport) < 0;
    });
    return result;
}

}  // namespace arvelo
