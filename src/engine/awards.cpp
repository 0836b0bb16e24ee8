/*
 * Finds the best-placed women of a completed tournament and words the result. Round-robin and
 * Swiss tournaments are judged by their table, where women tie only on an equal result; the other
 * systems go by the lowest starting place in the standings. bestWomanText builds on the
 * candidates, so it yields nothing when bestWomanCandidates comes back empty.
 */
#include "engine/awards.h"

#include <algorithm>
#include <set>

#include "engine/round_robin.h"
#include "engine/standings.h"
#include "i18n/localization.h"

namespace arvelo::TournamentEngine {

namespace {

// With equal points, 10:4 and 12:6 share the difference 6 but are still different results, because
// the totals 10 and 12 are compared too.
bool sameTableResult(const RoundRobinStanding& x, const RoundRobinStanding& y) {
    return x.points == y.points && x.scoreFor - x.scoreAgainst == y.scoreFor - y.scoreAgainst &&
           x.scoreFor == y.scoreFor && x.buchholz == y.buchholz;
}

}  // namespace

std::vector<Participant> bestWomanCandidates(const Tournament& t) {
    if (!t.bestWomanAward || !t.completed) return {};
    std::set<std::string> women;
    for (const Participant& p : t.participants)
        if (p.gender == Gender::female) women.insert(p.id);
    if (women.empty()) return {};

    std::vector<Participant> candidates;
    if (t.system == TournamentSystem::roundRobin || t.system == TournamentSystem::swiss) {
        const std::vector<RoundRobinStanding> table = roundRobinTable(t);
        // The first woman found sets the measure, which relies on the table coming best first.
        const auto top = std::find_if(table.begin(), table.end(),
                                      [&](const RoundRobinStanding& row) { return women.contains(row.participantId); });
        if (top == table.end()) return {};
        // Walking the participants instead of the table puts the candidates in participant order.
        for (const Participant& p : t.participants) {
            if (!women.contains(p.id)) continue;
            const auto row = std::find_if(table.begin(), table.end(),
                                          [&](const RoundRobinStanding& r) { return r.participantId == p.id; });
            if (row != table.end() && sameTableResult(*row, *top)) candidates.push_back(p);
        }
        return candidates;
    }

    std::vector<StandingEntry> placed;
    for (const StandingEntry& entry : standings(t))
        if (entry.participantId && women.contains(*entry.participantId)) placed.push_back(entry);
    if (placed.empty()) return {};
    // placed is not empty here, so the result can be dereferenced. Women sharing a range such as 3
    // to 4 have the same placeFrom and all stay candidates.
    const auto best = std::min_element(placed.begin(), placed.end(), [](const auto& x, const auto& y) {
                          return x.placeFrom < y.placeFrom;
                      })->placeFrom;
    for (const StandingEntry& entry : placed)
        if (entry.placeFrom == best)
            if (const Participant* p = t.participant(entry.participantId)) candidates.push_back(*p);
    return candidates;
}

std::optional<std::string> bestWomanText(const Tournament& t, TieTextForm form) {
    const std::vector<Participant> candidates = bestWomanCandidates(t);
    if (candidates.empty()) return std::nullopt;
    if (const Participant* chosen = t.participant(t.bestWomanParticipantId)) return chosen->name;
    if (candidates.size() == 1) return candidates.front().name;
    std::string tie = tr("Shoda – rozhodne pořadatel");
    // Both languages open the text with an ASCII capital letter.
    if (form == TieTextForm::inSentence && !tie.empty() && tie[0] >= 'A' && tie[0] <= 'Z')
        tie[0] = static_cast<char>(tie[0] - 'A' + 'a');
    return tie;
}

}  // namespace arvelo::TournamentEngine
