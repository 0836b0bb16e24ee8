/*
 * Carries PhoneSettings to and from two stored values: reading and writing work directly on the
 * database, while loading and saving hand that work to the worker.
 */
#include "ui/phones/phone_settings.h"

#include "ui/db/database_worker.h"

namespace arvelo {

PhoneSettings readPhoneSettings(AppDatabase& database) {
    return {static_cast<int>(database.settingNumber(Setting::phonePort)),
            database.settingFlag(Setting::phoneAutoAccept)};
}

void writePhoneSettings(AppDatabase& database, const PhoneSettings& settings) {
    database.setSetting(Setting::phonePort, std::int64_t{settings.port});
    database.setSetting(Setting::phoneAutoAccept, settings.autoAccept);
}

void loadPhoneSettings(DatabaseWorker& worker, QObject* context, std::function<void(PhoneSettings)> done) {
    worker.run(
        context, [](AppDatabase& db) { return readPhoneSettings(db); }, std::move(done));
}

void savePhoneSettings(DatabaseWorker& worker, QObject* context, const PhoneSettings& settings) {
    // The settings are captured by value, so the job does not depend on the caller's object still
    // existing when it runs.
    worker.run(context, [settings](AppDatabase& db) { writePhoneSettings(db, settings); });
}

}  // namespace arvelo
