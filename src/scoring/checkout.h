#pragma once
// Double-out checkout routes, generated from the board rather than typed in:
// the fewest darts first, then the double players aim to finish on (D20, D16,
// D18, D12, D10, D8, the bull), then the trebles they open with (T20, T19,
// T18); a route set up with a double only where nothing else finishes.

#include <vector>

#include "model/x01.h"

namespace arvelo::x01 {

// The route for a remainder with 1-3 darts left in the visit; empty when none
// finishes it (169, 168, 166, 165, 163, 162, 159 and above 170 with three).
const std::vector<Dart>& checkoutRoute(int remainder, int dartsLeft);

}  // namespace arvelo::x01
