// Double elimination: the bracket's routes and labels, byes rippling through
// both sides, the grand-final modes and the relabelling of stored brackets.

#include "engine/internal.h"
#include "engine_fixture.h"

namespace arvelo::test {
namespace {

using namespace TournamentEngine;

class DoubleElimination : public EngineTest {};

// One expected row of the bracket. Slot 0 is a match's A side and slot 1 its B side; the label is
// what the receiving match shows for the loser it waits for.
struct Route {
    const char* id;
    const char* winnerTo;
    std::int64_t winnerSlot;
    const char* loserTo;  // "" for none
    std::int64_t loserSlot;
    const char* label;  // "" for none
};

// Eight participants leave no byes, so the bracket is in its plain form: 7 matches on the winners'
// side, 6 on the losers' side and two grand finals, 15 in all.
TEST_F(DoubleElimination, EightParticipantsGetEveryRouteAndLabel) {
    const auto t = create(doubleSettings(8));
    // Losers of the second winners' round cross over: W2M1 sends its loser to L2M2, W2M2 to L2M1.
    // The losers of W1M1 and W1M2 play towards L2M1, so nobody there meets the person who came
    // through their own quarter of the bracket.
    const Route routes[] = {
        {"W1M1", "W2M1", 0, "L1M1", 0, "B1"}, {"W1M2", "W2M1", 1, "L1M1", 1, "B2"},
        {"W1M3", "W2M2", 0, "L1M2", 0, "B3"}, {"W1M4", "W2M2", 1, "L1M2", 1, "B4"},
        {"W2M1", "W3M1", 0, "L2M2", 1, "B5"}, {"W2M2", "W3M1", 1, "L2M1", 1, "B6"},
        {"W3M1", "GF1", 0, "L4M1", 1, "B7"},  {"L1M1", "L2M1", 0, "", 0, ""},
        {"L1M2", "L2M2", 0, "", 0, ""},       {"L2M1", "L3M1", 0, "", 0, ""},
        {"L2M2", "L3M1", 1, "", 0, ""},       {"L3M1", "L4M1", 0, "", 0, ""},
        {"L4M1", "GF1", 1, "", 0, ""},
    };
    std::vector<std::string> order;
    for (const auto& m : t.matches) order.push_back(m.id);
    EXPECT_EQ(order, (std::vector<std::string>{"W1M1", "W1M2", "W1M3", "W1M4", "W2M1", "W2M2", "W3M1", "L1M1", "L1M2",
                                               "L2M1", "L2M2", "L3M1", "L4M1", "GF1", "GF2"}));
    for (const auto& r : routes) {
        SCOPED_TRACE(r.id);
        const auto& m = matchOf(t, r.id);
        EXPECT_EQ(m.winnerNextMatchId, r.winnerTo);
        EXPECT_EQ(m.winnerNextSlot, r.winnerSlot);
        if (*r.loserTo == '\0') {
            EXPECT_FALSE(m.loserNextMatchId);
            EXPECT_FALSE(m.loserReference);
        } else {
            EXPECT_EQ(m.loserNextMatchId, r.loserTo);
            EXPECT_EQ(m.loserNextSlot, r.loserSlot);
            EXPECT_EQ(m.loserReference, r.label);
            const auto& receiver = matchOf(t, r.loserTo);
            // The label is stored at both ends of the route, on the match that sends the loser and
            // on the input that receives them, and the two must agree.
            EXPECT_EQ(r.loserSlot == 0 ? receiver.inputAReference : receiver.inputBReference, r.label);
        }
        // Only the first winners' round has its participants at creation; every other match in the
        // table waits for a feeder.
        EXPECT_EQ(m.status,
                  m.bracketSide == BracketSide::winners && m.round == 1 ? MatchStatus::ready : MatchStatus::waiting);
        EXPECT_EQ(m.inputAResolved, m.bracketSide == BracketSide::winners && m.round == 1);
    }
    const auto& gf1 = matchOf(t, "GF1");
    EXPECT_EQ(gf1.bracketSide, BracketSide::grandFinal);
    EXPECT_EQ(gf1.winnerNextMatchId, "GF2");
    // This route has no slot because the second grand final takes over both participants, not just
    // the winner.
    EXPECT_FALSE(gf1.winnerNextSlot);
    EXPECT_EQ(matchOf(t, "GF2").round, 2);
}

TEST_F(DoubleElimination, CreationRefusesTwoParticipantsAndStoresItsSettings) {
    try {
        create(doubleSettings(2));
        FAIL() << "accepted";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Dvojitá eliminace potřebuje alespoň 3 účastníky.");
    }
    auto settings = doubleSettings(5, 1, GrandFinalMode::singleMatchCustom);
    settings.grandFinalScoringRule = ScoringRule{ScoringMode::firstToWins, 5};
    settings.bracketLayout = BracketLayout::mirrored;
    const auto t = create(settings);
    EXPECT_EQ(t.grandFinalMode, GrandFinalMode::singleMatchCustom);
    EXPECT_EQ(t.grandFinalScoringRule, settings.grandFinalScoringRule);
    EXPECT_EQ(t.bracketLayout, BracketLayout::mirrored);
    // With a single grand final there is no second one to route to, so GF1 must end the bracket.
    EXPECT_FALSE(t.match(std::string("GF2")));
    EXPECT_FALSE(matchOf(t, "GF1").winnerNextMatchId);
}

// Three participants fill a bracket of four: ranked[0] meets ranked[2] in W1M1 and ranked[1]
// stands alone in W1M2.
TEST_F(DoubleElimination, ThreeParticipantsRippleByesThroughBothSides) {
    const auto settings = doubleSettings(3);
    auto t = create(settings);
    const auto ranked = rankedParticipants(settings.participants, settings.seed);
    const auto& bye = matchOf(t, "W1M2");
    EXPECT_EQ(bye.status, MatchStatus::completed);
    EXPECT_EQ(bye.winnerId, ranked[1].id);
    EXPECT_EQ(matchOf(t, "W2M1").participantBId, ranked[1].id);
    const auto& l1 = matchOf(t, "L1M1");
    // A bye has no loser to send down. The input is therefore resolved yet empty, which means
    // nobody will come, while the unresolved A input still waits for the loser of W1M1.
    EXPECT_TRUE(l1.inputBResolved);
    EXPECT_FALSE(l1.participantBId);
    EXPECT_FALSE(l1.inputAResolved);
    EXPECT_EQ(l1.status, MatchStatus::waiting);

    win(t, "W1M1", 0);  // ranked[2] loses
    // The B side is known to be empty, so ranked[2] passes through L1M1 at once, without a result
    // being entered.
    EXPECT_EQ(matchOf(t, "L1M1").status, MatchStatus::completed);
    EXPECT_EQ(matchOf(t, "L1M1").winnerId, ranked[2].id);
    EXPECT_EQ(matchOf(t, "L2M1").participantAId, ranked[2].id);
    EXPECT_EQ(matchOf(t, "L2M1").status, MatchStatus::waiting);
    EXPECT_EQ(matchOf(t, "W2M1").status, MatchStatus::ready);

    win(t, "W2M1", 1);  // ranked[0] goes to the losers' final
    EXPECT_EQ(matchOf(t, "L2M1").participantBId, ranked[0].id);
    EXPECT_EQ(matchOf(t, "L2M1").status, MatchStatus::ready);
    win(t, "L2M1", 1);
    const auto& gf1 = matchOf(t, "GF1");
    EXPECT_EQ(gf1.participantAId, ranked[1].id);
    EXPECT_EQ(gf1.participantBId, ranked[0].id);
    EXPECT_EQ(gf1.status, MatchStatus::ready);
    // The possible second grand final isn't counted while the first is still open.
    EXPECT_EQ(remainingMatchCount(t), 1);
}

TEST_F(DoubleElimination, GrandFinalModes) {
    auto resetWonByA = create(doubleSettings(4));
    // The order follows the routes: W2M1 and L1M1 need both first-round matches, and L2M1 needs
    // the winner of L1M1 and the loser of W2M1.
    for (const auto& id : {"W1M1", "W1M2", "W2M1", "L1M1", "L2M1"}) win(resetWonByA, id, 0);
    // The copy lets both outcomes of the grand final start from the same position.
    auto resetWonByB = resetWonByA;
    win(resetWonByA, "GF1", 0);
    EXPECT_TRUE(resetWonByA.completed);
    EXPECT_EQ(matchOf(resetWonByA, "GF2").status, MatchStatus::waiting);
    EXPECT_FALSE(matchOf(resetWonByA, "GF2").participantAId);

    const auto gf1 = matchOf(resetWonByB, "GF1");
    // Slot 1 came from the losers' side. Its win gives both finalists one loss each, so the second
    // match is opened instead of ending the tournament.
    win(resetWonByB, "GF1", 1);
    EXPECT_FALSE(resetWonByB.completed);
    const auto& gf2 = matchOf(resetWonByB, "GF2");
    EXPECT_EQ(gf2.participantAId, gf1.participantAId);
    EXPECT_EQ(gf2.participantBId, gf1.participantBId);
    EXPECT_TRUE(gf2.inputAResolved && gf2.inputBResolved);
    EXPECT_EQ(gf2.status, MatchStatus::ready);
    win(resetWonByB, "GF2", 0);
    EXPECT_TRUE(resetWonByB.completed);

    auto settings = doubleSettings(4, 1, GrandFinalMode::singleMatchCustom);
    settings.grandFinalScoringRule = ScoringRule{ScoringMode::firstToWins, 5};
    auto single = create(settings);
    for (const auto& id : {"W1M1", "W1M2", "W2M1", "L1M1", "L2M1"}) win(single, id, 0);
    const auto before = single.encode();
    // 0:1 passes the general rule, as the 1:0 results above did, but it doesn't reach the 5 wins
    // that only the grand final asks for.
    EXPECT_THROW(win(single, "GF1", 1), ArgumentError) << "judged by the grand final's own rule";
    EXPECT_EQ(single.encode(), before);
    enterResult(single, matchOf(single, "GF1"), 2, 5);
    EXPECT_TRUE(single.completed);
}

TEST_F(DoubleElimination, EnsureLoserReferencesRestoresTheCreationLabels) {
    // 3 and 13 leave byes in the bracket, 8 and 64 fill it.
    for (const int count : {3, 8, 13, 64}) {
        const auto created = create(doubleSettings(count));
        auto stripped = created;
        for (auto& m : stripped.matches) {
            m.loserReference.reset();
            // One label is wrong and the others are absent, so both overwriting and filling in are
            // tested. The comparison with the whole tournament also shows that nothing but labels
            // was touched.
            m.inputAReference = "x";
            m.inputBReference.reset();
        }
        ensureLoserReferences(stripped);
        EXPECT_EQ(stripped, created) << count;
    }
    auto single = create(eliminationSettings(4));
    single.matches[0].inputAReference = "x";
    const auto before = single;
    ensureLoserReferences(single);
    EXPECT_EQ(single, before) << "other systems are left alone";
}

TEST_F(DoubleElimination, BrokenRouteIsRefusedBeforeAnythingChanges) {
    auto t = create(doubleSettings(4));
    // The first match is W1M1, and no match has this id. The route has to be checked before the
    // result is written, or the match would be completed with its loser sent nowhere.
    t.matches[0].loserNextMatchId = "L9M9";
    const auto before = t.encode();
    EXPECT_THROW(win(t, "W1M1", 0), StateError);
    EXPECT_EQ(t.encode(), before);
}

}  // namespace
}  // namespace arvelo::test
