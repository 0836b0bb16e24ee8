// Many random matches scored at the board, dart by dart and by totals, with
// every leg checked to end at 0 on a valid finish and the statistics
// checked against a second computation from the raw visits.
// ARVELO_SIMULATION_SCALE multiplies the number of matches (the soak).

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "model/random.h"
#include "scoring/checkout.h"
#include "scoring/darts_statistics.h"
#include "scoring/scoring_error.h"
#include "scoring/x01_match.h"
#include "scoring/x01_rules.h"

namespace arvelo::x01 {
namespace {

// std::atoi gives 0 for text that is no number, so such a value, like zero or a negative one,
// falls back to 1 and the test still plays matches.
int scale() {
    const char* text = std::getenv("ARVELO_SIMULATION_SCALE");
    const int value = text == nullptr ? 1 : std::atoi(text);
    return value < 1 ? 1 : value;
}

// A player of some skill: aims at the checkout route when there is one, else
// at treble 20, and hits the segment aimed at, a neighbour ring or nothing.
Dart thrown(DrawRandom& random, const Dart& aim) {
    // Of 100 rolls 45 hit the aim, 35 the single of the same number, 15 a random segment and 5
    // nothing.
    const auto roll = random.below(100);
    if (roll < 45) return aim;
    if (roll < 80) return aim.number == 25 ? Dart{25, 1} : Dart{aim.number, 1};
    // Braces evaluate from left to right, so number and ring are drawn in the same order on every
    // compiler and the seed gives the same matches.
    if (roll < 95) return Dart{static_cast<int>(random.below(20)) + 1, static_cast<int>(random.below(3)) + 1};
    return Dart{};
}

// Follows left and opened in its own copies, because the match learns of the visit only when it is
// complete. The visit ends early on a finish or a bust.
std::vector<Dart> visitDarts(DrawRandom& random, std::int64_t left, X01Settings settings, bool opened) {
    std::vector<Dart> darts;
    while (darts.size() < 3) {
        const int dartsLeft = 3 - static_cast<int>(darts.size());
        Dart aim{20, 3};
        if (!opened)
            aim = Dart{20, 2};
        else if (settings.outRule == X01OutRule::doubleOut && left <= 170) {
            // Only the first dart of the route is aimed at. The next turn of the loop asks again
            // with the new remainder and one dart fewer, since the throw may have missed.
            if (const auto& route = checkoutRoute(static_cast<int>(left), dartsLeft); !route.empty())
                aim = route.front();
        } else if (left <= 60) {
            // Without the need for a double, any remainder up to 20 is one single; from 21 to 60 a
            // single 20 brings it down.
            aim = left <= 20 ? Dart{static_cast<int>(left), 1} : Dart{20, 1};
        }
        const Dart d = thrown(random, aim);
        darts.push_back(d);
        // Set before the check below, so the opening double itself already scores while the darts
        // before it do not.
        if (!opened && d.isDouble()) opened = true;
        if (!opened) continue;
        left -= d.score();
        const bool doubleOut = settings.outRule == X01OutRule::doubleOut;
        // enterDarts refuses darts after a finish or a bust, so the visit must stop here. Reaching
        // 0 on a single with double out is a bust and ends it too.
        if (left < 0 || left == 0 || (doubleOut && left == 1)) break;
    }
    return darts;
}

// The statistics again, straight from the visits, without the sums.
struct Recount {
    std::int64_t points = 0, darts = 0, legsWon = 0, bulls = 0, count180 = 0;
    std::int64_t highestCheckout = 0;
};

void recount(std::map<int, Recount>& bySide, const std::vector<ScoredLeg>& legs) {
    for (const ScoredLeg& leg : legs) {
        for (const ScoredVisit& v : leg.visits) {
            Recount& r = bySide[v.side];
            // The darts of a bust count although its points do not, which lowers the average.
            r.darts += v.dartsUsed;
            if (!v.bust) r.points += v.score;
            if (!v.bust && v.score == 180) ++r.count180;
            if (v.checkout) {
                ++r.legsWon;
                r.highestCheckout = std::max(r.highestCheckout, v.score);
            }
            // Both rings of the bull count, also in a bust. Visits entered as totals hold no darts
            // and add nothing.
            for (const Dart& d : v.darts) r.bulls += d.number == 25 ? 1 : 0;
        }
    }
}

// Returns void because the ASSERT macros leave the function with a plain return; the caller has to
// check for a fatal failure itself.
void checkLegs(const std::vector<ScoredLeg>& legs, X01Settings settings) {
    for (const ScoredLeg& leg : legs) {
        std::int64_t left[2] = {settings.startScore, settings.startScore};
        for (const ScoredVisit& v : leg.visits) {
            ASSERT_TRUE(possibleVisitTotal(static_cast<int>(v.score)));
            if (!v.bust) left[v.side] -= v.score;
            ASSERT_GE(left[v.side], 0);
            // A visit that would leave 1 is a bust with double out, so this remainder may not
            // stand. With straight out it can.
            if (settings.outRule == X01OutRule::doubleOut) {
                ASSERT_NE(left[v.side], 1);
            }
            ASSERT_EQ(v.checkout, left[v.side] == 0);
            // A finish entered as a total has no darts to look at.
            if (v.checkout && settings.outRule == X01OutRule::doubleOut && !v.darts.empty()) {
                ASSERT_TRUE(v.darts.back().isDouble());
            }
        }
        ASSERT_TRUE(leg.visits.back().checkout);
    }
}

TEST(ScoringSimulation, RandomMatchesEndOnValidFinishesAndTheirStatisticsAddUp) {
    DrawRandom random(20260501);
    const X01Settings games[] = {{501, X01OutRule::doubleOut, X01InRule::straightIn},
                                 {301, X01OutRule::doubleOut, X01InRule::doubleIn},
                                 {701, X01OutRule::straightOut, X01InRule::straightIn}};
    const int matches = 300 * scale();
    for (int i = 0; i < matches; ++i) {
        const X01Settings settings = games[i % 3];
        // Double in has to go by darts, as enterTotal refuses it.
        const bool byDarts = settings.inRule == X01InRule::doubleIn || random.below(2) == 0;
        X01Match match(settings, 1 + static_cast<int>(random.below(3)), static_cast<int>(random.below(2)));
        const DateTime at = DateTime::fromParts(2026, 5, 1, 18, 0);
        while (!match.decided()) {
            const int side = match.turn();
            const std::int64_t left = match.remainder(side);
            // With double in, a remainder below the start score shows that the side has already
            // hit its double.
            const bool opened = settings.inRule == X01InRule::straightIn || left < settings.startScore;
            const auto darts = visitDarts(random, left, settings, opened);
            if (byDarts) {
                match.enterDarts(darts, at);
                continue;
            }
            int total = 0;
            for (const Dart& d : darts) total += d.score();
            const bool finishes = total == left;
            try {
                match.enterTotal(total, static_cast<int>(darts.size()), std::nullopt, at);
            } catch (const ScoringError&) {
                // Straight out can finish on a single; a total that the
                // rules refuse is only one a double-out finish cannot make.
                ASSERT_TRUE(finishes) << "refused " << total << " on " << left;
                // Three left and a single 3 thrown: the total 3 with one dart is refused, since
                // double out needs two. The visit is then entered as no score so that the turn
                // passes on.
                match.enterTotal(0, 3, std::nullopt, at);
            }
            // Undo and enter again now and then: the same state must come back.
            if (random.below(10) == 0 && !match.decided()) {
                // A copy, so that it still holds the old state after undo.
                const auto before = match.legs();
                // A visit that won a leg is followed by a new, empty leg, so the last visit is
                // then found in the leg before. One exists for certain, as a visit has just been
                // entered.
                const ScoredVisit last = before.back().visits.empty() ? before[before.size() - 2].visits.back()
                                                                      : before.back().visits.back();
                match.undo();
                match.enterTotal(static_cast<int>(last.score), static_cast<int>(last.dartsUsed), std::nullopt, at);
                ASSERT_EQ(match.legs(), before);
            }
        }
        const auto legs = match.finishedLegs();
        ASSERT_NO_FATAL_FAILURE(checkLegs(legs, settings)) << "match " << i;
        std::map<int, Recount> expected;
        recount(expected, legs);
        for (int side = 0; side < 2; ++side) {
            DartsStatistics stats;
            for (const ScoredLeg& leg : legs) addLeg(stats, leg, side);
            // The map creates a zeroed record for a side without visits.
            const Recount& r = expected[side];
            ASSERT_EQ(stats.points, r.points) << i;
            ASSERT_EQ(stats.darts, r.darts) << i;
            ASSERT_EQ(stats.legsWon, r.legsWon) << i;
            ASSERT_EQ(stats.bulls, r.bulls) << i;
            ASSERT_EQ(stats.count180, r.count180) << i;
            ASSERT_EQ(stats.highestCheckout.value_or(0), r.highestCheckout) << i;
            if (stats.darts > 0) {
                // The average is per three darts; 3.0 keeps the division from being done in
                // integers.
                ASSERT_DOUBLE_EQ(*stats.average(), 3.0 * r.points / r.darts) << i;
            }
            ASSERT_EQ(stats.legsWon, match.legsWon(side)) << i;
        }
        // The stored legs give the same match again.
        ASSERT_EQ(X01Match::replay(settings, match.legsToWin(), legs).legs(), match.legs()) << i;
    }
}

}  // namespace
}  // namespace arvelo::x01
