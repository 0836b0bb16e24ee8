// Creation checks and the single-elimination bracket in both variants.

#include <algorithm>
#include <set>

#include "engine/internal.h"
#include "engine_fixture.h"

namespace arvelo::test {
namespace {

using namespace TournamentEngine;

class Elimination : public EngineTest {};

// Repeats the draw that create makes from the same participants and seed, so that tests can say
// who must stand where.
std::vector<std::string> rankedIds(const CreateSettings& settings) {
    std::vector<std::string> ids;
    for (const auto& p : rankedParticipants(settings.participants, settings.seed)) ids.push_back(p.id);
    return ids;
}

TEST_F(Elimination, CreateRefusesParticipantCountsOutsideTwoToSixtyFour) {
    for (const auto system : {TournamentSystem::singleElimination, TournamentSystem::doubleElimination,
                              TournamentSystem::roundRobin, TournamentSystem::swiss, TournamentSystem::groupsPlayoff}) {
        // Every system has to give the same message, so this check comes before those of the
        // system itself: double elimination with one participant must not answer with its own
        // minimum of three.
        for (const int count : {0, 1, 65}) {
            auto settings = settingsFor(system, count);
            settings.swissRounds = 3;
            try {
                create(settings);
                FAIL() << "accepted " << count;
            } catch (const ArgumentError& e) {
                EXPECT_STREQ(e.what(), "Počet účastníků musí být 2 až 64.");
            }
        }
    }
}

TEST_F(Elimination, CreateStoresCommonFieldsStationsAndOnlyTheSystemsSettings) {
    auto settings = eliminationSettings(4);
    settings.stationCount = 3;
    settings.bracketLayout = BracketLayout::mirrored;
    // The values from here to the grand final mode belong to other systems. Creation must drop
    // them and leave the defaults: 3 win points, not 7, and 0 Swiss rounds, not 5.
    settings.winPoints = 7;
    settings.swissRounds = 5;
    settings.grandFinalMode = GrandFinalMode::singleMatchCustom;
    const auto t = create(settings);
    EXPECT_EQ(t.id, "t-1");
    EXPECT_EQ(t.date, settings.date);
    EXPECT_EQ(t.updatedAt, now());
    EXPECT_EQ(t.participants, settings.participants);
    EXPECT_EQ(t.bracketLayout, BracketLayout::mirrored);
    EXPECT_EQ(t.winPoints, 3);
    EXPECT_EQ(t.swissRounds, 0);
    EXPECT_EQ(t.grandFinalMode, GrandFinalMode::resetIfLoserWins);
    EXPECT_FALSE(t.randomDrawEachRound);
    ASSERT_EQ(t.stations.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.stations[i].id, "S" + std::to_string(i + 1));
        EXPECT_EQ(t.stations[i].name, "Terč " + std::to_string(i + 1));
        EXPECT_EQ(t.stations[i].status, StationStatus::free);
        EXPECT_FALSE(t.stations[i].matchId);
    }
}

TEST_F(Elimination, RankingPutsStrongerClassesFirstAndRepeatsForTheSameSeed) {
    auto people = numberedParticipants(12);
    // Runs 3, 2, 1, 0 and repeats, the reverse of the expected order, so a ranking that left the
    // input as it was would fail. There are three people in each class.
    for (std::size_t i = 0; i < people.size(); ++i) people[i].strengthClass = static_cast<StrengthClass>(3 - i % 4);
    const auto ranked = rankedParticipants(people, 99);
    ASSERT_EQ(ranked.size(), 12u);
    for (std::size_t i = 1; i < ranked.size(); ++i) {
        EXPECT_LE(ranked[i - 1].strengthClass, ranked[i].strengthClass);
    }
    EXPECT_EQ(ranked, rankedParticipants(people, 99));
    // Seeds can only reorder people within a class, which leaves 6 orders for each of four
    // classes, 1296 in all. Two seeds may therefore agree by chance; 99 and 100 don't.
    EXPECT_NE(ranked, rankedParticipants(people, 100)) << "another seed gives another draw";
}

// The bracket size is 2 to the power of rounds. Matches are that size less one and byes that size
// less the participants: 13 entrants give 4 rounds, 15 matches and 16 - 13 = 3 byes.
struct BracketCase {
    int participants;
    std::size_t matches;
    std::int64_t rounds;
    std::size_t byes;
};

TEST_F(Elimination, SeededBracketHasEveryRoundAndAdvancesItsByes) {
    for (const auto& c : std::vector<BracketCase>{
             {2, 1, 1, 0}, {3, 3, 2, 1}, {5, 7, 3, 3}, {8, 7, 3, 0}, {13, 15, 4, 3}, {64, 63, 6, 0}}) {
        SCOPED_TRACE(c.participants);
        const auto settings = eliminationSettings(c.participants);
        const auto t = create(settings);
        const auto ranked = rankedIds(settings);
        EXPECT_EQ(t.matches.size(), c.matches);
        EXPECT_EQ(t.rounds(), c.rounds);
        // The number of first-round matches, 4 for three rounds.
        const auto half = static_cast<std::size_t>(1) << (c.rounds - 1);
        std::size_t byes = 0;
        for (std::size_t i = 0; i < half; ++i) {
            const auto& m = t.matches[i];
            EXPECT_EQ(m.id, "R1M" + std::to_string(i + 1));
            EXPECT_EQ(m.participantAId, ranked[i]);
            EXPECT_FALSE(m.winnerNextMatchId);
            // ranked[i] meets ranked[half + i]. With five participants only ranked[0] has an
            // opponent, ranked[4]; the next three places stay empty, so the byes go to the higher
            // ranked.
            if (half + i < ranked.size()) {
                EXPECT_EQ(m.participantBId, ranked[half + i]);
                EXPECT_EQ(m.status, MatchStatus::ready);
            } else {
                ++byes;
                EXPECT_EQ(m.status, MatchStatus::completed);
                EXPECT_EQ(m.winnerId, ranked[i]);
                // Nothing was played, so a bye carries a winner but neither a score nor a
                // completion time.
                EXPECT_FALSE(m.scoreA);
                EXPECT_FALSE(m.completedAt);
                // The bye's winner already sits in the next round.
                EXPECT_EQ(matchOf(t, "R2M" + std::to_string(i / 2 + 1)).slot(static_cast<int>(i % 2)), ranked[i]);
            }
        }
        EXPECT_EQ(byes, c.byes);
        EXPECT_FALSE(t.completed);
    }
}

// Five participants leave one real first-round match, R1M1. R2M2 is filled by two byes and ready,
// while R2M1 has one participant and a feeder still open; taking it for a bye would send ranked[1]
// to the final unplayed.
TEST_F(Elimination, SecondRoundMatchWithAnOpenFeederIsNoBye) {
    const auto settings = eliminationSettings(5);
    auto t = create(settings);
    const auto ranked = rankedIds(settings);
    EXPECT_EQ(matchOf(t, "R2M2").participantAId, ranked[2]);
    EXPECT_EQ(matchOf(t, "R2M2").participantBId, ranked[3]);
    EXPECT_EQ(matchOf(t, "R2M2").status, MatchStatus::ready);
    const auto& waiting = matchOf(t, "R2M1");
    EXPECT_FALSE(waiting.participantAId);
    EXPECT_EQ(waiting.participantBId, ranked[1]);
    EXPECT_EQ(waiting.status, MatchStatus::waiting);

    // Slot 1 of R1M1 is ranked[4], who moves to the A side of R2M1 and makes it ready.
    win(t, "R1M1", 1);
    EXPECT_EQ(matchOf(t, "R2M1").participantAId, ranked[4]);
    EXPECT_EQ(matchOf(t, "R2M1").status, MatchStatus::ready);
    win(t, "R2M1", 0);
    win(t, "R2M2", 1);
    EXPECT_FALSE(t.completed);
    EXPECT_EQ(matchOf(t, "R3M1").participantAId, ranked[4]);
    EXPECT_EQ(matchOf(t, "R3M1").participantBId, ranked[3]);
    win(t, "R3M1", 1);
    EXPECT_TRUE(t.completed);
    EXPECT_EQ(remainingMatchCount(t), 0);
}

TEST_F(Elimination, NewDrawEveryRoundPairsEachRoundFromItsOwnSeed) {
    const auto settings = eliminationSettings(5, 777, true);
    auto t = create(settings);
    EXPECT_TRUE(t.randomDrawEachRound);
    std::vector<std::string> order;
    for (const auto& p : settings.participants) order.push_back(p.id);
    // The first draw is a plain shuffle of the entry order by the seed; strength classes play no
    // part here. The expected order comes from the engine's own generator, so the test fixes how
    // the shuffle is used, not what it yields.
    DrawRandom(777).shuffle(order);
    // Only the current round exists: two pairs and a bye for five entrants. Later rounds are added
    // once their entrants are known.
    ASSERT_EQ(t.matches.size(), 3u);
    EXPECT_EQ(t.matches[0].id, "UKR1M1");
    EXPECT_EQ(t.matches[0].participantAId, order[0]);
    EXPECT_EQ(t.matches[0].participantBId, order[1]);
    EXPECT_EQ(t.matches[1].participantBId, order[3]);
    EXPECT_EQ(t.matches[0].status, MatchStatus::ready);
    const auto& bye = t.matches[2];
    EXPECT_EQ(bye.id, "UKR1M3");
    EXPECT_EQ(bye.participantAId, order[4]);
    EXPECT_FALSE(bye.participantBId);
    EXPECT_EQ(bye.winnerId, order[4]);
    EXPECT_EQ(bye.status, MatchStatus::completed);
    // Byes aren't counted, but rounds not yet drawn are: two matches now, one among the three
    // winners and the final make 4.
    EXPECT_EQ(remainingMatchCount(t), 4);

    win(t, "UKR1M1", 0);
    EXPECT_EQ(t.matches.size(), 3u) << "the round is still open";
    win(t, "UKR1M2", 1);
    // The order of this list matters, since the shuffle works on it: winners stand in match order,
    // with slot 1 of the second match giving order[3].
    std::vector<std::string> winners{order[0], order[3], order[4]};
    // The second round has a seed of its own, 777 + 1000003 = 1000780, so its draw doesn't depend
    // on how many numbers the first one used.
    DrawRandom(777 + 1000003).shuffle(winners);
    ASSERT_EQ(t.matches.size(), 5u);
    EXPECT_EQ(t.matches[3].id, "UKR2M1");
    EXPECT_EQ(t.matches[3].round, 2);
    EXPECT_EQ(t.matches[3].participantAId, winners[0]);
    EXPECT_EQ(t.matches[3].participantBId, winners[1]);
    EXPECT_EQ(t.matches[4].id, "UKR2M2");
    // The last in the shuffled list gets the bye. That can hold only because the seed doesn't put
    // order[4] there, who already sat out the first round.
    EXPECT_EQ(t.matches[4].winnerId, winners[2]);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& previous = t.matches[i];
        const auto& next = previous.winnerId == winners[2] ? t.matches[4] : t.matches[3];
        // The links of a finished round are written only when the next one is drawn, because
        // nobody knows before then where a winner will play.
        EXPECT_EQ(previous.winnerNextMatchId, next.id);
        EXPECT_EQ(previous.winnerNextSlot, previous.winnerId == next.participantAId ? 0 : 1);
    }
    EXPECT_EQ(remainingMatchCount(t), 2);

    win(t, "UKR2M1", 0);
    ASSERT_EQ(t.matches.size(), 6u);
    EXPECT_EQ(t.matches[5].id, "UKR3M1");
    EXPECT_FALSE(t.completed);
    win(t, "UKR3M1", 1);
    EXPECT_TRUE(t.completed);
    EXPECT_EQ(t.matches.size(), 6u);
}

// The bye of a drawn round goes to someone who has not sat out yet, as long
// as the round holds such an entrant; winners are chosen by a fixed pattern
// so that every count and seed plays a different path.
TEST_F(Elimination, NewDrawGivesNobodyASecondByeWhileSomeoneHasHadNone) {
    // None of these counts is a power of two, so every one of them meets an odd round, and with it
    // a bye, on the way to the final.
    for (const int count : {3, 5, 6, 7, 9, 11, 12, 13, 19, 23, 27, 37}) {
        for (std::int64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::to_string(count) + " entrants, seed " + std::to_string(seed));
            auto t = create(eliminationSettings(count, seed, true));
            std::set<std::string> hadBye;
            // Each pass covers one round. The match counter runs on across rounds so that the
            // pattern of winners doesn't restart with each of them.
            for (std::int64_t round = 1, played = 0; !t.completed; ++round) {
                std::set<std::string> inRound;
                OptString bye;
                for (const auto& m : t.matches) {
                    if (m.round != round) continue;
                    for (const auto& id : {m.participantAId, m.participantBId})
                        if (id) inRound.insert(*id);
                    if (!m.participantBId) bye = m.participantAId;
                }
                if (bye) {
                    // A second bye is allowed only when everyone left in the round has already had
                    // one.
                    const bool someoneFresh = std::any_of(inRound.begin(), inRound.end(),
                                                          [&](const std::string& id) { return !hadBye.contains(id); });
                    EXPECT_TRUE(!someoneFresh || !hadBye.contains(*bye)) << "round " << round << ": " << *bye;
                    hadBye.insert(*bye);
                }
                // The ids are collected before the first win, so matches that a finished round
                // appends don't disturb this loop; the next pass takes them. Slot 1 wins when seed
                // plus counter is divisible by 3: with seed 1, the third match.
                for (const auto& id : idsWithStatus(t, MatchStatus::ready))
                    win(t, id, static_cast<int>((seed + played++) % 3 == 0));
            }
        }
    }
}

TEST_F(Elimination, NewDrawIsRepeatableFromTheSeed) {
    for (const int count : {2, 7, 64}) {
        const auto first = create(eliminationSettings(count, 31337, true));
        EXPECT_EQ(first, create(eliminationSettings(count, 31337, true)));
        // Rounded up for the bye: 7 entrants give 4 matches in the first round, 64 give 32.
        EXPECT_EQ(first.matches.size(), static_cast<std::size_t>((count + 1) / 2));
    }
}

}  // namespace
}  // namespace arvelo::test
