#pragma once
// Round robin: everybody plays everybody, ranked by a points table.

#include <vector>

#include "model/domain.h"

namespace arvelo::TournamentEngine {

// All participants over all matches, best first; Swiss tables add Buchholz.
std::vector<RoundRobinStanding> roundRobinTable(const Tournament& tournament);

}  // namespace arvelo::TournamentEngine
