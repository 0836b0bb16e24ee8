#pragma once
// What each tournament adds to its players' statistics, and the two tables
// that keep it: player_tournament_stats holds every tournament's share per
// player, player_sport_stats their sums per player, sport and participant
// type together with the most recently changed of those tournaments (which
// orders rows of one sport). Both are brought up to date in the transaction
// that writes the tournament, so that reading a player's statistics never
// decodes a stored document.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "model/records.h"
#include "storage/sqlite.h"

namespace arvelo {

// One player's completed, scored matches in one tournament.
struct PlayerResult {
    std::int64_t matches = 0;
    std::int64_t wins = 0;
    std::int64_t draws = 0;
    std::int64_t losses = 0;

    friend bool operator==(const PlayerResult&, const PlayerResult&) = default;
};

// By player id: every player in the participants' playerIds, also those
// without a counted match, since the tournament counts for them too.
using PlayerResults = std::map<std::string, PlayerResult>;

PlayerResults playerResults(const Tournament& tournament);

// Where a tournament's shares are summed: its sport and participant type; and
// its place in the order of change.
struct StatsPlace {
    std::string sport;
    std::string participantType;
    std::string updatedAt;
};

// The place of the stored tournament as its summary row has it.
std::optional<StatsPlace> storedStatsPlace(sqlite::Connection& db, const std::string& tournamentId);

// Replaces the tournament's shares: `before` is where it stood until now (none
// for a new tournament), `after` where it stands now (none when it is being
// deleted), and `results` its shares now. The summary row must already hold
// `after`.
void replacePlayerResults(sqlite::Connection& db, const std::string& tournamentId,
                          const std::optional<StatsPlace>& before, const std::optional<StatsPlace>& after,
                          const PlayerResults& results);

}  // namespace arvelo
