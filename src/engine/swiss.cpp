/*
 * Builds a Swiss tournament and appends its rounds to the tournament's match list. For a round,
 * addSwissRound puts the participant ids in order, sets one id aside for a bye when the count is
 * odd, and hands the rest to swissPairs, which uses SwissMatching to pair them without a repeated
 * meeting. Earlier meetings and byes are read back from the stored matches, so the earlier rounds
 * must already be in the tournament when the next one is added.
 */
#include "engine/swiss.h"

#include "engine/engine_error.h"
#include "engine/internal.h"
#include "engine/round_robin.h"
#include "engine/swiss_matching.h"

namespace arvelo::TournamentEngine {

Tournament createSwiss(const CreateSettings& settings) {
    if (settings.swissRounds < 1 || settings.swissRounds > 12)
        throw ArgumentError("Švýcarský systém musí mít 1 až 12 kol.");
    Tournament tournament = baseTournament(settings);
    tournament.winPoints = settings.winPoints;
    tournament.drawPoints = settings.drawPoints;
    tournament.lossPoints = settings.lossPoints;
    tournament.swissRounds = settings.swissRounds;
    // Later rounds cannot be built here, because their order comes from roundRobinTable at the
    // time they are added.
    addSwissRound(tournament, 1);
    return tournament;
}

// Interleaves the upper half of the ranking with the lower half, so that neighbours in the result
// are the intended pairs. Six ranked participants come out as 1, 4, 2, 5, 3, 6. With five, half is
// 3 and the order is 1, 4, 2, 5, 3, so the last of the upper half stands alone at the end and gets
// the first bye.
std::vector<Participant> seededPairOrder(const std::vector<Participant>& participants, std::int64_t seed) {
    const std::vector<Participant> ranked = rankedParticipants(participants, seed);
    const std::size_t half = (ranked.size() + 1) / 2;
    std::vector<Participant> order;
    for (std::size_t i = 0; i < half; ++i) {
        order.push_back(ranked[i]);
        if (half + i < ranked.size()) order.push_back(ranked[half + i]);
    }
    return order;
}

// The smaller id goes first, so both orders of a pair give the same key.
std::string swissMetKey(const std::string& x, const std::string& y) { return x < y ? x + "|" + y : y + "|" + x; }

// Pairs each id with the earliest later one that still leaves the rest pairable, so the order of
// ids decides who meets. With A, B, C, D where A-B and B-D have met, A-C is refused because B-D
// would remain, and the result is A-D, B-C. An odd count gives nullopt; an empty list gives an
// empty set of pairs.
std::optional<SwissPairs> swissPairs(const std::vector<std::string>& ids, const std::set<std::string>& met) {
    const std::size_t n = ids.size();
    if (n % 2 == 1) return std::nullopt;
    std::vector<std::vector<bool>> allowed(n, std::vector<bool>(n, false));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            allowed[i][j] = allowed[j][i] = !met.contains(swissMetKey(ids[i], ids[j]));

    // The depth-first search takes the first open id and its first partner
    // whose removal leaves a pairable rest. Asking the matching whether the
    // rest is pairable gives that same partner without exploring the
    // branches that would fail, so the search never backtracks.
    SwissMatching matching(std::move(allowed));
    if (!matching.matchAll()) return std::nullopt;
    SwissPairs pairs;
    for (std::size_t first = 0; first < n; ++first) {
        if (!matching.active(first)) continue;
        bool paired = false;
        for (std::size_t other = first + 1; other < n && !paired; ++other) {
            if (!matching.active(other) || met.contains(swissMetKey(ids[first], ids[other]))) continue;
            if (matching.takePair(first, other)) {
                pairs.emplace_back(ids[first], ids[other]);
                paired = true;
            }
        }
        // The current matching always offers one partner that works.
        if (!paired) return std::nullopt;
    }
    return pairs;
}

void addSwissRound(Tournament& tournament, std::int64_t round) {
    std::vector<std::string> order;
    if (round == 1) {
        for (const Participant& p : seededPairOrder(tournament.participants, tournament.seed)) order.push_back(p.id);
    } else {
        for (const RoundRobinStanding& row : roundRobinTable(tournament)) order.push_back(row.participantId);
    }

    std::set<std::string> met;
    std::set<std::string> hadBye;
    for (const TournamentMatch& m : tournament.matches) {
        // A match with only side A filled is a bye, the form in which the end of this function
        // stores it.
        if (m.participantAId && m.participantBId)
            met.insert(swissMetKey(*m.participantAId, *m.participantBId));
        else if (m.participantAId)
            hadBye.insert(*m.participantAId);
    }

    OptString bye;
    if (order.size() % 2 == 1) {
        auto chosen = order.end() - 1;
        // The bye goes to the lowest in the order who has not had one; if all have, the last in
        // the order gets another.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (!hadBye.contains(*it)) {
                // base() points one past the element of a reverse iterator, hence the step back.
                chosen = std::prev(it.base());
                break;
            }
        }
        // Copied before the erase, which invalidates the iterator.
        bye = *chosen;
        order.erase(chosen);
    }

    std::optional<SwissPairs> pairs = swissPairs(order, met);
    if (!pairs) {
        // Every pairing repeats a meeting: pair the order as it stands.
        pairs.emplace();
        for (std::size_t i = 0; i + 1 < order.size(); i += 2) pairs->emplace_back(order[i], order[i + 1]);
    }

    const std::string prefix = "SW" + std::to_string(round);
    std::vector<TournamentMatch> created;
    for (const auto& [a, b] : *pairs) {
        TournamentMatch match;
        match.id = prefix + "M" + std::to_string(created.size() + 1);
        match.round = round;
        match.position = static_cast<std::int64_t>(created.size());
        match.participantAId = a;
        match.participantBId = b;
        match.status = MatchStatus::ready;
        created.push_back(std::move(match));
    }
    if (bye) {
        TournamentMatch match;
        match.id = prefix + "BYE";
        match.round = round;
        match.position = static_cast<std::int64_t>(created.size());
        match.participantAId = bye;
        // A bye is stored as a finished 1:0 win, so it needs no result entered.
        match.winnerId = bye;
        match.scoreA = 1;
        match.scoreB = 0;
        match.status = MatchStatus::completed;
        match.completedAt = DateTime::now();
        created.push_back(std::move(match));
    }
    tournament.matches.insert(tournament.matches.end(), created.begin(), created.end());
}

std::int64_t recommendedSwissRounds(std::int64_t participantCount) {
    if (participantCount <= 2) return 1;
    // Doubles until the count is covered: for 9 participants 8 is too few and 16 is enough, which
    // gives 4 rounds.
    std::int64_t rounds = 0;
    while ((std::int64_t{1} << rounds) < participantCount && rounds < 12) ++rounds;
    return rounds;
}

}  // namespace arvelo::TournamentEngine
