#pragma once
// The darts statistics of the awards as they stand: what the organiser typed,
// and where he typed nothing, what the legs scored at the board say. Both are
// kept, so that a screen can show them side by side where they differ.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/domain.h"

namespace arvelo {

struct TypedAndScored {
    std::optional<std::int64_t> typed;
    std::optional<std::int64_t> scored;

    // The typed value wins.
    std::optional<std::int64_t> shown() const { return typed ? typed : scored; }
    bool differs() const { return typed && scored && *typed != *scored; }
    friend bool operator==(const TypedAndScored&, const TypedAndScored&) = default;
};

struct ParticipantDartsValues {
    std::string participantId;
    TypedAndScored highestCheckout;
    // Without a 180, at most 179.
    TypedAndScored highestScore;
    TypedAndScored bulls;
    bool typedFirstBingo = false;
    // Threw the tournament's first 180 by the time of the visit.
    bool scoredFirstBingo = false;
    friend bool operator==(const ParticipantDartsValues&, const ParticipantDartsValues&) = default;
};

// One entry per participant, in participant order. The first 180 comes from
// the logs only when nobody was marked by hand.
std::vector<ParticipantDartsValues> dartsStatisticValues(const Tournament& tournament);

}  // namespace arvelo
