#include "ui/guide/guide_settings.h"

#include "ui/db/database_worker.h"

namespace arvelo {

bool guidesEnabled(const Json& settings) {
    const auto it = settings.find(guideEnabledKey);
    return !(it != settings.end() && it->is_boolean() && !it->get<bool>());
}

bool tourSeen(const Json& settings, const char* seenKey) {
    const auto it = settings.find(seenKey);
    return it != settings.end() && it->is_boolean() && it->get<bool>();
}

Json readGuideSettings(AppDatabase& database) {
    std::optional<Json> stored = database.loadDraft(guideSettingsKey);
    if (stored && stored->is_object()) return *stored;
    return Json::object();
}

void writeGuideSetting(AppDatabase& database, const std::string& key, bool value) {
    Json settings = readGuideSettings(database);
    settings[key] = value;
    database.saveDraft(guideSettingsKey, settings);
}

void guideSettings(DatabaseWorker& worker, QObject* context, std::function<void(Json)> done) {
    worker.run(
        context, [](AppDatabase& db) { return readGuideSettings(db); }, std::move(done));
}

void saveGuideSetting(DatabaseWorker& worker, QObject* context, const std::string& key, bool value) {
    worker.run(context, [key, value](AppDatabase& db) { writeGuideSetting(db, key, value); });
}

}  // namespace arvelo
