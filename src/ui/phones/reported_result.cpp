/*
 * Compares scores alone; whether both reports concern the same match is for callers to check.
 */
#include "ui/phones/reported_result.h"

namespace arvelo {

bool sameScores(const phones::ResultReport& a, const phones::ResultReport& b) {
    return a.scoreA == b.scoreA && a.scoreB == b.scoreB && a.setScores == b.setScores;
}

}  // namespace arvelo
