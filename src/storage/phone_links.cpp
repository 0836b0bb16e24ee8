// The players' phones' link of each tournament, in a table of its own so
// that saving or undoing a tournament never touches it.

#include "storage/app_database.h"

namespace arvelo {

std::optional<PhoneLink> AppDatabase::phoneLink(const std::string& tournamentId) {
    sqlite::Statement read(db_, "SELECT token, port FROM phone_links WHERE tournament_id = ?1");
    read.bind(1, tournamentId);
    if (!read.step()) return std::nullopt;
    const std::int64_t port = read.integer(1);
    return PhoneLink{std::string(read.textView(0)), port > 0 && port <= 65535 ? static_cast<int>(port) : 0};
}

void AppDatabase::savePhoneLink(const std::string& tournamentId, const PhoneLink& link) {
    sqlite::Statement write(db_,
                            "INSERT OR REPLACE INTO phone_links(tournament_id, token, port, updated_at) "
                            "VALUES(?1, ?2, ?3, ?4)");
    const std::string now = DateTime::now().toIso();
    write.bind(1, tournamentId).bind(2, link.token).bind(3, static_cast<std::int64_t>(link.port)).bind(4, now).run();
}

}  // namespace arvelo
