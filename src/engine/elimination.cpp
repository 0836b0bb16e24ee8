// Single elimination: the seeded bracket built whole at creation, and the
// variant drawn anew for every round.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/internal.h"

namespace arvelo::TournamentEngine {
namespace {

// Gives the smallest power of two, at least 2, that holds everyone: 5 gives 8 and 8 stays 8.
std::int64_t bracketSize(std::size_t participantCount) {
    std::int64_t size = 2;
    while (size < static_cast<std::int64_t>(participantCount)) size *= 2;
    return size;
}

std::string matchId(const char* prefix, std::int64_t round, std::int64_t number) {
    return prefix + std::to_string(round) + "M" + std::to_string(number);
}

// Appends the matches of one drawn round: consecutive pairs play, an odd last
// participant gets the round's bye.
void appendDrawnRound(Tournament& tournament, std::int64_t round, const std::vector<std::string>& ids) {
    // Five ids give positions 0, 1 and 2. The last holds only ids[4], so it is completed at once
    // with that participant as winner and needs no separate bye handling.
    for (std::size_t i = 0; i < ids.size(); i += 2) {
        TournamentMatch match;
        const auto position = static_cast<std::int64_t>(i / 2);
        match.id = matchId("UKR", round, position + 1);
        match.round = round;
        match.position = position;
        match.participantAId = ids[i];
        if (i + 1 < ids.size()) {
            match.participantBId = ids[i + 1];
            match.status = MatchStatus::ready;
        } else {
            match.winnerId = ids[i];
            match.status = MatchStatus::completed;
        }
        tournament.matches.push_back(std::move(match));
    }
}

// The odd last entrant of a drawn round sits it out. Whoever has sat out
// before swaps places with the last one drawn who has not, while there is
// such an entrant: nobody gets a second bye ahead of someone without one.
void giveByeToFreshEntrant(const Tournament& tournament, std::vector<std::string>& drawn) {
    // In a drawn round a match with only participant A is a bye, so the earlier byes can be read
    // from the match list.
    std::set<std::string> hadBye;
    for (const auto& match : tournament.matches)
        if (match.participantAId && !match.participantBId) hadBye.insert(*match.participantAId);
    // Searches from the end. With x, y, z drawn and only z having sat out before, y and z swap and
    // y gets the bye. A fresh last entrant swaps with itself, and if everyone has sat out the draw
    // stays as it is.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (hadBye.contains(*it)) continue;
        std::iter_swap(it, drawn.rbegin());
        return;
    }
}

}  // namespace

// Ranks of the upper half fill the A slots and the remaining ones the B slots in the same order.
// With 6 participants the size is 8: ranks 5 and 6 meet ranks 1 and 2, while ranks 3 and 4 have
// byes.
Tournament createSingleElimination(const CreateSettings& settings) {
    const auto ranked = rankedParticipants(settings.participants, settings.seed);
    const auto count = static_cast<std::int64_t>(ranked.size());
    const auto size = bracketSize(ranked.size());
    const auto firstRound = size / 2;

    auto tournament = baseTournament(settings);
    tournament.bracketLayout = settings.bracketLayout;
    // Each round has half the matches of the one before, down to a single final; rounds after the
    // first start without participants.
    for (std::int64_t round = 1, inRound = firstRound; inRound >= 1; ++round, inRound /= 2) {
        for (std::int64_t position = 0; position < inRound; ++position) {
            TournamentMatch match;
            match.id = matchId("R", round, position + 1);
            match.round = round;
            match.position = position;
            match.status = MatchStatus::waiting;
            if (round == 1) {
                match.participantAId = ranked[static_cast<std::size_t>(position)].id;
                if (firstRound + position < count) {
                    match.participantBId = ranked[static_cast<std::size_t>(firstRound + position)].id;
                }
            }
            tournament.matches.push_back(std::move(match));
        }
    }
    // Byes go first because their winners can complete a pair in the next round, which
    // refreshReady then opens. With 6 participants, ranks 3 and 4 both advance into R2M2, and it
    // is ready at once.
    advanceByes(tournament);
    refreshReady(tournament);
    return tournament;
}

Tournament createRandomDrawElimination(const CreateSettings& settings) {
    auto tournament = baseTournament(settings);
    tournament.bracketLayout = settings.bracketLayout;
    tournament.randomDrawEachRound = true;
    std::vector<std::string> ids;
    for (const auto& participant : settings.participants) ids.push_back(participant.id);
    // The ids are shuffled straight from the settings, so strength classes play no part in this
    // variant.
    DrawRandom(settings.seed).shuffle(ids);
    appendDrawnRound(tournament, 1, ids);
    return tournament;
}

// Passes the winner on by position: p feeds position p / 2 of the next round, even p into slot A
// and odd p into slot B, so position 5 goes to position 2, slot B. The next match keeps its
// status; refreshReady has to open it. In the last round the tournament is completed instead.
void feedWinner(Tournament& tournament, std::size_t matchIndex) {
    const auto round = tournament.matches[matchIndex].round;
    const auto position = tournament.matches[matchIndex].position;
    const auto winner = tournament.matches[matchIndex].winnerId;
    if (round >= tournament.rounds()) {
        tournament.completed = true;
        return;
    }
    for (auto& next : tournament.matches) {
        if (next.round == round + 1 && next.position == position / 2) {
            next.slot(position % 2 == 0 ? 0 : 1) = winner;
            return;
        }
    }
}

void advanceByes(Tournament& tournament) {
    auto& matches = tournament.matches;
    // A waiting match that still has a feeder open may yet receive its
    // second participant, so it is not a bye. Open feeders are counted once
    // for every match, not searched for each waiting one.
    std::map<std::pair<std::int64_t, std::int64_t>, int> openFeeders;
    // Counts under the round and position that the open match feeds, the same rule feedWinner
    // uses, so the two must change together.
    for (const auto& feeder : matches)
        if (feeder.status != MatchStatus::completed) ++openFeeders[{feeder.round + 1, feeder.position / 2}];
    const auto feederOpen = [&](const TournamentMatch& match) {
        const auto found = openFeeders.find({match.round, match.position});
        return found != openFeeders.end() && found->second > 0;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < matches.size(); ++i) {
            if (matches[i].status != MatchStatus::waiting) continue;
            const bool hasA = matches[i].participantAId.has_value();
            const bool hasB = matches[i].participantBId.has_value();
            // Skips full matches, which are to be played, and empty ones, which have nobody to
            // advance.
            if (hasA == hasB) continue;
            // First-round matches have no feeders, so a lone participant there is a bye straight
            // away.
            if (matches[i].round > 1 && feederOpen(matches[i])) continue;
            matches[i].winnerId = hasA ? matches[i].participantAId : matches[i].participantBId;
            matches[i].status = MatchStatus::completed;
            // Keeps the count current; otherwise the next match would still seem to wait for this
            // one, and a bye following from it would not be closed.
            --openFeeders[{matches[i].round + 1, matches[i].position / 2}];
            feedWinner(tournament, i);
            changed = true;
        }
    }
}

// Changes only waiting matches, so calling it again leaves played and completed ones alone.
void refreshReady(Tournament& tournament) {
    for (auto& match : tournament.matches) {
        if (match.status == MatchStatus::waiting && match.participantAId && match.participantBId) {
            match.status = MatchStatus::ready;
        }
    }
}

// Draws the next round once the current one is finished; with a match still open it returns and
// changes nothing.
void createNextRandomDrawRound(Tournament& tournament) {
    const auto round = tournament.rounds();
    std::vector<std::string> winners;
    for (const auto& match : tournament.matches) {
        if (match.round != round) continue;
        if (match.status != MatchStatus::completed) return;
        if (match.winnerId) winners.push_back(*match.winnerId);
    }
    // Checked before the draw, because a single entrant would otherwise be given a further round
    // consisting of one bye.
    if (winners.size() == 1) {
        tournament.completed = true;
        return;
    }
    if (winners.empty()) return;
    // The seed is derived from the tournament's seed and the round number, so the draw of a round
    // needs no generator state kept from earlier rounds.
    DrawRandom(derivedSeed(tournament.seed, round)).shuffle(winners);
    // Must come after the shuffle and before the round is appended, since appendDrawnRound gives
    // the bye to whoever stands last.
    if (winners.size() % 2 == 1) giveByeToFreshEntrant(tournament, winners);
    const auto firstNew = tournament.matches.size();
    appendDrawnRound(tournament, round + 1, winners);
    // The routes of the finished round can be filled in only now, when the draw has decided where
    // each winner goes.
    for (auto i = firstNew; i < tournament.matches.size(); ++i) {
        const auto next = tournament.matches[i];
        for (auto& previous : tournament.matches) {
            // Matches without a winner are skipped, because an empty winner would equal the empty
            // slot B of a bye.
            if (previous.round != round || !previous.winnerId) continue;
            if (previous.winnerId == next.participantAId || previous.winnerId == next.participantBId) {
                previous.winnerNextMatchId = next.id;
                previous.winnerNextSlot = previous.winnerId == next.participantAId ? 0 : 1;
            }
        }
    }
}

}  // namespace arvelo::TournamentEngine
