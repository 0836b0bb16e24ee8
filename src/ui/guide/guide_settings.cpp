/*
 * Reads and writes the tours' switch and seen marks, either directly on an AppDatabase or through
 * a job queued on the worker.
 */
#include "ui/guide/guide_settings.h"

#include "ui/db/database_worker.h"

namespace arvelo {

bool tourDue(AppDatabase& database, Setting seen) {
    return database.settingFlag(Setting::guidesEnabled) && !database.settingFlag(seen);
}

void setGuidesEnabled(AppDatabase& database, bool enabled) {
    database.setSetting(Setting::guidesEnabled, enabled);
    if (!enabled) return;
    // Switching off leaves the seen marks alone. A tour whose mark is not in this list would not
    // be offered again after switching on.
    for (const Setting seen : {Setting::homeTourSeen, Setting::tournamentTourSeen}) database.setSetting(seen, false);
}

void loadGuidesEnabled(DatabaseWorker& worker, QObject* context, std::function<void(bool)> done) {
    worker.run(
        context, [](AppDatabase& db) { return db.settingFlag(Setting::guidesEnabled); }, std::move(done));
}

void saveGuidesEnabled(DatabaseWorker& worker, QObject* context, bool enabled) {
    worker.run(context, [enabled](AppDatabase& db) { setGuidesEnabled(db, enabled); });
}

}  // namespace arvelo
