#pragma once
// A participant's darts over a tournament, worked out from the legs scored at
// the board. Kept as sums, so that a visit brings them up to date at once and
// averages are divided only when they are shown.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/records.h"
#include "model/x01.h"

namespace arvelo::x01 {

struct DartsStatistics {
    std::int64_t points = 0;
    std::int64_t darts = 0;
    std::int64_t firstNinePoints = 0;
    std::int64_t firstNineDarts = 0;
    std::int64_t legsWon = 0;
    // Only visits whose darts at a double were recorded count here.
    std::int64_t recordedCheckouts = 0;
    std::int64_t dartsAtDouble = 0;
    int count180 = 0;
    int count140 = 0;  // 140-179
    int count100 = 0;  // 100-139
    std::optional<std::int64_t> highestCheckout{};
    // The fewest darts of a leg won.
    std::optional<std::int64_t> bestLeg{};
    std::optional<std::int64_t> highestBelow180{};
    std::vector<DateTime> times180{};
    // Outer bull and bull alike, from visits entered dart by dart.
    std::int64_t bulls = 0;
    // Visits entered dart by dart: without any, the bulls are not known.
    std::int64_t dartByDartVisits = 0;

    // Points per three darts; none before the first dart.
    std::optional<double> average() const;
    std::optional<double> firstNineAverage() const;
    // Legs won per dart at a double, in per cent; none when nothing was recorded.
    std::optional<double> checkoutPercent() const;
    friend bool operator==(const DartsStatistics&, const DartsStatistics&) = default;
};

// Where a visit stands in its leg, as the statistics need it.
struct VisitPlace {
    // How many visits the same thrower made earlier in the leg.
    int ownVisitsBefore = 0;
    // The darts the same thrower used earlier in the leg.
    std::int64_t ownDartsBefore = 0;
};

// Adds one visit of the participant whose statistics these are.
void addVisit(DartsStatistics& stats, const ScoredVisit& visit, VisitPlace place);
// Adds one side's visits of a leg.
void addLeg(DartsStatistics& stats, const ScoredLeg& leg, int side);

// Every participant's statistics from every match of the tournament with
// legs, by participant id; participants without a scored leg are left out.
std::map<std::string, DartsStatistics> tournamentStatistics(const Tournament& tournament);

}  // namespace arvelo::x01
