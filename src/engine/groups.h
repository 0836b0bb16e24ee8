#pragma once
// The group stage of groups and playoff: its tables and its groups.

#include <string>
#include <vector>

#include "model/domain.h"

namespace arvelo::TournamentEngine {

// The table of one group over its own matches, never with Buchholz.
std::vector<RoundRobinStanding> groupTable(const Tournament& tournament, const std::string& groupId);
// The letters of the groups that have matches, in text order.
std::vector<std::string> groupIds(const Tournament& tournament);

}  // namespace arvelo::TournamentEngine
