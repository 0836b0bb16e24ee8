#pragma once
// The single-elimination playoff that follows the group stage.

#include <string>
#include <vector>

#include "model/domain.h"

namespace arvelo::TournamentEngine {

// The qualifiers in seeding order: every group winner, then every runner-up, ...
std::vector<std::string> playoffQualifierIds(const Tournament& tournament);
// The bracket order the automatic seeding draws: the best qualifier left
// meets the lowest one left from another group, as in createManualPlayoff.
std::vector<std::string> automaticPlayoffOrder(const Tournament& tournament);
// The organiser's bracket: order[0] meets order[1], order[2] meets order[3], ...
// Throws StateError when the playoff cannot be seeded now and ArgumentError
// when `order` is not every qualifier exactly once.
void createManualPlayoff(Tournament& tournament, const std::vector<std::string>& order);

}  // namespace arvelo::TournamentEngine
