#pragma once
// Creating a tournament of any system from the wizard's settings.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/domain.h"

namespace arvelo {

// Every setting the wizard passes to create, in the wizard's order. Settings a
// system does not use are ignored by that system.
struct CreateSettings {
    std::string id;
    std::string name;
    DateTime date;
    std::string sport;
    ParticipantType participantType = ParticipantType::individual;
    std::vector<Participant> participants;
    TournamentSystem system = TournamentSystem::singleElimination;
    ScoringRule scoringRule;
    std::int64_t seed = 0;
    std::int64_t stationCount = 1;
    bool randomDrawEachRound = false;
    std::int64_t swissRounds = 0;
    std::int64_t groupCount = 0;
    std::int64_t advancePerGroup = 0;
    bool manualPlayoffSeeding = false;
    std::int64_t winPoints = 3;
    std::int64_t drawPoints = 1;
    std::int64_t lossPoints = 0;
    BracketLayout bracketLayout = BracketLayout::leftToRight;
    GrandFinalMode grandFinalMode = GrandFinalMode::resetIfLoserWins;
    std::optional<ScoringRule> grandFinalScoringRule;
};

namespace TournamentEngine {

// Throws ArgumentError with the organiser's message when the settings cannot
// make a tournament; nothing is created then.
Tournament create(const CreateSettings& settings);

}  // namespace TournamentEngine
}  // namespace arvelo
