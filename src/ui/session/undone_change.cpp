/*
 * Finds the one thing worth naming about a step by looking up each match of `with` in `without` by
 * id. A differing result ends the search at once, while a call is only remembered, so a result
 * further down the list still wins over it.
 */
#include "ui/session/undone_change.h"

namespace arvelo {
namespace {

std::string pairingOf(const Tournament& t, const TournamentMatch& m) {
    const Participant* a = t.participant(m.participantAId);
    const Participant* b = t.participant(m.participantBId);
    if (!a || !b) return {};
    return a->name + " – " + b->name;
}

// Set scores and result type count too: 6:3 against 6:3 with other sets is a different result.
bool sameResult(const TournamentMatch& left, const TournamentMatch& right) {
    return left.scoreA == right.scoreA && left.scoreB == right.scoreB && left.winnerId == right.winnerId &&
           left.setScores == right.setScores && left.resultType == right.resultType;
}

}  // namespace

UndoneChange undoneChange(const Tournament& with, const Tournament& without) {
    // The engine only ever appends matches, so a match of `with` that is
    // missing in `without` came with the change (a new round) and tells nothing.
    const TournamentMatch* called = nullptr;
    for (const TournamentMatch& m : with.matches) {
        const TournamentMatch* before = without.match(m.id);
        if (!before) continue;
        if (m.scoreA && m.scoreB && !sameResult(m, *before)) {
            const std::string pairing = pairingOf(with, m);
            if (!pairing.empty())
                return {UndoneChange::Kind::result, std::to_string(*m.scoreA) + ":" + std::to_string(*m.scoreB),
                        pairing};
        }
        if (!called && m.status == MatchStatus::playing && before->status != MatchStatus::playing) called = &m;
    }
    // Reached only when no result could be named; without both participants known the answer falls
    // back to `other`.
    if (called) {
        const std::string pairing = pairingOf(with, *called);
        if (!pairing.empty()) return {UndoneChange::Kind::call, {}, pairing};
    }
    return {};
}

}  // namespace arvelo
