#pragma once
// The guided tours' settings (storage/settings.h): the tours on or off and,
// for each tour, whether it was seen.

#include <functional>

#include "storage/settings.h"

class QObject;

namespace arvelo {

class AppDatabase;
class DatabaseWorker;

// On the worker thread: whether the tour marked by `seen` starts by itself,
// that is the tours are on and it was not seen.
bool tourDue(AppDatabase& database, Setting seen);
// On the worker thread: the tours on or off; switching them on offers every
// tour again.
void setGuidesEnabled(AppDatabase& database, bool enabled);

// Reads whether the tours are on and hands it to done on the UI thread while context lives.
void loadGuidesEnabled(DatabaseWorker& worker, QObject* context, std::function<void(bool)> done);
// Queues setGuidesEnabled. The worker runs jobs in order, so calls made one
// after another never lose each other's settings.
void saveGuidesEnabled(DatabaseWorker& worker, QObject* context, bool enabled);

}  // namespace arvelo
