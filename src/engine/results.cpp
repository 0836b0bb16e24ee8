/*
 * Checks an entered score against the scoring rule, writes it into its match and moves the
 * tournament on. enterResult runs the checks first; writeResult then stores the score, closeMatch
 * frees the station, and advance picks the follow-up for the tournament system, such as a next
 * round, a playoff or a routed winner. A double loss skips the score checks but shares the closing
 * and advancing steps. Advancing may grow the match list, so these steps hand a match on by its
 * index.
 */
#include "engine/results.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "engine/internal.h"

namespace arvelo::TournamentEngine {
namespace {

std::size_t indexOfMatch(const Tournament& tournament, const std::string& id) {
    for (std::size_t i = 0; i < tournament.matches.size(); ++i) {
        if (tournament.matches[i].id == id) return i;
    }
    throw StateError("Zápas v turnaji neexistuje.");
}

// What entering a result may change: the participants never are.
struct Changed {
    std::vector<TournamentMatch> matches;
    std::vector<PlayingStation> stations;
    bool completed;
    DateTime updatedAt;
};

void advanceDouble(Tournament& tournament, std::size_t index) {
    // A copy, so the winner and the routes read below do not depend on what routing does to the
    // list.
    const auto match = tournament.matches[index];
    if (match.bracketSide == BracketSide::grandFinal) {
        // In this mode a GF1 win from slot B calls for the repeat. A win from slot A, or the end
        // of GF2, completes the tournament instead.
        if (match.id == "GF1" && tournament.grandFinalMode == GrandFinalMode::resetIfLoserWins &&
            match.winnerId == match.participantBId) {
            auto* repeat = tournament.match(std::string("GF2"));
            repeat->participantAId = match.participantAId;
            repeat->participantBId = match.participantBId;
            // GF2 is filled directly and not through routeDouble, so its input flags and status
            // are set here as well.
            repeat->inputAResolved = true;
            repeat->inputBResolved = true;
            repeat->status = MatchStatus::ready;
        } else {
            tournament.completed = true;
        }
        return;
    }
    const auto loser = match.winnerId == match.participantAId ? match.participantBId : match.participantAId;
    routeDouble(tournament, match.winnerNextMatchId, match.winnerNextSlot, match.winnerId);
    routeDouble(tournament, match.loserNextMatchId, match.loserNextSlot, loser);
    // Runs after both routes, so it sees the bracket with winner and loser already sent on.
    refreshDouble(tournament);
}

void advancePlayoff(Tournament& tournament, std::size_t index) {
    const auto match = tournament.matches[index];
    if (!match.winnerNextMatchId) {
        tournament.completed = true;
        return;
    }
    routeDouble(tournament, match.winnerNextMatchId, match.winnerNextSlot, match.winnerId);
    auto* next = tournament.match(match.winnerNextMatchId);
    // The first of the two feeding matches leaves the next one waiting; the second fills the other
    // slot and makes it ready. The status test keeps a match that is past waiting from being set
    // back.
    if (next->status == MatchStatus::waiting && next->participantAId && next->participantBId) {
        next->status = MatchStatus::ready;
    }
}

void advance(Tournament& tournament, std::size_t index) {
    // Copied: the branches below may append to the list.
    const auto round = tournament.matches[index].round;
    const auto stage = tournament.matches[index].stage;
    // The random draw takes precedence over the system: none of the cases below run for such a
    // tournament, so whatever follows a result is left to createNextRandomDrawRound.
    if (tournament.randomDrawEachRound) {
        createNextRandomDrawRound(tournament);
        return;
    }
    switch (tournament.system) {
        case TournamentSystem::roundRobin:
            tournament.completed = std::all_of(tournament.matches.begin(), tournament.matches.end(),
                                               [](const auto& m) { return m.status == MatchStatus::completed; });
            return;
        case TournamentSystem::swiss: {
            // Only matches of this round are looked at. With swissRounds = 5, the last result of
            // round 4 adds round 5, and the last result of round 5 completes the tournament.
            const bool roundOver =
                std::all_of(tournament.matches.begin(), tournament.matches.end(),
                            [&](const auto& m) { return m.round != round || m.status == MatchStatus::completed; });
            if (!roundOver) return;
            if (round < tournament.swissRounds) {
                addSwissRound(tournament, round + 1);
            } else {
                tournament.completed = true;
            }
            return;
        }
        case TournamentSystem::groupsPlayoff:
            if (stage == TournamentStage::playoff) {
                advancePlayoff(tournament, index);
                return;
            }
            // With manual seeding nothing follows the last group match here; the bracket waits for
            // createManualPlayoff.
            if (stage == TournamentStage::group && !tournament.manualPlayoffSeeding) {
                bool groupsOver = true;
                bool playoffExists = false;
                for (const auto& m : tournament.matches) {
                    if (m.stage == TournamentStage::group && m.status != MatchStatus::completed) groupsOver = false;
                    if (m.stage == TournamentStage::playoff) playoffExists = true;
                }
                // One playoff match in the list is enough to stop a second bracket from being
                // appended.
                if (groupsOver && !playoffExists) createPlayoff(tournament);
            }
            return;
        case TournamentSystem::singleElimination:
            feedWinner(tournament, index);
            advanceByes(tournament);
            refreshReady(tournament);
            return;
        case TournamentSystem::doubleElimination:
            advanceDouble(tournament, index);
            return;
    }
}

// Marks the match completed at `now` and frees its station; the result is written by the caller.
void closeMatch(Tournament& tournament, std::size_t index, const DateTime& now) {
    auto& match = tournament.matches[index];
    match.status = MatchStatus::completed;
    match.completedAt = now;
    match.arrivalDeadline.reset();
    if (match.stationId) {
        for (auto& station : tournament.stations) {
            if (station.id == *match.stationId) {
                station.status = StationStatus::free;
                station.matchId.reset();
            }
        }
        // Cleared only after the loop, which compares each station with this id.
        match.stationId.reset();
    }
}

void writeResult(Tournament& tournament, std::size_t index, std::int64_t scoreA, std::int64_t scoreB,
                 const std::vector<SetScore>& setScores, bool withSets, ResultSource source) {
    const auto now = DateTime::now();
    auto& match = tournament.matches[index];
    match.scoreA = scoreA;
    match.scoreB = scoreB;
    // Set scores passed in under a rule without sets are dropped, not stored.
    match.setScores = withSets ? setScores : std::vector<SetScore>{};
    // Equal scores get this far only where allowDraw permits them, and the match then ends without
    // a winner.
    if (scoreA > scoreB) {
        match.winnerId = match.participantAId;
    } else if (scoreB > scoreA) {
        match.winnerId = match.participantBId;
    } else {
        match.winnerId.reset();
    }
    // The match must count as completed before advance runs, since the tests for a finished round
    // or group stage read its status. `match` must not be used after advance, which may have moved
    // the list.
    closeMatch(tournament, index, now);
    advance(tournament, index);
    tournament.updatedAt = now;
    // A result with another source does not start this pass, so one entered that way during the
    // pass cannot set off a nested one.
    if (source == ResultSource::organiser) autoResolveDisqualifications(tournament);
}

}  // namespace

// Closes a match that both sides lose. Missing scores together with the disqualification type are
// what the points table recognises as a loss for each of the two. With no winner set, advance
// still runs, so a round or group stage that ends with this match is noticed.
void completeAsDoubleLoss(Tournament& tournament, const std::string& matchId, const std::string& note) {
    const auto index = indexOfMatch(tournament, matchId);
    const auto now = DateTime::now();
    auto& match = tournament.matches[index];
    match.scoreA.reset();
    match.scoreB.reset();
    match.setScores.clear();
    match.winnerId.reset();
    match.resultType = MatchResultType::disqualification;
    match.resultNote = note;
    closeMatch(tournament, index, now);
    advance(tournament, index);
    tournament.updatedAt = now;
}

// The returned reference points into the tournament, so it must not outlive it or a change of its
// rules.
const ScoringRule& effectiveScoringRule(const Tournament& tournament, const TournamentMatch& match) {
    if (match.bracketSide == BracketSide::grandFinal &&
        tournament.grandFinalMode == GrandFinalMode::singleMatchCustom && tournament.grandFinalScoringRule) {
        return *tournament.grandFinalScoringRule;
    }
    return tournament.scoringRule;
}

bool allowDraw(const Tournament& tournament, const TournamentMatch& match) {
    switch (tournament.system) {
        case TournamentSystem::roundRobin:
        case TournamentSystem::swiss:
            return true;
        case TournamentSystem::groupsPlayoff:
            // A group match may end 1:1 because the table can score it; a playoff match needs a
            // winner to send on.
            return match.stage == TournamentStage::group;
        case TournamentSystem::singleElimination:
        case TournamentSystem::doubleElimination:
            return false;
    }
    return false;
}

void validateResult(const ScoringRule& rule, std::int64_t scoreA, std::int64_t scoreB, bool drawAllowed) {
    if (scoreA < 0 || scoreB < 0) throw ArgumentError("Skóre nesmí být záporné.");
    if (scoreA == scoreB && !drawAllowed) throw ArgumentError("Eliminační zápas nemůže skončit remízou.");
    const auto value = std::to_string(rule.value);
    switch (rule.mode) {
        case ScoringMode::unrestricted:
            return;
        case ScoringMode::firstToWins:
        case ScoringMode::targetScore:
            // With a value of 3, 3:1 passes, 4:2 and 2:1 fail on the higher score, and 3:3 fails
            // on the lower one even where draws are allowed.
            if (std::max(scoreA, scoreB) != rule.value || std::min(scoreA, scoreB) >= rule.value) {
                throw ArgumentError("Vítěz musí dosáhnout přesně " + value + "; poražený méně.");
            }
            return;
        case ScoringMode::fixedTotal:
            // Compared without adding: two huge scores would overflow the sum.
            if (scoreA > rule.value || scoreB != rule.value - scoreA) {
                throw ArgumentError("Součet odehraných her musí být " + value + ".");
            }
            return;
    }
}

void validateSetScores(const ScoringRule& rule, const std::vector<SetScore>& setScores) {
    if (rule.detailMode != ScoreDetailMode::sets) return;
    if (setScores.empty()) throw ArgumentError("Zadejte výsledky jednotlivých setů.");
    // The rule's value is the number of sets needed to win, so a match has at most 2 * need - 1
    // sets.
    const auto need = rule.value;
    std::int64_t setsA = 0;
    std::int64_t setsB = 0;
    for (std::size_t i = 0; i < setScores.size(); ++i) {
        const auto& set = setScores[i];
        const auto number = static_cast<std::int64_t>(i) + 1;
        const auto prefix = "Set " + std::to_string(number);
        if (set.a < 0 || set.b < 0 || set.a == set.b) {
            throw ArgumentError(prefix + " musí mít jednoznačného vítěze.");
        }
        // Set 2 * need - 1 is the deciding one: the third for need = 2, the fifth for need = 3.
        // Without a deciding target above 0 it is played to the ordinary one.
        const auto target =
            number == 2 * need - 1 && rule.decidingSetTarget > 0 ? rule.decidingSetTarget : rule.setTarget;
        const auto high = std::max(set.a, set.b);
        const auto low = std::min(set.a, set.b);
        if (rule.setScoreCap > 0 && high > rule.setScoreCap) {
            throw ArgumentError(prefix + ": skóre nesmí překročit " + std::to_string(rule.setScoreCap) + ".");
        }
        // Take a lead of two, a target of 25 and a cap of 30. 25:23 and 26:24 pass, 25:24 is too
        // close, and 27:24 fails because the set would have ended at 26:24. 30:29 passes, as the
        // cap ends the set. A cap of 0 means none. Without the two-point rule only the target and
        // the cap matter.
        const bool margin = !rule.winByTwo || (high == target && high - low >= 2) ||
                            (high > target && high - low == 2) ||
                            (rule.setScoreCap > 0 && high == rule.setScoreCap && high - low == 1);
        if (high < target || !margin) {
            throw ArgumentError(prefix + ": vítěz musí dosáhnout alespoň " + std::to_string(target) +
                                (rule.winByTwo ? " a vést o 2." : "."));
        }
        (set.a > set.b ? setsA : setsB) += 1;
        // With need = 2, a third set after 2:0 is refused here, while a list that stops at 1:1 is
        // caught after the loop.
        if ((setsA == need || setsB == need) && i + 1 < setScores.size()) {
            throw ArgumentError("Po rozhodnutí zápasu už nelze zadat další set.");
        }
    }
    if (setsA != need && setsB != need) {
        throw ArgumentError("Nikdo nezískal potřebný počet setů: " + std::to_string(need) + ".");
    }
}

void enterResult(Tournament& tournament, const TournamentMatch& match, std::int64_t scoreA, std::int64_t scoreB,
                 const std::vector<SetScore>& setScores) {
    enterResult(tournament, match, scoreA, scoreB, setScores, ResultSource::organiser);
}

void enterResult(Tournament& tournament, const TournamentMatch& match, std::int64_t scoreA, std::int64_t scoreB,
                 const std::vector<SetScore>& setScores, ResultSource source) {
    // Only the id of `match` is used. Participants, status and stage are read from the
    // tournament's own element, so an outdated copy cannot bring in old values. The checks that
    // follow come before the first write, so a refusal by them leaves nothing to undo.
    const auto index = indexOfMatch(tournament, match.id);
    const auto& stored = tournament.matches[index];
    const auto& rule = effectiveScoringRule(tournament, stored);
    validateSetScores(rule, setScores);
    validateResult(rule, scoreA, scoreB, allowDraw(tournament, stored));
    if (!stored.participantAId || !stored.participantBId) throw StateError("Zápas nemá oba účastníky.");
    // A second result would feed the winner and route the loser twice.
    if (stored.status == MatchStatus::completed) throw StateError("Výsledek zápasu už je zapsaný.");
    const bool routed = tournament.system == TournamentSystem::doubleElimination ||
                        tournament.system == TournamentSystem::groupsPlayoff;
    // advanceDouble writes into GF2 without testing that it was found, which makes this check its
    // precondition.
    if (routed && stored.id == "GF1" && tournament.grandFinalMode == GrandFinalMode::resetIfLoserWins &&
        tournament.match(std::string("GF2")) == nullptr) {
        throw StateError("Turnaj je poškozený: zápas GF2 neexistuje.");
    }
    const bool withSets = rule.detailMode == ScoreDetailMode::sets;
    const auto copy = setScores;
    // Advancing may follow a route to a missing match (a damaged document),
    // and automatic forfeits against disqualified participants may follow
    // and be refused; a failure among them puts back what a result changes,
    // which costs less than looking up every route beforehand.
    const bool anyDisqualified = std::any_of(tournament.participants.begin(), tournament.participants.end(),
                                             [](const auto& participant) { return participant.disqualified; });
    // Only an organiser's result takes the copy. With another source, a failure passes to the
    // caller and nothing is put back here.
    if ((routed || anyDisqualified) && source == ResultSource::organiser) {
        Changed before{tournament.matches, tournament.stations, tournament.completed, tournament.updatedAt};
        try {
            writeResult(tournament, index, scoreA, scoreB, copy, withSets, source);
        } catch (...) {
            // The lists are replaced whole, so matches appended while advancing disappear again
            // and a freed station is back with its match. References into the old lists are dead
            // from here on; the original exception then goes on to the caller.
            tournament.matches = std::move(before.matches);
            tournament.stations = std::move(before.stations);
            tournament.completed = before.completed;
            tournament.updatedAt = before.updatedAt;
            throw;
        }
    } else {
        writeResult(tournament, index, scoreA, scoreB, copy, withSets, source);
    }
}

}  // namespace arvelo::TournamentEngine
