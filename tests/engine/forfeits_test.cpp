// Forfeits, disqualification with its automatic forfeits, and late entry
// into a first-round bye.

#include <algorithm>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "engine/internal.h"
#include "engine_fixture.h"

namespace arvelo::test {
namespace {

using namespace TournamentEngine;

class Forfeits : public EngineTest {};

// Runs an operation that must be refused with the given error type and message, then compares the
// encoded text to show that the refusal left no trace. The operation has to work on the same t
// that is passed in. An exception of another type isn't caught here and fails the test.
template <typename Error>
void expectRefusedUnchanged(Tournament& t, auto&& operation, const char* message) {
    const auto before = t.encode();
    try {
        operation();
        ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), message);
    }
    EXPECT_EQ(t.encode(), before);
}

ScoringRule rule(ScoringMode mode, std::int64_t value) {
    ScoringRule r;
    r.mode = mode;
    r.value = value;
    return r;
}

// What a forfeit must store under one rule: the score from the A and B side, and the sets, which
// stay empty when the rule doesn't record them.
struct ForfeitCase {
    ScoringRule rule;
    int winnerSlot;
    std::int64_t a, b;
    std::vector<SetScore> sets;
};

TEST_F(Forfeits, ForfeitIsAResultWithTheRulesWinningScore) {
    auto sets = rule(ScoringMode::firstToWins, 2);
    sets.detailMode = ScoreDetailMode::sets;
    sets.setTarget = 11;
    // Has both an ordinary target of 11 and a deciding one of 15, so the stored set shows which of
    // them was applied.
    auto oneSet = rule(ScoringMode::firstToWins, 1);
    oneSet.detailMode = ScoreDetailMode::sets;
    oneSet.setTarget = 11;
    oneSet.decidingSetTarget = 15;
    const ForfeitCase cases[] = {
        {rule(ScoringMode::firstToWins, 3), 1, 0, 3, {}},
        {rule(ScoringMode::unrestricted, 0), 0, 1, 0, {}},
        {rule(ScoringMode::unrestricted, 0), 1, 0, 1, {}},
        {rule(ScoringMode::fixedTotal, 10), 0, 10, 0, {}},
        {sets, 0, 2, 0, {{11, 0}, {11, 0}}},
        {sets, 1, 0, 2, {{0, 11}, {0, 11}}},
        // A one-set match is its own deciding set.
        {oneSet, 0, 1, 0, {{15, 0}}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        auto settings = eliminationSettings(4);
        settings.scoringRule = cases[i].rule;
        auto t = create(settings);
        // A copy of the match as it was called, since the forfeit below changes the one in the
        // tournament.
        const auto called = assignNext(t, t.stations[0]);
        enterForfeit(t, called, *called.slot(cases[i].winnerSlot));
        const auto& m = matchOf(t, called.id);
        EXPECT_EQ(m.scoreA, cases[i].a);
        EXPECT_EQ(m.scoreB, cases[i].b);
        EXPECT_EQ(m.setScores, cases[i].sets);
        EXPECT_EQ(m.winnerId, called.slot(cases[i].winnerSlot));
        EXPECT_EQ(m.resultType, MatchResultType::forfeit);
        EXPECT_FALSE(m.resultNote);
        EXPECT_EQ(t.stations[0].status, StationStatus::free);
        // The called match is the first of the round, so its winner belongs on the A side of the
        // final.
        EXPECT_EQ(matchOf(t, "R2M1").participantAId, m.winnerId);
    }
}

TEST_F(Forfeits, ForfeitNoteIsTrimmedAndAWrongWinnerIsRefused) {
    auto t = create(eliminationSettings(4));
    const auto first = t.matches[0];
    enterForfeit(t, first, *first.participantAId, "  Nedostavil se v čekací době. ");
    EXPECT_EQ(matchOf(t, first.id).resultNote, "Nedostavil se v čekací době.");
    const auto second = t.matches[1];
    // A note of nothing but spaces is stored as no note, not as an empty text.
    enterForfeit(t, second, *second.participantBId, "   ");
    EXPECT_FALSE(matchOf(t, second.id).resultNote);

    auto other = create(eliminationSettings(4));
    // The named winner is a participant of the tournament but plays in the other match.
    expectRefusedUnchanged<ArgumentError>(
        other, [&] { enterForfeit(other, other.matches[0], *other.matches[1].participantAId); },
        "Vítěz kontumace není účastníkem zápasu.");
}

TEST_F(Forfeits, DisqualificationRefusalsChangeNothing) {
    auto t = create(eliminationSettings(4));
    expectRefusedUnchanged<ArgumentError>(
        t, [&] { disqualifyParticipant(t, "nobody", "Podvod", false); }, "Účastník nebyl nalezen.");
    expectRefusedUnchanged<ArgumentError>(
        t, [&] { disqualifyParticipant(t, "p01", " \t ", false); }, "Uveďte důvod diskvalifikace.");
}

TEST_F(Forfeits, DisqualificationInRoundRobinAwardsOpenMatchesAndOptionallyPlayedOnes) {
    // The flag decides whether matches that already have a result are turned over too.
    for (const bool alsoPlayed : {false, true}) {
        SCOPED_TRACE(alsoPlayed);
        auto settings = settingsFor(TournamentSystem::roundRobin, 4);
        settings.scoringRule = rule(ScoringMode::firstToWins, 3);
        auto t = create(settings);
        std::string played;
        for (const auto& m : t.matches) {
            if (m.has("p01") && m.participantBId) {
                played = m.id;
                break;
            }
        }
        const auto original = matchOf(t, played);
        // p01 wins 3:1 from whichever side they play, so a later change of winner can't be
        // mistaken for the original result.
        enterResult(t, original, original.participantAId == "p01" ? 3 : 1, original.participantAId == "p01" ? 1 : 3);
        // Moves the clock past the entered result, so the check of updatedAt proves that the
        // disqualification itself set the time.
        advanceSeconds(10);
        disqualifyParticipant(t, "p01", "  Nesportovní chování ", alsoPlayed);

        const auto& p = *t.participant(std::string("p01"));
        EXPECT_TRUE(p.disqualified);
        EXPECT_TRUE(p.temporarilyUnavailable);
        EXPECT_EQ(p.disqualificationReason, "Nesportovní chování");
        EXPECT_EQ(t.updatedAt, now());
        for (const auto& m : t.matches) {
            if (!m.has("p01") || !m.participantBId) continue;
            SCOPED_TRACE(m.id);
            const auto opponent = m.participantAId == "p01" ? m.participantBId : m.participantAId;
            EXPECT_EQ(m.status, MatchStatus::completed);
            // Without the flag the result that was played stays p01's regular win.
            if (m.id == played && !alsoPlayed) {
                EXPECT_EQ(m.winnerId, "p01");
                EXPECT_EQ(m.resultType, MatchResultType::regular);
                continue;
            }
            EXPECT_EQ(m.winnerId, opponent);
            EXPECT_EQ(m.resultType, MatchResultType::disqualification);
            // The opponent receives the rule's winning score, 3:0, also in place of the 1:3 that
            // was played.
            EXPECT_EQ(m.participantAId == opponent ? m.scoreA : m.scoreB, 3);
            EXPECT_EQ(m.participantAId == opponent ? m.scoreB : m.scoreA, 0);
            // A match that was already played carries the bare reason, while one still open gets
            // the prefix as well.
            EXPECT_EQ(m.resultNote, m.id == played ? "Nesportovní chování" : "Diskvalifikace: Nesportovní chování");
        }
    }
}

TEST_F(Forfeits, DisqualifiedParticipantLosesAMatchOnAStationAndLaterOnes) {
    auto t = create(eliminationSettings(4));
    const auto called = assignNext(t, t.stations[0]);
    const auto out = *called.participantAId;
    disqualifyParticipant(t, out, "Odstoupil", false);
    EXPECT_EQ(matchOf(t, called.id).winnerId, called.participantBId);
    EXPECT_EQ(matchOf(t, called.id).resultType, MatchResultType::disqualification);
    EXPECT_EQ(matchOf(t, called.id).resultNote, "Diskvalifikace: Odstoupil");
    // Settling the match also has to free the station, or no other match could be called there.
    EXPECT_EQ(t.stations[0].status, StationStatus::free);
    EXPECT_FALSE(activeParticipantIds(t).contains(out));

    // The second semifinal's loser is disqualified while waiting for the final.
    auto later = create(eliminationSettings(4));
    // Slot 0 wins this match, so the one disqualified is already in the final. It can't be settled
    // yet because the opponent isn't known.
    const auto finalist = *later.matches[0].participantAId;
    win(later, later.matches[0].id, 0);
    disqualifyParticipant(later, finalist, "Odstoupil", false);
    EXPECT_EQ(matchOf(later, "R2M1").status, MatchStatus::waiting);
    win(later, later.matches[1].id, 1);
    // The other semifinal's result fills the final, which is then awarded at once, so the
    // tournament ends without anyone entering a score for it.
    EXPECT_TRUE(later.completed);
    EXPECT_EQ(matchOf(later, "R2M1").winnerId, later.matches[1].participantBId);
    EXPECT_EQ(matchOf(later, "R2M1").resultType, MatchResultType::disqualification);
}

// Plays every callable match, A winning 1:0, until nothing can be called.
void playCallable(Tournament& t) {
    // The list is fetched anew each time, because a win can settle, fill or create other matches.
    // The limit ends the loop if the engine never runs out of matches to offer.
    for (int guard = 0; guard < 1000; ++guard) {
        const auto playable = playableMatches(t);
        if (playable.empty()) return;
        win(t, playable.front().id, 0);
    }
}

// An empty id or one without a participant counts as not disqualified, so open places can be
// passed in.
bool isOut(const Tournament& t, const OptString& id) {
    const auto* p = t.participant(id);
    return p != nullptr && p->disqualified;
}

// Marks participants disqualified as a stored document may hold them, without
// settling anything yet.
void markDisqualified(Tournament& t, std::initializer_list<std::string> ids) {
    for (const auto& id : ids) {
        // Sets only the flag and the reason; no match is touched and no time is stamped. Every id
        // must belong to a participant, since the result of the lookup is used directly.
        t.participant(id)->disqualified = true;
        t.participant(id)->disqualificationReason = "Podvod";
    }
}

// Two groups send two participants each into a playoff of four. With manual seeding that playoff
// isn't drawn until createManualPlayoff is called.
Tournament groupsOfEight(std::int64_t seed, bool manual) {
    auto settings = settingsFor(TournamentSystem::groupsPlayoff, 8, seed);
    settings.groupCount = 2;
    settings.advancePerGroup = 2;
    settings.manualPlayoffSeeding = manual;
    return create(settings);
}

struct PairCase {
    const char* name;
    std::function<Tournament()> start;
    // Brings two disqualified participants together (or about to meet).
    std::function<void(Tournament&)> disqualify;
    // Settled in a points table: no score and no winner; otherwise A is carried on.
    bool table;
};

TEST_F(Forfeits, MatchBetweenTwoDisqualifiedParticipantsIsSettledAndPlayGoesOn) {
    // Each case brings two disqualified participants together by another way. All then go through
    // the same steps: play whatever can be called, expect the end of the tournament, and examine
    // the matches between the two.
    const PairCase cases[] = {
        {"double elimination, both first-round losers", [] { return create(doubleSettings(4)); },
         [](Tournament& t) {
             // Each disqualification forfeits a first-round match and sends its loser down, so the
             // two meet in L1M1 as soon as the second is out.
             disqualifyParticipant(t, *matchOf(t, "W1M1").participantAId, "Podvod", false);
             disqualifyParticipant(t, *matchOf(t, "W1M2").participantAId, "Podvod", false);
         },
         false},
        {"Swiss, two of six out from the start",
         [] {
             auto settings = settingsFor(TournamentSystem::swiss, 6, 1);
             // Five rounds are what six participants need for everyone to meet everyone, which
             // gives p01 and p02 room to be drawn together.
             settings.swissRounds = 5;
             return create(settings);
         },
         [](Tournament& t) {
             disqualifyParticipant(t, "p01", "Podvod", true);
             disqualifyParticipant(t, "p02", "Podvod", false);
         },
         true},
        {"new draw, two round winners out before the next draw",
         [] { return create(eliminationSettings(6, 11, true)); },
         [](Tournament& t) {
             // The round has three matches, so after these two the next draw holds two who are out
             // and one still in play. The case needs a draw that pairs the two; if the third met
             // either of them, no match here would be between disqualified participants.
             for (const auto* id : {"UKR1M1", "UKR1M2"}) {
                 win(t, id, 0);
                 disqualifyParticipant(t, *matchOf(t, id).winnerId, "Podvod", false);
             }
         },
         false},
        {"playoff seeded by hand, two qualifiers out", [] { return groupsOfEight(3, true); },
         [](Tournament& t) {
             // The groups must be finished first, because the qualifiers are read from their
             // tables. Play stops here by itself while the playoff waits for its seeding.
             playCallable(t);
             const auto order = playoffQualifierIds(t);
             disqualifyParticipant(t, order[0], "Podvod", false);
             disqualifyParticipant(t, order[1], "Podvod", false);
             createManualPlayoff(t, order);
         },
         false},
        {"seeded bracket from a stored document", [] { return create(eliminationSettings(4)); },
         [](Tournament& t) {
             // Both opponents of one match are marked without the engine's knowledge, so settling
             // it is left to the operations that playCallable runs.
             markDisqualified(t, {*t.matches[0].participantAId, *t.matches[0].participantBId});
         },
         false},
        {"round robin from a stored document", [] { return create(settingsFor(TournamentSystem::roundRobin, 4)); },
         [](Tournament& t) {
             markDisqualified(t, {"p01", "p02"});
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = c.start();
        c.disqualify(t);
        playCallable(t);
        EXPECT_TRUE(t.completed);
        // The checks below would only add misleading failures to a tournament that got stuck.
        if (!t.completed) continue;
        int settled = 0;
        for (const auto& m : t.matches) {
            // Leaves only matches where both sides are out and that weren't decided by regular
            // play.
            if (!isOut(t, m.participantAId) || !isOut(t, m.participantBId) || m.resultType == MatchResultType::regular)
                continue;
            SCOPED_TRACE(m.id);
            ++settled;
            EXPECT_EQ(m.status, MatchStatus::completed);
            EXPECT_EQ(m.resultType, MatchResultType::disqualification);
            EXPECT_EQ(m.resultNote, "Diskvalifikace: Podvod");
            if (c.table) {
                // A points table needs nobody to advance, so both can lose. A bracket must send
                // someone on, and takes the A side.
                EXPECT_FALSE(m.scoreA);
                EXPECT_FALSE(m.winnerId);
            } else {
                EXPECT_EQ(m.winnerId, m.participantAId);
                EXPECT_TRUE(m.scoreA);
            }
        }
        // Without this a case in which the two never met would pass with nothing checked.
        EXPECT_GE(settled, 1);
        // Nobody still in play was handed a loss against a disqualified participant.
        for (const auto& m : t.matches) {
            // A disqualified participant may be carried on only past another one.
            if (m.resultType == MatchResultType::disqualification && isOut(t, m.winnerId)) {
                EXPECT_TRUE(isOut(t, loserOf(m))) << m.id;
            }
        }
        EXPECT_FALSE(isOut(t, standings(t).front().participantId));
    }
}

TEST_F(Forfeits, BothDisqualifiedLoseInATableWhileABracketCarriesTheFirstOn) {
    auto settings = settingsFor(TournamentSystem::roundRobin, 4);
    // A point for each loss makes the losses visible in the table's points.
    settings.lossPoints = 1;
    auto table = create(settings);
    // p01 is only marked, so the call for p02 has to settle the open matches of both.
    markDisqualified(table, {"p01"});
    disqualifyParticipant(table, "p02", "Odstoupil", false);
    const auto mutual = std::find_if(table.matches.begin(), table.matches.end(),
                                     [](const auto& m) { return m.has("p01") && m.has("p02"); });
    ASSERT_NE(mutual, table.matches.end());
    EXPECT_EQ(mutual->status, MatchStatus::completed);
    EXPECT_FALSE(mutual->scoreA);
    EXPECT_FALSE(mutual->winnerId);
    // The reasons stand in the order of the sides, A first, not in the order of the
    // disqualifications.
    EXPECT_EQ(mutual->resultNote, mutual->participantAId == "p01" ? "Diskvalifikace: Podvod; Odstoupil"
                                                                  : "Diskvalifikace: Odstoupil; Podvod");
    for (const auto& row : roundRobinTable(table)) {
        if (row.participantId != "p01" && row.participantId != "p02") continue;
        SCOPED_TRACE(row.participantId);
        // Four participants play three matches each. All three count as lost, the mutual one
        // included although it has no score, which gives 3 × 1 = 3 points.
        EXPECT_EQ(row.played, 3);
        EXPECT_EQ(row.losses, 3);
        EXPECT_EQ(row.points, 3);
        EXPECT_EQ(row.scoreFor, 0);
    }

    // Both first-round losers meet on the losers' side.
    auto bracket = create(doubleSettings(4));
    const auto first = *matchOf(bracket, "W1M1").participantAId;
    const auto second = *matchOf(bracket, "W1M2").participantAId;
    disqualifyParticipant(bracket, first, "Podvod", false);
    disqualifyParticipant(bracket, second, "Odstoupil", false);
    const auto& carried = matchOf(bracket, "L1M1");
    // The loser of W1M1 stands on the A side of L1M1 and so goes on to L2M1, to wait there for the
    // loser of W2M1.
    EXPECT_EQ(carried.winnerId, first);
    EXPECT_EQ(carried.resultType, MatchResultType::disqualification);
    EXPECT_EQ(carried.resultNote, "Diskvalifikace: Podvod; Odstoupil");
    EXPECT_EQ(matchOf(bracket, "L2M1").participantAId, first);
    // The loser of W2M1 drops into L2M1, beats the disqualified participant without play and fills
    // the last place in the grand final.
    win(bracket, "W2M1", 0);
    const auto& walkover = matchOf(bracket, "L2M1");
    EXPECT_EQ(walkover.winnerId, matchOf(bracket, "W2M1").participantBId);
    EXPECT_EQ(walkover.resultType, MatchResultType::disqualification);
    EXPECT_EQ(matchOf(bracket, "GF1").status, MatchStatus::ready);
    win(bracket, "GF1", 0);
    ASSERT_TRUE(bracket.completed);
    const auto rows = standings(bracket);
    ASSERT_EQ(rows.size(), 4u);
    // Being carried on counts for the ranking: the first went out in L2M1 and is third, the second
    // in L1M1 and is fourth.
    EXPECT_EQ(rows[2].participantId, first);
    EXPECT_EQ(rows[2].label(), "3.");
    EXPECT_EQ(rows[3].participantId, second);
    EXPECT_EQ(rows[3].label(), "4.");
}

TEST_F(Forfeits, DisqualificationWithPlayedMatchesKeepsPlayoffResults) {
    auto t = groupsOfEight(3, false);
    // Loops over a copy, because the last group result adds the playoff matches to t.matches and
    // could move the vector's storage. The copy holds only the group matches, so P1M1 is still
    // open afterwards.
    for (const auto& m : std::vector<TournamentMatch>(t.matches)) win(t, m.id, 0);
    win(t, "P1M1", 0);
    const auto out = *matchOf(t, "P1M1").participantAId;
    disqualifyParticipant(t, out, "Podvod", true);

    const auto& won = matchOf(t, "P1M1");
    // The flag for played matches reaches only the group stage. Turning a playoff result over
    // would also change who belongs in the matches after it.
    EXPECT_EQ(won.winnerId, out);
    EXPECT_EQ(won.scoreA, 1);
    EXPECT_EQ(won.resultType, MatchResultType::regular);
    EXPECT_EQ(matchOf(t, "P2M1").participantAId, out);
    for (const auto& m : t.matches) {
        if (m.stage == TournamentStage::group && m.has(out)) {
            // The group results become losses even though the places in the playoff already drawn
            // from them stay.
            EXPECT_NE(m.winnerId, out) << m.id;
            EXPECT_EQ(m.resultType, MatchResultType::disqualification) << m.id;
        }
    }
    win(t, "P1M2", 0);
    ASSERT_TRUE(t.completed);
    // The final is settled as soon as the second semifinal gives it an opponent, and the
    // disqualified finalist stays second.
    EXPECT_EQ(matchOf(t, "P2M1").winnerId, matchOf(t, "P1M2").winnerId);
    EXPECT_EQ(standings(t)[1].participantId, out);
}

TEST_F(Forfeits, FailingAutomaticForfeitLeavesTheTournamentAsItWas) {
    // No winning score can pass this rule, so the automatic forfeit fails.
    auto settings = eliminationSettings(4);
    // With a target of 0 the winning score comes out as 0:0, which an elimination match refuses as
    // a draw. The error arises while a match is being settled, yet the disqualification of the
    // participant must be undone as well.
    settings.scoringRule = rule(ScoringMode::firstToWins, 0);
    auto t = create(settings);
    expectRefusedUnchanged<ArgumentError>(
        t, [&] { disqualifyParticipant(t, *t.matches[0].participantAId, "Důvod", false); },
        "Eliminační zápas nemůže skončit remízou.");
}

// The resolution keeps what it knows in its own call: tournaments played on
// several threads at once each resolve their own disqualifications, as the
// same plays one after another do.
TEST_F(Forfeits, TournamentsPlayedAtTheSameTimeResolveTheirOwnDisqualifications) {
    const auto play = [] {
        // Two winners of the first round drop out while they wait for their
        // opponents, whose results then decide the next matches at once.
        auto t = create(eliminationSettings(16));
        // These two winners go to different second-round matches, R2M1 and R2M3, so each play has
        // two separate forfeits waiting at once.
        for (const auto& first : {"R1M1", "R1M5"}) {
            win(t, first, 0);
            disqualifyParticipant(t, *matchOf(t, first).winnerId, "Odstoupil", false);
        }
        playCallable(t);
        return t.encode();
    };
    const std::string alone = play();
    // Shows that playing changes the text at all; otherwise equal results below would prove
    // nothing.
    ASSERT_NE(alone, create(eliminationSettings(16)).encode());
    std::atomic<int> differing = 0;
    {
        // The threads join when this block ends, so the counter is read only after the last of
        // them. The clock isn't moved meanwhile, which keeps the stored times equal.
        std::vector<std::jthread> threads;
        // Eight threads with 200 plays each give 1600 comparisons with the text made by a single
        // thread.
        for (int thread = 0; thread < 8; ++thread)
            threads.emplace_back([&] {
                for (int i = 0; i < 200; ++i)
                    if (play() != alone) ++differing;
            });
    }
    EXPECT_EQ(differing, 0);
}

Participant newcomer(const std::string& id, const std::string& name) {
    Participant p;
    p.id = id;
    p.name = name;
    return p;
}

TEST_F(Forfeits, LateEntrantTakesASingleEliminationBye) {
    auto t = create(eliminationSettings(5));
    // Five entrants in a bracket of eight leave 8 - 5 = 3 byes, one for each possible late
    // entrant.
    EXPECT_EQ(lateEntryCapacity(t), 3);
    EXPECT_FALSE(lateEntryUnavailableReason(t));
    const auto target = lateEntryTarget(t);
    ASSERT_TRUE(target);
    // R1M1 has both participants, so this is the first match with a free place.
    EXPECT_EQ(target->id, "R1M2");
    const auto byeHolder = *target->participantAId;
    advanceSeconds(5);
    addLateParticipant(t, newcomer("late-1", "Opozdilec"));
    EXPECT_EQ(lateEntryCapacity(t), 2);
    const auto& taken = matchOf(t, "R1M2");
    EXPECT_EQ(taken.participantAId, byeHolder);
    EXPECT_EQ(taken.participantBId, "late-1");
    EXPECT_EQ(taken.status, MatchStatus::ready);
    EXPECT_FALSE(taken.winnerId);
    const auto& fed = matchOf(t, "R2M1");
    // The holder of the bye had already moved to this place. They must be taken back out of it,
    // because their first match now has to be played.
    EXPECT_FALSE(fed.participantBId);
    EXPECT_EQ(fed.status, MatchStatus::waiting);
    EXPECT_EQ(t.participants.back().id, "late-1");
    EXPECT_EQ(t.updatedAt, now());

    // R2M2 was ready from two byes; taking one of them reopens it.
    addLateParticipant(t, newcomer("late-2", "Druhý opozdilec"));
    EXPECT_EQ(matchOf(t, "R1M3").participantBId, "late-2");
    EXPECT_FALSE(matchOf(t, "R2M2").participantAId);
    EXPECT_EQ(matchOf(t, "R2M2").status, MatchStatus::waiting);
    // Seven entrants need six matches, and the one remaining bye isn't counted.
    EXPECT_EQ(remainingMatchCount(t), 6);
}

TEST_F(Forfeits, LateEntryRefusals) {
    auto t = create(eliminationSettings(5));
    // substr counts bytes and á takes two, so the first four are "Hrá". The name becomes "HráČ 03"
    // with spaces around it, which differs from the taken one only in case and outer spaces.
    expectRefusedUnchanged<ArgumentError>(
        t, [&] { addLateParticipant(t, newcomer("x", "  " + t.participants[2].name.substr(0, 4) + "Č 03 ")); },
        "Účastník se stejným zobrazovaným jménem už v turnaji je.");
    // Zero-width characters count as blank, so a name made only of them is empty.
    for (const char* blank : {"   ", "\u200B", " \u200C\u200D\u2060 "})
        expectRefusedUnchanged<ArgumentError>(
            t, [&] { addLateParticipant(t, newcomer("x", blank)); }, "Jméno musí mít 1 až 25 znaků.");
    // 26 characters, one too many; the name two steps below has 25 and is accepted. Both have more
    // than 25 bytes, so the limit must count characters.
    expectRefusedUnchanged<ArgumentError>(
        t, [&] { addLateParticipant(t, newcomer("x", "Žluťoučký kůň úpěl ďábelsk")); },
        "Jméno musí mít 1 až 25 znaků.");
    addLateParticipant(t, newcomer("x", "Žluťoučký kůň úpěl ďábels"));

    // Once a second-round match is played or called, no more late entries.
    win(t, "R2M2", 0);
    // Two first-round byes are still free, but their holders already met in R2M2, and opening one
    // would undo a result.
    EXPECT_EQ(lateEntryCapacity(t), 0);
    EXPECT_EQ(lateEntryUnavailableReason(t), "Opozdilce už nelze přidat, protože začalo druhé kolo.");
    EXPECT_FALSE(lateEntryTarget(t));
    expectRefusedUnchanged<StateError>(
        t, [&] { addLateParticipant(t, newcomer("y", "Nový")); },
        "Pozdního účastníka už nelze bezpečně přidat. Druhé kolo začalo nebo není volný los.");

    // Eight entrants fill the bracket, so the reason names the lack of a bye and not the start of
    // a round.
    const auto full = create(eliminationSettings(8));
    EXPECT_EQ(lateEntryUnavailableReason(full), "V prvním kole není žádný dostupný volný los.");
}

// Late entrants' names and disqualification reasons are kept by the typed-text
// rule; names that only look the same as one in the tournament are refused.
TEST_F(Forfeits, LateEntrantsAndReasonsAreKeptByTheTypedTextRule) {
    auto t = create(eliminationSettings(5));
    const std::string taken = t.participants[0].name;  // "Hráč 01"
    // Writes á as a plain letter followed by a combining accent. It looks the same as the taken
    // name but has other bytes.
    const std::string decomposed = "Hra\xCC\x81\xC4\x8D 01";
    for (const std::string& lookAlike :
         {std::string("Hr\xC3\xA1\u200B\xC4\x8D 01"), taken + "\u200D", decomposed, "\uFEFF" + taken})
        expectRefusedUnchanged<ArgumentError>(
            t, [&] { addLateParticipant(t, newcomer("x", lookAlike)); },
            "Účastník se stejným zobrazovaným jménem už v turnaji je.");
    // Control characters are refused outright, unlike the invisible ones, which are removed.
    for (const char* control : {"Nov\x07", "\x1B[31mNov"})
        expectRefusedUnchanged<ArgumentError>(
            t, [&] { addLateParticipant(t, newcomer("x", control)); }, "Řídicí znaky nejsou povoleny.");
    // The name is stored without its invisible edges and with the accent joined to its letter, so
    // later comparisons see a single form.
    addLateParticipant(t, newcomer("x", "\u200B Nova\xCC\x81 \u200D"));
    EXPECT_EQ(t.participants.back().name, "Nov\xC3\xA1");

    expectRefusedUnchanged<ArgumentError>(
        t, [&] { disqualifyParticipant(t, "p01", "\u200B\u200B", false); }, "Uveďte důvod diskvalifikace.");
    expectRefusedUnchanged<ArgumentError>(
        t, [&] { disqualifyParticipant(t, "p01", "musel\x1B odejít", false); }, "Řídicí znaky nejsou povoleny.");
    // One character over the limit of 200.
    expectRefusedUnchanged<ArgumentError>(
        t, [&] { disqualifyParticipant(t, "p01", std::string(201, 'r'), false); },
        "Důvod diskvalifikace může mít nejvýše 200 znaků.");
    disqualifyParticipant(t, "p01", "\uFEFF musel odejít\u200B", false);
    EXPECT_EQ(t.participant("p01")->disqualificationReason, "musel odejít");
}

TEST_F(Forfeits, LateEntryReasonsOfTheOtherSystems) {
    auto roundRobin = create(settingsFor(TournamentSystem::roundRobin, 4));
    EXPECT_EQ(lateEntryUnavailableReason(roundRobin),
              "Do systému každý s každým nelze po rozlosování přidat účastníka bez změny celého rozpisu.");
    auto swissSettings = settingsFor(TournamentSystem::swiss, 5);
    swissSettings.swissRounds = 2;
    EXPECT_EQ(lateEntryUnavailableReason(create(swissSettings)),
              "Do švýcarského systému nelze po rozlosování přidat účastníka bez změny rozpisu a párování.");
    auto groupSettings = settingsFor(TournamentSystem::groupsPlayoff, 8);
    groupSettings.groupCount = 2;
    groupSettings.advancePerGroup = 2;
    EXPECT_EQ(lateEntryUnavailableReason(create(groupSettings)),
              "Do skupin nelze po rozlosování přidat účastníka bez změny skupin a celého rozpisu.");
    EXPECT_EQ(lateEntryUnavailableReason(create(eliminationSettings(5, 1, true))),
              "V režimu UK Open se účastníci uzavírají před prvním losováním.");
    auto done = create(eliminationSettings(5));
    // Only the flag is set. The byes are still there, so the reason given can come from nothing
    // else.
    done.completed = true;
    EXPECT_EQ(lateEntryUnavailableReason(done), "Turnaj je již dokončený.");
    for (const auto& t : {roundRobin, done}) {
        EXPECT_EQ(lateEntryCapacity(t), 0);
        EXPECT_FALSE(lateEntryTarget(t));
    }
}

TEST_F(Forfeits, LateEntrantInDoubleEliminationRedrawsTheBracketUntilTheFirstCall) {
    auto t = create(doubleSettings(5));
    EXPECT_EQ(lateEntryCapacity(t), 3);
    EXPECT_EQ(lateEntryTarget(t)->id, "W1M2");
    addLateParticipant(t, newcomer("late", "Opozdilec"));
    // Builds the expected bracket by hand: the same creation with the late entrant in the first
    // bye, all that followed from byes wiped, and the rest worked out again by refreshDouble.
    auto expected = create(doubleSettings(5));
    expected.matches[1].participantBId = "late";
    expected.participants.push_back(newcomer("late", "Opozdilec"));
    for (auto& m : expected.matches) {
        m.winnerId.reset();
        m.status = MatchStatus::waiting;
        // The first winners' round keeps its participants and resolved inputs, for the draw put
        // them there; in every other match they come from feeders.
        if (m.bracketSide == BracketSide::winners && m.round == 1) continue;
        m.participantAId.reset();
        m.participantBId.reset();
        m.inputAResolved = m.inputBResolved = false;
    }
    refreshDouble(expected);
    // The clock hasn't moved between the two creations and the late entry, so even the times have
    // to match.
    EXPECT_EQ(t, expected);
    EXPECT_EQ(matchOf(t, "W1M2").status, MatchStatus::ready);
    EXPECT_EQ(lateEntryCapacity(t), 2);

    // Calling a match to a station is enough to close late entry; no result is needed.
    assignNext(t, t.stations[0]);
    EXPECT_EQ(lateEntryCapacity(t), 0);
    EXPECT_EQ(lateEntryUnavailableReason(t),
              "Opozdilce už nelze bezpečně přidat, protože byl zahájen první hraný zápas dvojitého pavouka.");

    const auto full = create(doubleSettings(8));
    EXPECT_EQ(lateEntryUnavailableReason(full), "V prvním kole pavouka A není žádný dostupný volný los.");
}

}  // namespace
}  // namespace arvelo::test
