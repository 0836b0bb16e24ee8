#pragma once
// The stored guide settings: one JSON object under the draft key
// "guide_settings" with "enabled", "home_seen" and "tournament_seen".

#include <functional>
#include <string>

#include "model/records.h"

class QObject;

namespace arvelo {

class AppDatabase;
class DatabaseWorker;

inline constexpr const char* guideSettingsKey = "guide_settings";
inline constexpr const char* guideEnabledKey = "enabled";
inline constexpr const char* homeSeenKey = "home_seen";
inline constexpr const char* tournamentSeenKey = "tournament_seen";

// Only a stored false turns the automatic tours off.
bool guidesEnabled(const Json& settings);
// Only a stored true marks a tour as seen.
bool tourSeen(const Json& settings, const char* seenKey);

// On the worker thread: the stored object, or an empty object.
Json readGuideSettings(AppDatabase& database);
// On the worker thread: read, set one key, store the whole object again.
void writeGuideSetting(AppDatabase& database, const std::string& key, bool value);

// Reads the settings and hands them to done on the UI thread while context lives.
void guideSettings(DatabaseWorker& worker, QObject* context, std::function<void(Json)> done);
// Queues one read-modify-write. The worker runs jobs in order, so calls made
// one after another never lose each other's keys.
void saveGuideSetting(DatabaseWorker& worker, QObject* context, const std::string& key, bool value);

}  // namespace arvelo
