#pragma once
// What one stored change of the session touched, so that lists update only
// the rows of those matches and participants instead of comparing every row.

#include <string>
#include <vector>

#include "model/records.h"

namespace arvelo {

struct TournamentChange {
    // Anything may differ (an undo, a language switch): every row is redrawn.
    bool everything = false;
    // Sorted ids of the matches whose record differs or is new, and of the
    // matches of a participant whose name changed (a match shows the names).
    std::vector<std::string> matches;
    // Sorted ids of the participants whose record differs or is new.
    std::vector<std::string> participants;

    static TournamentChange all() { return {true, {}, {}}; }

    bool touchesMatch(const std::string& matchId) const;
    bool touchesParticipant(const std::string& participantId) const;
};

// The change that turned `before` into `after`: records compared by their
// place in the lists, which the engine only ever appends to.
TournamentChange changeBetween(const Tournament& before, const Tournament& after);

}  // namespace arvelo
