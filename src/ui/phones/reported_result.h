#pragma once
// A result a player reported from a phone that waits for the organiser.

#include "phones/result_report.h"

namespace arvelo {

struct ReportedResult {
    phones::ResultReport report;
    // The match was scored, called elsewhere or undone since: never entered.
    bool outdated = false;
};

// Both reports give the same scores (sets included).
bool sameScores(const phones::ResultReport& a, const phones::ResultReport& b);

}  // namespace arvelo
