#include "ui/phones/phone_settings.h"

#include "ui/db/database_worker.h"

namespace arvelo {

PhoneSettings phoneSettingsFrom(const Json& stored) {
    PhoneSettings settings;
    if (!stored.is_object()) return settings;
    const auto port = stored.find("port");
    if (port != stored.end() && port->is_number_integer()) {
        const auto value = port->get<std::int64_t>();
        if (value == 0 || (value >= lowestPhonePort && value <= highestPhonePort))
            settings.port = static_cast<int>(value);
    }
    const auto autoAccept = stored.find("auto_accept");
    if (autoAccept != stored.end() && autoAccept->is_boolean()) settings.autoAccept = autoAccept->get<bool>();
    return settings;
}

Json toJson(const PhoneSettings& settings) { return {{"port", settings.port}, {"auto_accept", settings.autoAccept}}; }

void loadPhoneSettings(DatabaseWorker& worker, QObject* context, std::function<void(PhoneSettings)> done) {
    worker.run(
        context,
        [](AppDatabase& db) {
            const std::optional<Json> stored = db.loadDraft(phoneSettingsKey);
            return stored ? phoneSettingsFrom(*stored) : PhoneSettings{};
        },
        std::move(done));
}

void savePhoneSettings(DatabaseWorker& worker, QObject* context, const PhoneSettings& settings) {
    const Json stored = toJson(settings);
    worker.run(context, [stored](AppDatabase& db) { db.saveDraft(phoneSettingsKey, stored); });
}

}  // namespace arvelo
