#pragma once
// Whether the tournament screen can call a match now, and who holds a call
// back by not having paid: the calling buttons of both views and their keys
// follow this, so a finished tournament offers no call. No Qt.

#include <optional>
#include <string>
#include <vector>

#include "model/records.h"

namespace arvelo {

// Why no match can be called now (Czech), or nothing when one can. A match
// held back only by an unpaid entry fee counts as callable: trying it tells
// who has not paid.
std::optional<std::string> callUnavailableReason(const Tournament& tournament);
// The participants who have not paid and whose ready match could otherwise be
// called now, in the order the matches would be called.
std::vector<const Participant*> unpaidHoldingCalls(const Tournament& tournament);
// Why no result can be entered now (Czech: no started match), or nothing when one can.
std::optional<std::string> resultUnavailableReason(const Tournament& tournament);

}  // namespace arvelo
