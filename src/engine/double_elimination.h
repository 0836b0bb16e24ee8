#pragma once
// Double elimination: a winners side, a losers side and the grand final, all
// built at creation with every route fixed in advance.

#include "model/domain.h"

namespace arvelo::TournamentEngine {

// Recomputes the loser labels ("B1", "B2", ...) of a stored double-elimination
// tournament; other systems are left alone.
void ensureLoserReferences(Tournament& tournament);

}  // namespace arvelo::TournamentEngine
