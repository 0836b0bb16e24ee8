#pragma once
// The texts and states of a match card, apart from where the card stands.

#include <map>
#include <string>

#include "model/domain.h"
#include "ui/bracket/bracket_geometry.h"

namespace arvelo::bracket {

// Built once per drawing: what every card needs from the whole tournament.
class CardContent {
public:
    explicit CardContent(const Tournament& tournament);
    // A card of the match with an empty rectangle.
    CardGeometry card(const TournamentMatch& match) const;

private:
    std::string roundLabel(const TournamentMatch& match) const;
    CardRow slotRow(const TournamentMatch& match, int slot) const;
    std::string placementText(const TournamentMatch& match, const OptString& participantId) const;

    const Tournament& tournament_;
    std::int64_t lastLosersRound_ = 0;
    std::map<std::string, std::string> lastPlayedMatch_;  // participant id -> match id
    std::vector<StandingEntry> standings_;
};

}  // namespace arvelo::bracket
