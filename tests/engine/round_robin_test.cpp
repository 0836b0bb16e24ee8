/*
 * Checks how a round robin is drawn up and how its table is counted, from the bare pairing list to
 * the sorted rows. The schedule tests call circleSchedule with plain ids, and the creation tests
 * pass fixture settings to create and inspect the stored matches. The table tests fill a
 * tournament by hand, give scores to matches by id through decide, and compare what
 * roundRobinTable returns. A Swiss tournament goes through the same table function, where a bye
 * and the Buchholz tie-break come in.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/internal.h"
#include "engine/tournament_engine.h"
#include "table_fixtures.h"

namespace arvelo {
namespace {

using namespace TournamentEngine;
using test::decide;
using test::numberedParticipants;
using test::pairing;
using test::settingsFor;

// The first entry stays put while the others move on one place, and pairs are taken from the outer
// ends inwards. Round 2 therefore lines up p, s, q, r, which pairs p with r and s with q; being an
// even round, it lists them as r-p and q-s.
TEST(CircleSchedule, RotatesAroundTheFirstEntryAndSwapsSidesInEvenRounds) {
    const std::vector<CirclePairing> got = circleSchedule({"p", "q", "r", "s"});
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::string, std::string>> expected{
        {1, 1, "p", "s"}, {1, 2, "q", "r"}, {2, 1, "r", "p"}, {2, 2, "q", "s"}, {3, 1, "p", "q"}, {3, 2, "r", "s"}};
    // Stops the test on a wrong count, as the loop below indexes expected by the positions of got.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(std::tie(got[i].round, got[i].number, got[i].a, got[i].b),
                  std::tie(std::get<0>(expected[i]), std::get<1>(expected[i]), std::get<2>(expected[i]),
                           std::get<3>(expected[i])))
            << i;
}

TEST(CircleSchedule, EveryPairMeetsOnceAndNobodyPlaysTwiceInARound) {
    // Covers both parities: with 5 entries one sits out in each of 5 rounds, giving 10 pairs,
    // while 4 entries need 3 rounds for 6 pairs.
    for (int n = 2; n <= 15; ++n) {
        std::vector<std::string> ids;
        for (int i = 0; i < n; ++i) ids.push_back(std::to_string(i));
        std::set<std::pair<std::string, std::string>> pairs;
        std::map<std::int64_t, std::set<std::string>> busy;
        std::int64_t lastRound = 0;
        for (const CirclePairing& p : circleSchedule(ids)) {
            // minmax puts the smaller id first, so 3-1 and 1-3 become the same key and a rematch
            // with sides swapped is caught too.
            EXPECT_TRUE(pairs.insert(std::minmax(p.a, p.b)).second) << n << ": " << p.a << "-" << p.b;
            EXPECT_TRUE(busy[p.round].insert(p.a).second && busy[p.round].insert(p.b).second) << n;
            // Equals the round count after the loop, provided the pairings are listed round by
            // round.
            lastRound = p.round;
        }
        EXPECT_EQ(pairs.size(), static_cast<std::size_t>(n * (n - 1) / 2)) << n;
        EXPECT_EQ(lastRound, n % 2 == 0 ? n - 1 : n) << n;
    }
}

TEST(RoundRobinCreate, BuildsReadyMatchesRoundByRoundAndKeepsTablePoints) {
    CreateSettings s = settingsFor(TournamentSystem::roundRobin, 3);
    s.winPoints = 2;
    s.drawPoints = 1;
    s.lossPoints = 0;
    s.swissRounds = 5;  // not a round-robin setting: must not be stored
    const Tournament t = create(s);
    ASSERT_EQ(t.matches.size(), 3u);
    // Counts the matches a participant is missing from. Three players make three one-match rounds,
    // so each must be absent exactly once.
    std::map<std::string, int> sitsOut;
    for (std::size_t i = 0; i < 3; ++i) {
        const TournamentMatch& m = t.matches[i];
        EXPECT_EQ(m.id, "RR" + std::to_string(i + 1) + "M1");
        EXPECT_EQ(m.round, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(m.position, 0);
        EXPECT_EQ(m.status, MatchStatus::ready);
        EXPECT_EQ(m.stage, TournamentStage::main);
        for (const Participant& p : t.participants)
            if (!m.has(p.id)) ++sitsOut[p.id];
    }
    for (const Participant& p : t.participants) EXPECT_EQ(sitsOut[p.id], 1) << p.id;
    EXPECT_EQ(t.winPoints, 2);
    EXPECT_EQ(t.swissRounds, 0);
    EXPECT_EQ(t.stations.size(), 2u);
}

// Pins the limit from both sides: 15 entries give 15 * 14 / 2 = 105 matches, seven a round, hence
// RR15M7 as the last id; one entry more must raise ArgumentError with this exact text.
TEST(RoundRobinCreate, AcceptsFifteenAndRefusesSixteen) {
    const Tournament t = create(settingsFor(TournamentSystem::roundRobin, 15));
    EXPECT_EQ(t.matches.size(), 105u);
    EXPECT_EQ(t.rounds(), 15);
    EXPECT_EQ(t.matches.back().id, "RR15M7");
    try {
        create(settingsFor(TournamentSystem::roundRobin, 16));
        FAIL() << "16 participants accepted";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Systém každý s každým podporuje nejvýše 15 účastníků.");
    }
}

TEST(RoundRobinCreate, SameSeedSameScheduleOtherSeedOtherSchedule) {
    const auto a = create(settingsFor(TournamentSystem::roundRobin, 8, 1));
    const auto b = create(settingsFor(TournamentSystem::roundRobin, 8, 1));
    const auto c = create(settingsFor(TournamentSystem::roundRobin, 8, 2));
    EXPECT_EQ(a.matches, b.matches);
    // Holds for these two fixed seeds; two seeds in general could draw the same order.
    EXPECT_NE(a.matches, c.matches);
}

// Four named participants and a round robin between them, filled by the test.
Tournament fourPlayers() {
    Tournament t;
    t.system = TournamentSystem::roundRobin;
    t.participants = numberedParticipants(4);
    // In name order these are p02, p04, p03, p01, which differs from the id order, so a tie
    // settled by id or list position instead of name would show.
    t.participants[0].name = "Dana";
    t.participants[1].name = "Adam";
    t.participants[2].name = "Cyril";
    t.participants[3].name = "Bára";
    // Ids take the form create gives them, such as RR2M1 for the first match of round 2, which is
    // how the tests name a match to decide.
    for (const CirclePairing& p : circleSchedule({"p01", "p02", "p03", "p04"}))
        t.matches.push_back(
            pairing("RR" + std::to_string(p.round) + "M" + std::to_string(p.number), p.round, p.a, p.b));
    return t;
}

std::vector<std::string> order(const std::vector<RoundRobinStanding>& rows) {
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.participantId);
    return ids;
}

TEST(RoundRobinTable, CountsPointsAndOrdersByPointsDifferenceScoredAndName) {
    Tournament t = fourPlayers();
    // p01-p04, p02-p03, p03-p01, p02-p04, p01-p02, p03-p04
    decide(t, "RR1M1", 2, 2);  // Dana 2:2 Bára
    decide(t, "RR1M2", 3, 0);  // Adam 3:0 Cyril
    decide(t, "RR2M1", 1, 0);  // Cyril 1:0 Dana
    decide(t, "RR2M2", 0, 1);  // Adam 0:1 Bára
    // the last round is not played: unscored matches count nothing
    const auto rows = roundRobinTable(t);
    ASSERT_EQ(rows.size(), 4u);
    // Bára 4 points (+1), Adam 3 (+2), Cyril 3 (-2), Dana 1
    EXPECT_EQ(order(rows), (std::vector<std::string>{"p04", "p02", "p03", "p01"}));
    const RoundRobinStanding& bara = rows[0];
    // A 2:2 draw and a 1:0 win make 2 played, 1 won, 1 drawn, 0 lost, 3 scored, 2 conceded and 1 +
    // 3 = 4 points; the trailing zero is Buchholz.
    EXPECT_EQ(bara, (RoundRobinStanding{"p04", 2, 1, 1, 0, 3, 2, 4, 0}));
    EXPECT_EQ(rows[3], (RoundRobinStanding{"p01", 2, 0, 1, 1, 2, 3, 1, 0}));
}

TEST(RoundRobinTable, EqualRowsAreOrderedByNameAndUnplayedRowsAreZero) {
    Tournament t = fourPlayers();
    decide(t, "RR1M2", 2, 1);  // Adam 2:1 Cyril
    decide(t, "RR2M2", 1, 2);  // Adam 1:2 Bára  -> Adam and Bára level
    const auto rows = roundRobinTable(t);
    // Adam 3 pts diff 0 scored 3; Bára 3 pts diff +1 -> Bára first; Cyril 0 pts -1; Dana no match
    EXPECT_EQ(order(rows), (std::vector<std::string>{"p04", "p02", "p01", "p03"}));
    // A participant without a scored match still gets a row, and its zero difference lifts Dana
    // above Cyril's -1 although both have no points.
    EXPECT_EQ(rows[2], (RoundRobinStanding{"p01", 0, 0, 0, 0, 0, 0, 0, 0}));

    Tournament level = fourPlayers();
    decide(level, "RR1M1", 1, 1);
    decide(level, "RR1M2", 1, 1);
    // all level on points, difference and scored, or all zero: by name
    EXPECT_EQ(order(roundRobinTable(level)), (std::vector<std::string>{"p02", "p04", "p03", "p01"}));
}

TEST(RoundRobinTable, VolleyballRuleGivesTwoAndOneForTheNarrowestResults) {
    struct Case {
        std::int64_t a, b, pointsA, pointsB;
    };
    for (const Case c :
         {Case{3, 2, 2, 1}, Case{3, 1, 3, 0}, Case{3, 0, 3, 0}, Case{1, 3, 0, 3}, Case{2, 3, 1, 2}, Case{2, 2, 5, 5}}) {
        Tournament t = fourPlayers();
        t.volleyballTablePoints = true;
        // 10 and 7 would show up in the table if the ordinary win and loss points leaked into the
        // volleyball rule. A draw falls outside that rule, so 2:2 still pays drawPoints, 5 each.
        t.winPoints = 10;
        t.lossPoints = 7;
        t.drawPoints = 5;
        decide(t, "RR1M1", c.a, c.b);
        std::map<std::string, std::int64_t> points;
        for (const auto& row : roundRobinTable(t)) points[row.participantId] = row.points;
        EXPECT_EQ(points["p01"], c.pointsA) << c.a << ":" << c.b;
        EXPECT_EQ(points["p04"], c.pointsB) << c.a << ":" << c.b;
    }
}

TEST(RoundRobinTable, SwissAddsBuchholzAsTieBreakAndCountsAByeAsWonOneNil) {
    Tournament t;
    t.system = TournamentSystem::swiss;
    t.participants = numberedParticipants(5);
    t.matches.push_back(pairing("SW1M1", 1, "p01", "p02"));
    t.matches.push_back(pairing("SW1M2", 1, "p03", "p04"));
    // A bye is a completed match with side B left empty. It counts as a played win, so p05 ends
    // with two played: 3 points from here and none from the later loss to p01.
    TournamentMatch bye;
    bye.id = "SW1BYE";
    bye.round = 1;
    bye.participantAId = "p05";
    bye.winnerId = "p05";
    bye.scoreA = 1;
    bye.scoreB = 0;
    bye.status = MatchStatus::completed;
    t.matches.push_back(bye);
    t.matches.push_back(pairing("SW2M1", 2, "p05", "p01"));
    t.matches.push_back(pairing("SW2M2", 2, "p02", "p03"));
    decide(t, "SW1M1", 1, 0);
    decide(t, "SW1M2", 1, 0);
    decide(t, "SW2M1", 0, 1);  // p01 beats the bye holder
    decide(t, "SW2M2", 1, 0);  // p02 beats p03
    const auto rows = roundRobinTable(t);
    std::map<std::string, RoundRobinStanding> by;
    for (const auto& r : rows) by[r.participantId] = r;
    EXPECT_EQ(by["p05"].points, 3);
    EXPECT_EQ(by["p05"].played, 2);
    EXPECT_EQ(by["p05"].scoreFor, 1);
    EXPECT_EQ(by["p05"].buchholz, 6);  // only p01 counts: the bye has no opponent
    // Buchholz sums the opponents' points: p01 met p02 and p05 with 3 each, while p02 met p01 with
    // 6 and p03 with 3.
    EXPECT_EQ(by["p01"].buchholz, 3 + 3);
    EXPECT_EQ(by["p02"].buchholz, 6 + 3);
    EXPECT_EQ(by["p03"].buchholz, 0 + 3);
    // p02 (3 pts, Buchholz 9) above p03 and p05 (3 pts) despite equal difference with p03
    EXPECT_EQ(order(rows), (std::vector<std::string>{"p01", "p02", "p05", "p03", "p04"}));

    // The matches stay the same and only the system changes: outside Swiss the tie-break column
    // must remain zero.
    t.system = TournamentSystem::roundRobin;
    for (const auto& r : roundRobinTable(t)) EXPECT_EQ(r.buchholz, 0);
}

}  // namespace
}  // namespace arvelo
