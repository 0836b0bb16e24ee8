#pragma once
// Plays whole tournaments through the engine alone with random but
// repeatable choices, and checks the tournament's invariants after every step.

#include <cstdint>
#include <string>

#include "model/domain.h"

namespace arvelo::test {

struct SimulationResult {
    bool completed = false;
    // Left open by design: a match between two disqualified participants.
    bool openDisqualifiedPair = false;
    std::int64_t steps = 0;
    // Empty when every invariant held; otherwise what broke, where.
    std::string failure;
};

// The tournament of `system` with `participants` entrants whose settings
// (rule, stations, waiting period, fees, grand final, groups, Swiss rounds)
// are drawn from `seed`.
Tournament simulationTournament(TournamentSystem system, bool randomDraw, int participants, std::uint64_t seed);

// Plays the tournament to its end, or until it stalls, from the same seed.
SimulationResult simulate(Tournament tournament, std::uint64_t seed);

}  // namespace arvelo::test
