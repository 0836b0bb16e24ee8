#pragma once
// Tournaments for the tournament-screen tests: nine participants, two boards,
// a five-minute waiting period and a best-of-three-sets rule, created by the
// engine from a fixed seed.

#include <string>

#include "engine/tournament_engine.h"
#include "markup_names.h"
#include "model/domain.h"

namespace arvelo::test {

// Ids "p1" ... "pN", names "Hráč 1" ...
inline std::vector<Participant> numberedPlayers(int count) {
    std::vector<Participant> people;
    for (int i = 1; i <= count; ++i) {
        Participant p;
        p.id = "p" + std::to_string(i);
        p.name = shownName("Hráč " + std::to_string(i));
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

// Calls, starts and scores (2:1 in sets) the next playable match on the first
// station, `results` times or until the tournament ends.
inline void playResults(Tournament& t, int results) {
    for (int i = 0; i < results && !t.completed; ++i) {
        const auto playable = TournamentEngine::playableMatches(t);
        if (playable.empty()) break;
        const TournamentMatch m = TournamentEngine::assignNext(t, t.stations[0], playable.front());
        TournamentEngine::confirmMatchStarted(t, m);
        TournamentEngine::enterResult(t, m, 2, 1, {{11, 7}, {8, 11}, {11, 9}});
    }
}

}  // namespace arvelo::test
