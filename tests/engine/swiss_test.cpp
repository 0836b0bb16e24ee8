#include <gtest/gtest.h>

#include <map>

#include "engine/internal.h"
#include "engine/tournament_engine.h"
#include "plain_swiss_search.h"
#include "table_fixtures.h"

namespace arvelo {
namespace {

using namespace TournamentEngine;
using test::decide;
using test::settingsFor;

CreateSettings swissSettings(int n, std::int64_t rounds) {
    CreateSettings s = settingsFor(TournamentSystem::swiss, n);
    s.swissRounds = rounds;
    return s;
}

std::vector<const TournamentMatch*> roundMatches(const Tournament& t, std::int64_t round) {
    std::vector<const TournamentMatch*> found;
    for (const TournamentMatch& m : t.matches)
        if (m.round == round) found.push_back(&m);
    return found;
}

// Plays every open pairing of the round, A winning by its index parity, and pairs the next.
void playRound(Tournament& t, std::int64_t round, std::int64_t a = 1, std::int64_t b = 0) {
    for (const TournamentMatch* m : roundMatches(t, round))
        if (m->status != MatchStatus::completed) decide(t, m->id, a, b);
    addSwissRound(t, round + 1);
}

TEST(SwissCreate, AcceptsOneToTwelveRoundsOnly) {
    for (const std::int64_t rounds : {0, -1, 13}) {
        try {
            create(swissSettings(8, rounds));
            FAIL() << rounds;
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Švýcarský systém musí mít 1 až 12 kol.");
        }
    }
    for (const std::int64_t rounds : {1, 12}) {
        const Tournament t = create(swissSettings(8, rounds));
        EXPECT_EQ(t.swissRounds, rounds);
        EXPECT_EQ(t.rounds(), 1);
    }
}

TEST(SwissCreate, FirstRoundPairsUpperHalfWithLowerHalfAndGivesTheMiddleTheBye) {
    const CreateSettings s = swissSettings(5, 3);
    const Tournament t = create(s);
    const std::vector<Participant> ranked = rankedParticipants(s.participants, s.seed);
    ASSERT_EQ(t.matches.size(), 3u);
    const TournamentMatch& first = t.matches[0];
    const TournamentMatch& second = t.matches[1];
    const TournamentMatch& bye = t.matches[2];
    EXPECT_EQ(first.id, "SW1M1");
    EXPECT_EQ(std::tie(*first.participantAId, *first.participantBId), std::tie(ranked[0].id, ranked[3].id));
    EXPECT_EQ(first.status, MatchStatus::ready);
    EXPECT_EQ(second.id, "SW1M2");
    EXPECT_EQ(std::tie(*second.participantAId, *second.participantBId), std::tie(ranked[1].id, ranked[4].id));
    EXPECT_EQ(bye.id, "SW1BYE");
    EXPECT_EQ(bye.participantAId, ranked[2].id);
    EXPECT_EQ(bye.participantBId, std::nullopt);
    EXPECT_EQ(bye.winnerId, ranked[2].id);
    EXPECT_EQ(std::tie(*bye.scoreA, *bye.scoreB), std::tuple(1, 0));
    EXPECT_EQ(bye.status, MatchStatus::completed);
    EXPECT_EQ(bye.position, 2);
    EXPECT_TRUE(bye.completedAt.has_value());
}

TEST(SwissRounds, LaterRoundsFollowTheTableAndAvoidRematches) {
    Tournament t = create(swissSettings(4, 3));
    const std::string w1 = *t.matches[0].participantAId, l1 = *t.matches[0].participantBId;
    const std::string w2 = *t.matches[1].participantAId, l2 = *t.matches[1].participantBId;
    decide(t, "SW1M1", 2, 0);
    decide(t, "SW1M2", 1, 0);
    addSwissRound(t, 2);
    // table: w1, w2, l2, l1
    const auto round2 = roundMatches(t, 2);
    ASSERT_EQ(round2.size(), 2u);
    EXPECT_EQ(round2[0]->id, "SW2M1");
    EXPECT_EQ(std::tie(*round2[0]->participantAId, *round2[0]->participantBId), std::tie(w1, w2));
    EXPECT_EQ(std::tie(*round2[1]->participantAId, *round2[1]->participantBId), std::tie(l2, l1));
    decide(t, "SW2M1", 1, 0);
    decide(t, "SW2M2", 0, 3);
    addSwissRound(t, 3);
    // table: w1 (6), l1 and w2 (3), l2; w1 met w2 and l1... no: w1 met l1 and w2, so w1 meets l2
    for (const TournamentMatch* m : roundMatches(t, 3))
        EXPECT_TRUE(m->has(w1) ? m->has(l2) : (m->has(l1) && m->has(w2))) << m->id;
}

TEST(SwissRounds, ByeGoesToTheLowestWithoutOneAndRepeatsOnlyWhenEveryoneHadOne) {
    // A bye worth nothing puts its holder at the bottom of the table.
    CreateSettings s = swissSettings(3, 5);
    s.winPoints = 0;
    s.drawPoints = 5;
    Tournament t = create(s);
    std::vector<std::string> byes{*t.match(std::string("SW1BYE"))->participantAId};
    for (std::int64_t round = 1; round <= 3; ++round) {
        playRound(t, round, 2, 2);
        const TournamentMatch* bye = t.match("SW" + std::to_string(round + 1) + "BYE");
        ASSERT_NE(bye, nullptr);
        byes.push_back(*bye->participantAId);
    }
    // Rounds 1-3 give three different byes; in round 4 everyone had one and
    // the last of the table gets another.
    EXPECT_NE(byes[0], byes[1]);
    EXPECT_NE(byes[1], byes[2]);
    EXPECT_NE(byes[0], byes[2]);
    Tournament beforeRound4 = t;
    beforeRound4.matches.erase(beforeRound4.matches.end() - 2, beforeRound4.matches.end());
    EXPECT_EQ(byes[3], roundRobinTable(beforeRound4).back().participantId);
}

// A bye is won when its round is drawn, but the table shows it only once
// the round has begun, and it is never a match played.
TEST(SwissTable, AByeCountsOnceItsRoundBeginsAndIsNoMatchPlayed) {
    Tournament t = create(swissSettings(5, 3));
    const auto rowOf = [&](const std::string& id) {
        for (const RoundRobinStanding& row : roundRobinTable(t))
            if (row.participantId == id) return row;
        throw std::logic_error("no row " + id);
    };
    const std::string first = *t.match(std::string("SW1BYE"))->participantAId;
    EXPECT_EQ(rowOf(first).played, 0);
    EXPECT_EQ(rowOf(first).points, 0);

    assignNext(t, t.stations[0], *t.match(std::string("SW1M1")));
    EXPECT_EQ(rowOf(first).played, 1) << "the first pairing was called";
    EXPECT_EQ(rowOf(first).points, t.winPoints);
    EXPECT_EQ(playedMatchCount(t), 0);

    playRound(t, 1);
    EXPECT_EQ(playedMatchCount(t), 2) << "two pairings, the bye apart";
    const std::string second = *t.match(std::string("SW2BYE"))->participantAId;
    const RoundRobinStanding before = rowOf(second);
    decide(t, "SW2M1", 1, 0);
    EXPECT_EQ(rowOf(second).played, before.played + 1);
    EXPECT_EQ(rowOf(second).wins, before.wins + 1);
    EXPECT_EQ(playedMatchCount(t), 3);
}

TEST(SwissRounds, TwoParticipantsReplayTheirOnlyPairing) {
    Tournament t = create(swissSettings(2, 3));
    const TournamentMatch firstRound = t.matches[0];
    playRound(t, 1);
    playRound(t, 2);
    ASSERT_EQ(t.matches.size(), 3u);
    for (const TournamentMatch& m : t.matches) {
        EXPECT_TRUE(m.has(*firstRound.participantAId) && m.has(*firstRound.participantBId)) << m.id;
        EXPECT_NE(m.participantBId, std::nullopt);
    }
}

TEST(SwissPairs, MeetingBlocksThePairWhicheverSideEachPlayed) {
    EXPECT_EQ(swissMetKey("y", "x"), "x|y");
    EXPECT_EQ(swissMetKey("x", "y"), "x|y");
    const std::set<std::string> met{swissMetKey("y", "x")};
    const auto pairs = swissPairs({"x", "y", "z", "w"}, met);
    ASSERT_TRUE(pairs);
    EXPECT_EQ(*pairs, (SwissPairs{{"x", "z"}, {"y", "w"}}));
    EXPECT_EQ(swissPairs({"x", "y"}, met), std::nullopt);
    EXPECT_EQ(swissPairs({}, met), SwissPairs{});
}

TEST(SwissPairs, AgreesWithThePlainDepthFirstSearch) {
    DrawRandom random(20260315);
    int impossible = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = static_cast<int>(random.below(7)) * 2 + (trial % 50 == 0 ? 1 : 0);
        std::vector<std::string> ids;
        for (int i = 0; i < n; ++i) ids.push_back("id" + std::to_string(random.below(1000)) + "_" + std::to_string(i));
        // Densities from sparse to nearly complete, where most pairings fail.
        const std::uint64_t density = 10 + random.below(85);
        std::set<std::string> met;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (random.below(100) < density) met.insert(swissMetKey(ids[i], ids[j]));
        const auto expected = test::plainSwissPairs(ids, met);
        impossible += expected ? 0 : 1;
        ASSERT_EQ(swissPairs(ids, met), expected) << "trial " << trial;
    }
    EXPECT_GT(impossible, 100);  // the table covers the no-pairing answer too
}

// Two groups in which everybody has met the whole other group: with odd
// groups no rematch-free pairing exists, which the plain search can only
// learn by trying every ordering.
std::set<std::string> crossGroupMeetings(const std::vector<std::string>& ids, std::size_t firstGroup) {
    std::set<std::string> met;
    for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = 0; j < ids.size(); ++j)
            if ((i < firstGroup) != (j < firstGroup)) met.insert(swissMetKey(ids[i], ids[j]));
    return met;
}

TEST(SwissPairs, SettlesHopelessAndDeepCasesAtOnce) {
    std::vector<std::string> ids;
    for (int i = 0; i < 22; ++i) ids.push_back("q" + std::to_string(100 + i));
    EXPECT_EQ(swissPairs(ids, crossGroupMeetings(ids, 11)), std::nullopt);

    // One cross pair left open: the only pairings use it, so the first id
    // of the first group is paired with its group in order and the two
    // ends of the open pair meet.
    std::set<std::string> met = crossGroupMeetings(ids, 11);
    met.erase(swissMetKey(ids[10], ids[11]));
    const auto pairs = swissPairs(ids, met);
    ASSERT_TRUE(pairs);
    SwissPairs expected;
    for (int i = 0; i < 10; i += 2) expected.emplace_back(ids[i], ids[i + 1]);
    expected.emplace_back(ids[10], ids[11]);
    for (int i = 12; i < 22; i += 2) expected.emplace_back(ids[i], ids[i + 1]);
    EXPECT_EQ(*pairs, expected);
}

TEST(SwissRounds, AnImpossibleRoundPairsTheTableOrderAsItStands) {
    Tournament t = create(swissSettings(22, 12));
    t.matches.clear();
    const auto table = roundRobinTable(t);
    std::vector<std::string> order;
    for (const auto& row : table) order.push_back(row.participantId);
    // Meetings across two odd halves of the table, as round records.
    std::int64_t n = 0;
    for (const std::string& key : crossGroupMeetings(order, 11)) {
        const auto bar = key.find('|');
        TournamentMatch m = test::pairing("X" + std::to_string(++n), 1, key.substr(0, bar), key.substr(bar + 1));
        m.status = MatchStatus::completed;
        t.matches.push_back(m);
    }
    const std::size_t before = t.matches.size();
    addSwissRound(t, 2);
    ASSERT_EQ(t.matches.size(), before + 11);
    const auto newOrder = roundRobinTable(t);  // unchanged: nothing has a score
    for (std::size_t k = 0; k < 11; ++k) {
        const TournamentMatch& m = t.matches[before + k];
        EXPECT_EQ(m.participantAId, newOrder[2 * k].participantId);
        EXPECT_EQ(m.participantBId, newOrder[2 * k + 1].participantId);
    }
}

TEST(SwissRounds, RecommendedRoundsGrowWithTheLogarithm) {
    const std::map<std::int64_t, std::int64_t> cases{{0, 1}, {1, 1}, {2, 1},  {3, 2},  {4, 2},    {5, 3},
                                                     {8, 3}, {9, 4}, {33, 6}, {64, 6}, {5000, 12}};
    for (const auto& [count, rounds] : cases) EXPECT_EQ(recommendedSwissRounds(count), rounds) << count;
}

}  // namespace
}  // namespace arvelo
