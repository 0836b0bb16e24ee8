#pragma once
// Tournaments for the tournament-screen tests: nine participants, two boards,
// a five-minute waiting period and a best-of-three-sets rule, created by the
// engine from a fixed seed.

#include <string>

#include "engine/tournament_engine.h"
#include "model/domain.h"

namespace arvelo::test {

// Ids "p1" ... "pN", names "Hráč 1" ...
inline std::vector<Participant> numberedPlayers(int count) {
    std::vector<Participant> people;
    for (int i = 1; i <= count; ++i) {
        Participant p;
        p.id = "p" + std::to_string(i);
        p.name = "Hráč " + std::to_string(i);
        people.push_back(p);
    }
    return people;
}

// First to two sets of 11.
inline ScoringRule bestOfThreeSets() {
    ScoringRule rule;
    rule.mode = ScoringMode::firstToWins;
    rule.value = 2;
    rule.detailMode = ScoreDetailMode::sets;
    rule.setTarget = 11;
    rule.unitLabel = "sety";
    return rule;
}

inline Tournament createdTournament(TournamentSystem system, int participants = 9, bool newDrawEachRound = false,
                                    int waitingMinutes = 5) {
    CreateSettings s;
    s.id = "t-" + std::string(name(system)) + (newDrawEachRound ? "-draw" : "");
    s.name = "Jarní turnaj";
    s.date = DateTime::fromParts(2025, 3, 14);
    s.sport = "Šipky";
    s.participants = numberedPlayers(participants);
    s.system = system;
    s.scoringRule = bestOfThreeSets();
    s.seed = 20250314;
    s.stationCount = 2;
    s.randomDrawEachRound = newDrawEachRound;
    s.swissRounds = 4;
    s.groupCount = 2;
    s.advancePerGroup = 2;
    Tournament t = TournamentEngine::create(s);
    t.waitingPeriodMinutes = waitingMinutes;
    return t;
}

}  // namespace arvelo::test
