#include "ui/tournament/calling/call_state.h"

#include <algorithm>
#include <set>

#include "engine/tournament_engine.h"

namespace arvelo {

std::optional<std::string> callUnavailableReason(const Tournament& t) {
    if (t.completed) return "Turnaj je již dokončený.";
    const bool freeStation = std::any_of(t.stations.begin(), t.stations.end(),
                                         [](const PlayingStation& s) { return s.status == StationStatus::free; });
    if (!freeStation) return "Není volné žádné hrací stanoviště.";
    if (TournamentEngine::playableMatches(t).empty() && unpaidHoldingCalls(t).empty())
        return "Není dostupný žádný zápas.";
    return std::nullopt;
}

std::vector<const Participant*> unpaidHoldingCalls(const Tournament& t) {
    std::vector<const Participant*> unpaid;
    if (!t.hasEntryFee) return unpaid;
    std::set<std::string> playing;
    for (const TournamentMatch& m : t.matches)
        if (m.status == MatchStatus::playing)
            for (const OptString& id : {m.participantAId, m.participantBId})
                if (id) playing.insert(*id);
    const auto free = [&](const Participant* p) {
        return p && !p->disqualified && !p->temporarilyUnavailable && !playing.contains(p->id);
    };
    for (const TournamentMatch& m : t.matches) {
        if (m.status != MatchStatus::ready) continue;
        const Participant* a = t.participant(m.participantAId);
        const Participant* b = t.participant(m.participantBId);
        if (!free(a) || !free(b)) continue;
        for (const Participant* p : {a, b})
            if (!p->entryFeePaid && std::find(unpaid.begin(), unpaid.end(), p) == unpaid.end()) unpaid.push_back(p);
    }
    return unpaid;
}

std::optional<std::string> resultUnavailableReason(const Tournament& t) {
    if (std::any_of(t.matches.begin(), t.matches.end(),
                    [](const TournamentMatch& m) { return m.status == MatchStatus::playing && m.startedAt; }))
        return std::nullopt;
    return "Právě neprobíhá žádný zahájený zápas. Zápas v čekací době nejprve označte jako zahájený.";
}

}  // namespace arvelo
