/*
 * Turns tournament matches into the texts and states of their cards. The constructor scans the
 * whole tournament once and notes each participant's last played match and the standings; card
 * then reads these for one match and builds its two rows through slotRow, which turns to
 * fillAwaited for open slots and placementText for places. The tournament is held by reference, so
 * it must outlive this object, and the notes do not follow later changes to it.
 */
#include "drawing/card_content.h"

#include <algorithm>

#include "engine/tournament_engine.h"

namespace arvelo::bracket {

CardContent::CardContent(const Tournament& tournament) : tournament_(tournament), feeders_(tournament) {
    // A participant's last played match: the latest completion, a missing time
    // counting as the earliest; among equal times the later one in the list.
    std::map<std::string, const TournamentMatch*> last;
    // Two missing times, like two equal ones, are not before each other, so the negated test below
    // lets the later match in the list replace the known one.
    const auto before = [](const TournamentMatch& a, const TournamentMatch& b) {
        if (!b.completedAt) return false;
        return !a.completedAt || *a.completedAt < *b.completedAt;
    };
    for (const auto& m : tournament.matches) {
        // Score A marks a match as played; a bye closed without a score cannot become anyone's
        // last match.
        if (!m.scoreA) continue;
        for (const auto* id : {&m.participantAId, &m.participantBId}) {
            if (!*id) continue;
            auto& known = last[**id];
            if (!known || !before(m, *known)) known = &m;
        }
    }
    for (const auto& [id, match] : last) lastPlayedMatch_[id] = match->id;
    // Without a played match placementText returns before it reads the standings, so they can stay
    // empty.
    if (!lastPlayedMatch_.empty()) standings_ = TournamentEngine::standings(tournament);
}

CardText CardContent::card(const TournamentMatch& match) const {
    CardText card;
    card.matchId = match.id;
    card.label = TournamentEngine::czechMatchRoundName(tournament_, match);
    card.loserReference = match.loserReference.value_or("");
    for (const auto& station : tournament_.stations) {
        if (match.stationId && station.id == *match.stationId) {
            card.stationName = station.name;
            break;
        }
    }
    card.playing = match.status == MatchStatus::playing;
    card.rows = {slotRow(match, 0), slotRow(match, 1)};
    return card;
}

CardRow CardContent::slotRow(const TournamentMatch& match, int slot) const {
    CardRow row;
    row.participantId = match.slot(slot);
    if (const auto* participant = tournament_.participant(row.participantId)) {
        row.name = participant->name;
    } else if (match.status == MatchStatus::completed) {
        // A closed match with one participant was a bye; with none it was never needed.
        row.bye = match.slot(1 - slot).has_value();
    } else {
        fillAwaited(row, match, slot);
    }
    row.inputReference = (slot == 0 ? match.inputAReference : match.inputBReference).value_or("");
    row.placement = placementText(match, row.participantId);
    row.score = slot == 0 ? match.scoreA : match.scoreB;
    // The id is tested first because two empty optionals compare equal: an undecided match would
    // otherwise show its empty slot as the winner.
    row.winner = row.participantId && match.winnerId == row.participantId;
    return row;
}

void CardContent::fillAwaited(CardRow& row, const TournamentMatch& match, int slot) const {
    const auto feeders = feeders_.of(match.id, slot);
    if (feeders.empty()) return;
    // The feeder's index points into the tournament's match list, so that list must keep its order
    // while this object is in use.
    const TournamentMatch& feeder = tournament_.matches[feeders.front().index];
    row.fromLoser = feeders.front().loser;
    const auto* a = tournament_.participant(feeder.participantAId);
    const auto* b = tournament_.participant(feeder.participantBId);
    if (a && b) row.awaitedPairing = a->name + " – " + b->name;
}

std::string CardContent::placementText(const TournamentMatch& match, const OptString& participantId) const {
    if (!participantId) return {};
    const auto last = lastPlayedMatch_.find(*participantId);
    // The place appears on one card per participant, that of the last played match.
    if (last == lastPlayedMatch_.end() || last->second != match.id) return {};
    const auto entry = std::find_if(standings_.begin(), standings_.end(),
                                    [&](const StandingEntry& e) { return e.participantId == participantId; });
    if (entry == standings_.end()) return {};
    return entry->placeFrom == 1 ? "VÍTĚZ" : entry->label();
}

}  // namespace arvelo::bracket
