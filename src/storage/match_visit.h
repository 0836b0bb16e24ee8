#pragma once
// A visit of a match being scored at the board, as storage keeps it from the
// moment it arrives until the match's result takes the visits into its legs.

#include <cstdint>
#include <string>
#include <vector>

#include "model/x01.h"

namespace arvelo {

struct MatchVisit {
    // Given by whoever scored it, unique in the tournament: a visit sent
    // again with the same identifier is the same visit.
    std::string id{};
    // 0 for the first visit of the match.
    std::int64_t place = 0;
    // 0 for the first leg, and who started that leg.
    std::int64_t leg = 0;
    int legStarter = 0;
    ScoredVisit visit{};
    friend bool operator==(const MatchVisit&, const MatchVisit&) = default;
};

// The legs the visits make, in order of place: what the match's result
// stores.
std::vector<ScoredLeg> legsOf(const std::vector<MatchVisit>& visits);

}  // namespace arvelo
