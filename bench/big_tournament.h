#pragma once
// The tournament most benchmarks measure: a darts double elimination of 64
// players on eight boards, first to three legs, drawn from a fixed seed.

#include <optional>
#include <string>

#include "engine/tournament_engine.h"

namespace arvelo::bench {

// With a waiting period of `waitingMinutes` before each match (none by default).
inline Tournament bigDoubleElimination(int waitingMinutes = 0) {
    CreateSettings settings;
    settings.id = "9b2f6a52-4f7e-4c11-9d51-0c6f7d8a1e23";
    settings.name = "Velká cena – šipky";
    settings.date = DateTime::fromParts(2025, 6, 1, 9, 30);
    settings.sport = "Šipky";
    settings.system = TournamentSystem::doubleElimination;
    settings.seed = 512345;
    settings.stationCount = 8;
    settings.scoringRule = {.mode = ScoringMode::firstToWins, .value = 3, .unitLabel = "legy"};
    for (int i = 0; i < 64; ++i)
        settings.participants.push_back({.id = "participant-" + std::to_string(i),
                                         .name = "Hráč číslo " + std::to_string(i),
                                         .strengthClass = static_cast<StrengthClass>(i % 4)});
    Tournament t = TournamentEngine::create(settings);
    t.waitingPeriodMinutes = waitingMinutes;
    return t;
}

// Calls the first playable match to the first free station, starts it and
// returns it; none when nothing can be called.
inline std::optional<TournamentMatch> callAndStart(Tournament& t) {
    const auto playable = TournamentEngine::playableMatches(t);
    if (playable.empty()) return std::nullopt;
    for (const PlayingStation& s : t.stations)
        if (s.status == StationStatus::free) {
            const TournamentMatch m = TournamentEngine::assignNext(t, s, playable.front());
            TournamentEngine::confirmMatchStarted(t, m);
            return *t.match(m.id);
        }
    return std::nullopt;
}

// Enters `results` results, calling and starting each match first; the
// scores alternate 3:0, 3:1, 3:2.
inline void playResults(Tournament& t, int results) {
    for (int i = 0; i < results; ++i) {
        const auto m = callAndStart(t);
        TournamentEngine::enterResult(t, *m, 3, i % 3);
    }
}

// Halfway through the evening: 60 results in, all eight boards playing.
inline Tournament halfwayWithEveryBoardPlaying() {
    Tournament t = bigDoubleElimination();
    playResults(t, 60);
    for (int board = 0; board < 8; ++board) callAndStart(t);
    return t;
}

}  // namespace arvelo::bench
