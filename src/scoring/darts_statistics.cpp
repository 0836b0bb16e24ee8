/*
 * Turns visits scored at the board into sums per participant. tournamentStatistics goes through
 * matches, sides and legs, addLeg picks one side's visits and tracks where each stands in its leg,
 * and addVisit books them into the sums. Averages and percentages are derived from the sums on
 * request, and are empty when there is nothing to divide by.
 */
#include "scoring/darts_statistics.h"

#include <algorithm>

namespace arvelo::x01 {

namespace {

// 501 points with 15 darts give 501 * 3 / 15 = 100.2.
std::optional<double> perThreeDarts(std::int64_t points, std::int64_t darts) {
    if (darts == 0) return std::nullopt;
    return static_cast<double>(points) * 3.0 / static_cast<double>(darts);
}

void raise(std::optional<std::int64_t>& best, std::int64_t value) {
    if (!best || value > *best) best = value;
}

}  // namespace

std::optional<double> DartsStatistics::average() const { return perThreeDarts(points, darts); }
std::optional<double> DartsStatistics::firstNineAverage() const {
    return perThreeDarts(firstNinePoints, firstNineDarts);
}

std::optional<double> DartsStatistics::checkoutPercent() const {
    if (dartsAtDouble == 0) return std::nullopt;
    return static_cast<double>(recordedCheckouts) * 100.0 / static_cast<double>(dartsAtDouble);
}

void addVisit(DartsStatistics& stats, const ScoredVisit& visit, VisitPlace place) {
    // A bust visit can still carry the points thrown, so they are zeroed here; its darts count all
    // the same and lower the average.
    const std::int64_t scored = visit.bust ? 0 : visit.score;
    stats.points += scored;
    stats.darts += visit.dartsUsed;
    if (place.ownVisitsBefore < 3) {
        stats.firstNinePoints += scored;
        stats.firstNineDarts += visit.dartsUsed;
    }
    if (!visit.darts.empty()) ++stats.dartByDartVisits;
    for (const Dart& dart : visit.darts)
        if (dart.isBull()) ++stats.bulls;
    // A checkout without recorded darts stays out of the ratio: two checkouts, one of them
    // recorded with 2 darts at a double, give 50 per cent, not 100.
    if (visit.dartsAtDouble) {
        stats.dartsAtDouble += *visit.dartsAtDouble;
        if (visit.checkout) ++stats.recordedCheckouts;
    }
    if (visit.checkout) {
        ++stats.legsWon;
        raise(stats.highestCheckout, visit.score);
        const std::int64_t legDarts = place.ownDartsBefore + visit.dartsUsed;
        if (!stats.bestLeg || legDarts < *stats.bestLeg) stats.bestLeg = legDarts;
    }
    // Going on would let a bust set highestBelow180 to 0.
    if (visit.bust) return;
    if (scored == 180) {
        ++stats.count180;
        stats.times180.push_back(visit.at);
        return;
    }
    raise(stats.highestBelow180, scored);
    if (scored >= 140)
        ++stats.count140;
    else if (scored >= 100)
        ++stats.count100;
}

void addLeg(DartsStatistics& stats, const ScoredLeg& leg, int side) {
    // Starts anew for each leg; bust visits advance it too, so bestLeg covers all darts thrown.
    VisitPlace place;
    for (const ScoredVisit& visit : leg.visits) {
        if (visit.side != side) continue;
        addVisit(stats, visit, place);
        ++place.ownVisitsBefore;
        place.ownDartsBefore += visit.dartsUsed;
    }
}

std::map<std::string, DartsStatistics> tournamentStatistics(const Tournament& tournament) {
    std::map<std::string, DartsStatistics> byParticipant;
    for (const TournamentMatch& match : tournament.matches) {
        if (match.legs.empty()) continue;
        for (int side = 0; side < 2; ++side) {
            const OptString& id = match.slot(side);
            if (!id) continue;
            DartsStatistics& stats = byParticipant[*id];
            for (const ScoredLeg& leg : match.legs) addLeg(stats, leg, side);
        }
    }
    return byParticipant;
}

}  // namespace arvelo::x01
