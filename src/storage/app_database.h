#pragma once
// Chief header of local storage: the one database file with the player
// registry, the tournaments with their undo history, drafts and settings.
//
// Every operation is synchronous and runs on the caller's thread; the UI calls
// them one after another from its single database worker thread. Every failure
// is a StorageError with its kind and its untranslated text, which the
// screens translate when they show it; an operation that fails has changed
// nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/names.h"
#include "model/records.h"
#include "storage/match_visit.h"
#include "storage/phone_link.h"
#include "storage/player.h"
#include "storage/player_sport_stats.h"
#include "storage/settings.h"
#include "storage/sqlite.h"
#include "storage/storage_error.h"
#include "storage/tournament_summary.h"

namespace arvelo {

class AppDatabase {
public:
    // The version number of the schema this program writes.
    static constexpr std::int64_t schemaVersion = 6;
    // Reports how far the upgrade of an older file has come: steps done of
    // all. Called on the thread that opens the file.
    using UpgradeProgress = std::function<void(std::int64_t done, std::int64_t total)>;

    // The file arvelo_turnaje.db in ARVELO/Turnaje under the application-data
    // folder (APPDATA; on Linux without it XDG_DATA_HOME or ~/.local/share;
    // else the current folder). Missing folders are created.
    static AppDatabase open();
    // The path that open() uses, with its missing folders created.
    static std::string defaultPath();
    // Opens or creates the file at a UTF-8 path and brings its schema up to
    // date, in one transaction: a file killed during the upgrade is upgraded
    // again on the next open. A file that may not be written is refused with
    // UnwritableDatabase (storage/write_access.h) before anything is opened or
    // created.
    static AppDatabase openAt(const std::string& path, const UpgradeProgress& progress = {});
    // Whether opening the file would first convert it from a version before
    // 4, which takes a while for a large file. False when the file is new, up
    // to date, only a quick step behind, or cannot be written or read: opening
    // then says why.
    static bool needsUpgrade(const std::string& path);

    AppDatabase(AppDatabase&&) noexcept = default;
    AppDatabase& operator=(AppDatabase&&) noexcept = default;
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;
    ~AppDatabase() = default;

    // Full path of the database file.
    const std::string& path() const { return path_; }

    // --- player registry (at most 100 players, unique names and nicknames)
    static constexpr int maxPlayers = 100;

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
    // newest undo step. Refused with ErrorKind::changedElsewhere when another
    // program has stored the tournament since this one last read or wrote it:
    // read it again with tournament() before changing it.
    void saveTournament(const Tournament& tournament);
    // The state before the last save, now stored as current, or nothing when
    // there is no earlier state. Refused like saveTournament.
    std::optional<Tournament> undo(const std::string& tournamentId);
    void deleteTournament(const std::string& tournamentId);
    // The stored tournament, or nothing when there is none with the id.
    std::optional<Tournament> tournament(const std::string& tournamentId);
    // Summaries, most recently changed first: at most `limit` of them, from
    // the newest, or from the one that follows `after` in this order.
    std::vector<TournamentSummary> tournaments(std::int64_t limit, const TournamentSummary* after = nullptr);
    // The most recently changed tournament unless it is completed.
    std::optional<TournamentSummary> activeTournament();

    // --- visits of matches scored at the board, stored the moment they
    // arrive; no undo step of the tournament (undo keeps undoing the
    // organiser's changes), kept when the match's result is stored or undone
    // and removed with the tournament.

    // Stores the next visit of a match. True when it was stored; false when
    // the same visit (identifier, place and content) is there already, so
    // that a visit sent again is applied once. A visit out of its place, or
    // one whose identifier or place is taken by another, is refused with
    // ErrorKind::refused and changes nothing.
    bool storeVisit(const std::string& tournamentId, const std::string& matchId, const MatchVisit& visit);
    // The match's visits in their order.
    std::vector<MatchVisit> matchVisits(const std::string& tournamentId, const std::string& matchId);
    // Removes the match's last visit, as the scorer's undo does; false when
    // it has none.
    bool removeLastVisit(const std::string& tournamentId, const std::string& matchId);

    // --- small JSON objects by row of app_drafts (storage/settings.h): the
    // wizard's drafts whole; a settings row only where a test plants what a
    // file could hold
    void saveDraft(StoredObject row, const Json& object);
    std::optional<Json> loadDraft(StoredObject row);
    // Deletes the wizard's draft of a new tournament.
    void deleteDraft();

    // --- the players' phones' link of a tournament; deleted with the tournament
    std::optional<PhoneLink> phoneLink(const std::string& tournamentId);
    void savePhoneLink(const std::string& tournamentId, const PhoneLink& link);

    // --- settings (storage/settings.h). Reading never fails on what is
    // stored: a missing, damaged or unusable value reads as the default.
    SettingValue setting(Setting setting);
    bool settingFlag(Setting setting);
    std::int64_t settingNumber(Setting setting);
    std::string settingText(Setting setting);
    // Stores one setting and keeps the rest of its row; throws
    // std::invalid_argument for a value the table does not allow.
    void setSetting(Setting setting, const SettingValue& value);

    // --- statistics of all stored tournaments, kept up to date by every write
    std::vector<PlayerSportStats> playerStats(const std::string& playerId);

private:
    friend struct AppDatabaseTestAccess;

    // The tournament this connection stored last, whose stored text is its
    // encoding, so that the next save of it need neither read the document
    // back nor build its whole tree; valid while no other connection has
    // written (the data version is unchanged).
    struct LastDocument {
        std::string tournamentId;
        Tournament tournament;
        std::int64_t dataVersion = 0;
    };

    AppDatabase(sqlite::Connection connection, std::string path) : db_(std::move(connection)), path_(std::move(path)) {}
    static AppDatabase openFile(const std::string& path, bool readOnly, const UpgradeProgress& progress = {});

    void validateUniquePlayer(const Player& player, const std::string* exceptId);
    const Tournament* lastStored(const std::string& tournamentId, std::int64_t dataVersion) const;
    Json storedDocument(const std::string& tournamentId, std::int64_t dataVersion);
    std::optional<std::int64_t> knownRevision(const std::string& tournamentId) const;

    sqlite::Connection db_;
    std::string path_;
    std::optional<LastDocument> last_;
    // The revision of each tournament as this connection last read or wrote
    // it; the stored one differs only when another program has written.
    std::unordered_map<std::string, std::int64_t> revisions_;
};

}  // namespace arvelo
