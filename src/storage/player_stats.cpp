// Per-sport statistics of one registered player, computed from every stored
// tournament on each call; nothing of it is stored.

#include <algorithm>
#include <iterator>
#include <set>

#include "storage/app_database.h"
#include "storage/unicode_text.h"

namespace arvelo {

namespace {

struct SportStatsRow {
    std::string key;
    PlayerSportStats stats;
    std::set<std::string> tournamentIds;
};

bool contains(const std::vector<std::string>& ids, const OptString& id) {
    return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

void countMatches(const Tournament& tournament, const std::vector<std::string>& ownIds, PlayerSportStats& stats) {
    for (const auto& match : tournament.matches) {
        if (match.status != MatchStatus::completed || !match.scoreA || !match.participantAId || !match.participantBId)
            continue;
        const bool sideA = contains(ownIds, match.participantAId);
        if (!sideA && !contains(ownIds, match.participantBId)) continue;
        const OptString& own = sideA ? match.participantAId : match.participantBId;
        ++stats.matchCount;
        if (!match.winnerId)
            ++stats.draws;
        else if (match.winnerId == own)
            ++stats.wins;
        else
            ++stats.losses;
    }
}

}  // namespace

std::vector<PlayerSportStats> AppDatabase::playerStats(const std::string& playerId) {
    // Rows in the order their keys were first met; the stable sort below keeps
    // that order among rows of the same sport.
    std::vector<SportStatsRow> rows;
    for (const Tournament& tournament : tournaments()) {
        std::vector<std::string> ownIds;
        for (const auto& participant : tournament.participants) {
            const auto& ids = participant.playerIds;
            if (std::find(ids.begin(), ids.end(), playerId) != ids.end()) ownIds.push_back(participant.id);
        }
        if (ownIds.empty()) continue;

        const std::string key = tournament.sport + "|" + std::string(name(tournament.participantType));
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.key == key; });
        if (row == rows.end()) {
            rows.push_back({key, {tournament.sport, tournament.participantType}, {}});
            row = std::prev(rows.end());
        }
        row->tournamentIds.insert(tournament.id);
        countMatches(tournament, ownIds, row->stats);
    }

    std::vector<PlayerSportStats> result;
    result.reserve(rows.size());
    for (auto& row : rows) {
        row.stats.tournamentCount = static_cast<std::int64_t>(row.tournamentIds.size());
        result.push_back(std::move(row.stats));
    }
    std::stable_sort(result.begin(), result.end(), [](const PlayerSportStats& a, const PlayerSportStats& b) {
        return compareUtf16(a.sport, b.sport) < 0;
    });
    return result;
}

}  // namespace arvelo
