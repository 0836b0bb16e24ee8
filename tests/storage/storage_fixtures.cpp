#include "storage_fixtures.h"

#include "storage/storage_error.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <sqlite3.h>

namespace arvelo::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "arvelo-storage-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

namespace {

// "p" + std::to_string(n) trips a false -Wrestrict warning of GCC 12 at -O2.
std::string numbered(std::string prefix, std::int64_t n) {
    prefix += std::to_string(n);
    return prefix;
}

}  // namespace

DateTime at(std::int64_t minutes) {
    return DateTime::fromParts(2025, 3, 14, 18, 0).plusMicroseconds(minutes * 60'000'000);
}

Tournament smallTournament(const std::string& id, const std::string& name) {
    Tournament t;
    t.id = id;
    t.name = name;
    t.date = at(0);
    t.sport = "Šipky";
    t.seed = 123456;
    for (int i = 1; i <= 4; ++i) {
        Participant p;
        p.id = numbered("p", i);
        p.name = "Hráč " + std::to_string(i);
        p.playerIds = {"player-" + std::to_string(i)};
        t.participants.push_back(p);
    }
    t.stations.push_back({"S1", "Terč 1", StationStatus::free, std::nullopt});
    t.updatedAt = at(0);
    return t;
}

Tournament completedBracket(const std::string& id, int participants) {
    Tournament t = smallTournament(id, "Velký turnaj");
    t.participants.clear();
    for (int i = 1; i <= participants; ++i) {
        Participant p;
        p.id = "00000000-0000-4000-8000-" + std::to_string(100000000000 + i);
        p.name = "Účastník číslo " + std::to_string(i);
        p.playerIds = {"player-" + std::to_string(i)};
        p.strengthClass = static_cast<StrengthClass>(i % 4);
        p.highestScore = 100 + i;
        t.participants.push_back(p);
    }
    t.scoringRule.mode = ScoringMode::firstToWins;
    t.scoringRule.value = 3;
    // Round by round: the entrants of a round are the winners of the last one.
    std::vector<std::string> entrants;
    for (const auto& p : t.participants) entrants.push_back(p.id);
    for (int round = 1; entrants.size() > 1; ++round) {
        std::vector<std::string> winners;
        for (std::size_t i = 0; i + 1 < entrants.size(); i += 2) {
            const int position = static_cast<int>(i / 2) + 1;
            TournamentMatch m;
            m.id = numbered("R", round) + numbered("M", position);
            m.round = round;
            m.position = position;
            m.participantAId = entrants[i];
            m.participantBId = entrants[i + 1];
            m.winnerId = entrants[i];
            m.scoreA = 3;
            m.scoreB = position % 3;
            m.status = MatchStatus::completed;
            m.stationId = "S1";
            m.startedAt = at(round * 30);
            m.completedAt = at(round * 30 + 20);
            if (entrants.size() > 2) {
                m.winnerNextMatchId = numbered("R", round + 1) + numbered("M", (position + 1) / 2);
                m.winnerNextSlot = (position + 1) % 2;
            }
            t.matches.push_back(m);
            winners.push_back(entrants[i]);
        }
        entrants = winners;
    }
    t.completed = true;
    return t;
}

RawDatabase::RawDatabase(const std::string& path) : db_(sqlite::Connection::open(path)) {}

std::string RawDatabase::text(const char* sql) {
    sqlite::Statement query(db_, sql);
    return query.step() ? query.text(0) : std::string();
}

std::int64_t RawDatabase::integer(const char* sql) {
    sqlite::Statement query(db_, sql);
    return query.step() ? query.integer(0) : 0;
}

std::string RawDatabase::snapshot() {
    std::string out = "version " + std::to_string(integer("PRAGMA user_version")) + "\n";
    // Every value as text, NULL marked, whatever the columns are.
    const auto dump = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_.handle(), sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            out += "no table\n";
            return;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* value = sqlite3_column_text(stmt, c);
                out += value ? reinterpret_cast<const char*>(value) : "NULL";
                out += '|';
            }
            out += '\n';
        }
        sqlite3_finalize(stmt);
    };
    dump("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    for (const char* sql : {"SELECT * FROM players ORDER BY rowid", "SELECT * FROM tournaments ORDER BY rowid",
                            "SELECT * FROM tournament_changes ORDER BY id", "SELECT * FROM app_drafts ORDER BY key"}) {
        dump(sql);
    }
    return out;
}

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::optional<std::string> errorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const StorageError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace arvelo::test
