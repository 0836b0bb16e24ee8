#pragma once
// A fixed, steerable clock and helpers for playing elimination brackets
// through the engine's own operations.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tournament_engine.h"
#include "table_fixtures.h"

namespace arvelo::test {

// Every test starts at the same instant; advance() moves the clock on.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        now_ = DateTime::fromParts(2025, 3, 14, 18, 0);
        DateTime::setClock([this] { return now_; });
    }
    void TearDown() override { DateTime::setClock({}); }

    void advanceSeconds(std::int64_t seconds) { now_ = now_.plusMicroseconds(seconds * 1'000'000); }
    DateTime now() const { return now_; }

private:
    DateTime now_;
};

inline CreateSettings eliminationSettings(int participantCount, std::int64_t seed = 424242, bool randomDraw = false) {
    auto settings = settingsFor(TournamentSystem::singleElimination, participantCount, seed);
    settings.randomDrawEachRound = randomDraw;
    return settings;
}

inline CreateSettings doubleSettings(int participantCount, std::int64_t seed = 424242,
                                     GrandFinalMode mode = GrandFinalMode::resetIfLoserWins) {
    auto settings = settingsFor(TournamentSystem::doubleElimination, participantCount, seed);
    settings.grandFinalMode = mode;
    return settings;
}

inline const TournamentMatch& matchOf(const Tournament& t, const std::string& id) {
    const auto* match = t.match(id);
    if (match == nullptr) throw std::logic_error("no match " + id);
    return *match;
}

// Enters a 1:0 or 0:1 result under the default unrestricted rule.
inline void win(Tournament& t, const std::string& matchId, int slot) {
    TournamentEngine::enterResult(t, matchOf(t, matchId), slot == 0 ? 1 : 0, slot == 0 ? 0 : 1);
}

inline std::vector<std::string> idsWithStatus(const Tournament& t, MatchStatus status) {
    std::vector<std::string> ids;
    for (const auto& m : t.matches) {
        if (m.status == status) ids.push_back(m.id);
    }
    return ids;
}

}  // namespace arvelo::test
