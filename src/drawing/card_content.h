#pragma once
// The texts and states of a match card, apart from where the card stands.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/slot_feeders.h"
#include "model/domain.h"

namespace arvelo::bracket {

// One player row of a card. Texts typed by people (names) are kept as typed;
// fixed texts are Czech and translated when shown.
struct CardRow {
    OptString participantId;
    std::string name;  // empty until the participant is known
    bool bye = false;  // a real bye: the row reads "VOLNO"
    // Who an empty slot waits for: the pairing of the match whose winner (or,
    // with `fromLoser`, whose loser) comes here, e.g. "Novák – Svoboda"; empty
    // while that pairing is not known either.
    std::string awaitedPairing;
    bool fromLoser = false;
    std::string inputReference;  // where the player comes from, e.g. "B3"
    std::string placement;       // "VÍTĚZ" or a standings label such as "3.–4."
    OptInt score;
    bool winner = false;
};

struct CardText {
    std::string matchId;
    std::string label;           // Czech round name, e.g. "Čtvrtfinále"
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
    CardRow slotRow(const TournamentMatch& match, int slot) const;
    void fillAwaited(CardRow& row, const TournamentMatch& match, int slot) const;
    std::string placementText(const TournamentMatch& match, const OptString& participantId) const;

    const Tournament& tournament_;
    const TournamentEngine::SlotFeeders feeders_;
    std::map<std::string, std::string> lastPlayedMatch_;  // participant id -> match id
    std::vector<StandingEntry> standings_;
};

}  // namespace arvelo::bracket
