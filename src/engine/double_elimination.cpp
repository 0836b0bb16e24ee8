/*
 * Builds the whole double-elimination bracket with its routes and keeps it moving where matches
 * have no opponent. createDouble lays out the winners side, the losers side and the grand final,
 * seeds the first round, links every match to its successors and lets refreshDouble close the
 * byes. A slot is resolved once its outcome is known, even if nobody comes, and this is what lets
 * refreshDouble tell an empty slot from a waiting one. ensureLoserReferences rebuilds the loser
 * labels from the stored routes.
 */
#include "engine/double_elimination.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/engine_error.h"
#include "engine/internal.h"

namespace arvelo::TournamentEngine {
namespace {

// Round and number count from 1, so 'W', 2, 1 gives "W2M1". Routes are found by this text, so
// matches and routes must both be named here.
std::string sideId(char side, std::int64_t round, std::int64_t number) {
    return side + std::to_string(round) + "M" + std::to_string(number);
}

// Pass resolved as true only when no earlier match feeds the slots, as in the first winners round;
// otherwise refreshDouble would close the match before its players arrive.
TournamentMatch openMatch(std::string id, BracketSide side, std::int64_t round, std::int64_t position, bool resolved) {
    TournamentMatch match;
    match.id = std::move(id);
    match.bracketSide = side;
    match.round = round;
    match.position = position;
    match.status = MatchStatus::waiting;
    match.inputAResolved = resolved;
    match.inputBResolved = resolved;
    return match;
}

// Returns a reference so that callers can write the label in place; a slot other than 0 means B.
OptString& inputReference(TournamentMatch& match, std::int64_t slot) {
    return slot == 0 ? match.inputAReference : match.inputBReference;
}

}  // namespace

Tournament createDouble(const CreateSettings& settings) {
    if (settings.participants.size() < 3) {
        throw ArgumentError("Dvojitá eliminace potřebuje alespoň 3 účastníky.");
    }
    const auto ranked = rankedParticipants(settings.participants, settings.seed);
    const auto count = static_cast<std::int64_t>(ranked.size());
    // Finds the smallest power of two that holds everyone. Five participants give size 8 and depth
    // 3, hence half 4 and 4 losers rounds.
    std::int64_t size = 2;
    std::int64_t depth = 1;
    while (size < count) {
        size *= 2;
        ++depth;
    }
    const auto half = size / 2;
    const auto losersRounds = 2 * depth - 2;

    auto tournament = baseTournament(settings);
    tournament.bracketLayout = settings.bracketLayout;
    tournament.grandFinalMode = settings.grandFinalMode;
    tournament.grandFinalScoringRule = settings.grandFinalScoringRule;
    auto& matches = tournament.matches;
    for (std::int64_t round = 1; round <= depth; ++round) {
        for (std::int64_t p = 0; p < (size >> round); ++p) {
            matches.push_back(openMatch(sideId('W', round, p + 1), BracketSide::winners, round, p, round == 1));
        }
    }
    for (std::int64_t round = 1; round <= losersRounds; ++round) {
        // Losers rounds come in pairs of equal size. For size 8 the four rounds have 2, 2, 1 and 1
        // matches.
        const auto inRound = size >> ((round + 1) / 2 + 1);
        for (std::int64_t p = 0; p < inRound; ++p) {
            matches.push_back(openMatch(sideId('L', round, p + 1), BracketSide::losers, round, p, false));
        }
    }
    const bool reset = settings.grandFinalMode == GrandFinalMode::resetIfLoserWins;
    matches.push_back(openMatch("GF1", BracketSide::grandFinal, 1, 0, false));
    if (reset) matches.push_back(openMatch("GF2", BracketSide::grandFinal, 2, 0, false));

    // The list no longer grows from here on, so the indexes and the references into it stay valid.
    std::unordered_map<std::string, std::size_t> indexOf;
    for (std::size_t i = 0; i < matches.size(); ++i) indexOf[matches[i].id] = i;
    // The first half entries of the list are the first winners round. Slot A is filled every time
    // because count is greater than half; with 5 of 8, rank 1 meets rank 5 and ranks 2 to 4 get
    // byes.
    for (std::int64_t i = 0; i < half; ++i) {
        auto& match = matches[static_cast<std::size_t>(i)];
        match.participantAId = ranked[static_cast<std::size_t>(i)].id;
        if (half + i < count) match.participantBId = ranked[static_cast<std::size_t>(half + i)].id;
    }

    // Labels follow the list order of the winners side, round by round, which is the same order
    // ensureLoserReferences sorts into.
    std::int64_t label = 1;
    for (auto& match : matches) {
        const auto p = match.position;
        const auto round = match.round;
        if (match.bracketSide == BracketSide::winners) {
            match.winnerNextMatchId = round < depth ? sideId('W', round + 1, p / 2 + 1) : "GF1";
            match.winnerNextSlot = round < depth ? p % 2 : 0;
            if (round == 1) {
                match.loserNextMatchId = sideId('L', 1, p / 2 + 1);
                match.loserNextSlot = p % 2;
            } else {
                // Losers of a later winners round enter in reverse order.
                match.loserNextMatchId = sideId('L', 2 * round - 2, (size >> round) - p);
                // Slot 0 is left for the winner from the losers side. For size 8, the loser of
                // W2M1 goes to L2M2 and the loser of W2M2 to L2M1.
                match.loserNextSlot = 1;
            }
            match.loserReference = "B" + std::to_string(label++);
            auto& receiver = matches[indexOf.at(*match.loserNextMatchId)];
            inputReference(receiver, *match.loserNextSlot) = match.loserReference;
        } else if (match.bracketSide == BracketSide::losers) {
            // Tested before the parity, because the last losers round is even and would otherwise
            // be routed to a round that does not exist.
            if (round == losersRounds) {
                match.winnerNextMatchId = "GF1";
                match.winnerNextSlot = 1;
            } else if (round % 2 == 1) {
                // The next round has as many matches, so the position stays and slot 1 is left for
                // a loser from the winners side.
                match.winnerNextMatchId = sideId('L', round + 1, p + 1);
                match.winnerNextSlot = 0;
            } else {
                // The next round is half as large, so neighbours meet: positions 0 and 1 both go
                // to match 1, into slots 0 and 1.
                match.winnerNextMatchId = sideId('L', round + 1, p / 2 + 1);
                match.winnerNextSlot = p % 2;
            }
        } else if (match.id == "GF1" && reset) {
            // No slot is set with this route, and routeDouble does nothing without one, so it does
            // not fill GF2 from here.
            match.winnerNextMatchId = "GF2";
        }
    }
    // Needs all routes in place, since closing a bye sends its winner and its missing loser
    // onward.
    refreshDouble(tournament);
    return tournament;
}

// An empty participant is a valid delivery: it resolves the slot with nobody in it, and so a
// missing loser travels on through the bracket.
void routeDouble(Tournament& tournament, const OptString& matchId, const OptInt& slot, const OptString& participantId) {
    if (!matchId || !slot) return;
    auto* match = tournament.match(matchId);
    if (match == nullptr) throw StateError("Turnaj je poškozený: zápas " + *matchId + " neexistuje.");
    const int s = *slot == 1 ? 1 : 0;
    match->slot(s) = participantId;
    match->slotResolved(s) = true;
}

// Repeats until a pass closes nothing, because one closed bye can resolve another match. With 5
// participants, W1M3 and W1M4 are byes that send no loser, so L1M2 closes without a winner and
// passes an empty slot on to L2M2.
void refreshDouble(Tournament& tournament) {
    auto& matches = tournament.matches;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < matches.size(); ++i) {
            auto& match = matches[i];
            // The grand final stays out of this loop, so it is never closed as a bye; GF1 gets its
            // own check below.
            if (match.bracketSide == BracketSide::grandFinal || match.status != MatchStatus::waiting ||
                !match.inputAResolved || !match.inputBResolved) {
                continue;
            }
            if (match.participantAId && match.participantBId) {
                match.status = MatchStatus::ready;
                continue;
            }
            // When both slots are empty the winner stays empty too, and the next match receives
            // nobody.
            match.winnerId = match.participantAId ? match.participantAId : match.participantBId;
            match.status = MatchStatus::completed;
            // Copies: routing writes into other elements of the same list.
            const auto winnerRoute = match.winnerNextMatchId;
            const auto winnerSlot = match.winnerNextSlot;
            const auto loserRoute = match.loserNextMatchId;
            const auto loserSlot = match.loserNextSlot;
            const auto winner = match.winnerId;
            routeDouble(tournament, winnerRoute, winnerSlot, winner);
            routeDouble(tournament, loserRoute, loserSlot, std::nullopt);
            changed = true;
        }
    }
    auto* final = tournament.match(std::string("GF1"));
    if (final != nullptr && final->status == MatchStatus::waiting && final->inputAResolved && final->inputBResolved &&
        final->participantAId && final->participantBId) {
        final->status = MatchStatus::ready;
    }
}

// Input labels are cleared and written again from the senders, while a loser label already stored
// is kept.
void ensureLoserReferences(Tournament& tournament) {
    if (tournament.system != TournamentSystem::doubleElimination) return;
    std::vector<std::size_t> senders;
    for (std::size_t i = 0; i < tournament.matches.size(); ++i) {
        auto& match = tournament.matches[i];
        match.inputAReference.reset();
        match.inputBReference.reset();
        if (match.bracketSide == BracketSide::winners && match.loserNextMatchId) senders.push_back(i);
    }
    // Round and then position restores the numbering order of createDouble, whatever order the
    // stored list has.
    std::stable_sort(senders.begin(), senders.end(), [&](std::size_t left, std::size_t right) {
        const auto& a = tournament.matches[left];
        const auto& b = tournament.matches[right];
        return a.round != b.round ? a.round < b.round : a.position < b.position;
    });
    for (std::size_t n = 0; n < senders.size(); ++n) {
        auto& sender = tournament.matches[senders[n]];
        // A missing label is numbered by its place among the senders, so the third sender gets
        // "B3".
        if (!sender.loserReference) sender.loserReference = "B" + std::to_string(n + 1);
        const auto label = sender.loserReference;
        // A route stored without a slot counts as slot 1, where losers of the later winners rounds
        // enter.
        const auto slot = sender.loserNextSlot.value_or(1);
        auto* receiver = tournament.match(sender.loserNextMatchId);
        if (receiver != nullptr) inputReference(*receiver, slot) = label;
    }
}

}  // namespace arvelo::TournamentEngine
