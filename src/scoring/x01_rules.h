#pragma once
// What three darts can and cannot do, worked out from the board itself.

#include <optional>
#include <vector>

#include "model/x01.h"

namespace arvelo::x01 {

// Every dart a player can throw, misses excluded.
const std::vector<Dart>& boardDarts();

// 0-180 except the totals no three darts make (163, 166, 169, ...).
bool possibleVisitTotal(int total);

// The fewest darts (1-3) that take exactly this remainder to 0 under the out
// rule; none when a single visit cannot.
std::optional<int> fewestFinishingDarts(int remainder, X01OutRule outRule);

// A remainder that the next dart could finish on a double: the darts at a
// double that checkout percentages count.
bool doubleFinishable(int remainder);

}  // namespace arvelo::x01
