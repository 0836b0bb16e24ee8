#pragma once
// The visits of one match scored at the board, as storage gets them, for the
// screens that show what the board says.

#include <functional>
#include <string>
#include <vector>

#include "scoring/x01_match.h"
#include "storage/match_visit.h"

namespace arvelo::test {

// A played match of 301 (first to 2 legs) won 2:0 by its first participant A: a 180 in each
// leg, checkouts of 121 (the first dart by dart, its last dart the bull);
// B's best visit is 140.
inline constexpr X01Settings boardSettings{301, X01OutRule::doubleOut, X01InRule::straightIn};

inline std::vector<MatchVisit> boardVisits() {
    x01::X01Match match(boardSettings, 2, 0);
    std::vector<MatchVisit> visits;
    const auto add = [&](const std::function<const ScoredVisit&(DateTime)>& enter) {
        const auto place = static_cast<std::int64_t>(visits.size());
        const auto leg = static_cast<std::int64_t>(match.legs().size()) - 1;
        const int starter = match.legs().back().starter;
        const ScoredVisit& v = enter(DateTime::fromParts(2025, 3, 14, 18, 0, static_cast<int>(place)));
        visits.push_back({"v" + std::to_string(place), place, leg, starter, v});
    };
    const auto total = [&](int score, int darts) {
        add([&](DateTime at) -> const ScoredVisit& { return match.enterTotal(score, darts, std::nullopt, at); });
    };
    total(180, 3);
    total(140, 3);
    add([&](DateTime at) -> const ScoredVisit& { return match.enterDarts({{20, 3}, {11, 1}, {25, 2}}, at); });
    total(60, 3);
    total(180, 3);
    total(60, 3);
    total(121, 3);
    return visits;
}

}  // namespace arvelo::test
