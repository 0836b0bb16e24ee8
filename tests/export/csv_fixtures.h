/*
 * Builds a tournament from fixed settings and plays it by entering results one at a time, so that
 * the engine itself advances it. Tests can take it freshly created, edit it, and call playToTheEnd
 * later.
 */
#pragma once
// Small tournaments of every system, played to their end through the engine.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tournament_engine.h"

namespace arvelo::test {

inline std::vector<Participant> csvParticipants(int count) {
    std::vector<Participant> people;
    for (int i = 1; i <= count; ++i) {
        Participant p;
        p.id = "p";
        p.id += std::to_string(i);
        p.name = "Hráč ";
        p.name += std::to_string(i);
        people.push_back(p);
    }
    return people;
}

inline Tournament createdTournament(TournamentSystem system, int participantCount, bool randomDraw = false) {
    CreateSettings s;
    s.id = "t-1";
    s.name = "Turnaj";
    s.date = DateTime::fromParts(2025, 3, 4, 18, 0);
    s.sport = "Šipky";
    s.participants = csvParticipants(participantCount);
    s.system = system;
    // A fixed seed keeps the draw the same between runs; expected names and pairings in the tests
    // rest on it.
    s.seed = 7;
    s.stationCount = 1;
    s.randomDrawEachRound = randomDraw;
    s.swissRounds = 2;
    s.groupCount = 2;
    s.advancePerGroup = 1;
    return TournamentEngine::create(s);
}

// Every ready match goes to participant A by 2:1 until the tournament ends.
inline void playToTheEnd(Tournament& t) {
    for (int guard = 0; !t.completed; ++guard) {
        if (guard > 100) throw std::logic_error("the tournament does not end");
        for (const TournamentMatch& m : t.matches) {
            if (m.status != MatchStatus::ready) continue;
            TournamentEngine::enterResult(t, m, 2, 1);
            // Entering a result can add matches, as the second Swiss round does, so the scan
            // starts again instead of stepping on through a vector that may have grown.
            break;
        }
    }
}

inline Tournament finishedTournament(TournamentSystem system, int participantCount, bool randomDraw = false) {
    Tournament t = createdTournament(system, participantCount, randomDraw);
    playToTheEnd(t);
    return t;
}

}  // namespace arvelo::test
