/*
 * Follows a tournament from its finished group stage into the playoff, once with automatic seeding
 * and once with an order picked by the organiser. The groups have to be played first: playGroups
 * makes the smaller id win, which lets seedNames predict every rank and name it, such as A1 or B2.
 * The bracket is then created, and firstRound translates its opening pairs back into those names,
 * so expectations do not depend on who was drawn where. The manual tests also compare the encoded
 * tournament before and after each refused request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/internal.h"
#include "engine/tournament_engine.h"
#include "table_fixtures.h"

namespace arvelo {
namespace {

using namespace TournamentEngine;
using test::decide;
using test::settingsFor;

Tournament groupsTournament(int n, std::int64_t groups, std::int64_t advancing, bool manual = false) {
    CreateSettings s = settingsFor(TournamentSystem::groupsPlayoff, n);
    s.groupCount = groups;
    s.advancePerGroup = advancing;
    s.manualPlayoffSeeding = manual;
    return create(s);
}

// Every group match won 1:0 by the smaller id, so each group ranks by id.
void playGroups(Tournament& t) {
    // The loop keeps a reference into the match list, so decide must not add matches while it
    // runs; the tests create the playoff themselves afterwards. Both sides of every group match
    // must be filled, since they are dereferenced unchecked.
    for (TournamentMatch& m : t.matches)
        if (m.stage == TournamentStage::group)
            decide(t, m.id, *m.participantAId < *m.participantBId ? 1 : 0,
                   *m.participantAId < *m.participantBId ? 0 : 1);
}

// "A1" -> the id ranked first in group A (by id, see playGroups).
std::map<std::string, std::string> seedNames(const Tournament& t) {
    std::map<std::string, std::vector<std::string>> members;
    for (const TournamentMatch& m : t.matches) {
        if (m.stage != TournamentStage::group) continue;
        for (const auto& id : {*m.participantAId, *m.participantBId}) {
            auto& list = members[*m.groupId];
            // A member turns up in several matches of its group, so repeats are dropped; otherwise
            // the ranks numbered below would shift.
            if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
        }
    }
    std::map<std::string, std::string> names;
    for (auto& [group, list] : members) {
        // Ids are sorted as text, the same comparison that picks the winners in playGroups, so
        // position i in the list is rank i + 1 in the group.
        std::sort(list.begin(), list.end());
        for (std::size_t i = 0; i < list.size(); ++i) names[group + std::to_string(i + 1)] = list[i];
    }
    return names;
}

std::vector<std::string> firstRound(const Tournament& t, const std::map<std::string, std::string>& seeds) {
    std::map<std::string, std::string> byId;
    for (const auto& [name, id] : seeds) byId[id] = name;
    std::vector<std::string> pairs;
    // Pairs come out in the stored order of the matches, so the tests also pin the position in the
    // bracket. A participant who is not among the seeds gets an empty name and shows up as a
    // mismatch.
    for (const TournamentMatch& m : t.matches)
        if (m.stage == TournamentStage::playoff && m.round == 1)
            pairs.push_back(byId[*m.participantAId] + "-" + byId[*m.participantBId]);
    return pairs;
}

TEST(Playoff, QualifiersAreOrderedByRankThenGroup) {
    Tournament t = groupsTournament(16, 4, 2);
    playGroups(t);
    const auto seeds = seedNames(t);
    std::vector<std::string> expected;
    // All group winners come before any runner-up, and within one rank the groups go
    // alphabetically.
    for (const char* name : {"A1", "B1", "C1", "D1", "A2", "B2", "C2", "D2"}) expected.push_back(seeds.at(name));
    EXPECT_EQ(playoffQualifierIds(t), expected);
}

TEST(Playoff, AutomaticSeedingMeetsTheWeakestQualifierOfAnotherGroup) {
    struct Case {
        int n;
        std::int64_t groups, advancing;
        std::vector<std::string> firstRound;
    };
    // Qualifiers are taken from the strongest down, each meeting the weakest one left from another
    // group. With four groups and two advancing the order is A1 B1 C1 D1 A2 B2 C2 D2, so A1 takes
    // D2, B1 takes C2, C1 takes B2 and D1 is left with A2. The last row has two qualifiers, so its
    // only pair is already the final.
    const Case cases[] = {
        {16, 4, 2, {"A1-D2", "B1-C2", "C1-B2", "D1-A2"}},
        {8, 2, 4, {"A1-B4", "B1-A4", "A2-B3", "B2-A3"}},
        {6, 2, 2, {"A1-B2", "B1-A2"}},
        {4, 2, 1, {"A1-B1"}},
    };
    for (const Case& c : cases) {
        Tournament t = groupsTournament(c.n, c.groups, c.advancing);
        playGroups(t);
        // Counted before the playoff exists, so it is also the index of the first playoff match.
        const std::size_t groupMatches = t.matches.size();
        // The order a manual seeding starts from is the one drawn here.
        const std::vector<std::string> order = automaticPlayoffOrder(t);
        createPlayoff(t);
        EXPECT_EQ(firstRound(t, seedNames(t)), c.firstRound) << c.n;
        for (std::size_t k = 0; k < c.firstRound.size(); ++k) {
            // The order is a flat list of pairs: match k takes entries 2k and 2k + 1, so the
            // second match holds entries 2 and 3.
            EXPECT_EQ(t.matches[groupMatches + k].participantAId, order[2 * k]);
            EXPECT_EQ(t.matches[groupMatches + k].participantBId, order[2 * k + 1]);
        }
        // Group matches stay first; the bracket halves round by round.
        ASSERT_EQ(t.matches.size(), groupMatches + c.firstRound.size() * 2 - 1);
        // Four first-round matches give 4 * 2 - 1 = 7 in total, that is 4 + 2 + 1. Only the first
        // round can be played at once, the others wait for winners. Positions count from 0 and ids
        // from 1, so round 2, position 0 is P2M1.
        for (std::size_t i = groupMatches; i < t.matches.size(); ++i) {
            const TournamentMatch& m = t.matches[i];
            EXPECT_EQ(m.stage, TournamentStage::playoff);
            EXPECT_EQ(m.status, m.round == 1 ? MatchStatus::ready : MatchStatus::waiting) << m.id;
            EXPECT_EQ(m.id, "P" + std::to_string(m.round) + "M" + std::to_string(m.position + 1));
        }
        const TournamentMatch& final = t.matches.back();
        // The final is stored last and leads nowhere, so both halves of its route must be unset.
        EXPECT_EQ(final.winnerNextMatchId, std::nullopt);
        EXPECT_EQ(final.winnerNextSlot, std::nullopt);
    }
}

TEST(Playoff, WinnersAreRoutedToHalfThePositionOneRoundUp) {
    Tournament t = groupsTournament(16, 4, 2);
    playGroups(t);
    createPlayoff(t);
    // Position p goes to position p / 2 of the next round, into slot p % 2. P1M3 has position 2,
    // so its winner takes slot 0 of position 1, which is P2M2.
    const std::map<std::string, std::pair<std::string, std::int64_t>> routes{
        {"P1M1", {"P2M1", 0}}, {"P1M2", {"P2M1", 1}}, {"P1M3", {"P2M2", 0}},
        {"P1M4", {"P2M2", 1}}, {"P2M1", {"P3M1", 0}}, {"P2M2", {"P3M1", 1}}};
    for (const auto& [id, route] : routes) {
        const TournamentMatch* m = t.match(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_EQ(m->winnerNextMatchId, route.first) << id;
        EXPECT_EQ(m->winnerNextSlot, route.second) << id;
    }
}

TEST(ManualPlayoff, ChecksSeedingStateAndOrderBeforeChangingAnything) {
    Tournament ready = groupsTournament(8, 2, 2, true);
    playGroups(ready);
    const std::vector<std::string> q = playoffQualifierIds(ready);
    ASSERT_EQ(q.size(), 4u);

    // Each copy of the playable tournament breaks a single precondition, so the message shows
    // which check refused it.
    Tournament automatic = ready;
    automatic.manualPlayoffSeeding = false;
    Tournament otherSystem = ready;
    otherSystem.system = TournamentSystem::roundRobin;
    Tournament created = ready;
    createPlayoffFromOrder(created, q);
    Tournament groupOpen = ready;
    // One reopened match is enough to make the group stage unfinished.
    groupOpen.matches.front().status = MatchStatus::ready;

    const std::string notManual = "Turnaj nemá zapnuté ruční nasazení play-off.";
    const std::string exists = "Play-off už bylo vytvořeno.";
    const std::string open = "Nejprve je nutné dohrát všechny skupiny.";
    const std::string badOrder = "Každý postupující musí být v pavouku právě jednou.";
    struct Case {
        const char* what;
        Tournament* tournament;
        std::vector<std::string> order;
        std::string message;
        bool stateError;
    };
    // The first four rows pass a valid order, so only the state can be at fault; the others use
    // the ready tournament, so only the order can. The row with p99 has the right length and no
    // repeats, which leaves membership as the only way to catch it.
    const std::vector<Case> cases{
        {"automatic seeding", &automatic, q, notManual, true},
        {"other system", &otherSystem, q, notManual, true},
        {"already created", &created, q, exists, true},
        {"group still open", &groupOpen, q, open, true},
        {"repeated and missing", &ready, {q[0], q[1], q[2], q[2]}, badOrder, false},
        {"one too many", &ready, {q[0], q[1], q[2], q[3], q[0]}, badOrder, false},
        {"one missing", &ready, {q[0], q[1], q[2]}, badOrder, false},
        {"a non-qualifier", &ready, {q[0], q[1], q[2], "p99"}, badOrder, false},
        {"empty", &ready, {}, badOrder, false},
    };
    for (const Case& c : cases) {
        // The rows sharing the ready tournament rely on this as well: a refusal that altered it
        // would spoil the rows after it.
        const std::string before = c.tournament->encode();
        try {
            createManualPlayoff(*c.tournament, c.order);
            ADD_FAILURE() << c.what << " accepted";
        } catch (const StateError& e) {
            EXPECT_TRUE(c.stateError) << c.what;
            EXPECT_EQ(e.what(), c.message) << c.what;
        } catch (const ArgumentError& e) {
            EXPECT_FALSE(c.stateError) << c.what;
            EXPECT_EQ(e.what(), c.message) << c.what;
        }
        EXPECT_EQ(c.tournament->encode(), before) << c.what;
    }
}

TEST(ManualPlayoff, BuildsTheOrganisersBracket) {
    Tournament t = groupsTournament(8, 2, 2, true);
    playGroups(t);
    const auto q = playoffQualifierIds(t);
    // The qualifiers are A1, B1, A2, B2, so this order asks for B2-A1 and B1-A2. Automatic seeding
    // would put A1 in the first slot, which shows that the slots are taken exactly as given.
    const std::vector<std::string> order{q[3], q[0], q[1], q[2]};
    const DateTime before = t.updatedAt;
    createManualPlayoff(t, order);
    const TournamentMatch* first = t.match(std::string("P1M1"));
    const TournamentMatch* second = t.match(std::string("P1M2"));
    ASSERT_TRUE(first && second && t.match(std::string("P2M1")));
    EXPECT_EQ(std::tie(*first->participantAId, *first->participantBId), std::tie(q[3], q[0]));
    EXPECT_EQ(std::tie(*second->participantAId, *second->participantBId), std::tie(q[1], q[2]));
    // Not strictly greater, since both clock readings may be equal.
    EXPECT_GE(t.updatedAt, before);
}

}  // namespace
}  // namespace arvelo
