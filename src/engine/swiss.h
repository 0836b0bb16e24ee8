#pragma once
// Swiss system: a fixed number of rounds, each paired from the current table
// so that participants of similar standing meet and nobody meets twice.

#include <cstdint>

namespace arvelo::TournamentEngine {

// The wizard's proposal: log2 of the count rounded up, within 1 ... 12.
std::int64_t recommendedSwissRounds(std::int64_t participantCount);

}  // namespace arvelo::TournamentEngine
