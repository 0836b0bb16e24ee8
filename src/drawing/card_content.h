#pragma once
// The texts and states of a match card, apart from where the card stands.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "model/domain.h"

namespace arvelo::bracket {

// One player row of a card. Texts typed by people (names) are kept as typed;
// fixed texts are Czech and translated when shown.
struct CardRow {
    OptString participantId;
    std::string name;            // empty when the row is a bye
    bool bye = false;            // the row reads "VOLNO"
    std::string inputReference;  // where the player comes from, e.g. "B3"
    std::string placement;       // "VÍTĚZ" or a standings label such as "3.–4."
    OptInt score;
    bool winner = false;
};

struct CardText {
    std::string matchId;
    std::string label;           // Czech match label, e.g. "A • 2. kolo"
    std::string loserReference;  // where the loser goes, e.g. "B3"
    std::string stationName;     // as typed; empty without a station
    bool playing = false;
    std::array<CardRow, 2> rows;  // row A above row B
};

// Built once per drawing: what every card needs from the whole tournament.
class CardContent {
public:
    explicit CardContent(const Tournament& tournament);
    CardText card(const TournamentMatch& match) const;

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
