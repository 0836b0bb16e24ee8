#pragma once
// Chief header of local storage: the one database file with the player
// registry, the tournaments with their undo history, drafts and settings.
//
// Every operation is synchronous and runs on the caller's thread; the UI calls
// them one after another from its single database worker thread. Every failure
// is a StorageError whose message is already in the current language; an
// operation that fails has changed nothing.

#include <optional>
#include <string>
#include <vector>

#include "model/names.h"
#include "model/records.h"
#include "storage/player.h"
#include "storage/player_sport_stats.h"
#include "storage/sqlite.h"
#include "storage/storage_error.h"

namespace arvelo {

class AppDatabase {
public:
    // The file arvelo_turnaje.db in ARVELO/Turnaje under the application-data
    // folder (APPDATA; on Linux without it XDG_DATA_HOME or ~/.local/share;
    // else the current folder). Missing folders are created.
    static AppDatabase open();
    // The path that open() uses, with its missing folders created.
    static std::string defaultPath();
    // Opens or creates the file at a UTF-8 path and brings its schema up to
    // date. A file that may not be written is refused with UnwritableDatabase
    // (storage/write_access.h) before anything is opened or created.
    static AppDatabase openAt(const std::string& path);

    AppDatabase(AppDatabase&&) noexcept = default;
    AppDatabase& operator=(AppDatabase&&) noexcept = default;
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;
    ~AppDatabase() = default;

    // Full path of the database file.
    const std::string& path() const { return path_; }

    // --- player registry (at most 100 players, unique names and nicknames)
    static constexpr int maxPlayers = 100;
    static constexpr std::size_t maxDisplayNameLength = maxNameLength;

    // In the registry's natural order of display names.
    std::vector<Player> players();
    void addPlayer(const Player& player);
    // Updates the row with the player's id; an unknown id changes nothing.
    void updatePlayer(const Player& player);
    void deletePlayer(const std::string& id);

    // --- tournaments and their undo history
    static constexpr int maxHistory = 50;

    void createTournament(const Tournament& tournament);
    // Stores a new state of an existing tournament; the old one becomes the
    // newest undo step.
    void saveTournament(const Tournament& tournament);
    // The state before the last save, now stored as current, or nothing when
    // there is no earlier state.
    std::optional<Tournament> undo(const std::string& tournamentId);
    void deleteTournament(const std::string& tournamentId);
    // Newest change first.
    std::vector<Tournament> tournaments();
    // The most recently changed tournament unless it is completed.
    std::optional<Tournament> activeTournament();

    // --- small JSON objects by key (drafts and settings)
    void saveDraft(const std::string& key, const Json& object);
    std::optional<Json> loadDraft(const std::string& key);
    // Deletes the wizard's draft "new_tournament".
    void deleteDraft();

    // --- statistics computed from all stored tournaments
    std::vector<PlayerSportStats> playerStats(const std::string& playerId);

private:
    friend struct AppDatabaseTestAccess;

    AppDatabase(sqlite::Connection connection, std::string path) : db_(std::move(connection)), path_(std::move(path)) {}
    static AppDatabase _openAt(const std::string& path, bool readOnly);

    void _validateUniquePlayer(const Player& player, const std::string* exceptId);

    sqlite::Connection db_;
    std::string path_;
};

}  // namespace arvelo
