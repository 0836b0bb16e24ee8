#pragma once
// What fills an empty side of a knockout match: the winner, or the loser, of
// another match. Double elimination, the playoff and a bracket drawn anew
// every round store the routes in the matches; a seeded single bracket
// stores none and moves its winners on by position, two matches of a round
// into one of the next.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/domain.h"

namespace arvelo::TournamentEngine {

struct SlotFeeder {
    std::size_t index = 0;  // of the feeding match in the tournament's matches
    bool loser = false;     // the match passes on its loser, not its winner
};

// Built once for a tournament, which must outlive it and stay unchanged.
class SlotFeeders {
public:
    explicit SlotFeeders(const Tournament& tournament);
    // The feeders of side `slot` (0 or 1) of the match at `index`, in the
    // order of the matches; a valid bracket has at most one.
    std::span<const SlotFeeder> of(std::size_t index, std::int64_t slot) const;
    // The same by the match's id; none for an unknown id.
    std::span<const SlotFeeder> of(std::string_view matchId, std::int64_t slot) const;

private:
    std::unordered_map<std::string_view, std::size_t> byId_;
    // Every feeder, grouped by the side it feeds (two sides per match, A then
    // B) and in the order of the matches within a side; the feeders of side k
    // stand from first_[k] to first_[k + 1]. One table, as it is built after
    // every change.
    std::vector<SlotFeeder> feeders_;
    std::vector<std::size_t> first_;
};

}  // namespace arvelo::TournamentEngine
