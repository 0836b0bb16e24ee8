#pragma once
// The side results of a darts tournament (highest checkout, highest score,
// first 180, the bull ranking) as rows, with the organiser's tie decisions
// applied. Plain data: the card on the standings screen shows them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/domain.h"

namespace arvelo {

enum class DartsAward { highestCheckout, highestScore, firstBingo, bullRank };

struct DartsAwardCandidate {
    std::string id;
    std::string name;
    friend bool operator==(const DartsAwardCandidate&, const DartsAwardCandidate&) = default;
};

struct DartsAwardRow {
    DartsAward award = DartsAward::highestCheckout;
    int rank = 0;     // 1 to 3 for the bull ranking
    std::string key;  // where the organiser's decision is stored; empty when none can be made
    // Everyone with the best value; two or more make a tie for the organiser.
    std::vector<DartsAwardCandidate> tied;
    // The organiser's choice among the tied, or the only one of them.
    std::optional<DartsAwardCandidate> winner;
    std::optional<std::int64_t> value;

    bool decidable() const { return tied.size() >= 2; }
    friend bool operator==(const DartsAwardRow&, const DartsAwardRow&) = default;
};

// The rows in the order they are shown; empty when nobody has entered any
// darts statistic and no leg was scored at the board. A typed value wins over
// the one the legs give (engine/scored_statistics.h). A stored decision naming someone no longer tied is ignored.
std::vector<DartsAwardRow> dartsAwardRows(const Tournament& tournament);

// The shown result: the winner's name, or the tied names joined by " / ",
// then " – " and the value when there is one.
std::string dartsAwardResult(const DartsAwardRow& row);

// The key under which the organiser's choice for a bull rank is stored.
std::string bullRankKey(int rank);

}  // namespace arvelo
