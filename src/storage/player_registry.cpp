// The player registry: at most 100 players, every text kept by the typed-text
// rule, unique display names and non-empty nicknames as that rule compares
// names.

#include <algorithm>

#include "storage/app_database.h"
#include "storage/natural_compare.h"

namespace arvelo {

namespace {

// The player as the registry keeps it: every text cleaned by the rule.
Player cleaned(const Player& player) {
    Player kept = player;
    for (std::string* text : {&kept.displayName, &kept.firstName, &kept.lastName, &kept.nickname, &kept.club})
        *text = cleanedText(*text);
    // The note is cleaned by its own rule's setting for multiple lines; the other texts use the
    // default of cleanedText.
    kept.note = cleanedText(kept.note, noteRule.multiLine);
    return kept;
}

// Raises a refusal with the message for the fault found, and returns quietly when the text keeps
// the rule.
void checkText(const std::string& text, const TextRule& rule) {
    if (const auto fault = textFault(text, rule)) raiseStorageError(ErrorKind::refused, faultMessage(*fault, rule));
}

[[noreturn]] void raiseDamagedPlayer(const std::string& id) {
    raiseStorageError(ErrorKind::damagedRecord,
                      "Uložený hráč je poškozený a nelze ho načíst. Identifikátor hráče:", id);
}

// The column numbers follow the SELECT in players(), so a column added or moved there must be
// changed here too.
Player readPlayer(const sqlite::Statement& row) {
    Player player;
    player.id = row.text(0);
    player.displayName = row.text(1);
    player.firstName = row.text(2);
    player.lastName = row.text(3);
    player.nickname = row.text(4);
    player.club = row.text(5);
    player.note = row.text(6);
    // A NULL gender leaves the default, unspecified; a text that names no gender makes the record
    // damaged.
    if (!row.isNull(7)) {
        const auto gender = parseEnum<Gender>(row.textView(7));
        if (!gender) raiseDamagedPlayer(player.id);
        player.gender = *gender;
    }
    const auto createdAt = DateTime::parse(row.textView(8));
    if (!createdAt) raiseDamagedPlayer(player.id);
    player.createdAt = *createdAt;
    return player;
}

}  // namespace

// A single damaged row makes the whole listing fail, because readPlayer raises and does not skip
// it.
std::vector<Player> AppDatabase::players() {
    // Creation order decides between names that compare equal (Hráč 02, Hráč 2).
    sqlite::Statement query(db_,
                            "SELECT id, display_name, first_name, last_name, nickname, club, note, gender, "
                            "created_at FROM players ORDER BY created_at, id");
    std::vector<Player> players;
    while (query.step()) players.push_back(readPlayer(query));
    // The sort must be stable, or the query's order among names that compare equal would be lost.
    std::stable_sort(players.begin(), players.end(),
                     [](const Player& a, const Player& b) { return naturalCompare(a.displayName, b.displayName) < 0; });
    return players;
}

namespace {

// Both the insert and the update number the player's fields ?1 to ?8 alike.
sqlite::Statement& bindPlayer(sqlite::Statement& statement, const Player& player) {
    // Returns the statement so that the caller can go on, as addPlayer does with ?9 for the
    // creation time.
    return statement.bind(1, player.id)
        .bind(2, player.displayName)
        .bind(3, player.firstName)
        .bind(4, player.lastName)
        .bind(5, player.nickname)
        .bind(6, player.club)
        .bind(7, player.note)
        .bind(8, name(player.gender));
}

}  // namespace

// Adds a player unless the registry is full, a text breaks its rule or a name is taken. The limit
// is checked first, so a full registry is reported before any fault in the typed texts.
void AppDatabase::addPlayer(const Player& typed) {
    sqlite::Statement count(db_, "SELECT COUNT(*) AS total FROM players");
    if (count.step() && count.integer(0) >= maxPlayers)
        raiseStorageError(ErrorKind::refused, "Databáze může obsahovat nejvýše 100 hráčů.");
    // Cleaning comes before validation, so the rules and the uniqueness are judged on the very
    // text that will be stored.
    const Player player = cleaned(typed);
    validateUniquePlayer(player, nullptr);
    const std::string createdAt = player.createdAt.toIso();
    sqlite::Statement insert(db_,
                             "INSERT INTO players(id, display_name, first_name, last_name, nickname, club, "
                             "note, gender, created_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    bindPlayer(insert, player).bind(9, createdAt).run();
}

// Rewrites the player with the given id. The creation time is not among the updated columns, so a
// different one in `typed` has no effect, and an unknown id changes no row and raises nothing.
void AppDatabase::updatePlayer(const Player& typed) {
    const Player player = cleaned(typed);
    // The player's own id is excepted, otherwise keeping the same display name would clash with
    // the stored row.
    validateUniquePlayer(player, &player.id);
    sqlite::Statement update(db_,
                             "UPDATE players SET display_name = ?2, first_name = ?3, last_name = ?4, "
                             "nickname = ?5, club = ?6, note = ?7, gender = ?8 WHERE id = ?1");
    bindPlayer(update, player).run();
}

// An id that is not stored deletes nothing and is not an error.
void AppDatabase::deletePlayer(const std::string& id) {
    sqlite::Statement remove(db_, "DELETE FROM players WHERE id = ?1");
    remove.bind(1, id).run();
}

// Expects a player already cleaned and raises at the first fault: the text rules, then the display
// name, then the nickname. `exceptId` names the row to leave out, null when the player is new.
void AppDatabase::validateUniquePlayer(const Player& player, const std::string* exceptId) {
    checkText(player.displayName, displayNameRule);
    checkText(player.firstName, firstNameRule);
    checkText(player.lastName, lastNameRule);
    checkText(player.nickname, nicknameRule);
    checkText(player.club, clubRule);
    checkText(player.note, noteRule);

    struct Other {
        std::string displayName;
        std::string nickname;
    };
    std::vector<Other> others;
    sqlite::Statement query(db_, "SELECT id, display_name, nickname FROM players");
    while (query.step()) {
        if (exceptId && query.textView(0) == *exceptId) continue;
        // Names are compared in the form comparableText gives, computed here for each stored row,
        // so two names that are written differently can still clash.
        others.push_back({comparableText(query.textView(1)), comparableText(query.textView(2))});
    }

    const std::string displayName = comparableText(player.displayName);
    if (std::any_of(others.begin(), others.end(), [&](const Other& o) { return o.displayName == displayName; }))
        raiseStorageError(ErrorKind::refused, "Hráč se stejným zobrazovaným jménem již existuje.");

    const std::string nickname = comparableText(player.nickname);
    // Without this, two players with no nickname would count as having the same one.
    if (nickname.empty()) return;
    if (std::any_of(others.begin(), others.end(), [&](const Other& o) { return o.nickname == nickname; }))
        raiseStorageError(ErrorKind::refused, "Hráč se stejnou přezdívkou již existuje.");
}

}  // namespace arvelo
