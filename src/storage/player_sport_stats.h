#pragma once

#include <cstdint>
#include <string>

#include "model/enums.h"

namespace arvelo {

// A player's record in the tournaments of one sport and participant type.
// matchCount is always wins + draws + losses.
struct PlayerSportStats {
    std::string sport;
    ParticipantType participantType = ParticipantType::individual;
    std::int64_t tournamentCount = 0;
    std::int64_t matchCount = 0;
    std::int64_t wins = 0;
    std::int64_t draws = 0;
    std::int64_t losses = 0;

    friend bool operator==(const PlayerSportStats&, const PlayerSportStats&) = default;
};

}  // namespace arvelo
