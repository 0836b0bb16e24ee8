// Validating results against the scoring rule, writing them and each branch
// of advancing the tournament that follows.

#include <algorithm>
#include <limits>

#include "engine_fixture.h"

namespace arvelo::test {
namespace {

using namespace TournamentEngine;

class Results : public EngineTest {};

// Returns the message of an ArgumentError, or an empty string when the operation passes, so an
// empty message in the tables below means accepted. Other exceptions are not caught and fail the
// test.
std::string messageOf(auto&& operation) {
    try {
        operation();
    } catch (const ArgumentError& e) {
        return e.what();
    }
    return "";
}

ScoringRule rule(ScoringMode mode, std::int64_t value) {
    ScoringRule r;
    r.mode = mode;
    r.value = value;
    return r;
}

// Zero turns the deciding target or the cap off. A rule with no deciding target judges its last
// set against the ordinary target, and one with no cap accepts any height the other conditions
// allow.
ScoringRule setsRule(std::int64_t need, std::int64_t target, std::int64_t deciding, bool winByTwo, std::int64_t cap) {
    ScoringRule r = rule(ScoringMode::firstToWins, need);
    r.detailMode = ScoreDetailMode::sets;
    r.setTarget = target;
    r.decidingSetTarget = deciding;
    r.winByTwo = winByTwo;
    r.setScoreCap = cap;
    return r;
}

struct ScoreCase {
    ScoringRule rule;
    std::int64_t a, b;
    bool draw;
    const char* message;
};

TEST_F(Results, ValidateResult) {
    const auto free = rule(ScoringMode::unrestricted, 0);
    const auto firstTo3 = rule(ScoringMode::firstToWins, 3);
    const auto target = rule(ScoringMode::targetScore, 21);
    const auto total10 = rule(ScoringMode::fixedTotal, 10);
    const auto total9 = rule(ScoringMode::fixedTotal, 9);
    const char* exact3 = "Vítěz musí dosáhnout přesně 3; poražený méně.";
    const char* sum10 = "Součet odehraných her musí být 10.";
    // The rows fix the order of the checks: negative scores first, then a draw where none is
    // allowed, then the scoring rule. So -1:-1 is reported as negative, and 3:3 as a draw in
    // elimination but as a breach of the exact target where draws are allowed. In the rows with
    // the largest 64-bit value the plain sum would overflow, and they must still be refused with
    // the message about the total.
    const ScoreCase cases[] = {
        {free, 2, 2, true, ""},
        {free, 2, 2, false, "Eliminační zápas nemůže skončit remízou."},
        {free, 0, 99, false, ""},
        {free, -1, 2, true, "Skóre nesmí být záporné."},
        {firstTo3, -1, -1, false, "Skóre nesmí být záporné."},
        {firstTo3, 3, 1, false, ""},
        {firstTo3, 1, 3, false, ""},
        {firstTo3, 4, 1, false, exact3},
        {firstTo3, 2, 1, false, exact3},
        {firstTo3, 3, 3, true, exact3},
        {firstTo3, 3, 3, false, "Eliminační zápas nemůže skončit remízou."},
        {target, 21, 20, false, ""},
        {target, 22, 20, false, "Vítěz musí dosáhnout přesně 21; poražený méně."},
        {total10, 6, 4, false, ""},
        {total10, 6, 5, false, sum10},
        {total10, 5, 5, true, ""},
        {total10, 5, 5, false, "Eliminační zápas nemůže skončit remízou."},
        {total9, 5, 4, true, ""},
        {total10, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), true, sum10},
        {total10, std::numeric_limits<std::int64_t>::max(), 3, false, sum10},
        {total9, 5, 5, true, "Součet odehraných her musí být 9."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << name(c.rule.mode) << " " << c.a << ":" << c.b << " draw " << c.draw);
        EXPECT_EQ(messageOf([&] { validateResult(c.rule, c.a, c.b, c.draw); }), c.message);
    }
}

struct SetsCase {
    ScoringRule rule;
    std::vector<SetScore> sets;
    const char* message;
};

TEST_F(Results, ValidateSetScores) {
    // Two sets are needed, so the third is the deciding one and is played to 15 where the others
    // go to 21.
    const auto best3 = setsRule(2, 21, 15, true, 0);
    const auto capped = setsRule(1, 21, 0, true, 30);
    const auto plain = setsRule(2, 21, 0, false, 0);
    // One set is needed, so the first is already the deciding one: 11:0 fails and 15:0 passes.
    const auto oneSet = setsRule(1, 11, 15, false, 0);
    const auto noSets = rule(ScoringMode::firstToWins, 2);
    const char* margin21 = "Set 1: vítěz musí dosáhnout alespoň 21 a vést o 2.";
    // Past the target the lead must be exactly two: 23:21 passes, while 24:21 fails because that
    // set would have ended at 23:21. At the cap of 30 a lead of one is enough, so 30:29 passes.
    // Without the two-point rule 25:3 passes too. A set after the decision is refused as such,
    // though its 10:5 would also miss the target. With no set detail in the rule the sets are not
    // looked at, not even negative ones.
    const SetsCase cases[] = {
        {noSets, {}, ""},
        {noSets, {{-5, -5}}, ""},
        {best3, {}, "Zadejte výsledky jednotlivých setů."},
        {best3, {{21, 15}, {18, 21}, {15, 13}}, ""},
        {best3, {{21, 15}, {21, 10}, {10, 5}}, "Po rozhodnutí zápasu už nelze zadat další set."},
        {best3, {{21, 15}}, "Nikdo nezískal potřebný počet setů: 2."},
        {best3, {{21, 15}, {18, 21}, {14, 12}}, "Set 3: vítěz musí dosáhnout alespoň 15 a vést o 2."},
        {best3, {{21, 15}, {20, 20}}, "Set 2 musí mít jednoznačného vítěze."},
        {best3, {{21, -1}}, "Set 1 musí mít jednoznačného vítěze."},
        {capped, {{21, 19}}, ""},
        {capped, {{23, 21}}, ""},
        {capped, {{21, 20}}, margin21},
        {capped, {{24, 21}}, margin21},
        {capped, {{30, 29}}, ""},
        {capped, {{31, 29}}, "Set 1: skóre nesmí překročit 30."},
        {plain, {{25, 3}, {21, 20}}, ""},
        {plain, {{20, 3}}, "Set 1: vítěz musí dosáhnout alespoň 21."},
        {oneSet, {{11, 0}}, "Set 1: vítěz musí dosáhnout alespoň 15."},
        {oneSet, {{15, 0}}, ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messageOf([&] { validateSetScores(cases[i].rule, cases[i].sets); }), cases[i].message);
    }
}

TEST_F(Results, DrawsAndTheEffectiveRuleDependOnTheMatch) {
    Tournament t;
    TournamentMatch group, playoff, final;
    group.stage = TournamentStage::group;
    playoff.stage = TournamentStage::playoff;
    final.bracketSide = BracketSide::grandFinal;
    // Only with groups and a playoff does the stage matter: the same system allows a draw in a
    // group and forbids it in the playoff. Round robin and Swiss allow it and elimination forbids
    // it whatever the stage says.
    for (const auto& [system, groupDraw, playoffDraw] :
         {std::tuple{TournamentSystem::roundRobin, true, true}, std::tuple{TournamentSystem::swiss, true, true},
          std::tuple{TournamentSystem::groupsPlayoff, true, false},
          std::tuple{TournamentSystem::singleElimination, false, false},
          std::tuple{TournamentSystem::doubleElimination, false, false}}) {
        t.system = system;
        EXPECT_EQ(allowDraw(t, group), groupDraw);
        EXPECT_EQ(allowDraw(t, playoff), playoffDraw);
    }
    t.scoringRule = rule(ScoringMode::firstToWins, 3);
    const auto custom = rule(ScoringMode::firstToWins, 7);
    // Addresses are compared because the function returns a reference, here to the tournament's
    // own rule and not to an equal copy. The custom rule applies only when the match is the grand
    // final, the mode is the single custom match and a rule is stored; the steps below add these
    // one by one.
    EXPECT_EQ(&effectiveScoringRule(t, final), &t.scoringRule) << "reset mode plays the grand final normally";
    t.grandFinalMode = GrandFinalMode::singleMatchCustom;
    EXPECT_EQ(&effectiveScoringRule(t, final), &t.scoringRule) << "no custom rule stored";
    t.grandFinalScoringRule = custom;
    EXPECT_EQ(effectiveScoringRule(t, final), custom);
    EXPECT_EQ(&effectiveScoringRule(t, playoff), &t.scoringRule);
}

TEST_F(Results, EnterResultWritesTheResultAndFreesTheStation) {
    auto settings = eliminationSettings(4);
    settings.scoringRule = setsRule(2, 11, 0, false, 0);
    auto t = create(settings);
    // The second station is used so that freeing the wrong one would show. The result is a copy of
    // the match, which keeps its id and start time readable after the tournament changes.
    const auto called = assignNext(t, t.stations[1]);
    const auto startedAt = *called.startedAt;
    // Moving the clock separates the two times: completion must take the new time, while the start
    // must keep the old one.
    advanceSeconds(90);
    // Sides A and B win one and two of these sets, in line with the 1:2 given. The deciding target
    // is 0, so the third set is judged against 11 as well.
    enterResult(t, called, 1, 2, {{11, 5}, {3, 11}, {9, 11}});
    const auto& m = matchOf(t, called.id);
    EXPECT_EQ(m.scoreA, 1);
    EXPECT_EQ(m.scoreB, 2);
    EXPECT_EQ(m.setScores, (std::vector<SetScore>{{11, 5}, {3, 11}, {9, 11}}));
    EXPECT_EQ(m.winnerId, m.participantBId);
    EXPECT_EQ(m.status, MatchStatus::completed);
    EXPECT_EQ(m.completedAt, now());
    EXPECT_EQ(m.startedAt, startedAt);
    EXPECT_FALSE(m.stationId);
    EXPECT_EQ(m.resultType, MatchResultType::regular);
    EXPECT_EQ(t.stations[1].status, StationStatus::free);
    EXPECT_FALSE(t.stations[1].matchId);
    EXPECT_EQ(t.updatedAt, now());
    // The winner came from side B but moves into the first slot of the next match: the slot
    // follows the match's place in the bracket, not the side it was won from.
    EXPECT_EQ(matchOf(t, "R2M1").participantAId, m.winnerId);

    // Set scores given under a rule without set detail are not stored.
    auto plain = create(eliminationSettings(2));
    // With two participants this match is the final, so its result also completes the tournament.
    enterResult(plain, plain.matches[0], 5, 3, {{1, 0}});
    EXPECT_TRUE(plain.matches[0].setScores.empty());
    EXPECT_TRUE(plain.completed);
}

TEST_F(Results, RefusedResultsChangeNothing) {
    // With three participants only R1M1 has both sides: R1M2 lacks an opponent and R2M1 waits for
    // a winner.
    auto settings = eliminationSettings(3);
    settings.scoringRule = rule(ScoringMode::firstToWins, 3);
    auto t = create(settings);
    const auto before = t.encode();
    // Catches the common base type, since the refusals below include both bad values and bad
    // state. The snapshot is taken once, so every call must come before the first accepted result.
    const auto refuse = [&](const std::string& id, std::int64_t a, std::int64_t b, const char* message) {
        try {
            enterResult(t, matchOf(t, id), a, b);
            ADD_FAILURE() << "accepted " << id;
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_EQ(t.encode(), before);
    };
    refuse("R1M1", 3, 3, "Eliminační zápas nemůže skončit remízou.");
    refuse("R1M1", 3, 4, "Vítěz musí dosáhnout přesně 3; poražený méně.");
    refuse("R2M1", 3, 1, "Zápas nemá oba účastníky.");
    refuse("R1M2", 3, 1, "Zápas nemá oba účastníky.");
    // This match lacks a side and 3:3 is no valid score either, so the type of the exception tells
    // which check ran first.
    EXPECT_THROW(enterResult(t, matchOf(t, "R2M1"), 3, 3), ArgumentError) << "values are judged first";
    enterResult(t, matchOf(t, "R1M1"), 3, 0);
    const auto after = t.encode();
    // The score is reversed, so an accepted second entry would have changed the winner and the
    // match after it.
    EXPECT_THROW(enterResult(t, matchOf(t, "R1M1"), 0, 3), StateError) << "a decided match stays decided";
    EXPECT_EQ(t.encode(), after);
}

// A damaged document whose route leads nowhere: found while advancing, after
// the result and its winner's route were written, and all of it put back.
TEST_F(Results, ARouteToAMissingMatchChangesNothing) {
    auto t = create(doubleSettings(8));
    // Needs a playable match whose loser also moves on, because the loser's route is the one
    // broken below.
    const auto first = std::find_if(t.matches.begin(), t.matches.end(), [](const TournamentMatch& m) {
        return m.status == MatchStatus::ready && m.loserNextMatchId;
    });
    ASSERT_NE(first, t.matches.end());
    first->loserNextMatchId = "L9M9";
    const auto id = first->id;
    // Taken after the damage, so the broken route belongs to the state that must come back.
    const auto before = t.encode();
    try {
        enterResult(t, matchOf(t, id), 1, 0);
        ADD_FAILURE() << "accepted";
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "Turnaj je poškozený: zápas L9M9 neexistuje.");
    }
    EXPECT_EQ(t.encode(), before);
}

TEST_F(Results, RoundRobinCompletesWithItsLastMatchAndAcceptsDraws) {
    auto t = create(settingsFor(TournamentSystem::roundRobin, 3));
    std::vector<std::string> ids;
    for (const auto& m : t.matches) {
        // Matches without two sides cannot take a result; three participants leave three real
        // pairings.
        if (m.participantAId && m.participantBId) ids.push_back(m.id);
    }
    ASSERT_EQ(ids.size(), 3u);
    enterResult(t, matchOf(t, ids[0]), 2, 2);
    // A draw completes the match without naming a winner.
    EXPECT_FALSE(matchOf(t, ids[0]).winnerId);
    EXPECT_EQ(matchOf(t, ids[0]).status, MatchStatus::completed);
    enterResult(t, matchOf(t, ids[1]), 1, 0);
    EXPECT_FALSE(t.completed);
    enterResult(t, matchOf(t, ids[2]), 0, 1);
    EXPECT_EQ(t.completed, std::all_of(t.matches.begin(), t.matches.end(),
                                       [](const auto& m) { return m.status == MatchStatus::completed; }));
}

TEST_F(Results, SwissPairsTheNextRoundWhenARoundIsOverAndCompletesAfterTheLast) {
    auto settings = settingsFor(TournamentSystem::swiss, 4);
    settings.swissRounds = 3;
    auto t = create(settings);
    for (std::int64_t round = 1; round <= 3; ++round) {
        // Ids are gathered before any result is entered, because the round's last result adds the
        // next round to the match list.
        std::vector<std::string> open;
        for (const auto& m : t.matches) {
            if (m.round == round && m.status != MatchStatus::completed) open.push_back(m.id);
        }
        ASSERT_EQ(open.size(), 2u) << round;
        // Four participants make two matches a round. The first result, a draw, must not start the
        // next pairing; only the second one closes the round.
        enterResult(t, matchOf(t, open[0]), 1, 1);
        EXPECT_EQ(t.rounds(), round) << "the round is still open";
        enterResult(t, matchOf(t, open[1]), 1, 0);
        // Rounds 1 and 2 each bring one more round; after the third the count stays at 3 and the
        // tournament is complete.
        EXPECT_EQ(t.rounds(), round < 3 ? round + 1 : 3);
        EXPECT_EQ(t.completed, round == 3);
    }
}

Tournament groupsTournament(bool manual) {
    auto settings = settingsFor(TournamentSystem::groupsPlayoff, 8);
    settings.groupCount = 2;
    settings.advancePerGroup = 2;
    settings.manualPlayoffSeeding = manual;
    return create(settings);
}

void playGroupStage(Tournament& t) {
    // Uses an index and a copy of the match, because the last group result may append the playoff
    // to the list being walked, which would invalidate references and iterators. The size is read
    // anew each time, so the loop reaches those new matches too and the stage check skips them.
    for (std::size_t i = 0; i < t.matches.size(); ++i) {
        const auto m = t.matches[i];
        if (m.stage == TournamentStage::group && m.status != MatchStatus::completed && m.participantBId) {
            enterResult(t, m, 2, 1);
        }
    }
}

TEST_F(Results, GroupStageEndsInThePlayoffWhoseFinalCompletesTheTournament) {
    auto manual = groupsTournament(true);
    playGroupStage(manual);
    // With manual seeding the finished groups must not create a playoff; that waits for the
    // organiser's order.
    EXPECT_TRUE(std::none_of(manual.matches.begin(), manual.matches.end(),
                             [](const auto& m) { return m.stage == TournamentStage::playoff; }));

    auto t = groupsTournament(false);
    playGroupStage(t);
    std::vector<std::string> playoff;
    for (const auto& m : t.matches) {
        if (m.stage == TournamentStage::playoff) playoff.push_back(m.id);
    }
    // Two groups with two advancing give four qualifiers: two semifinals and the final.
    ASSERT_EQ(playoff.size(), 3u);
    EXPECT_THROW(enterResult(t, matchOf(t, playoff[0]), 1, 1), ArgumentError) << "no draw in the playoff";
    // A copy, so the route and the participants can still be read after results have changed the
    // tournament.
    const auto first = matchOf(t, playoff[0]);
    enterResult(t, first, 1, 0);
    const auto& next = matchOf(t, *first.winnerNextMatchId);
    // Side A won 1:0, so its participant must stand in the slot named by the route. The final
    // keeps waiting until the other semifinal fills its second slot.
    EXPECT_EQ(next.slot(static_cast<int>(*first.winnerNextSlot)), first.participantAId);
    EXPECT_EQ(next.status, MatchStatus::waiting);
    enterResult(t, matchOf(t, playoff[1]), 0, 1);
    EXPECT_EQ(matchOf(t, *first.winnerNextMatchId).status, MatchStatus::ready);
    EXPECT_FALSE(t.completed);
    enterResult(t, matchOf(t, *first.winnerNextMatchId), 0, 1);
    EXPECT_TRUE(t.completed);
}

}  // namespace
}  // namespace arvelo::test
