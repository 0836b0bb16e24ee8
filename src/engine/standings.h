#pragma once
// Final and partial order of knockout tournaments, and the names of rounds.

#include <cstdint>
#include <string>
#include <vector>

#include "model/domain.h"

namespace arvelo::TournamentEngine {

// Best first; every participant at most once. A completed tournament gives
// its final order, a running knockout everybody already out, placed by the
// range of the round they lost in (5.–8. for every quarter-final loser).
// Round robin and Swiss give their table order, one place per row, once
// completed.
std::vector<StandingEntry> standings(const Tournament& tournament);

// Names in the current language: "Finále", "Semifinále", "Čtvrtfinále" for
// the last rounds of a knockout, otherwise "{r}. kolo". Each knockout counts
// its own rounds: a seeded bracket by the distance from its last round; a
// bracket drawn anew every round by how many participants the round holds,
// byes included (2, 3-4, 5-8); the playoff after groups by the distance from
// its last round (only matchRoundName knows a match's stage). Group, round
// robin and Swiss rounds are only numbered. Double elimination names the
// side ("Horní pavouk – 2. kolo", "Dolní pavouk – 1. kolo"), the last losers'
// round "Finále dolního pavouka" and the grand final "Velké finále".
std::string roundName(const Tournament& tournament, std::int64_t round);
std::string matchRoundName(const Tournament& tournament, const TournamentMatch& match);
// The same name in Czech, for texts translated only when they are shown.
std::string czechMatchRoundName(const Tournament& tournament, const TournamentMatch& match);

}  // namespace arvelo::TournamentEngine
