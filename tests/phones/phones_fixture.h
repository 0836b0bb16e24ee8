#pragma once
// Small tournaments the phones' tests look at.

#include <string>

#include "engine/tournament_engine.h"

namespace arvelo::phones::test {

inline const std::string markupName = "<img src=x onerror=alert(1)>";

inline Participant player(int i, std::string name) { return {.id = "p" + std::to_string(i), .name = std::move(name)}; }

inline CreateSettings settingsOf(TournamentSystem system, ScoringRule rule, int stations) {
    CreateSettings settings;
    settings.id = "t-phones";
    settings.name = "Páteční šipky";
    settings.date = DateTime::fromParts(2026, 3, 6, 19, 0);
    settings.sport = "Šipky";
    settings.system = system;
    settings.seed = 4242;
    settings.stationCount = stations;
    settings.scoringRule = rule;
    settings.participants = {player(1, "Anna"), player(2, "Bára"), player(3, markupName), player(4, "Dana")};
    return settings;
}

// Single elimination of four, first to three legs, two boards; the first
// playable match called to the first board and started.
inline Tournament knockout() {
    Tournament t = TournamentEngine::create(settingsOf(
        TournamentSystem::singleElimination, {.mode = ScoringMode::firstToWins, .value = 3, .unitLabel = "legy"}, 2));
    const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0]);
    TournamentEngine::confirmMatchStarted(t, called);
    return t;
}

// The match on the first station.
inline const TournamentMatch& onFirstStation(const Tournament& t) { return *t.match(t.stations[0].matchId); }

// Round robin of four in sets: two sets to win, sets to 21 with two clear, a
// deciding set to 15.
inline Tournament setsRoundRobin() {
    Tournament t = TournamentEngine::create(settingsOf(TournamentSystem::roundRobin,
                                                       {.mode = ScoringMode::firstToWins,
                                                        .value = 2,
                                                        .detailMode = ScoreDetailMode::sets,
                                                        .setTarget = 21,
                                                        .decidingSetTarget = 15,
                                                        .winByTwo = true,
                                                        .unitLabel = "sety"},
                                                       1));
    const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0]);
    TournamentEngine::confirmMatchStarted(t, called);
    return t;
}

}  // namespace arvelo::phones::test
