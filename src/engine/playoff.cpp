/*
 * Picks the top rows of the group tables, orders them into first-round pairs and appends the
 * knockout matches to the tournament. The order comes either from the automatic seeding or from
 * the organiser, and both end in the same bracket builder, which reads it two entries at a time.
 * The manual route checks the tournament state and the list before it changes anything. Matches
 * point to each other by id, so a winner's next match and slot are fixed when the bracket is
 * built.
 */
#include "engine/playoff.h"

#include <algorithm>
#include <list>

#include "engine/engine_error.h"
#include "engine/groups.h"
#include "engine/internal.h"

namespace arvelo::TournamentEngine {

namespace {

struct Qualifier {
    std::string group;
    std::string participantId;
    std::int64_t rank = 0;
};

std::vector<Qualifier> qualifiers(const Tournament& tournament) {
    std::vector<Qualifier> records;
    for (const std::string& group : groupIds(tournament)) {
        const std::vector<RoundRobinStanding> table = groupTable(tournament, group);
        // A negative setting counts as zero, and a group smaller than the setting sends on just
        // the rows it has.
        const auto count = std::min<std::size_t>(
            table.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, tournament.advancePerGroup)));
        for (std::size_t i = 0; i < count; ++i)
            records.push_back({group, table[i].participantId, static_cast<std::int64_t>(i) + 1});
    }
    // The records arrive group by group, and the stable sort keeps that group order among equal
    // ranks. Groups A and B with two places each go in as A1, A2, B1, B2 and come out as A1, B1,
    // A2, B2.
    std::stable_sort(records.begin(), records.end(),
                     [](const Qualifier& x, const Qualifier& y) { return x.rank < y.rank; });
    return records;
}

}  // namespace

std::vector<std::string> playoffQualifierIds(const Tournament& tournament) {
    std::vector<std::string> ids;
    for (const Qualifier& q : qualifiers(tournament)) ids.push_back(q.participantId);
    return ids;
}

std::vector<std::string> automaticPlayoffOrder(const Tournament& tournament) {
    // Each qualifier listed once by its own group; the first group holding it wins.
    std::list<Qualifier> remaining;
    for (const Qualifier& q : qualifiers(tournament)) remaining.push_back(q);

    std::vector<std::string> order;
    while (!remaining.empty()) {
        const Qualifier first = remaining.front();
        remaining.pop_front();
        auto opponent = remaining.end();
        // Searched from the back, where the lowest ranks stand. From A1, B1, A2, B2 the first pair
        // is A1 with B2, the second B1 with A2.
        for (auto it = remaining.rbegin(); it != remaining.rend(); ++it) {
            if (it->group != first.group) {
                // base() of a reverse iterator points one past its element, while erase() below
                // needs the element itself.
                opponent = std::prev(it.base());
                break;
            }
        }
        // Only members of the same group are left, so the lowest of them becomes the opponent.
        // With an odd number of qualifiers the last one is added without a pair.
        if (opponent == remaining.end() && !remaining.empty()) opponent = std::prev(remaining.end());
        order.push_back(first.participantId);
        if (opponent != remaining.end()) {
            order.push_back(opponent->participantId);
            remaining.erase(opponent);
        }
    }
    return order;
}

void createPlayoff(Tournament& tournament) { createPlayoffFromOrder(tournament, automaticPlayoffOrder(tournament)); }

namespace {

// Built by appending: GCC 12 reports a false overlap for "P" + std::to_string(...) here.
std::string playoffId(std::size_t round, std::size_t number) {
    std::string id = "P";
    id += std::to_string(round);
    id += 'M';
    id += std::to_string(number);
    return id;
}

}  // namespace

void createPlayoffFromOrder(Tournament& tournament, const std::vector<std::string>& order) {
    std::vector<TournamentMatch> created;
    std::size_t round = 1;
    // Eight entries give rounds of 4, 2 and 1 matches; the halving then reaches 0 and ends the
    // loop.
    for (std::size_t count = order.size() / 2; count >= 1; count /= 2, ++round) {
        for (std::size_t k = 0; k < count; ++k) {
            TournamentMatch match;
            match.id = playoffId(round, k + 1);
            match.round = static_cast<std::int64_t>(round);
            match.position = static_cast<std::int64_t>(k);
            match.status = MatchStatus::waiting;
            match.stage = TournamentStage::playoff;
            if (round == 1) {
                match.participantAId = order[2 * k];
                match.participantBId = order[2 * k + 1];
                match.status = MatchStatus::ready;
            }
            // Match k feeds match k / 2 of the next round, an even k into slot 0 and an odd one
            // into slot 1: k = 3 of round 1 goes to P2M2, slot 1. The final gets no next match,
            // which advancing takes as the end of the tournament.
            if (count > 1) {
                match.winnerNextMatchId = playoffId(round + 1, k / 2 + 1);
                match.winnerNextSlot = static_cast<std::int64_t>(k % 2);
            }
            created.push_back(std::move(match));
        }
    }
    // Growing the list can move it, so references to its elements do not survive this call.
    tournament.matches.insert(tournament.matches.end(), created.begin(), created.end());
}

void createManualPlayoff(Tournament& tournament, const std::vector<std::string>& order) {
    if (tournament.system != TournamentSystem::groupsPlayoff || !tournament.manualPlayoffSeeding)
        throw StateError("Turnaj nemá zapnuté ruční nasazení play-off.");
    const auto& matches = tournament.matches;
    if (std::any_of(matches.begin(), matches.end(),
                    [](const TournamentMatch& m) { return m.stage == TournamentStage::playoff; }))
        throw StateError("Play-off už bylo vytvořeno.");
    if (std::any_of(matches.begin(), matches.end(), [](const TournamentMatch& m) {
            return m.stage == TournamentStage::group && m.status != MatchStatus::completed;
        }))
        throw StateError("Nejprve je nutné dohrát všechny skupiny.");

    // Sorted copies are compared, while `order` itself keeps the organiser's pairing.
    std::vector<std::string> expected = playoffQualifierIds(tournament);
    std::vector<std::string> given = order;
    std::sort(expected.begin(), expected.end());
    std::sort(given.begin(), given.end());
    if (given != expected || std::adjacent_find(given.begin(), given.end()) != given.end())
        throw ArgumentError("Každý postupující musí být v pavouku právě jednou.");

    createPlayoffFromOrder(tournament, order);
    tournament.updatedAt = DateTime::now();
    // A disqualified qualifier loses its first match at once, as after the
    // automatic seeding; nothing else would ever decide that match.
    autoResolveDisqualifications(tournament);
}

}  // namespace arvelo::TournamentEngine
