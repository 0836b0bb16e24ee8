// The darts awards filled from the legs scored at the board wherever the
// organiser typed nothing; a typed value wins.

#include <gtest/gtest.h>

#include "engine/darts_awards.h"
#include "engine/scored_statistics.h"

namespace arvelo {
namespace {

// Builds one visit for side 0 (participant A) or side 1 (participant B). Leaving darts empty
// stands for a visit entered as a total, from which no bull can be counted.
ScoredVisit visit(int side, int score, DateTime at, bool checkout = false, std::vector<Dart> darts = {}) {
    return {side, score, std::move(darts), 3, false, checkout, std::nullopt, at};
}

// One completed match with a single leg. The id joins both participant ids, so adding the same
// pairing twice in the same order would repeat an id.
TournamentMatch scored(const std::string& a, const std::string& b, std::vector<ScoredVisit> visits) {
    TournamentMatch m;
    m.id = a + b;
    m.participantAId = a;
    m.participantBId = b;
    m.status = MatchStatus::completed;
    m.legs = {{0, std::move(visits)}};
    return m;
}

// Anna typed a checkout of 120 but scored 81 at the board; Bára scored 96
// out and a 180 at 18:05; Cyril a 180 at 18:01 and 140, dart by dart with a
// bull; Dana played no scored match and typed nothing.
Tournament tournament() {
    Tournament t;
    t.sport = "Šipky";
    t.completed = true;
    for (const char* id : {"anna", "bara", "cyril", "dana"}) t.participants.push_back({.id = id, .name = id});
    t.participants[0].highestCheckout = 120;
    const DateTime at = DateTime::fromParts(2026, 5, 1, 18, 0);
    // Cyril's 180 stands later in the match list than Bára's but earlier by the clock, so going by
    // list order would name the wrong first 180.
    const auto minute = [&](int m) { return DateTime::fromParts(2026, 5, 1, 18, m); };
    t.matches.push_back(scored(
        "anna", "bara", {visit(0, 100, at), visit(1, 180, minute(5)), visit(0, 81, at, true), visit(1, 96, at, true)}));
    t.matches.push_back(scored("cyril", "bara",
                               {visit(0, 180, minute(1), false, {{20, 3}, {20, 3}, {20, 3}}),
                                visit(0, 140, at, false, {{20, 3}, {25, 2}, {10, 3}})}));
    return t;
}

TEST(ScoredStatistics, LogsFillWhatWasNotTypedAndTypedValuesWin) {
    // One entry per participant, in the tournament's own order: 0 Anna, 1 Bára, 2 Cyril, 3 Dana.
    const auto values = dartsStatisticValues(tournament());
    ASSERT_EQ(values.size(), 4u);
    // Both numbers are kept side by side, so the difference stays visible while shown() prefers
    // the typed one.
    EXPECT_EQ(values[0].highestCheckout, (TypedAndScored{120, 81}));
    EXPECT_TRUE(values[0].highestCheckout.differs());
    EXPECT_EQ(values[0].highestCheckout.shown(), 120);
    EXPECT_EQ(values[1].highestCheckout.shown(), 96);
    EXPECT_EQ(values[1].highestScore.shown(), 96) << "a 180 is not the highest score without 180";
    EXPECT_EQ(values[2].highestScore.shown(), 140);
    // The dart {25, 2} counts as one bull, not two.
    EXPECT_EQ(values[2].bulls.shown(), 1);
    EXPECT_EQ(values[1].bulls.shown(), std::nullopt) << "totals tell nothing of bulls";
    EXPECT_TRUE(values[2].scoredFirstBingo) << "18:01 before 18:05";
    EXPECT_FALSE(values[1].scoredFirstBingo);
    EXPECT_EQ(values[3], (ParticipantDartsValues{"dana", {}, {}, {}, false, false}));

    // Rows come as highest checkout, highest score below 180, first 180 and bulls. Anna takes the
    // checkout through her typed 120; her scored 81 would lose to Bára's 96.
    std::vector<std::string> shown;
    for (const DartsAwardRow& row : dartsAwardRows(tournament())) shown.push_back(dartsAwardResult(row));
    EXPECT_EQ(shown, (std::vector<std::string>{"anna – 120", "cyril – 140", "cyril", "cyril – 1"}));
}

TEST(ScoredStatistics, AFirst180MarkedByHandWins) {
    Tournament t = tournament();
    // Contradicts the clock on purpose: Cyril's 180 came first, yet the mark set by hand must both
    // take the award and clear his scored flag.
    t.participants[1].firstBingo = true;
    const auto values = dartsStatisticValues(t);
    EXPECT_FALSE(values[2].scoredFirstBingo);
    const auto rows = dartsAwardRows(t);
    const auto bingo = std::find_if(rows.begin(), rows.end(),
                                    [](const DartsAwardRow& r) { return r.award == DartsAward::firstBingo; });
    // Without such a row bingo equals end() and must not be dereferenced below.
    ASSERT_NE(bingo, rows.end());
    EXPECT_EQ(bingo->winner->id, "bara");
}

}  // namespace
}  // namespace arvelo
