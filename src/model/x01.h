#pragma once
// What a match scored at the board leaves in the tournament: the X01 settings
// of the tournament and, with each match, its legs visit by visit. Plain data;
// the rules of the game live in scoring/.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/date_time.h"
#include "model/enums.h"

namespace arvelo {

struct X01Settings {
    std::int64_t startScore = 501;
    X01OutRule outRule = X01OutRule::doubleOut;
    X01InRule inRule = X01InRule::straightIn;
    friend bool operator==(const X01Settings&, const X01Settings&) = default;
};

// One dart: a segment 1-20 or 25 with its ring (1 single, 2 double, 3
// treble); the outer bull is 25 × 1, the bull 25 × 2; a miss is 0 × 0.
struct Dart {
    int number = 0;
    int multiplier = 0;

    int score() const { return number * multiplier; }
    // The bull counts as a double.
    bool isDouble() const { return multiplier == 2; }
    bool isBull() const { return number == 25; }
    bool valid() const;
    friend bool operator==(const Dart&, const Dart&) = default;
};

// "T20", "D16", "S5", "S25", "D25", "M"; parsed back by dartFromText.
std::string dartText(const Dart& dart);
std::optional<Dart> dartFromText(std::string_view text);

struct ScoredVisit {
    // 0 is participant A, 1 is B.
    int side = 0;
    // What the darts made; a bust keeps it here but takes nothing off.
    std::int64_t score = 0;
    // Empty when the visit was entered as a total.
    std::vector<Dart> darts{};
    std::int64_t dartsUsed = 3;
    bool bust = false;
    bool checkout = false;
    // Darts thrown at a double; absent when nobody recorded it.
    std::optional<std::int64_t> dartsAtDouble{};
    DateTime at{};
    friend bool operator==(const ScoredVisit&, const ScoredVisit&) = default;
};

struct ScoredLeg {
    int starter = 0;
    std::vector<ScoredVisit> visits{};
    friend bool operator==(const ScoredLeg&, const ScoredLeg&) = default;
};

}  // namespace arvelo
