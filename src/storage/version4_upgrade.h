#pragma once
// Version 3 kept every undo step as a whole document, kept nothing beside the
// documents, and so made every list and every statistic decode them all.
// Version 4 keeps undo steps as patches and adds the summaries and the
// players' statistics; this fills them from a version 3 file whose tables
// already have the version 4 form.

#include <cstdint>

#include "storage/app_database.h"

namespace arvelo {

// Converts every tournament's history and writes its summary and statistics,
// inside the caller's transaction, reporting after each tournament. Returns
// the number of steps reported to progress, counting the compaction after it.
std::int64_t upgradeTournamentsToVersion4(sqlite::Connection& db, const AppDatabase::UpgradeProgress& progress);

// After the commit: gives the space of the whole documents back to the file
// system, then reports the last step.
void compactAfterUpgrade(sqlite::Connection& db, const AppDatabase::UpgradeProgress& progress, std::int64_t steps);

}  // namespace arvelo
