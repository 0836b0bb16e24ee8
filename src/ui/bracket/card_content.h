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
    std::string _label(const TournamentMatch& match) const;
    CardRow _row(const TournamentMatch& match, int slot) const;
    std::string _placement(const TournamentMatch& match, const OptString& participantId) const;

    const Tournament& _tournament;
    std::int64_t _lastLosersRound = 0;
    std::map<std::string, std::string> _lastPlayedMatch;  // participant id -> match id
    std::vector<StandingEntry> _standings;
};

}  // namespace arvelo::bracket
