#pragma once
// Plays whole tournaments through the engine alone with random but
// repeatable choices, and checks the tournament's invariants after every step.

#include <cstdint>
#include <memory>
#include <string>

#include "model/domain.h"

namespace arvelo::test {

struct SimulationResult {
    bool completed = false;
    // Matches between two disqualified participants that the engine settled.
    std::int64_t disqualifiedPairs = 0;
    std::int64_t steps = 0;
    // Empty when every invariant held; otherwise what broke, where.
    std::string failure;
};

// The tournament of `system` with `participants` entrants whose settings
// (rule, stations, waiting period, fees, grand final, groups, Swiss rounds)
// are drawn from `seed`.
Tournament simulationTournament(TournamentSystem system, bool randomDraw, int participants, std::uint64_t seed);

// Plays the tournament to its end from the same seed; a stall is a failure.
SimulationResult simulate(Tournament tournament, std::uint64_t seed);

// The same invariants, checked after each change of a tournament that a test
// plays itself. Each call throws std::runtime_error naming the change and
// what broke.
class InvariantCheck {
public:
    explicit InvariantCheck(const Tournament& created);
    ~InvariantCheck();
    InvariantCheck(const InvariantCheck&) = delete;
    InvariantCheck& operator=(const InvariantCheck&) = delete;

    // `mayGrow` where the change may add matches still to play: a late
    // entrant, an undo, the playoff seeded by hand.
    void after(const Tournament& tournament, const std::string& change, bool mayGrow = false);
    // The end: the document reads back and the standings are one full order.
    void atEnd(const Tournament& tournament);

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

}  // namespace arvelo::test
