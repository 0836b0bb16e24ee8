/*
 * Creates tournaments with a group stage and checks which group counts and qualifier totals are
 * accepted, how the ranking is dealt into groups, and what a group's table counts. Settings come
 * from groupSettings and go through create; the table test then writes results with decide and
 * reads them back with groupTable. Expected members are derived from the same ranking and seed as
 * the draw, so no participant ids are written into the tests.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/internal.h"
#include "engine/tournament_engine.h"
#include "table_fixtures.h"

namespace arvelo {
namespace {

using namespace TournamentEngine;
using test::decide;
using test::settingsFor;

CreateSettings groupSettings(int n, std::int64_t groups, std::int64_t advancing) {
    CreateSettings s = settingsFor(TournamentSystem::groupsPlayoff, n);
    s.groupCount = groups;
    s.advancePerGroup = advancing;
    return s;
}

TEST(GroupsCreate, RefusesImpossibleGroupsAndAdvancingTotals) {
    const std::string groupsMessage = "Zvolte 2 až 8 skupin, v každé musí být alespoň 2 účastníci.";
    const std::string totalMessage =
        "Celkový počet postupujících musí být mocnina dvou a nesmí překročit počet účastníků.";
    struct Case {
        int n;
        std::int64_t groups, advancing;
        std::string message;  // empty: accepted
    };
    // Groups times advancing must be a power of two within the field: with 10 participants 4 * 2 =
    // 8 passes, 4 * 3 = 12 is no power of two, and 4 * 4 = 16 is one but exceeds 10. Seven
    // participants cannot fill four groups of two. In the last row the product is 2^63, one more
    // than a signed 64-bit integer holds, and it must still be refused.
    const Case cases[] = {
        {10, 4, 1, ""},
        {10, 4, 2, ""},
        {10, 4, 3, totalMessage},
        {10, 4, 4, totalMessage},
        {10, 4, 0, totalMessage},
        {12, 3, 1, totalMessage},
        {12, 3, 4, totalMessage},
        {10, 1, 2, groupsMessage},
        {20, 9, 1, groupsMessage},
        {7, 4, 1, groupsMessage},
        {16, 8, 2, ""},
        {64, 2, 32, ""},
        {64, 2, 4611686018427387904, totalMessage},
    };
    for (const Case& c : cases) {
        try {
            const Tournament t = create(groupSettings(c.n, c.groups, c.advancing));
            // Reached only when create accepted the settings, so a row that expects a message
            // fails here; an unexpected refusal fails in the handler, where the message is
            // compared with the empty string.
            EXPECT_EQ(c.message, "") << c.n << "/" << c.groups << "/" << c.advancing;
            EXPECT_EQ(t.groupCount, c.groups);
            EXPECT_EQ(t.advancePerGroup, c.advancing);
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.what(), c.message) << c.n << "/" << c.groups << "/" << c.advancing;
        }
    }
}

TEST(GroupsCreate, DealsTheRankingInASnakeAndSchedulesEachGroup) {
    CreateSettings s = groupSettings(10, 4, 2);
    s.manualPlayoffSeeding = true;
    const Tournament t = create(s);
    const std::vector<Participant> ranked = rankedParticipants(s.participants, s.seed);
    // ranks 0..9 go A B C D D C B A A B
    const std::string expectedGroup = "ABCDDCBAAB";
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        bool found = false;
        for (const TournamentMatch& m : t.matches)
            if (m.has(ranked[i].id)) {
                // Checked on every match of the participant, so one match filed under a wrong
                // group is enough to fail. The found flag catches a participant who was given no
                // match at all.
                EXPECT_EQ(*m.groupId, std::string(1, expectedGroup[i])) << i;
                found = true;
            }
        EXPECT_TRUE(found) << i;
    }
    // Group A is ranks 0, 7, 8 in that order: rank 0 meets the free slot first.
    const TournamentMatch& first = t.matches.front();
    EXPECT_EQ(first.id, "GAR1M1");
    EXPECT_EQ(first.participantAId, ranked[7].id);
    EXPECT_EQ(first.participantBId, ranked[8].id);
    EXPECT_EQ(first.stage, TournamentStage::group);
    EXPECT_EQ(first.status, MatchStatus::ready);
    EXPECT_EQ(t.matches.back().id, "GDR1M1");  // two members: one match
    // Groups A and B have three members and three matches each, C and D two members and one match
    // each. The total also shows that neither free slots nor playoff matches are stored at
    // creation.
    EXPECT_EQ(t.matches.size(), 3u + 3u + 1u + 1u);
    EXPECT_TRUE(t.manualPlayoffSeeding);
    EXPECT_EQ(groupIds(t), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST(GroupTable, CountsOnlyTheGroupsOwnMatchesAndMembers) {
    Tournament t = create(groupSettings(8, 2, 2));
    decide(t, "GAR1M1", 3, 0);
    decide(t, "GBR1M1", 0, 2);
    const auto a = groupTable(t, "A");
    ASSERT_EQ(a.size(), 4u);
    // GAR1M1 is the only decided match of group A, so its winner leads without any tie-break, and
    // the 0:2 in group B must leave no trace.
    EXPECT_EQ(a[0].participantId, *t.match(std::string("GAR1M1"))->participantAId);
    EXPECT_EQ(a[0].points, 3);
    for (const auto& row : a) EXPECT_EQ(row.buchholz, 0);
    for (const auto& row : a)
        for (const auto& other : groupTable(t, "B")) EXPECT_NE(row.participantId, other.participantId);
    // An unknown group gives an empty table and no error.
    EXPECT_TRUE(groupTable(t, "Z").empty());
}

}  // namespace
}  // namespace arvelo
