/*
 * Compares two states of a tournament and collects the ids of participants and matches that
 * differ, so that touchesMatch and touchesParticipant can answer for one id. The lists are kept
 * sorted and free of duplicates, because contains looks ids up by binary search; code that fills
 * them in another way has to sort them too.
 */
#include "ui/session/tournament_change.h"

#include <algorithm>

namespace arvelo {

namespace {

bool contains(const std::vector<std::string>& sorted, const std::string& id) {
    return std::binary_search(sorted.begin(), sorted.end(), id);
}

template <class Record>
std::vector<std::string> differing(const std::vector<Record>& before, const std::vector<Record>& after) {
    std::vector<std::string> ids;
    // Records are compared by position: [p1, p2] turned into [p2, p1] reports both ids, though
    // neither record changed.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i >= before.size() || !(before[i] == after[i])) ids.push_back(after[i].id);
    // Records that are gone leave ids behind that nothing shows any more.
    for (std::size_t i = after.size(); i < before.size(); ++i) ids.push_back(before[i].id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace

bool TournamentChange::touchesMatch(const std::string& matchId) const {
    return everything || contains(matches, matchId);
}

bool TournamentChange::touchesParticipant(const std::string& participantId) const {
    return everything || contains(participants, participantId);
}

TournamentChange changeBetween(const Tournament& before, const Tournament& after) {
    TournamentChange change;
    change.participants = differing(before.participants, after.participants);
    change.matches = differing(before.matches, after.matches);
    std::vector<std::string> renamed;
    for (const std::string& id : change.participants) {
        const Participant* old = before.participant(id);
        const Participant* now = after.participant(id);
        // An id found in only one of the states counts as renamed. The ids come in sorted order,
        // so `renamed` can be searched without sorting.
        if (!old || !now || old->name != now->name) renamed.push_back(id);
    }
    if (renamed.empty()) return change;
    // A match refers to its sides by id, so a new name leaves its record equal; it is added here
    // because the names shown for it change.
    for (const TournamentMatch& m : after.matches)
        if ((m.participantAId && contains(renamed, *m.participantAId)) ||
            (m.participantBId && contains(renamed, *m.participantBId)))
            change.matches.push_back(m.id);
    // Appending broke the order, and a match that had also changed itself is now listed twice.
    std::sort(change.matches.begin(), change.matches.end());
    change.matches.erase(std::unique(change.matches.begin(), change.matches.end()), change.matches.end());
    return change;
}

}  // namespace arvelo
