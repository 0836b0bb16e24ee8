// Final and partial standings of knockouts, played through result entry, and round names.

#include <algorithm>
#include <functional>

#include "engine/internal.h"
#include "engine_fixture.h"
#include "i18n/localization.h"

namespace arvelo::test {
namespace {

using namespace TournamentEngine;

// Plays whole or partial tournaments through result entry and compares the resulting standings
// with hand-computed place ranges, then checks the names given to rounds. A test creates a
// tournament, moves it on with playOut or with named wins, and reads the standings; the stop
// condition of playOut freezes a bracket at a chosen point. Since playOut may return early, tests
// that need the end assert completion before they read final places. The round name tests depend
// on the application language, which is shared state, so their fixture puts Czech back after each
// test.
class Standings : public EngineTest {};

// Plays ready matches in list order until none is left; `winnerSlot` decides each.
void playOut(Tournament& t, const std::function<int(const TournamentMatch&)>& winnerSlot,
             const std::function<bool(const TournamentMatch&)>& stopBefore = {}) {
    // The search starts again from the front on each pass because a win can make further matches
    // ready. The limit of 1000 passes keeps a tournament that never completes from hanging the
    // test.
    for (int guard = 0; guard < 1000 && !t.completed; ++guard) {
        const auto next = std::find_if(t.matches.begin(), t.matches.end(),
                                       [](const TournamentMatch& m) { return m.status == MatchStatus::ready; });
        // Returns silently in both cases, so completion is for the caller to check. The stop
        // condition sees only the match that would be played next, and that match stays unplayed;
        // a later call on the same tournament resumes from there.
        if (next == t.matches.end() || (stopBefore && stopBefore(*next))) return;
        win(t, next->id, winnerSlot(*next));
    }
}

int slotA(const TournamentMatch&) { return 0; }

// Drops who holds each place and keeps the order of the rows, so that one comparison covers the
// number of rows, their ranges and their sorting.
std::vector<std::string> labels(const std::vector<StandingEntry>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.label());
    return out;
}

// Every participant at most once, ranges adjacent and consistent with the row count.
void expectConsistent(const std::vector<StandingEntry>& rows) {
    // Fits only standings in which each range shown is completely filled. Halfway through a round
    // a single row may already read 5.–8., and the width check below would reject it.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Fatal, because the next line dereferences the id.
        ASSERT_TRUE(rows[i].participantId);
        EXPECT_TRUE(seen.insert(*rows[i].participantId).second) << *rows[i].participantId;
        // A range must be held by as many rows as it has places: 5.–8. gives 8 - 5 + 1 = 4, so
        // four rows have to carry it.
        const auto width = rows[i].placeTo - rows[i].placeFrom + 1;
        const auto sameRange = std::count_if(rows.begin(), rows.end(), [&](const StandingEntry& r) {
            return r.placeFrom == rows[i].placeFrom && r.placeTo == rows[i].placeTo;
        });
        EXPECT_EQ(sameRange, width) << rows[i].label();
        if (i > 0) {
            // Equal starts are allowed because rows that share a range also share its first place.
            EXPECT_LE(rows[i - 1].placeFrom, rows[i].placeFrom);
        }
    }
}

TEST_F(Standings, CompletedSingleEliminationRanksByTheRoundOfTheLoss) {
    struct Case {
        int n;
        bool randomDraw;
        std::vector<std::string> labels;
    };
    // Five seeded entrants have one real match in round 1, whose loser is 5th, and two
    // semi-finals, whose losers share 3.–4. With a new draw the same five play two matches and a
    // bye, so two losers share 4.–5.; three remain, one match and a bye follow, and that loser is
    // 3rd alone.
    const std::vector<Case> cases{
        {2, false, {"1.", "2."}},
        {5, false, {"1.", "2.", "3.–4.", "3.–4.", "5."}},
        {16,
         false,
         {"1.", "2.", "3.–4.", "3.–4.", "5.–8.", "5.–8.", "5.–8.", "5.–8.", "9.–16.", "9.–16.", "9.–16.", "9.–16.",
          "9.–16.", "9.–16.", "9.–16.", "9.–16."}},
        {5, true, {"1.", "2.", "3.", "4.–5.", "4.–5."}},
    };
    for (const Case& c : cases) {
        Tournament t = create(eliminationSettings(c.n, 424242, c.randomDraw));
        playOut(t, slotA);
        ASSERT_TRUE(t.completed) << c.n;
        const auto rows = standings(t);
        EXPECT_EQ(labels(rows), c.labels) << c.n;
        // Relies on the final being the last match in the list, both for seeded brackets and for
        // new draws.
        EXPECT_EQ(rows.front().participantId, t.matches.back().winnerId);
        expectConsistent(rows);
    }
}

TEST_F(Standings, RunningBracketFillsPlacesFromTheBottom) {
    Tournament t = create(eliminationSettings(16));
    // Nobody has lost yet, so there is no place to give; entrants still playing get no provisional
    // row.
    EXPECT_TRUE(standings(t).empty());
    // Stops when the first ready match belongs to round 2, so all eight first-round matches are
    // over. Their eight losers take the lowest places of 16, which are 9 to 16.
    playOut(t, slotA, [](const TournamentMatch& m) { return m.round > 1; });
    EXPECT_EQ(labels(standings(t)), std::vector<std::string>(8, "9.–16."));
    // Continues the same bracket through round 2. Its four losers go in above the earlier eight,
    // which keep their range.
    playOut(t, slotA, [](const TournamentMatch& m) { return m.round > 2; });
    auto expected = std::vector<std::string>(4, "5.–8.");
    expected.insert(expected.end(), 8, "9.–16.");
    const auto rows = standings(t);
    EXPECT_EQ(labels(rows), expected);
    expectConsistent(rows);
}

// Two groups sending two each make a playoff of four, so the first playoff round is the
// semi-finals.
Tournament groupsOfEight() {
    auto s = settingsFor(TournamentSystem::groupsPlayoff, 8);
    s.groupCount = 2;
    s.advancePerGroup = 2;
    return create(s);
}

Participant latecomer() {
    Participant p;
    p.id = "late";
    p.name = "Opozdilec";
    return p;
}

// A participant is out from their first loss on the losers' side of double
// elimination, from any loss elsewhere.
TEST_F(Standings, EveryLoserSharesTheRangeOfTheirWholeRoundBeforeTheRoundIsOver) {
    // The start is a function, so each tournament is built inside the loop, under the trace that
    // names its case.
    struct Case {
        const char* name;
        std::function<Tournament()> start;
        std::vector<std::string> played;  // won by A, in this order
        std::vector<std::string> labels;
        bool lateEntrant = false;  // joins after the matches; the labels are the ones after it
    };
    // The returned functions capture the size by value because they run after these helpers have
    // returned.
    const auto seeded = [](int n) { return [n] { return create(eliminationSettings(n)); }; };
    const auto drawn = [](int n) { return [n] { return create(eliminationSettings(n, 424242, true)); }; };
    const auto twice = [](int n) { return [n] { return create(doubleSettings(n)); }; };
    // The range follows from the number of real matches in the round. Seven seeded entrants have
    // three matches and a bye, so the losers share 5.–7.; a late entrant in place of the bye makes
    // four matches and 5.–8. In double elimination of seven, the three losers of W1 give one match
    // and a bye in L1, so its loser is 7th alone, and the two losers of L2 share 5.–6.
    const std::vector<Case> cases{
        {"seeded, 8: one quarter-final", seeded(8), {"R1M1"}, {"5.–8."}},
        {"seeded, 7: one real match beside a bye", seeded(7), {"R1M2"}, {"5.–7."}},
        {"seeded, 7: a late entrant takes the bye", seeded(7), {"R1M2"}, {"5.–8."}, true},
        {"seeded, 5: the only first-round match and one semi-final", seeded(5), {"R1M1", "R2M1"}, {"3.–4.", "5."}},
        {"new draw, 6: one of three matches", drawn(6), {"UKR1M1"}, {"4.–6."}},
        {"new draw, 5: one semi-final beside a bye",
         drawn(5),
         {"UKR1M1", "UKR1M2", "UKR2M1"},
         {"3.", "4.–5.", "4.–5."}},
        {"double, 8: one first losers' round match", twice(8), {"W1M1", "W1M2", "W1M3", "W1M4", "L1M1"}, {"7.–8."}},
        {"double, 7: one second losers' round match",
         twice(7),
         {"W1M1", "W1M2", "W1M3", "L1M1", "W2M1", "W2M2", "L2M1"},
         {"5.–6.", "7."}},
        {"playoff of 4: one semi-final",
         [] {
             Tournament t = groupsOfEight();
             // Plays every group match first, because the playoff pairings depend on the group
             // results; P1M1 is then ready to be won by name.
             playOut(t, slotA, [](const TournamentMatch& m) { return m.stage == TournamentStage::playoff; });
             return t;
         },
         {"P1M1"},
         {"3.–4."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament t = c.start();
        // The listed order matters: L1M1, for example, has its participants only once the W1
        // matches that feed it have been decided.
        for (const auto& id : c.played) win(t, id, 0);
        // Joins after the first loss is recorded, so the range of that loser has to widen from
        // 5.–7. to 5.–8.
        if (c.lateEntrant) addLateParticipant(t, latecomer());
        // A copy taken now, which keeps the early places while the tournament is played on below.
        const auto shown = standings(t);
        EXPECT_EQ(labels(shown), c.labels);

        // Whatever happens next, the place shown is the place at the end.
        playOut(t, slotA);
        ASSERT_TRUE(t.completed);
        const auto final = standings(t);
        for (const auto& row : shown) {
            // Looked up by participant, not by index, because the final standings have more rows
            // and the early losers move down the list.
            const auto same = std::find_if(final.begin(), final.end(), [&](const StandingEntry& e) {
                return e.participantId == row.participantId;
            });
            ASSERT_NE(same, final.end());
            EXPECT_EQ(same->label(), row.label());
        }
    }
}

// Four groups sending two each fill a playoff of eight and leave four entrants outside it, who end
// up sharing 9.–12.
Tournament groupsOfTwelve() {
    auto s = settingsFor(TournamentSystem::groupsPlayoff, 12);
    s.groupCount = 4;
    s.advancePerGroup = 2;
    return create(s);
}

TEST_F(Standings, GroupsAndPlayoffPlaceLosersByTheirPlayoffRoundAndNonQualifiersOnceCompleted) {
    Tournament t = groupsOfTwelve();
    EXPECT_TRUE(standings(t).empty());
    // Two quarter-finals are over at this point. Their losers already show the range of all four,
    // 8 - 4 + 1 = 5 to 8.
    playOut(t, slotA, [](const TournamentMatch& m) { return m.id == "P1M3"; });
    // The final is already in the list while quarter-finals are still open.
    ASSERT_NE(t.match(std::string("P3M1")), nullptr);
    EXPECT_EQ(labels(standings(t)), std::vector<std::string>(2, "5.–8.")) << "the quarter-final is not over";
    // Plays the other two quarter-finals and the first semi-final. The four who missed the playoff
    // still have no row; they appear only once the tournament is completed.
    playOut(t, slotA, [](const TournamentMatch& m) { return m.id == "P2M2"; });
    auto expected = std::vector<std::string>{"3.–4."};
    expected.insert(expected.end(), 4, "5.–8.");
    EXPECT_EQ(labels(standings(t)), expected);
    const auto semiFinalLoser = loserOf(matchOf(t, "P2M1"));
    EXPECT_EQ(standings(t).front().participantId, semiFinalLoser);

    playOut(t, slotA);
    ASSERT_TRUE(t.completed);
    const auto rows = standings(t);
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"1.", "2.", "3.–4.", "3.–4.", "5.–8.", "5.–8.", "5.–8.", "5.–8.",
                                                      "9.–12.", "9.–12.", "9.–12.", "9.–12."}));
    expectConsistent(rows);
    const auto qualifiers = playoffQualifierIds(t);
    // Index 8 is the ninth row, the first one after the eight playoff places; nobody from there on
    // may have qualified.
    for (std::size_t i = 8; i < rows.size(); ++i)
        EXPECT_EQ(std::count(qualifiers.begin(), qualifiers.end(), *rows[i].participantId), 0);
}

TEST_F(Standings, DoubleEliminationRanksByLosersRoundAndTheDecidingFinal) {
    // The winners-side champion takes GF1: GF2 is never played.
    Tournament straight = create(doubleSettings(8));
    playOut(straight, slotA);
    ASSERT_TRUE(straight.completed);
    const auto rows = standings(straight);
    // Each losers' round takes the lowest places still free: two losers in L1 share 7.–8., two in
    // L2 share 5.–6., then L3 gives 4th, L4 gives 3rd and the grand final 2nd.
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"1.", "2.", "3.", "4.", "5.–6.", "5.–6.", "7.–8.", "7.–8."}));
    EXPECT_EQ(rows[0].participantId, matchOf(straight, "GF1").winnerId);
    expectConsistent(rows);

    // The losers-side champion takes GF1 and GF2.
    Tournament reset = create(doubleSettings(8));
    // Slot B wins only in the grand final, where it holds the losers-side champion. Winning GF1
    // from there is what makes GF2 playable, and the same rule then decides GF2.
    playOut(reset, [](const TournamentMatch& m) { return m.bracketSide == BracketSide::grandFinal ? 1 : 0; });
    ASSERT_TRUE(reset.completed);
    const auto resetRows = standings(reset);
    EXPECT_EQ(resetRows[0].participantId, matchOf(reset, "GF2").winnerId);
    // Ties the champion of GF2 back to slot B of GF1, so the title must have gone to the entrant
    // from the losers' side.
    EXPECT_EQ(resetRows[0].participantId, matchOf(reset, "GF1").participantBId);
    expectConsistent(resetRows);
}

TEST_F(Standings, RunningDoubleEliminationCountsOnlyLossesOnTheLosersSide) {
    Tournament t = create(doubleSettings(8));
    // Matches on the winners' side have been lost by now, but those losers drop to the losers'
    // side and can still climb, so no place is settled.
    playOut(t, slotA, [](const TournamentMatch& m) { return m.bracketSide == BracketSide::losers; });
    EXPECT_TRUE(standings(t).empty());
    // Stops once both L1 matches are over; their losers have lost twice and leave with 7.–8.
    playOut(t, slotA, [](const TournamentMatch& m) { return m.bracketSide == BracketSide::losers && m.round > 1; });
    EXPECT_EQ(labels(standings(t)), std::vector<std::string>(2, "7.–8."));
}

TEST_F(Standings, TablesRankOnePlacePerRowOnceCompleted) {
    auto s = settingsFor(TournamentSystem::roundRobin, 4);
    Tournament t = create(s);
    EXPECT_TRUE(standings(t).empty());
    playOut(t, slotA);
    ASSERT_TRUE(t.completed);
    const auto rows = standings(t);
    const auto table = roundRobinTable(t);
    // Fatal, because the loop below indexes four rows. The standings must follow the table row by
    // row, each row with a place of its own.
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].participantId, table[i].participantId);
        EXPECT_EQ(rows[i].label(), std::to_string(i + 1) + ".");
    }
}

TEST(Loser, IsTheOtherSideOfTheWinnerAndNobodyInABye) {
    TournamentMatch m = pairing("R1M1", 1, "a", "b");
    m.winnerId = "a";
    EXPECT_EQ(loserOf(m), "b");
    m.winnerId = "b";
    EXPECT_EQ(loserOf(m), "a");
    // A bye has a winner but no participant B, so the result must be empty, not the winner.
    TournamentMatch bye;
    bye.participantAId = "a";
    bye.winnerId = "a";
    EXPECT_EQ(loserOf(bye), std::nullopt);
}

class RoundNames : public EngineTest {
protected:
    // Runs even when a fatal assertion ended the test in the middle of its English part, so the
    // next test starts in Czech again.
    void TearDown() override {
        AppLocale::setLanguage(AppLanguage::czech);
        EngineTest::TearDown();
    }
    // The name of every match, in Czech and in English.
    static std::map<std::string, std::pair<std::string, std::string>> names(const Tournament& t) {
        // Names are built in whatever language is current, so each match is asked twice. Czech is
        // set again at the end because callers compare Czech names directly afterwards.
        std::map<std::string, std::pair<std::string, std::string>> out;
        for (const auto& m : t.matches) {
            AppLocale::setLanguage(AppLanguage::czech);
            out[m.id].first = matchRoundName(t, m);
            AppLocale::setLanguage(AppLanguage::english);
            out[m.id].second = matchRoundName(t, m);
        }
        AppLocale::setLanguage(AppLanguage::czech);
        return out;
    }
};

using Names = std::map<std::string, std::pair<std::string, std::string>>;

// Checks only the listed ids; other matches in the map are ignored.
void expectNames(const Names& got, const Names& expected) {
    for (const auto& [id, pair] : expected) {
        // Fatal, because looking up an absent id with at() would throw.
        ASSERT_TRUE(got.contains(id)) << id;
        EXPECT_EQ(got.at(id), pair) << id;
    }
}

TEST_F(RoundNames, SeededBracketNamesItsLastThreeRounds) {
    // Sixteen entrants need four rounds, so only the first falls outside the last three and is
    // numbered. With two entrants round 1 is also the last, and is called the final.
    expectNames(names(create(eliminationSettings(16))), {{"R1M1", {"1. kolo", "Round 1"}},
                                                         {"R2M4", {"Čtvrtfinále", "Quarter-final"}},
                                                         {"R3M1", {"Semifinále", "Semi-final"}},
                                                         {"R4M1", {"Finále", "Final"}}});
    expectNames(names(create(eliminationSettings(2))), {{"R1M1", {"Finále", "Final"}}});
    const Tournament rr = create(settingsFor(TournamentSystem::roundRobin, 4));
    expectNames(names(rr), {{"RR3M2", {"3. kolo", "Round 3"}}});
    EXPECT_EQ(roundName(rr, 3), "3. kolo");
}

TEST_F(RoundNames, DrawnRoundsAreNamedByTheParticipantsTheyHold) {
    Tournament five = create(eliminationSettings(5, 424242, true));
    playOut(five, slotA);
    ASSERT_TRUE(five.completed);
    // 5 in round 1, 3 in round 2 (one bye), 2 in round 3
    EXPECT_EQ(roundName(five, 1), "Čtvrtfinále");
    EXPECT_EQ(roundName(five, 2), "Semifinále");
    EXPECT_EQ(roundName(five, 3), "Finále");

    // Nine are too many for a quarter-final, so the round falls back to its number.
    const Tournament nine = create(eliminationSettings(9, 424242, true));
    EXPECT_EQ(roundName(nine, 1), "1. kolo");
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(roundName(nine, 1), "Round 1");
}

TEST_F(RoundNames, GroupRoundsAreNumberedAndPlayoffRoundsCountFromTheirFinal) {
    Tournament t = groupsOfTwelve();
    // Stops at the first ready playoff match. All playoff rounds are in the list by then, so even
    // the unplayed final can be checked.
    playOut(t, slotA, [](const TournamentMatch& m) { return m.stage == TournamentStage::playoff; });
    expectNames(names(t), {{"GAR2M1", {"2. kolo", "Round 2"}},
                           {"GDR3M1", {"3. kolo", "Round 3"}},
                           {"P1M1", {"Čtvrtfinále", "Quarter-final"}},
                           {"P2M2", {"Semifinále", "Semi-final"}},
                           {"P3M1", {"Finále", "Final"}}});

    auto s = settingsFor(TournamentSystem::groupsPlayoff, 32);
    // Eight groups sending two each give a playoff of 16 with four rounds. P1 is therefore
    // numbered and the quarter-finals move to P2, whereas the playoff of eight above starts with
    // them.
    s.groupCount = 8;
    s.advancePerGroup = 2;
    Tournament big = create(s);
    playOut(big, slotA, [](const TournamentMatch& m) { return m.stage == TournamentStage::playoff; });
    expectNames(names(big), {{"P1M8", {"1. kolo", "Round 1"}}, {"P2M1", {"Čtvrtfinále", "Quarter-final"}}});
}

TEST_F(RoundNames, DoubleEliminationNamesBracketsAndGrandFinals) {
    // In a bracket of eight, L4 is the last losers' round and is named as a final instead of by
    // number. GF2 has its name from creation, before it is known whether it will be played.
    expectNames(names(create(doubleSettings(8))), {{"W2M1", {"Horní pavouk – 2. kolo", "Upper bracket - round 2"}},
                                                   {"L1M1", {"Dolní pavouk – 1. kolo", "Lower bracket - round 1"}},
                                                   {"L4M1", {"Finále dolního pavouka", "Lower bracket final"}},
                                                   {"GF1", {"Velké finále", "Grand final"}},
                                                   {"GF2", {"Velké finále – 2. zápas", "Grand final - match 2"}}});
}

}  // namespace
}  // namespace arvelo::test
