#include "scoring/checkout.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "scoring/x01_rules.h"

namespace arvelo::x01 {

namespace {

constexpr int highestRemainder = 170;

// Lower is better. The doubles players aim at first, then the bull, then the
// other even doubles (which leave a double after a single) and the odd ones.
int finishRank(const Dart& last) {
    static constexpr std::array<int, 21> order = {20, 16, 18, 12, 10, 8, 25, 14, 6, 4, 2,
                                                  19, 17, 15, 13, 11, 9, 7,  5,  3, 1};
    return static_cast<int>(std::find(order.begin(), order.end(), last.number) - order.begin());
}

// Lower is better: T20, T19, T18, then the wide single segments, the other
// trebles, the outer bull, and doubles (the bull among them) last.
int setupRank(const Dart& dart) {
    if (dart.multiplier == 3 && dart.number >= 18) return 20 - dart.number;
    if (dart.multiplier == 1 && dart.number <= 20) return 23 - dart.number;
    if (dart.multiplier == 3) return 40 - dart.number;
    if (dart.multiplier == 1) return 40;
    return dart.number == 25 ? 61 : 61 - dart.number;
}

// A route that sets up with a double is taken only when no other finishes.
using Rank = std::tuple<bool, int, int, int>;

Rank rankOf(const std::vector<Dart>& route) {
    bool doubleSetup = false;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) doubleSetup = doubleSetup || route[i].isDouble();
    const int first = route.size() >= 2 ? setupRank(route[0]) : 0;
    const int second = route.size() == 3 ? setupRank(route[1]) : 0;
    return {doubleSetup, finishRank(route.back()), first, second};
}

void offer(std::vector<Dart>& best, std::vector<Dart> candidate) {
    if (best.empty() || rankOf(candidate) < rankOf(best)) best = std::move(candidate);
}

// byLength[n][r]: the best route of exactly n darts for remainder r.
using Routes = std::array<std::array<std::vector<Dart>, highestRemainder + 1>, 4>;

Routes generate() {
    Routes byLength{};
    std::vector<Dart> doubles;
    for (const Dart& d : boardDarts())
        if (d.isDouble()) doubles.push_back(d);
    for (const Dart& last : doubles) {
        offer(byLength[1][last.score()], {last});
        for (const Dart& first : boardDarts()) {
            const int two = first.score() + last.score();
            if (two <= highestRemainder) offer(byLength[2][two], {first, last});
            for (const Dart& second : boardDarts()) {
                const int three = two + second.score();
                if (three <= highestRemainder) offer(byLength[3][three], {first, second, last});
            }
        }
    }
    return byLength;
}

}  // namespace

const std::vector<Dart>& checkoutRoute(int remainder, int dartsLeft) {
    static const Routes byLength = generate();
    static const std::vector<Dart> none;
    if (remainder < 2 || remainder > highestRemainder) return none;
    for (int n = 1; n <= std::min(dartsLeft, 3); ++n)
        if (!byLength[n][remainder].empty()) return byLength[n][remainder];
    return none;
}

}  // namespace arvelo::x01
