/*
 * Ranks the participants of a tournament and names its rounds. A completed tournament is ranked
 * from its deciding match back through the earlier rounds, or from the points table; a running one
 * lists just those already eliminated. The knockout rankings share FinalOrder, which turns groups
 * of losers into ranges of places, so the groups must be appended best first. Round names are put
 * together in Czech by the helpers and translated in the two outermost functions, roundName and
 * matchRoundName.
 */
#include "engine/standings.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/internal.h"
#include "engine/round_robin.h"
#include "i18n/localization.h"

namespace arvelo::TournamentEngine {

// Needs a decided match: when the winner is not A, A is taken for the loser, even if there is no
// winner yet. With A as winner and side B empty the result is empty.
OptString loserOf(const TournamentMatch& match) {
    return match.winnerId == match.participantAId ? match.participantBId : match.participantAId;
}

namespace {

// Appends groups of ids, each group sharing the next range of places.
class FinalOrder {
public:
    // Empty ids and ids placed before are dropped before the range is worked out, so a participant
    // keeps the first, best place and leaves no gap. After the winner and the finalist, two
    // semi-final losers both get 3 to 4 and four more losers 5 to 8. A group with nobody new adds
    // no row.
    void append(const std::vector<OptString>& ids) {
        std::vector<std::string> fresh;
        for (const OptString& id : ids)
            if (id && placed_.insert(*id).second) fresh.push_back(*id);
        const auto from = static_cast<std::int64_t>(rows_.size()) + 1;
        const auto to = static_cast<std::int64_t>(rows_.size() + fresh.size());
        for (const std::string& id : fresh) rows_.push_back({id, from, to});
    }
    std::vector<StandingEntry> rows() && { return std::move(rows_); }

private:
    std::set<std::string> placed_;
    std::vector<StandingEntry> rows_;
};

// A match without a score is passed over, as loserOf would name somebody who has not lost on the
// board.
std::vector<OptString> losersOfRound(const std::vector<const TournamentMatch*>& matches, std::int64_t round) {
    std::vector<OptString> losers;
    for (const TournamentMatch* m : matches)
        if (m->round == round && m->scoreA) losers.push_back(loserOf(*m));
    return losers;
}

// Winner and runner-up come from the grand final, the others from the losers' side alone, the last
// round first: whoever got further there stands higher.
std::vector<StandingEntry> doubleFinal(const Tournament& t) {
    const TournamentMatch* deciding = t.match(std::string("GF1"));
    const TournamentMatch* second = t.match(std::string("GF2"));
    // The second grand final decides only when it was played; without a score there the first one
    // keeps the title.
    if (second && second->scoreA) deciding = second;
    FinalOrder order;
    if (deciding) {
        order.append({deciding->winnerId});
        order.append({loserOf(*deciding)});
    }
    std::vector<const TournamentMatch*> losersSide;
    std::int64_t highest = 0;
    for (const TournamentMatch& m : t.matches) {
        if (m.bracketSide != BracketSide::losers) continue;
        losersSide.push_back(&m);
        highest = std::max(highest, m.round);
    }
    for (std::int64_t r = highest; r >= 1; --r) order.append(losersOfRound(losersSide, r));
    return std::move(order).rows();
}

// With playoffOnly the group matches are left out, so that their round numbers cannot mix with
// those of the playoff.
std::vector<StandingEntry> knockoutFinal(const Tournament& t, bool playoffOnly) {
    std::vector<const TournamentMatch*> matches;
    const TournamentMatch* deciding = nullptr;
    for (const TournamentMatch& m : t.matches) {
        if (playoffOnly && m.stage != TournamentStage::playoff) continue;
        matches.push_back(&m);
        // Takes the match of the highest round; among equals the later in the list wins.
        if (!deciding || m.round >= deciding->round) deciding = &m;
    }
    FinalOrder order;
    if (deciding) {
        order.append({deciding->winnerId});
        order.append({loserOf(*deciding)});
        for (std::int64_t r = deciding->round - 1; r >= 1; --r) order.append(losersOfRound(matches, r));
    }
    // The whole field is appended last, and append drops those already placed. The rest share one
    // range: with 20 participants and 8 in the playoff, 9 to 20.
    if (playoffOnly) {
        std::vector<OptString> everyone;
        for (const Participant& p : t.participants) everyone.emplace_back(p.id);
        order.append(everyone);
    }
    return std::move(order).rows();
}

// The table has already settled ties, so each row gets a place of its own, with from and to equal.
std::vector<StandingEntry> tableOrder(const Tournament& t) {
    std::vector<StandingEntry> rows;
    for (const RoundRobinStanding& row : roundRobinTable(t)) {
        const auto place = static_cast<std::int64_t>(rows.size()) + 1;
        rows.push_back({row.participantId, place, place});
    }
    return rows;
}

bool hasPlayoff(const Tournament& t) {
    return std::any_of(t.matches.begin(), t.matches.end(),
                       [](const TournamentMatch& m) { return m.stage == TournamentStage::playoff; });
}

}  // namespace

// Every participant out so far, with the range of the round they lost in:
// 5.–8. for the first quarter-final loser as for the last. Those who did not
// reach the playoff are placed below it only once it is over.
std::vector<StandingEntry> partialStandings(const Tournament& t) {
    std::vector<StandingEntry> rows;
    const std::map<std::int64_t, PlaceRange> places = roundPlaces(t);
    for (const TournamentMatch& m : t.matches) {
        // Skips matches whose loser stays in the tournament, and those not yet scored.
        if (!eliminates(t, m) || !m.scoreA) continue;
        const OptString loser = loserOf(m);
        const auto range = places.find(m.round);
        if (loser && range != places.end()) rows.push_back({*loser, range->second.from, range->second.to});
    }
    // The stable sort keeps the order of the matches among losers who share a range.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const StandingEntry& x, const StandingEntry& y) { return x.placeFrom < y.placeFrom; });
    return rows;
}

std::vector<StandingEntry> standings(const Tournament& t) {
    if (!t.completed) return partialStandings(t);
    switch (t.system) {
        case TournamentSystem::doubleElimination:
            return doubleFinal(t);
        case TournamentSystem::singleElimination:
            return knockoutFinal(t, false);
        case TournamentSystem::groupsPlayoff:
            // Without a playoff match there is nothing to count back from, so the partial order is
            // given even for a completed tournament.
            return hasPlayoff(t) ? knockoutFinal(t, true) : partialStandings(t);
        case TournamentSystem::roundRobin:
        case TournamentSystem::swiss:
            return tableOrder(t);
    }
    return {};
}

namespace {

// Names are composed in Czech; the translation turns them into the language
// shown, so a caller that translates when it paints may keep the Czech name.
std::string numberedRound(std::int64_t round) { return std::to_string(round) + ". kolo"; }

// Distance 0 is the final, 1 the semi-final, 2 the quarter-final.
std::string knockoutRound(std::int64_t round, std::int64_t distanceFromFinal) {
    // Further from the final than a quarter-final, the round goes by its own number.
    switch (distanceFromFinal) {
        case 0:
            return "Finále";
        case 1:
            return "Semifinále";
        case 2:
            return "Čtvrtfinále";
        default:
            return numberedRound(round);
    }
}

// A freshly drawn round is named by how many participants it still holds,
// byes included: the largest round drawn so far says nothing of the final.
std::string drawnRound(const Tournament& t, std::int64_t round) {
    // Counts filled sides, not matches: two full matches and a bye hold 5 participants, which
    // makes a quarter-final. Fewer than 2 or more than 8 give a plain number.
    std::int64_t held = 0;
    for (const TournamentMatch& m : t.matches) {
        if (m.round != round) continue;
        held += (m.participantAId ? 1 : 0) + (m.participantBId ? 1 : 0);
    }
    if (held == 2) return knockoutRound(round, 0);
    if (held >= 3 && held <= 4) return knockoutRound(round, 1);
    if (held >= 5 && held <= 8) return knockoutRound(round, 2);
    return numberedRound(round);
}

std::string playoffRound(const Tournament& t, std::int64_t round) {
    // The last playoff round present counts as the final: when it is 3, round 1 lies at distance 2
    // and is the quarter-final.
    std::int64_t last = 0;
    for (const TournamentMatch& m : t.matches)
        if (m.stage == TournamentStage::playoff) last = std::max(last, m.round);
    return knockoutRound(round, last - round);
}

// Knows just a round number, so for groups with a playoff it answers as for a group round.
std::string czechRoundName(const Tournament& t, std::int64_t round) {
    if (t.system == TournamentSystem::singleElimination) {
        if (t.randomDrawEachRound) return drawnRound(t, round);
        return knockoutRound(round, t.rounds() - round);
    }
    // Group rounds; playoff rounds are told apart by matchRoundName.
    return numberedRound(round);
}

}  // namespace

std::string roundName(const Tournament& t, std::int64_t round) { return tr(czechRoundName(t, round)); }

std::string matchRoundName(const Tournament& t, const TournamentMatch& match) {
    return tr(czechMatchRoundName(t, match));
}

std::string czechMatchRoundName(const Tournament& t, const TournamentMatch& match) {
    // The stage has to be asked first, because the round number alone does not tell a playoff
    // match from a group match.
    if (t.system == TournamentSystem::groupsPlayoff && match.stage == TournamentStage::playoff)
        return playoffRound(t, match.round);
    if (t.system != TournamentSystem::doubleElimination) return czechRoundName(t, match.round);

    switch (match.bracketSide) {
        case BracketSide::grandFinal:
            return match.id == "GF2" ? "Velké finále – 2. zápas" : "Velké finále";
        case BracketSide::winners:
            return "Horní pavouk – " + numberedRound(match.round);
        case BracketSide::losers: {
            // The losers' side has its own numbering, so its last round must be looked up among
            // its matches.
            std::int64_t highest = 0;
            for (const TournamentMatch& m : t.matches)
                if (m.bracketSide == BracketSide::losers) highest = std::max(highest, m.round);
            if (match.round == highest) return "Finále dolního pavouka";
            return "Dolní pavouk – " + numberedRound(match.round);
        }
    }
    return numberedRound(match.round);
}

}  // namespace arvelo::TournamentEngine
