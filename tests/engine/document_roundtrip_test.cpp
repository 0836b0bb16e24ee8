// Every tournament the engine can create, with results written into it, must
// survive being stored and read back unchanged.
#include <gtest/gtest.h>

#include <string>

#include "engine/tournament_engine.h"

namespace arvelo {
namespace {

// Derives almost every setting from n, so each size gets its own seed, station count and
// participants, and a failure can be repeated from n alone.
CreateSettings settingsFor(TournamentSystem system, int n, bool newDraw) {
    CreateSettings s;
    s.id = "roundtrip";
    s.name = "Turnaj „okresní“ 2025";
    s.date = DateTime::fromParts(2025, 5, 17, 9, 0, 0, 250);
    s.sport = "Stolní tenis";
    s.system = system;
    s.seed = 700000 + n;
    // Runs through 1 to 16 as n grows: n = 15 gives 16 stations, n = 16 starts again at 1.
    s.stationCount = 1 + n % 16;
    s.randomDrawEachRound = newDraw;
    s.swissRounds = 3;
    s.scoringRule = {.mode = ScoringMode::firstToWins,
                     .value = 3,
                     .detailMode = ScoreDetailMode::sets,
                     .setTarget = 11,
                     .winByTwo = true,
                     .unitLabel = "sety"};
    // The cycles of 3 and 4 share no factor, so any twelve participants in a row cover each
    // pairing of gender and strength class.
    for (int i = 0; i < n; ++i)
        s.participants.push_back({.id = "p" + std::to_string(i),
                                  .name = "Účastník č. " + std::to_string(i),
                                  .playerIds = {"r" + std::to_string(i)},
                                  .gender = static_cast<Gender>(i % 3),
                                  .strengthClass = static_cast<StrengthClass>(i % 4),
                                  .entryFeePaid = i % 2 == 0});
    return s;
}

// Writes a result into every match that has two participants, as a screen
// would store it, and touches the other fields a running tournament changes.
void writeResults(Tournament& t) {
    // k also counts the matches skipped below, so a match's values depend only on its position:
    // the fifth gets 3:2, minute 5 and a forfeit.
    int k = 0;
    for (auto& m : t.matches) {
        ++k;
        if (!m.participantAId || !m.participantBId) continue;
        m.scoreA = 3;
        m.scoreB = k % 3;
        m.winnerId = m.participantAId;
        m.status = MatchStatus::completed;
        m.setScores = {{11, 9}, {13, 11}, {11, 2}};
        m.startedAt = DateTime::fromParts(2025, 5, 17, 10, k % 60, 0, 123456);
        m.completedAt = DateTime::fromParts(2025, 5, 17, 11, k % 60, 30);
        if (k % 5 == 0) {
            m.resultType = MatchResultType::forfeit;
            m.resultNote = "Nedostavil se v čekací době.";
        }
    }
    // Front and back are different people, because the smallest tournament has two participants.
    t.participants.front().highestCheckout = 170;
    t.participants.back().bullScore = 4;
    // The empty string between two others has to come back as an element of its own.
    t.participants.back().customAchievements = {"9 šipek", "", "x"};
    t.statisticWinners["highestScore1"] = t.participants.front().id;
    t.bestWomanParticipantId = t.participants.back().id;
    t.completed = true;
    t.updatedAt = DateTime::fromParts(2025, 5, 17, 18, 30, 0, 999999);
}

TEST(DocumentRoundTrip, CreatedAndPlayedTournamentsOfEverySize) {
    struct Variant {
        TournamentSystem system;
        bool newDraw;
        int maxSize;
    };
    const Variant variants[] = {
        {TournamentSystem::singleElimination, false, 64},
        {TournamentSystem::singleElimination, true, 64},
        {TournamentSystem::doubleElimination, false, 64},
        {TournamentSystem::roundRobin, false, 15},
        {TournamentSystem::swiss, false, 64},
    };
    for (const auto& v : variants) {
        // Creation refuses double elimination with two participants.
        const int minSize = v.system == TournamentSystem::doubleElimination ? 3 : 2;
        for (int n = minSize; n <= v.maxSize; ++n) {
            auto t = TournamentEngine::create(settingsFor(v.system, n, v.newDraw));
            // The first pass checks the tournament as created, the second after writeResults has
            // filled it.
            for (int played = 0; played < 2; ++played) {
                const auto text = t.encode();
                const auto back = Tournament::decode(text);
                ASSERT_EQ(back.encode(), text) << name(v.system) << " n=" << n;
                // Comparing texts alone would miss a field that encode leaves out, since both
                // texts would lack it; comparing the objects finds it.
                ASSERT_EQ(back, t) << name(v.system) << " n=" << n;
                writeResults(t);
            }
        }
    }
}

}  // namespace
}  // namespace arvelo
