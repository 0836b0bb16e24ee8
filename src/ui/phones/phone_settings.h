#pragma once
// The stored settings of the players' phones (storage/settings.h): the port
// (0: a free port is chosen when the server starts) and whether agreeing
// reports of both sides are entered without a click (off unless stored on).

#include <functional>

#include "storage/settings.h"

class QObject;

namespace arvelo {

class AppDatabase;
class DatabaseWorker;

struct PhoneSettings {
    int port = 0;  // 0, or lowestPhonePort–highestPhonePort
    bool autoAccept = false;
    friend bool operator==(const PhoneSettings&, const PhoneSettings&) = default;
};

inline constexpr int lowestPhonePort = static_cast<int>(specOf(Setting::phonePort).low);
inline constexpr int highestPhonePort = static_cast<int>(specOf(Setting::phonePort).high);

// On the worker thread: what is stored; a missing or unusable value keeps its default.
PhoneSettings readPhoneSettings(AppDatabase& database);
void writePhoneSettings(AppDatabase& database, const PhoneSettings& settings);

// Reads the settings and hands them to done on the UI thread while context lives.
void loadPhoneSettings(DatabaseWorker& worker, QObject* context, std::function<void(PhoneSettings)> done);
void savePhoneSettings(DatabaseWorker& worker, QObject* context, const PhoneSettings& settings);

}  // namespace arvelo
