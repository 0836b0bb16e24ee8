#pragma once
// Shared helpers of the storage tests and benchmark: a temporary folder,
// tournaments built by hand, and direct SQL on a database file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <vector>

#include "model/records.h"
#include "storage/app_database.h"
#include "storage/sqlite.h"

namespace arvelo::test {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes away.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// 2025-03-14 plus the given number of minutes.
DateTime at(std::int64_t minutes);

// A small running tournament: four individuals p1..p4 (player ids
// player-1..player-4) and no matches. updatedAt is at(0).
Tournament smallTournament(const std::string& id, const std::string& name = "Turnaj");

// A completed single-elimination tournament with the given number of
// participants (a power of two), every match played with scores.
Tournament completedBracket(const std::string& id, int participants);

// The states a tournament of the system goes through when the engine plays it
// on two stations: after each call, start and result; `count` of them, or
// fewer when it ends sooner. Participants p1.. are the players player-1..
std::vector<Tournament> playedStates(TournamentSystem system, int participants, std::size_t count);

inline constexpr TournamentSystem allSystems[] = {TournamentSystem::singleElimination,
                                                  TournamentSystem::doubleElimination, TournamentSystem::roundRobin,
                                                  TournamentSystem::swiss, TournamentSystem::groupsPlayoff};
// A field for which the system plays more than 60 states.
int longEvening(TournamentSystem system);

// A player's statistics computed the way the program did before it kept
// them: from every stored document, decoded, most recently changed first.
std::vector<PlayerSportStats> statsFromEveryDocument(AppDatabase& db, const std::string& playerId);

// Direct SQL on a database file, for fixtures in old formats and for
// checking what is stored.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path);
    void exec(const char* sql) { db_.exec(sql); }
    // The first column of the first row as text ("" for NULL or no row).
    std::string text(const char* sql);
    std::int64_t integer(const char* sql);
    sqlite::Connection& connection() { return db_; }

    // The schema, the version and every row of every table as one text, to
    // show that an operation left the file as it was.
    std::string snapshot();

private:
    sqlite::Connection db_;
};

// The whole content of a file, to show that it was not touched at all.
std::string fileBytes(const std::string& path);

// The message of the StorageError the operation raises, or nothing when it
// succeeds.
std::optional<std::string> errorOf(const std::function<void()>& operation);

}  // namespace arvelo::test
