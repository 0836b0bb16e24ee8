/*
 * Settles matches that are not decided by play, and seats a late participant in an elimination
 * bracket. A forfeit is turned into a normal winning score and passed to enterResult, so the
 * winner moves on as after a played match, and only then is it labelled. A disqualification marks
 * the participant, may turn results already counted in a table, and then awards the open matches
 * one by one until none is left. Late entry works the other way round: it fills the empty side of
 * a first-round bye and takes back what that bye had already moved forward.
 */
#include "engine/forfeits.h"

#include <algorithm>
#include <vector>

#include "engine/engine_error.h"
#include "engine/internal.h"
#include "engine/results.h"
#include "engine/text.h"
#include "model/names.h"

namespace arvelo::TournamentEngine {
namespace {

// An unrestricted rule names no target, so the smallest win, 1:0, is used; otherwise the value
// itself wins, so 3 gives 3:0.
std::int64_t winningScore(const ScoringRule& rule) { return rule.mode == ScoringMode::unrestricted ? 1 : rule.value; }

// Whether a match is a first-round bye that a late participant may take.
bool isOpenBye(const Tournament& tournament, const TournamentMatch& match) {
    // In double elimination the round number alone does not mark the opening round; the match must
    // also lie on the winners' side.
    if (tournament.system == TournamentSystem::doubleElimination && match.bracketSide != BracketSide::winners) {
        return false;
    }
    // A bye is completed without a score and has exactly one participant; the inequality is an
    // exclusive or. A double loss has no score either, but both its sides are filled.
    return match.round == 1 && match.status == MatchStatus::completed && !match.scoreA &&
           match.participantAId.has_value() != match.participantBId.has_value();
}

// Completed byes carry no score and so do not count as a start. Any scored or running match does,
// on either side of the bracket, because late entry here resets every match.
bool doubleStarted(const Tournament& tournament) {
    return std::any_of(tournament.matches.begin(), tournament.matches.end(),
                       [](const auto& m) { return m.status == MatchStatus::playing || m.scoreA.has_value(); });
}

// First-round results may exist already: in single elimination late entry reopens one bye and
// touches only the second-round match it feeds.
bool secondRoundStarted(const Tournament& tournament) {
    return std::any_of(tournament.matches.begin(), tournament.matches.end(), [](const auto& m) {
        return m.round >= 2 && (m.status == MatchStatus::playing || m.scoreA.has_value());
    });
}

std::size_t firstOpenBye(const Tournament& tournament) {
    for (std::size_t i = 0; i < tournament.matches.size(); ++i) {
        if (isOpenBye(tournament, tournament.matches[i])) return i;
    }
    // The size stands for "none", so callers must rule it out before indexing.
    return tournament.matches.size();
}

// Takes the bracket back to its bare first-round seeding. Participants carried on by byes would
// otherwise stay in later slots, so refreshDouble has to run afterwards to complete the byes again
// and mark matches ready.
void resetDouble(Tournament& tournament) {
    for (auto& match : tournament.matches) {
        match.winnerId.reset();
        match.scoreA.reset();
        match.scoreB.reset();
        match.setScores.clear();
        match.status = MatchStatus::waiting;
        match.stationId.reset();
        match.startedAt.reset();
        match.completedAt.reset();
        match.resultType = MatchResultType::regular;
        match.resultNote.reset();
        const bool seeded = match.bracketSide == BracketSide::winners && match.round == 1;
        if (!seeded) {
            match.participantAId.reset();
            match.participantBId.reset();
        }
        // A seeded slot counts as settled even when it is empty, which tells a bye from a slot
        // still waiting for somebody to arrive.
        match.inputAResolved = seeded;
        match.inputBResolved = seeded;
    }
    for (auto& station : tournament.stations) {
        station.status = StationStatus::free;
        station.matchId.reset();
    }
}

// Matches that only count in a points table; every other match moves its
// winner along a bracket.
bool countsInATable(const Tournament& tournament, const TournamentMatch& match) {
    return tournament.system == TournamentSystem::roundRobin || tournament.system == TournamentSystem::swiss ||
           (tournament.system == TournamentSystem::groupsPlayoff && match.stage == TournamentStage::group);
}

// Nobody may play a match between two disqualified participants, yet left open
// it would stop the round, the group or the bracket for good. In a table
// neither earns anything: both take a loss and the match has no score. A
// bracket needs somebody to move on, so participant A is carried on with a
// forfeit win, only to lose at once to the next opponent who is still in play
// (who so gets the walkover); every route and every loser's place stay as for
// any decided match.
void resolveBothDisqualified(Tournament& tournament, const TournamentMatch& match) {
    // The id is copied because entering a result may append matches, after which `match` could
    // refer to moved storage.
    const auto id = match.id;
    const auto& reasonA = tournament.participant(match.participantAId)->disqualificationReason;
    const auto& reasonB = tournament.participant(match.participantBId)->disqualificationReason;
    auto note = "Diskvalifikace: " + reasonA.value_or("");
    // A shared reason is written once; differing reasons "x" and "y" give "Diskvalifikace: x; y".
    if (reasonB != reasonA) note += "; " + reasonB.value_or("");
    if (countsInATable(tournament, match)) {
        completeAsDoubleLoss(tournament, id, note);
        return;
    }
    const auto carried = *match.participantAId;
    enterForfeit(tournament, match, carried, note, ResultSource::disqualificationResolution);
    // enterForfeit labels the match as a forfeit, so the disqualification type has to be set after
    // it.
    tournament.match(id)->resultType = MatchResultType::disqualification;
}

}  // namespace

// The organiser's source makes enterResult also resolve open matches of disqualified participants,
// which this result may just have filled.
void enterForfeit(Tournament& tournament, const TournamentMatch& match, const std::string& winnerId,
                  const std::optional<std::string>& note) {
    enterForfeit(tournament, match, winnerId, note, ResultSource::organiser);
}

void enterForfeit(Tournament& tournament, const TournamentMatch& match, const std::string& winnerId,
                  const std::optional<std::string>& note, ResultSource source) {
    // The match is looked up by id, so the caller may pass a copy; the stored participants decide
    // whether the winner is valid.
    const auto* stored = tournament.match(match.id);
    if (stored == nullptr || (stored->participantAId != winnerId && stored->participantBId != winnerId)) {
        throw ArgumentError("Vítěz kontumace není účastníkem zápasu.");
    }
    const auto id = stored->id;
    const bool winnerIsA = stored->participantAId == winnerId;
    const auto& rule = effectiveScoringRule(tournament, *stored);
    const auto score = winningScore(rule);
    std::vector<SetScore> sets;
    if (rule.detailMode == ScoreDetailMode::sets) {
        // Only the sets needed to win are written, all to zero: value 2 with set target 11 gives
        // 11:0, 11:0 and a score of 2:0. The deciding set would be number 3 and is not reached;
        // only with value 1 is 2 * 1 - 1 = 1 the first set.
        for (std::int64_t n = 1; n <= rule.value; ++n) {
            // A one-set match is its own deciding set and is judged by that target.
            const auto target =
                n == 2 * rule.value - 1 && rule.decidingSetTarget > 0 ? rule.decidingSetTarget : rule.setTarget;
            sets.push_back(winnerIsA ? SetScore{target, 0} : SetScore{0, target});
        }
    }
    const auto trimmed = note ? trimText(*note) : std::string();
    enterResult(tournament, *stored, winnerIsA ? score : 0, winnerIsA ? 0 : score, sets, source);
    // Looked up again by id, since enterResult may have appended matches and so invalidated
    // `stored`.
    auto* decided = tournament.match(id);
    decided->resultType = MatchResultType::forfeit;
    decided->resultNote = trimmed.empty() ? OptString() : OptString(trimmed);
}

void autoResolveDisqualifications(Tournament& tournament) {
    // Ids in a sorted list: every open match asks about both its sides, and
    // the participants' list would be searched from its start each time.
    std::vector<std::string> out;
    for (const auto& participant : tournament.participants)
        if (participant.disqualified) out.push_back(participant.id);
    // Leaves before any match is looked at, which keeps the call cheap after ordinary results.
    if (out.empty()) return;
    std::sort(out.begin(), out.end());
    const auto isOut = [&out](const OptString& id) { return id && std::binary_search(out.begin(), out.end(), *id); };
    // A forfeit moves its winner on and may so make a match ready anywhere in
    // the list: after each one the list is looked at again.
    for (;;) {
        // Both sides must be known: a disqualified participant waiting for an opponent is dealt
        // with on a later pass or call, once the slot is filled. The loop ends only because each
        // pass completes the match it found; one left open would be found again forever.
        const auto open = std::find_if(tournament.matches.begin(), tournament.matches.end(), [&](const auto& m) {
            return m.status != MatchStatus::completed && m.participantAId && m.participantBId &&
                   (isOut(m.participantAId) || isOut(m.participantBId));
        });
        if (open == tournament.matches.end()) return;
        const auto id = open->id;
        const bool aOut = isOut(open->participantAId);
        const bool bOut = isOut(open->participantBId);
        if (aOut && bOut) {
            resolveBothDisqualified(tournament, *open);
            continue;
        }
        // Winner and note are taken as copies before the forfeit is entered, because `open` may
        // not be used once matches can have been appended.
        const auto winner = aOut ? *open->participantBId : *open->participantAId;
        const auto* loser = tournament.participant(aOut ? open->participantAId : open->participantBId);
        const auto note = "Diskvalifikace: " + loser->disqualificationReason.value_or("");
        // This source keeps enterResult from starting a nested resolution; the loop here already
        // looks for the next match.
        enterForfeit(tournament, *open, winner, note, ResultSource::disqualificationResolution);
        tournament.match(id)->resultType = MatchResultType::disqualification;
    }
}

void disqualifyParticipant(Tournament& tournament, const std::string& participantId, const std::string& reason,
                           bool alsoPlayed) {
    if (tournament.participant(participantId) == nullptr) throw ArgumentError("Účastník nebyl nalezen.");
    const auto trimmed = cleanedText(reason);
    if (const auto fault = textFault(trimmed, reasonRule)) throw ArgumentError(faultMessage(*fault, reasonRule));

    // The automatic forfeits can still be refused by an odd scoring rule; work
    // on a copy so that the tournament stays as it was then.
    auto work = tournament;
    auto* participant = work.participant(participantId);
    // The flag must be set before autoResolveDisqualifications runs, which collects participants
    // by it.
    participant->disqualified = true;
    participant->disqualificationReason = trimmed;
    participant->temporarilyUnavailable = true;
    if (alsoPlayed) {
        for (auto& match : work.matches) {
            // Only table results are turned: a bracket result, the playoff's
            // too, has already moved its winner on.
            if (!countsInATable(work, match)) continue;
            // Requiring a score leaves out double losses, which have no winner to change.
            if (match.status != MatchStatus::completed || !match.scoreA || !match.has(participantId)) continue;
            const auto opponent = match.participantAId == participantId ? match.participantBId : match.participantAId;
            if (!opponent) continue;
            const auto score = winningScore(effectiveScoringRule(work, match));
            // The opponent gets the full winning score whatever was played: with value 3, a 3:1
            // win of the disqualified side A becomes 0:3.
            const bool opponentIsA = match.participantAId == opponent;
            match.scoreA = opponentIsA ? score : 0;
            match.scoreB = opponentIsA ? 0 : score;
            match.winnerId = opponent;
            match.resultType = MatchResultType::disqualification;
            match.resultNote = trimmed;
        }
    }
    autoResolveDisqualifications(work);
    work.updatedAt = DateTime::now();
    // The caller's tournament changes only here, after every step that can throw.
    tournament = std::move(work);
}

// Counts the open byes, so two byes in round one give 2. Zero covers both a full first round and a
// tournament that no longer accepts anybody; lateEntryUnavailableReason tells these apart.
std::int64_t lateEntryCapacity(const Tournament& tournament) {
    if (tournament.completed || tournament.randomDrawEachRound) return 0;
    if (tournament.system == TournamentSystem::doubleElimination) {
        if (doubleStarted(tournament)) return 0;
    } else if (tournament.system == TournamentSystem::singleElimination) {
        if (secondRoundStarted(tournament)) return 0;
    } else {
        return 0;
    }
    return std::count_if(tournament.matches.begin(), tournament.matches.end(),
                         [&](const auto& m) { return isOpenBye(tournament, m); });
}

std::optional<std::string> lateEntryUnavailableReason(const Tournament& tournament) {
    if (tournament.completed) return "Turnaj je již dokončený.";
    if (tournament.randomDrawEachRound) return "V režimu UK Open se účastníci uzavírají před prvním losováním.";
    switch (tournament.system) {
        case TournamentSystem::groupsPlayoff:
            return "Do skupin nelze po rozlosování přidat účastníka bez změny skupin a celého rozpisu.";
        case TournamentSystem::swiss:
            return "Do švýcarského systému nelze po rozlosování přidat účastníka bez změny rozpisu a párování.";
        case TournamentSystem::roundRobin:
            return "Do systému každý s každým nelze po rozlosování přidat účastníka bez změny celého rozpisu.";
        case TournamentSystem::doubleElimination:
            if (doubleStarted(tournament)) {
                return "Opozdilce už nelze bezpečně přidat, protože byl zahájen první hraný zápas dvojitého "
                       "pavouka.";
            }
            // The started case is already answered above, so zero can only mean that no bye is
            // left.
            if (lateEntryCapacity(tournament) == 0) return "V prvním kole pavouka A není žádný dostupný volný los.";
            return std::nullopt;
        case TournamentSystem::singleElimination:
            if (secondRoundStarted(tournament)) return "Opozdilce už nelze přidat, protože začalo druhé kolo.";
            if (lateEntryCapacity(tournament) == 0) return "V prvním kole není žádný dostupný volný los.";
            return std::nullopt;
    }
    return std::nullopt;
}

// Returns a copy of the match addLateParticipant would fill, as both use firstOpenBye; the answer
// holds only while the tournament is unchanged.
std::optional<TournamentMatch> lateEntryTarget(const Tournament& tournament) {
    if (lateEntryUnavailableReason(tournament)) return std::nullopt;
    const auto index = firstOpenBye(tournament);
    if (index == tournament.matches.size()) return std::nullopt;
    return tournament.matches[index];
}

void addLateParticipant(Tournament& tournament, const Participant& typed) {
    Participant participant = typed;
    participant.name = cleanedText(typed.name);
    // Names are compared in their comparable form, so the check does not depend on the exact
    // spelling typed.
    const auto name = comparableText(participant.name);
    for (const auto& existing : tournament.participants) {
        if (comparableText(existing.name) == name) {
            throw ArgumentError("Účastník se stejným zobrazovaným jménem už v turnaji je.");
        }
    }
    if (const auto fault = textFault(participant.name, participantNameRule)) {
        throw ArgumentError(faultMessage(*fault, participantNameRule));
    }
    if (lateEntryCapacity(tournament) == 0) {
        throw StateError("Pozdního účastníka už nelze bezpečně přidat. Druhé kolo začalo nebo není volný los.");
    }
    // A capacity above zero guarantees that a bye is found, so the index is in range.
    const auto index = firstOpenBye(tournament);
    auto& target = tournament.matches[index];
    target.slot(target.participantAId ? 1 : 0) = participant.id;
    if (tournament.system == TournamentSystem::singleElimination) {
        const auto position = target.position;
        for (auto& next : tournament.matches) {
            // The winner of position p goes to position p / 2 of round two, odd positions into
            // slot B: position 5 feeds slot B of match 2. Clearing that slot withdraws the
            // participant the bye had moved on. Going further is unnecessary, since a started
            // second round was refused above.
            if (next.round == 2 && next.position == position / 2) {
                next.slot(position % 2 == 1 ? 1 : 0).reset();
                next.status = MatchStatus::waiting;
                break;
            }
        }
        target.winnerId.reset();
        target.status = MatchStatus::ready;
        target.completedAt.reset();
    } else {
        // The newcomer must already be in the slot: the reset keeps first-round participants on
        // the winners' side, and refreshDouble below rebuilds the rest.
        resetDouble(tournament);
    }
    tournament.participants.push_back(std::move(participant));
    tournament.updatedAt = DateTime::now();
    if (tournament.system == TournamentSystem::doubleElimination) refreshDouble(tournament);
}

}  // namespace arvelo::TournamentEngine
