/*
 * Builds a round-robin schedule and turns match results into sorted tables. Creating a tournament
 * shuffles the participants, lets the circle schedule pair them and makes one ready match per
 * pairing. The table code works on a given choice of participants and matches: it adds up each
 * row, then, if asked, the opponents' points, and sorts last, since each step needs the one
 * before. roundRobinTable feeds it the whole tournament, except for Swiss byes of rounds that have
 * not begun.
 */
#include "engine/round_robin.h"

#include <algorithm>
#include <map>

#include "engine/engine_error.h"
#include "engine/internal.h"

namespace arvelo::TournamentEngine {

std::vector<CirclePairing> circleSchedule(const std::vector<std::string>& ids) {
    // The empty id is the free slot: whoever meets it sits the round out.
    std::vector<std::string> circle = ids;
    // The circle needs an even number of entries. Three ids become four, and each id then sits out
    // one of the three rounds.
    if (circle.size() % 2 == 1) circle.emplace_back();
    const std::size_t n = circle.size();
    std::vector<CirclePairing> pairings;
    for (std::size_t r = 1; r < n; ++r) {
        std::int64_t number = 0;
        for (std::size_t j = 0; j < n / 2; ++j) {
            // Entry j meets its mirror from the end. A B C D gives A-D and B-C in round 1; after
            // the rotation the circle is A D B C, so round 2 pairs A with C and D with B. After n
            // - 1 rounds each pair has met once.
            const std::string& first = circle[j];
            const std::string& second = circle[n - 1 - j];
            // Skipped before `number` grows, so the numbers within a round have no gaps.
            if (first.empty() || second.empty()) continue;
            // Sides swap in even rounds, because entry 0 never moves and would otherwise be listed
            // first in each of its matches.
            const bool oddRound = r % 2 == 1;
            pairings.push_back(
                {static_cast<std::int64_t>(r), ++number, oddRound ? first : second, oddRound ? second : first});
        }
        // Entry 0 stays put; the last entry moves to index 1.
        std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
    }
    return pairings;
}

Tournament createRoundRobin(const CreateSettings& settings) {
    if (settings.participants.size() > 15) throw ArgumentError("Systém každý s každým podporuje nejvýše 15 účastníků.");

    // A copy is shuffled, since the settings are read-only. The circle's starting order, and with
    // it who meets whom in which round, follows from this draw.
    std::vector<Participant> drawn = settings.participants;
    DrawRandom random(settings.seed);
    random.shuffle(drawn);
    std::vector<std::string> ids;
    for (const Participant& p : drawn) ids.push_back(p.id);

    Tournament tournament = baseTournament(settings);
    tournament.winPoints = settings.winPoints;
    tournament.drawPoints = settings.drawPoints;
    tournament.lossPoints = settings.lossPoints;
    for (const CirclePairing& pairing : circleSchedule(ids)) {
        TournamentMatch match;
        // Numbers in ids start at 1 and positions at 0: RR2M1 is the match at position 0 of round
        // 2.
        match.id = "RR" + std::to_string(pairing.round) + "M" + std::to_string(pairing.number);
        match.round = pairing.round;
        match.position = pairing.number - 1;
        match.participantAId = pairing.a;
        match.participantBId = pairing.b;
        match.status = MatchStatus::ready;
        tournament.matches.push_back(std::move(match));
    }
    return tournament;
}

namespace {

// With volleyball points a win by a single set is worth 2 and a clearer one 3: 3:2 gives 2, 3:1
// gives 3. Together with lossValue, 1 or 0 for the loser, a decided match hands out 3 points.
std::int64_t winValue(const Tournament& t, std::int64_t own, std::int64_t opp) {
    if (!t.volleyballTablePoints) return t.winPoints;
    return own == opp + 1 ? 2 : 3;
}

std::int64_t lossValue(const Tournament& t, std::int64_t own, std::int64_t opp) {
    if (!t.volleyballTablePoints) return t.lossPoints;
    return opp == own + 1 ? 1 : 0;
}

// Two disqualified participants who were to meet: the match was closed
// without a score and counts as lost by both.
bool isDoubleLoss(const TournamentMatch& m) {
    // A disqualification that does carry a score is not caught here and counts by that score like
    // other results.
    return m.status == MatchStatus::completed && !m.scoreA && m.participantAId && m.participantBId &&
           m.resultType == MatchResultType::disqualification;
}

}  // namespace

std::vector<RoundRobinStanding> pointsTable(const Tournament& tournament, const std::set<std::string>& participantIds,
                                            const std::vector<const TournamentMatch*>& matches, bool withBuchholz) {
    std::vector<RoundRobinStanding> rows;
    // Rows start in the order of the tournament's participant list. A match against somebody
    // outside `participantIds` still counts for the one inside.
    for (const Participant& p : tournament.participants) {
        if (!participantIds.contains(p.id)) continue;
        RoundRobinStanding row;
        row.participantId = p.id;
        for (const TournamentMatch* m : matches) {
            if (!m->has(p.id)) continue;
            if (isDoubleLoss(*m)) {
                ++row.played;
                ++row.losses;
                row.points += tournament.volleyballTablePoints ? 0 : tournament.lossPoints;
                continue;
            }
            // The score, not the status, decides whether a match counts. A double loss has no
            // score, so it has to be handled before this test.
            if (!m->scoreA) continue;
            const bool isA = m->participantAId == p.id;
            // A Swiss bye has no B score of its own: it counts as won 1:0.
            const std::int64_t a = *m->scoreA;
            const std::int64_t b = m->scoreB.value_or(0);
            const std::int64_t own = isA ? a : b;
            const std::int64_t opp = isA ? b : a;
            ++row.played;
            row.scoreFor += own;
            row.scoreAgainst += opp;
            if (own > opp) {
                ++row.wins;
                row.points += winValue(tournament, own, opp);
            } else if (own == opp) {
                ++row.draws;
                row.points += tournament.drawPoints;
            } else {
                ++row.losses;
                row.points += lossValue(tournament, own, opp);
            }
        }
        rows.push_back(std::move(row));
    }

    // A second pass, because the opponents' points must be complete first. Opponents with 6 and 3
    // points give 9. A bye adds nothing, and an opponent met twice is added twice.
    if (withBuchholz) {
        std::map<std::string, std::int64_t> points;
        for (const RoundRobinStanding& row : rows) points.emplace(row.participantId, row.points);
        for (RoundRobinStanding& row : rows) {
            for (const TournamentMatch* m : matches) {
                if (m->status != MatchStatus::completed || !m->participantAId || !m->participantBId ||
                    !m->has(row.participantId))
                    continue;
                const std::string& opponent =
                    *m->participantAId == row.participantId ? *m->participantBId : *m->participantAId;
                const auto found = points.find(opponent);
                if (found != points.end()) row.buchholz += found->second;
            }
        }
    }

    std::map<std::string, std::string> names;
    for (const RoundRobinStanding& row : rows) {
        const Participant* p = tournament.participant(row.participantId);
        names.emplace(row.participantId, p ? p->name : std::string());
    }
    // Stable, so that rows equal even by name keep the participant-list order.
    std::stable_sort(rows.begin(), rows.end(), [&](const RoundRobinStanding& x, const RoundRobinStanding& y) {
        // Each line decides only if those above it are level. With equal points, 12:8 and 10:6
        // both have a difference of 4, so 12:8 comes first for its higher score.
        if (x.points != y.points) return x.points > y.points;
        if (withBuchholz && x.buchholz != y.buchholz) return x.buchholz > y.buchholz;
        const auto dx = x.scoreFor - x.scoreAgainst;
        const auto dy = y.scoreFor - y.scoreAgainst;
        if (dx != dy) return dx > dy;
        if (x.scoreFor != y.scoreFor) return x.scoreFor > y.scoreFor;
        return names.at(x.participantId) < names.at(y.participantId);
    });
    return rows;
}

namespace {

// A Swiss bye is recorded as won when its round is drawn; the table shows it
// once the round has begun, with the first pairing called or decided, so the
// one who sits out does not lead before the others have played.
bool roundBegun(const Tournament& tournament, std::int64_t round) {
    bool hasPairing = false;
    for (const TournamentMatch& m : tournament.matches) {
        if (m.round != round || !m.participantAId || !m.participantBId) continue;
        if (m.status == MatchStatus::playing || m.status == MatchStatus::completed) return true;
        hasPairing = true;
    }
    // A round of byes alone has no pairing to wait for, so it counts as begun.
    return !hasPairing;
}

}  // namespace

std::vector<RoundRobinStanding> roundRobinTable(const Tournament& tournament) {
    std::set<std::string> ids;
    for (const Participant& p : tournament.participants) ids.insert(p.id);
    const bool swiss = tournament.system == TournamentSystem::swiss;
    std::vector<const TournamentMatch*> matches;
    for (const TournamentMatch& m : tournament.matches) {
        const bool bye = m.participantAId && !m.participantBId;
        if (swiss && bye && !roundBegun(tournament, m.round)) continue;
        // Pointers into the tournament's own list, which stays unchanged while the table is built.
        matches.push_back(&m);
    }
    return pointsTable(tournament, ids, matches, swiss);
}

}  // namespace arvelo::TournamentEngine
