/*
 * Answers questions about three-dart visits from two tables that are built on first use and then
 * kept: the 62 scoring darts of the board, and the fewest darts for each total from 0 to 180.
 * Straight-out finishes are read from the second table, while other out rules ask checkoutRoute
 * for a route of at most three darts.
 */
#include "scoring/x01_rules.h"

#include <array>

#include "scoring/checkout.h"

namespace arvelo::x01 {

const std::vector<Dart>& boardDarts() {
    static const std::vector<Dart> darts = [] {
        std::vector<Dart> all;
        for (int multiplier = 1; multiplier <= 3; ++multiplier)
            for (int number = 1; number <= 20; ++number) all.push_back({number, multiplier});
        all.push_back({25, 1});
        all.push_back({25, 2});
        return all;
    }();
    return darts;
}

namespace {

// fewest[t] = the fewest darts whose scores add up to t, 0 for t = 0.
const std::array<int, 181>& fewestDartsFor() {
    static const std::array<int, 181> fewest = [] {
        std::array<int, 181> table{};
        // 99 marks a total as not reached. It stays above 3, so the callers' comparisons with 3
        // turn down totals such as 179.
        table.fill(99);
        table[0] = 0;
        for (int dartsThrown = 1; dartsThrown <= 3; ++dartsThrown) {
            std::array<int, 181> next = table;
            for (int t = 0; t <= 180; ++t) {
                // Only totals reached with fewer darts are extended by one more. Round 1 starts
                // from 0 alone and gives 60 one dart, round 2 gives 120 two, and round 3 gives 180
                // three.
                if (table[t] >= dartsThrown) continue;
                for (const Dart& d : boardDarts())
                    if (t + d.score() <= 180 && next[t + d.score()] > dartsThrown) next[t + d.score()] = dartsThrown;
            }
            table = next;
        }
        return table;
    }();
    return fewest;
}

}  // namespace

// The range test must come first, because indexing the array does not check bounds.
bool possibleVisitTotal(int total) { return total >= 0 && total <= 180 && fewestDartsFor()[total] <= 3; }

std::optional<int> fewestFinishingDarts(int remainder, X01OutRule outRule) {
    if (remainder <= 0 || remainder > 180) return std::nullopt;
    if (outRule == X01OutRule::straightOut) {
        const int fewest = fewestDartsFor()[remainder];
        if (fewest > 3) return std::nullopt;
        return fewest;
    }
    const auto route = checkoutRoute(remainder, 3);
    if (route.empty()) return std::nullopt;
    return static_cast<int>(route.size());
}

bool doubleFinishable(int remainder) {
    // 50 is the double of 25; the even remainders 2 to 40 are the doubles of 1 to 20.
    return remainder == 50 || (remainder >= 2 && remainder <= 40 && remainder % 2 == 0);
}

}  // namespace arvelo::x01
