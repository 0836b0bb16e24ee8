#pragma once
// The stored settings of the players' phones: one JSON object under the draft
// key "phones_settings" with "port" (0: a free port is chosen when the server
// starts) and "auto_accept" (agreeing reports of both sides are entered
// without a click; off unless stored on).

#include <functional>

#include "model/records.h"

class QObject;

namespace arvelo {

class AppDatabase;
class DatabaseWorker;

inline constexpr const char* phoneSettingsKey = "phones_settings";

struct PhoneSettings {
    int port = 0;  // 0, or 1024–65535
    bool autoAccept = false;
    friend bool operator==(const PhoneSettings&, const PhoneSettings&) = default;
};

inline constexpr int lowestPhonePort = 1024;
inline constexpr int highestPhonePort = 65535;

// What is stored; a missing or unusable value keeps its default.
PhoneSettings phoneSettingsFrom(const Json& stored);
Json toJson(const PhoneSettings& settings);

// Reads the settings and hands them to done on the UI thread while context lives.
void loadPhoneSettings(DatabaseWorker& worker, QObject* context, std::function<void(PhoneSettings)> done);
void savePhoneSettings(DatabaseWorker& worker, QObject* context, const PhoneSettings& settings);

}  // namespace arvelo
