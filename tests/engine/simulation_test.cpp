// Whole tournaments of every system and size played through the engine with
// random results, calls, countdowns, forfeits, disqualifications, absences and
// late entrants; every step must keep the tournament's invariants.
// ARVELO_SIMULATION_SCALE multiplies the number of tournaments (the soak).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "simulation.h"

namespace arvelo::test {
namespace {

struct Family {
    const char* name;
    TournamentSystem system;
    bool randomDraw;
    int smallest;
    int largest;
    // Tournaments of size n played per run: budget / n, at least one. Systems
    // with many matches per participant get less.
    int budget;
};

const Family families[] = {
    {"SingleEliminationSeeded", TournamentSystem::singleElimination, false, 2, 64, 192},
    {"SingleEliminationNewDraw", TournamentSystem::singleElimination, true, 2, 64, 192},
    {"DoubleElimination", TournamentSystem::doubleElimination, false, 3, 64, 128},
    {"RoundRobin", TournamentSystem::roundRobin, false, 2, 15, 64},
    {"Swiss", TournamentSystem::swiss, false, 2, 64, 64},
    {"GroupsPlayoff", TournamentSystem::groupsPlayoff, false, 4, 64, 24},
};

void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

int scale() {
    const char* text = std::getenv("ARVELO_SIMULATION_SCALE");
    const int value = text == nullptr ? 1 : std::atoi(text);
    return value < 1 ? 1 : value;
}

#ifdef NDEBUG
constexpr bool optimised = true;
#else
constexpr bool optimised = false;
#endif

// Small brackets hold most of the bye and routing cases and cost little, so
// they are played far more often than large ones. Unoptimised (and
// sanitised) builds play a sixth, and above 16 participants every eighth size.
int tournamentsOfSize(const Family& family, int participants) {
    if (!optimised && participants > 16 && participants % 8 != 0) return 0;
    const int budget = optimised ? family.budget : family.budget / 6;
    return std::max(1, budget / participants) * scale();
}

class Simulation : public ::testing::TestWithParam<Family> {};

TEST_P(Simulation, WholeTournamentsKeepTheirInvariantsAndEnd) {
    const auto& family = GetParam();
    int tournaments = 0;
    int completed = 0;
    std::int64_t disqualifiedPairs = 0;
    for (int participants = family.smallest; participants <= family.largest; ++participants) {
        for (int k = 0; k < tournamentsOfSize(family, participants); ++k, ++tournaments) {
            const auto seed = static_cast<std::uint64_t>(tournaments) * 7919 +
                              static_cast<std::uint64_t>(family.system) * 104729 + (family.randomDraw ? 17 : 0);
            const auto result =
                simulate(simulationTournament(family.system, family.randomDraw, participants, seed), seed);
            ASSERT_EQ(result.failure, "");
            completed += result.completed ? 1 : 0;
            disqualifiedPairs += result.disqualifiedPairs;
        }
    }
    EXPECT_EQ(completed, tournaments);
    // Two disqualified participants meet where pairings are drawn after the
    // disqualification (new draws, Swiss rounds, the playoff) or where a
    // disqualified loser drops to the losers' side; a fixed bracket and a
    // round robin decide every match of theirs at once. Swiss rounds and the
    // losers' side bring them together often enough to count on it.
    if ((family.system == TournamentSystem::singleElimination && !family.randomDraw) ||
        family.system == TournamentSystem::roundRobin) {
        EXPECT_EQ(disqualifiedPairs, 0);
    }
    if (family.system == TournamentSystem::swiss || family.system == TournamentSystem::doubleElimination) {
        EXPECT_GT(disqualifiedPairs, 0);
    }
    RecordProperty("tournaments", tournaments);
    RecordProperty("disqualifiedPairs", static_cast<int>(disqualifiedPairs));
}

INSTANTIATE_TEST_SUITE_P(Engine, Simulation, ::testing::ValuesIn(families),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvelo::test
