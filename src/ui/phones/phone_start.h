#pragma once
// What switching the players' phones on needs from the database: the phones'
// settings and the link the tournament's phones already have, if any.

#include <functional>
#include <optional>
#include <string>

#include "storage/phone_link.h"
#include "ui/phones/phone_settings.h"

class QObject;

namespace arvelo {

class DatabaseWorker;

struct PhoneStart {
    PhoneSettings settings;
    // Only a link whose token has the form the program makes.
    std::optional<PhoneLink> link;
};

// Reads both and hands them to done on the UI thread while context lives.
void loadPhoneStart(DatabaseWorker& worker, QObject* context, const std::string& tournamentId,
                    std::function<void(PhoneStart)> done);
void storePhoneLink(DatabaseWorker& worker, QObject* context, const std::string& tournamentId, const PhoneLink& link);

}  // namespace arvelo
