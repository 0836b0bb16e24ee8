#pragma once

#include <string>

#include "model/date_time.h"

namespace arvelo {

// What a list of stored tournaments shows of each: kept beside the document
// and written with it, so that lists never decode documents.
struct TournamentSummary {
    std::string id;
    std::string name;
    std::string sport;
    DateTime date;
    bool completed = false;
    DateTime updatedAt;

    friend bool operator==(const TournamentSummary&, const TournamentSummary&) = default;
};

}  // namespace arvelo
