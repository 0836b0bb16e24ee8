#pragma once
// Small tournaments for the tests of tables, Swiss, playoff and standings:
// participants with readable ids, settings for create, and results written
// straight into a match without advancing anything.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/create.h"
#include "model/domain.h"

namespace arvelo::test {

// Ids "p01", "p02", ...; names "Hráč 01", ...
inline std::vector<Participant> numberedParticipants(int count) {
    std::vector<Participant> people;
    for (int i = 1; i <= count; ++i) {
        // Appended piece by piece: GCC 12 warns falsely about "x" + std::to_string(...).
        std::string number = i < 10 ? "0" : "";
        number += std::to_string(i);
        Participant p;
        p.id = "p";
        p.id += number;
        p.name = "Hráč ";
        p.name += number;
        people.push_back(p);
    }
    return people;
}

inline CreateSettings settingsFor(TournamentSystem system, int participantCount, std::int64_t seed = 424242) {
    CreateSettings s;
    s.id = "t-1";
    s.name = "Turnaj";
    s.date = DateTime::fromParts(2025, 3, 14, 18, 0);
    s.sport = "Šipky";
    s.participants = numberedParticipants(participantCount);
    s.system = system;
    s.seed = seed;
    s.stationCount = 2;
    return s;
}

// Writes a result as a finished match without any advancing.
inline void decide(Tournament& t, const std::string& matchId, std::int64_t a, std::int64_t b) {
    TournamentMatch* m = t.match(matchId);
    if (!m) throw std::logic_error("no match " + matchId);
    m->scoreA = a;
    m->scoreB = b;
    m->winnerId = a > b ? m->participantAId : a < b ? m->participantBId : std::nullopt;
    m->status = MatchStatus::completed;
}

// A match with both participants, as a hand-built fixture.
inline TournamentMatch pairing(std::string id, std::int64_t round, std::string a, std::string b) {
    TournamentMatch m;
    m.id = std::move(id);
    m.round = round;
    m.participantAId = std::move(a);
    m.participantBId = std::move(b);
    m.status = MatchStatus::ready;
    return m;
}

}  // namespace arvelo::test
