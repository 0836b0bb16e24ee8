#pragma once
// What one undo step took back, or what a redo brought again, found by
// comparing the tournament with the change and without it, so that the
// message can name it: the result of a match, the call of a match to a
// station, or just "the last change". No Qt: names stay as they were typed.

#include <string>

#include "model/records.h"

namespace arvelo {

struct UndoneChange {
    enum class Kind { result, call, other };
    Kind kind = Kind::other;
    // The score as the list shows it, "6:3"; empty unless a result.
    std::string score;
    // "Novák – Svoboda"; empty for any other change.
    std::string pairing;
};

// `with` holds the change, `without` does not.
UndoneChange undoneChange(const Tournament& with, const Tournament& without);

}  // namespace arvelo
