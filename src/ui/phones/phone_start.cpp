#include "ui/phones/phone_start.h"

#include <algorithm>

#include "ui/db/database_worker.h"

namespace arvelo {
namespace {

// 32 characters of URL-safe base64, as phones::newToken makes them: anything
// else in the file (damaged, edited by hand) gets a new link rather than an
// address the server would refuse or a path with other characters.
bool wellFormed(const std::string& token) {
    return token.size() == 32 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_';
           });
}

}  // namespace

void loadPhoneStart(DatabaseWorker& worker, QObject* context, const std::string& tournamentId,
                    std::function<void(PhoneStart)> done) {
    worker.run(
        context,
        [tournamentId](AppDatabase& db) {
            PhoneStart start;
            start.settings = readPhoneSettings(db);
            start.link = db.phoneLink(tournamentId);
            if (start.link && !wellFormed(start.link->token)) start.link.reset();
            return start;
        },
        std::move(done));
}

void storePhoneLink(DatabaseWorker& worker, QObject* context, const std::string& tournamentId, const PhoneLink& link) {
    worker.run(context, [tournamentId, link](AppDatabase& db) { db.savePhoneLink(tournamentId, link); });
}

}  // namespace arvelo
