#include "scoring/darts_statistics.h"

#include <gtest/gtest.h>

#include "scoring/x01_match.h"

namespace arvelo::x01 {
namespace {

Dart T(int n) { return {n, 3}; }
Dart D(int n) { return {n, 2}; }
Dart S(int n) { return {n, 1}; }
const Dart miss{};

// One leg of 301, double out, A starting, entered dart by dart:
//   A  T20 T20 T20  180  -> 121   (at 18:01)
//   B  S25 D25 S20   95  -> 206
//   A  T20 T20      bust (1 left; two darts, no points)
//   B  T20 T20 S6   126  -> 80
//   A  T19 S14 M     71  -> 50    (the miss was thrown at 50: one dart at a double)
//   B  S20 S20 S20   60  -> 20    (the last at 40: one dart at a double)
//   A  D25           50  out, one dart at a double
// A: 301 points in 9 darts (3+2+3+1): average 100.33; first nine 251 in 8
//    darts: 94.125; 1 of 2 darts at a double: 50 %; one 180 at 18:01; highest
//    below 180 71 (a bust is no score); highest checkout 50; best leg 9 darts;
//    one bull.
// B: 281 in 9 darts: 93.67, the same for the first nine; one 100+ (126),
//    highest 126; 0 of 1 at a double; two bulls (the outer counts too).
TEST(DartsStatistics, ASmallMatchAsComputedByHand) {
    Tournament t;
    TournamentMatch scored;
    scored.participantAId = "anna";
    scored.participantBId = "bara";
    X01Match match({301, X01OutRule::doubleOut, X01InRule::straightIn}, 1, 0);
    const DateTime first = DateTime::fromParts(2026, 5, 1, 18, 1);
    match.enterDarts({T(20), T(20), T(20)}, first);
    match.enterDarts({S(25), D(25), S(20)}, first);
    match.enterDarts({T(20), T(20)}, first);
    match.enterDarts({T(20), T(20), S(6)}, first);
    match.enterDarts({T(19), S(14), miss}, first);
    match.enterDarts({S(20), S(20), S(20)}, first);
    match.enterDarts({D(25)}, first);
    scored.legs = match.finishedLegs();
    TournamentMatch typedOnly;
    typedOnly.participantAId = "anna";
    typedOnly.participantBId = "cyril";
    typedOnly.scoreA = 1;
    t.matches = {scored, typedOnly};

    const auto stats = tournamentStatistics(t);
    ASSERT_EQ(stats.size(), 2u);  // Cyril has no scored leg
    const DartsStatistics& a = stats.at("anna");
    EXPECT_EQ(a.points, 301);
    EXPECT_EQ(a.darts, 9);
    EXPECT_NEAR(*a.average(), 100.3333, 1e-3);
    EXPECT_EQ(a.firstNinePoints, 251);
    EXPECT_EQ(a.firstNineDarts, 8);
    EXPECT_DOUBLE_EQ(*a.firstNineAverage(), 94.125);
    EXPECT_EQ(a.dartsAtDouble, 2);
    EXPECT_DOUBLE_EQ(*a.checkoutPercent(), 50.0);
    EXPECT_EQ(a.count180, 1);
    EXPECT_EQ(a.count140, 0);
    EXPECT_EQ(a.count100, 0);
    EXPECT_EQ(a.times180, std::vector<DateTime>{first});
    EXPECT_EQ(a.highestBelow180, 71);
    EXPECT_EQ(a.highestCheckout, 50);
    EXPECT_EQ(a.bestLeg, 9);
    EXPECT_EQ(a.legsWon, 1);
    EXPECT_EQ(a.bulls, 1);

    const DartsStatistics& b = stats.at("bara");
    EXPECT_EQ(b.points, 281);
    EXPECT_EQ(b.darts, 9);
    EXPECT_NEAR(*b.average(), 93.6667, 1e-3);
    EXPECT_EQ(b.firstNineAverage(), b.average());
    EXPECT_EQ(b.count100, 1);
    EXPECT_EQ(b.highestBelow180, 126);
    EXPECT_EQ(b.dartsAtDouble, 1);
    EXPECT_DOUBLE_EQ(*b.checkoutPercent(), 0.0);
    EXPECT_EQ(b.highestCheckout, std::nullopt);
    EXPECT_EQ(b.bestLeg, std::nullopt);
    EXPECT_EQ(b.bulls, 2);
}

TEST(DartsStatistics, TotalsWithoutDartsAtADoubleLeaveTheCheckoutPercentOpen) {
    X01Match match({301, X01OutRule::doubleOut, X01InRule::straightIn}, 1, 0);
    const DateTime at = DateTime::fromParts(2026, 5, 1, 18, 0);
    match.enterTotal(140, 3, std::nullopt, at);
    match.enterTotal(100, 3, std::nullopt, at);
    match.enterTotal(141, 3, std::nullopt, at);
    match.enterTotal(60, 3, std::nullopt, at);
    match.enterTotal(20, 2, std::nullopt, at);
    DartsStatistics a;
    addLeg(a, match.finishedLegs().front(), 0);
    EXPECT_EQ(a.checkoutPercent(), std::nullopt);
    EXPECT_EQ(a.legsWon, 1);
    EXPECT_EQ(a.count140, 2);
    EXPECT_EQ(a.darts, 8);
    EXPECT_EQ(a.bestLeg, 8);
    EXPECT_EQ(a.highestCheckout, 20);
    EXPECT_EQ(a.bulls, 0);
    EXPECT_EQ(DartsStatistics{}.average(), std::nullopt);
}

}  // namespace
}  // namespace arvelo::x01
