/*
 * Tests X01Match through its public entries: visits typed as darts or as totals, the bust and
 * finish rules, double in, undo and replay. Most tests bring side A to a chosen remainder with
 * standingAt and then enter one visit, while refusal turns a ScoringError into its Czech text for
 * comparison. The flow tests share the script of bestOfThreeThrows, which is valid only when
 * played in order from its first visit with A starting.
 */
#include "scoring/x01_match.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "i18n/language_text.h"
#include "scoring/scoring_error.h"
#include "scoring/x01_rules.h"

namespace arvelo::x01 {
namespace {

const DateTime at = DateTime::fromParts(2026, 5, 1, 18, 0);
constexpr X01Settings doubleOut{501, X01OutRule::doubleOut, X01InRule::straightIn};
constexpr X01Settings straightOut{501, X01OutRule::straightOut, X01InRule::straightIn};

Dart T(int n) { return {n, 3}; }
Dart D(int n) { return {n, 2}; }
Dart S(int n) { return {n, 1}; }
const Dart miss{};

// A match whose side A stands at `left`, B to throw next at 501 unless it
// is A's turn again: A scores down, B misses.
X01Match standingAt(X01Settings settings, int left) {
    // Two legs to win, so that one checkout does not decide the match and further entries stay
    // possible.
    X01Match match(settings, 2, 0);
    int toTake = static_cast<int>(settings.startScore) - left;
    while (toTake > 0) {
        // For 40 left, 461 must go: 180, 180 and 101. A rest that three darts cannot make, such as
        // 169, is split into 100 and 69.
        const int total = toTake >= 180 ? 180 : (possibleVisitTotal(toTake) ? toTake : 100);
        match.enterTotal(total, 3, std::nullopt, at);
        // B's visit without points gives the turn back to A, so A is to throw when the loop ends.
        match.enterTotal(0, 3, std::nullopt, at);
        toTake -= total;
    }
    EXPECT_EQ(match.remainder(0), left);
    return match;
}

// Gives an empty string when the entry is accepted, so a refusal that fails to come shows up as a
// mismatch. Every refusal caught here is also checked for an English text.
std::string refusal(const std::function<void()>& entry) {
    try {
        entry();
    } catch (const ScoringError& e) {
        const std::string english = translate(e.value().czech, AppLanguage::english);
        EXPECT_NE(english, e.value().czech) << "no English for: " << e.value().czech;
        return e.value().czech;
    }
    return {};
}

TEST(X01Bust, TableOfOutRules) {
    struct Case {
        X01OutRule rule;
        int left;
        std::vector<Dart> darts;
        bool bust;
        bool checkout;
        // Counts only without a checkout, because a won leg starts a new one and resets the
        // remainder.
        std::int64_t leftAfter;
    };
    const std::vector<Case> cases = {
        {X01OutRule::doubleOut, 40, {S(20), S(19)}, true, false, 40},  // to 1
        {X01OutRule::doubleOut, 40, {S(20), S(20)}, true, false, 40},  // to 0 off a single
        {X01OutRule::doubleOut, 40, {T(20)}, true, false, 40},         // below 0
        {X01OutRule::doubleOut, 40, {D(20)}, false, true, 0},
        {X01OutRule::doubleOut, 50, {D(25)}, false, true, 0},  // the bull is a double
        {X01OutRule::doubleOut, 41, {S(1), S(20), miss}, false, false, 20},
        {X01OutRule::straightOut, 40, {S(20), S(19), miss}, false, false, 1},
        {X01OutRule::straightOut, 40, {S(20), S(20)}, false, true, 0},
        {X01OutRule::straightOut, 40, {T(20)}, true, false, 40},
    };
    for (const Case& c : cases) {
        X01Match match = standingAt({501, c.rule, X01InRule::straightIn}, c.left);
        const ScoredVisit& visit = match.enterDarts(c.darts, at);
        EXPECT_EQ(visit.bust, c.bust) << c.left << " " << dartText(c.darts.front());
        EXPECT_EQ(visit.checkout, c.checkout) << c.left;
        // After a checkout the remainder belongs to the next leg, so the leg count is the
        // evidence.
        if (c.checkout) {
            EXPECT_EQ(match.legsWon(0), 1);
        } else {
            EXPECT_EQ(match.remainder(0), c.leftAfter) << c.left;
            // The turn passes to B after a bust just as after a scoring visit.
            EXPECT_EQ(match.turn(), 1);
        }
    }
    // The same by totals: a total over the remainder or leaving 1 busts.
    for (const auto& [total, bust] : std::vector<std::pair<int, bool>>{{39, true}, {41, true}, {38, false}}) {
        // From 40, 39 would leave 1 and 41 goes below 0, so both bust; 38 leaves 2, which D1 can
        // finish.
        X01Match match = standingAt(doubleOut, 40);
        EXPECT_EQ(match.enterTotal(total, 3, std::nullopt, at).bust, bust) << total;
        EXPECT_EQ(match.remainder(0), bust ? 40 : 40 - total);
    }
}

TEST(X01Totals, ImpossibleTotalsAreRefused) {
    // All lie between 163 and 179, where three darts no longer reach every number.
    const std::vector<int> impossible = {163, 166, 169, 172, 173, 175, 176, 178, 179};
    for (int total = 0; total <= 180; ++total) {
        const bool expectedImpossible = std::find(impossible.begin(), impossible.end(), total) != impossible.end();
        EXPECT_EQ(possibleVisitTotal(total), !expectedImpossible) << total;
    }
    X01Match match(doubleOut, 2, 0);
    // 179 is within 0 to 180 but cannot be thrown, so its message differs from that for 181.
    EXPECT_EQ(refusal([&] { match.enterTotal(179, 3, std::nullopt, at); }), "Součet 179 nelze hodit třemi šipkami.");
    EXPECT_EQ(refusal([&] { match.enterTotal(181, 3, std::nullopt, at); }), "Nához musí být 0 až 180.");
    // A refused entry changes neither the remainder nor the turn.
    EXPECT_EQ(match.remainder(0), 501);
    EXPECT_EQ(match.turn(), 0);
}

TEST(X01Finish, DartsCountsThatCanFinish) {
    struct Case {
        int left;
        int fewest;  // 0: no finish in one visit
    };
    // 3 needs two darts, S1 D1, while 2 goes with D1. 171 is more than the highest finish, 170.
    const std::vector<Case> doubleOutCases = {{40, 1},  {50, 1},  {41, 2},  {110, 2}, {111, 3}, {170, 3},
                                              {169, 0}, {168, 0}, {166, 0}, {165, 0}, {163, 0}, {162, 0},
                                              {159, 0}, {171, 0}, {2, 1},   {3, 2},   {1, 0}};
    for (const Case& c : doubleOutCases)
        EXPECT_EQ(fewestFinishingDarts(c.left, X01OutRule::doubleOut).value_or(0), c.fewest) << c.left;
    // Any last dart will do here: S1 for 1, T20 S1 for 61, and T20 T20 T13 for 159, which has no
    // double finish.
    EXPECT_EQ(fewestFinishingDarts(1, X01OutRule::straightOut), 1);
    EXPECT_EQ(fewestFinishingDarts(61, X01OutRule::straightOut), 2);
    EXPECT_EQ(fewestFinishingDarts(159, X01OutRule::straightOut), 3);

    // The four refusals that follow use the same match and must leave it at 100, or the valid
    // finish after them would fail.
    X01Match match = standingAt(doubleOut, 100);
    EXPECT_EQ(refusal([&] { match.enterTotal(100, 1, std::nullopt, at); }),
              "Na zbytek 100 jsou potřeba nejméně 2 šipky.");
    EXPECT_EQ(refusal([&] { match.enterTotal(100, 4, std::nullopt, at); }), "Zavření musí mít 1 až 3 šipky.");
    EXPECT_EQ(refusal([&] { match.enterTotal(100, 2, 3, at); }),
              "Šipek na double může být nejvýše tolik, kolik jich bylo hozeno.");
    // With double out the last dart of a finish is itself thrown at a double, so zero is
    // impossible.
    EXPECT_EQ(refusal([&] { match.enterTotal(100, 2, 0, at); }), "Zavření musí mít alespoň jednu šipku na double.");
    const ScoredVisit& finish = match.enterTotal(100, 2, 1, at);
    EXPECT_TRUE(finish.checkout);
    EXPECT_EQ(finish.dartsUsed, 2);
    EXPECT_EQ(match.legsWon(0), 1);

    // 159 is a possible total for a visit, so it is refused only as a finish.
    X01Match bogey = standingAt(doubleOut, 159);
    EXPECT_EQ(refusal([&] { bogey.enterTotal(159, 3, std::nullopt, at); }), "Zbytek 159 nelze zavřít jedním náhozem.");
}

TEST(X01Darts, MalformedVisitsAreRefused) {
    X01Match match = standingAt(doubleOut, 40);
    EXPECT_EQ(refusal([&] { match.enterDarts({}, at); }), "Zadejte jednu až tři šipky.");
    EXPECT_EQ(refusal([&] { match.enterDarts({S(21), miss, miss}, at); }), "Neplatná šipka.");
    // One dart that neither finishes nor busts leaves the visit incomplete; misses have to be
    // entered as darts.
    EXPECT_EQ(refusal([&] { match.enterDarts({S(5)}, at); }), "Návštěva bez zavření a bez přehození má tři šipky.");
    // D20 takes 40 to 0, so the visit is over before the S1.
    EXPECT_EQ(refusal([&] {
                  match.enterDarts({D(20), S(1)}, at);
              }),
              "Po zavření nebo přehození už další šipky nenásledují.");
    EXPECT_EQ(match.remainder(0), 40);
    // A throw at a double counts each dart thrown while the remainder could be finished.
    const ScoredVisit& visit = match.enterDarts({S(20), D(5), D(5)}, at);
    EXPECT_TRUE(visit.checkout);
    // The darts were thrown at 40, 20 and 10, and a double finishes each of these, so the single
    // 20 counts as well.
    EXPECT_EQ(visit.dartsAtDouble, 3);
}

TEST(X01DoubleIn, ScoringStartsWithTheFirstDouble) {
    const X01Settings doubleIn{301, X01OutRule::doubleOut, X01InRule::doubleIn};
    X01Match match(doubleIn, 1, 0);
    // A total does not tell which dart was the first double, so the points before it could not be
    // left out.
    EXPECT_EQ(refusal([&] { match.enterTotal(60, 3, std::nullopt, at); }),
              "Dvojitý začátek lze zapisovat jen po jednotlivých šipkách.");
    // The T20 comes before the double and scores nothing; D10 and S5 give 25.
    EXPECT_EQ(match.enterDarts({T(20), D(10), S(5)}, at).score, 25);
    match.enterDarts({T(20), T(20), T(20)}, at);
    EXPECT_EQ(match.remainder(0), 276);
    // B has thrown three trebles but no double, so all 180 points are lost.
    EXPECT_EQ(match.remainder(1), 301);
    EXPECT_EQ(match.enterDarts({T(20), miss, miss}, at).score, 60);  // A is in already
}

// A best of three: A wins leg 1 (starting), B wins leg 2 (starting), A wins
// leg 3 (starting again). The same visits once as totals, once as darts.
struct Throw {
    std::vector<Dart> darts;
    int total() const {
        int sum = 0;
        for (const Dart& d : darts) sum += d.score();
        return sum;
    }
};

// The throws do not name a side. Who throws each follows from the match, which alternates the
// turns and the starter of the legs, so inserting or removing one shifts all that follow.
std::vector<Throw> bestOfThreeThrows() {
    const Throw t180{{T(20), T(20), T(20)}}, t100{{T(20), S(20), S(20)}}, t60{{S(20), S(20), S(20)}};
    std::vector<Throw> throws;
    // Leg 1 (A starts): A 180 180 69 and 72 out on D6.
    for (int i = 0; i < 2; ++i) throws.insert(throws.end(), {t180, t60});
    // After two 180s A has 141 left, and 57 + 12 takes off 69.
    throws.push_back({{T(19), S(12), miss}});  // A 69 -> 72 left
    throws.push_back(t100);                    // B 281
    throws.push_back({{T(20), D(6)}});         // A checks out 72
    // Leg 2 (B starts): B 180 180 then 141 finish T20 T19 D12.
    for (int i = 0; i < 2; ++i) throws.insert(throws.end(), {t180, t100});
    // 60 + 57 + 24 is the 141 that B has left after two 180s.
    throws.push_back({{T(20), T(19), D(12)}});
    // Leg 3 (A starts): A 180 180, busts on 141 with a third treble, then takes it out.
    for (int i = 0; i < 2; ++i) throws.insert(throws.end(), {t180, t60});
    // The remainder runs 81, 21, -39, so the bust falls on the third dart and the visit may hold
    // all three. A stays at 141.
    throws.push_back({{T(20), T(20), T(20)}});  // bust: 180 over 141
    throws.push_back(t60);
    throws.push_back({{T(20), T(19), D(12)}});  // A 141 out
    return throws;
}

TEST(X01MatchFlow, BestOfThreeFromTotalsAndFromDartsAgree) {
    X01Match byDarts(doubleOut, 2, 0), byTotals(doubleOut, 2, 0);
    for (const Throw& t : bestOfThreeThrows()) {
        const bool bust = byDarts.enterDarts(t.darts, at).bust;
        // The same outcome is expected although the total hides the single darts. This works
        // because the finishes in the script end on a double and its bust goes below 0.
        EXPECT_EQ(byTotals.enterTotal(t.total(), static_cast<int>(t.darts.size()), std::nullopt, at).bust, bust);
        EXPECT_EQ(byDarts.turn(), byTotals.turn());
        EXPECT_EQ(byDarts.remainder(0), byTotals.remainder(0));
        EXPECT_EQ(byDarts.remainder(1), byTotals.remainder(1));
    }
    for (const X01Match* m : {&byDarts, &byTotals}) {
        EXPECT_EQ(m->legsWon(0), 2);
        EXPECT_EQ(m->legsWon(1), 1);
        EXPECT_EQ(m->winner(), 0);
        ASSERT_EQ(m->legs().size(), 3u);
        EXPECT_EQ(m->legs()[0].starter, 0);
        EXPECT_EQ(m->legs()[1].starter, 1);
        EXPECT_EQ(m->legs()[2].starter, 0);
        EXPECT_EQ(m->finishedLegs().size(), 3u);
    }
    // The match was won with the last visit, so even a possible total is refused.
    EXPECT_EQ(refusal([&] { byDarts.enterTotal(60, 3, std::nullopt, at); }), "Zápas je už rozhodnutý.");

    // Stored legs give the same match again.
    const X01Match again = X01Match::replay(doubleOut, 2, byDarts.finishedLegs());
    EXPECT_EQ(again.legs(), byDarts.legs());
    EXPECT_EQ(again.winner(), 0);
}

TEST(X01MatchFlow, UndoTakesBackVisitsAcrossLegs) {
    X01Match match(doubleOut, 2, 1);
    EXPECT_EQ(refusal([&] { match.undo(); }), "Není co vrátit.");
    const auto throws = bestOfThreeThrows();
    X01Match played(doubleOut, 2, 0);
    for (const Throw& t : throws) played.enterDarts(t.darts, at);
    // Undo everything, one visit at a time, and compare with a replay of the prefix.
    for (std::size_t n = throws.size(); n-- > 0;) {
        // n visits are left after this. With n = 7 leg 1 is won and leg 2 open but empty; with n =
        // 6 the checkout is gone and leg 1 must be open again.
        played.undo();
        X01Match prefix(doubleOut, 2, 0);
        for (std::size_t i = 0; i < n; ++i) prefix.enterDarts(throws[i].darts, at);
        // Comparing whole legs also catches an empty leg left behind after its first visit and the
        // checkout before it were undone.
        ASSERT_EQ(played.legs(), prefix.legs()) << n;
        EXPECT_EQ(played.turn(), prefix.turn()) << n;
        EXPECT_EQ(played.remainder(0), prefix.remainder(0)) << n;
        EXPECT_EQ(played.remainder(1), prefix.remainder(1)) << n;
        EXPECT_EQ(played.legsWon(0), prefix.legsWon(0)) << n;
    }
    EXPECT_FALSE(played.canUndo());
}

TEST(X01MatchFlow, RefusesWrongSettings) {
    EXPECT_EQ(refusal([] {
                  X01Match({401, X01OutRule::doubleOut, X01InRule::straightIn}, 2, 0);
              }),
              "Počáteční skóre může být 301, 501 nebo 701.");
    EXPECT_EQ(refusal([] { X01Match(doubleOut, 0, 0); }), "Počet vítězných legů musí být alespoň 1.");
    EXPECT_EQ(refusal([] { X01Match(doubleOut, 2, 2); }), "Začínat může jen hráč A nebo B.");
    // The leg is started by side 0, but its first visit belongs to side 1. Replay must refuse this
    // and not give the points to the wrong player.
    ScoredLeg outOfTurn{0, {{1, 60, {}, 3, false, false, std::nullopt, at}}};
    EXPECT_EQ(refusal([&] { X01Match::replay(doubleOut, 2, {outOfTurn}); }),
              "Návštěvy zápasu nejdou po sobě ve správném pořadí.");
}

}  // namespace
}  // namespace arvelo::x01
