/*
 * Builds what the storage tests run on and gives them ways to look at the result from outside the
 * storage code. Tournaments come either filled in by hand with fixed values or from the engine,
 * which plays one and records its state after each step. Player statistics are recomputed here
 * from whole documents, as an independent answer to compare with the stored ones. RawDatabase
 * opens its own connection to a file and can turn its contents into one text, so a test takes that
 * text before and after an operation and compares the two.
 */
#include "storage_fixtures.h"

#include "engine/tournament_engine.h"
#include "storage/storage_error.h"
#include "storage/unicode_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>

#include <sqlite3.h>

namespace arvelo::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
#ifdef _WIN32
    // No mkdtemp: a random name, tried until one is new.
    std::random_device random;
    // create_directory returns false when the folder already exists, so a name that is taken
    // leaves path_ empty and the loop draws another, up to 100 times.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("arvelo-storage-" + std::to_string(random()));
        if (fs::create_directory(candidate)) path_ = candidate;
    }
    if (path_.empty()) throw std::runtime_error("cannot create a temporary folder");
#else
    std::string pattern = (fs::temp_directory_path() / "arvelo-storage-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a buffer it may change,
    // and pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
#endif
}

// Owner rights are given back first, since entries cannot be removed from a folder without write
// permission. Errors go into a code that is dropped, because a destructor must not throw.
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

// Counts from 18:00, so at(7) is 18:07 and at(1000) is 10:40 on the next day. One minute is
// 60,000,000 microseconds.
DateTime at(std::int64_t minutes) {
    return DateTime::fromParts(2025, 3, 14, 18, 0).plusMicroseconds(minutes * 60'000'000);
}

// Nothing here depends on the clock or on chance, so two calls with the same arguments give equal
// tournaments that can be compared whole.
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
        // Adding i to a twelve-digit number keeps every id the same length, in the shape of a
        // UUID.
        p.id = "00000000-0000-4000-8000-" + std::to_string(100000000000 + i);
        p.name = "Účastník číslo " + std::to_string(i);
        p.playerIds = {"player-" + std::to_string(i)};
        // Runs through the values 0 to 3: participant 1 gets 1 and participant 4 gets 0.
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
        // Takes entrants in pairs, so an odd one at the end would drop out. This is why the count
        // must be a power of two: 6 entrants would leave 3 for the second round.
        for (std::size_t i = 0; i + 1 < entrants.size(); i += 2) {
            const int position = static_cast<int>(i / 2) + 1;
            TournamentMatch m;
            m.id = numbered("R", round) + numbered("M", position);
            m.round = round;
            m.position = position;
            m.participantAId = entrants[i];
            m.participantBId = entrants[i + 1];
            // Side A wins each match, so the first participant wins the tournament. The loser's
            // score is 0 to 2, below the 3 wins needed.
            m.winnerId = entrants[i];
            m.scoreA = 3;
            m.scoreB = position % 3;
            m.status = MatchStatus::completed;
            m.stationId = "S1";
            m.startedAt = at(round * 30);
            m.completedAt = at(round * 30 + 20);
            // The final, with two entrants left, leads nowhere. Otherwise two neighbouring matches
            // feed one: positions 3 and 4 both lead to match 2 of the next round, 3 into slot 0
            // and 4 into slot 1.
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

// Fixed settings and a fixed result pattern drive the engine. Stations are filled first, and a
// result is entered only when no match can be called or no station is free.
std::vector<Tournament> playedStates(TournamentSystem system, int participants, std::size_t count) {
    CreateSettings settings;
    settings.id = "t-" + std::string(name(system));
    settings.name = "Hraný turnaj";
    settings.date = at(0);
    settings.sport = "Šipky";
    settings.system = system;
    settings.seed = 20250314;
    settings.stationCount = 2;
    settings.swissRounds = 3;
    settings.groupCount = 2;
    settings.advancePerGroup = 2;
    for (int i = 1; i <= participants; ++i) {
        Participant p;
        p.id = numbered("p", i);
        p.name = "Hráč " + std::to_string(i);
        p.playerIds = {numbered("player-", i)};
        settings.participants.push_back(p);
    }
    Tournament t = TournamentEngine::create(settings);
    std::vector<Tournament> states{t};
    int results = 0;
    // A turn adds two states for a call and its start, or one for a result. It also ends when
    // nothing is playing and nothing can be called, which would otherwise loop forever.
    while (states.size() < count && !t.completed) {
        const auto playable = TournamentEngine::playableMatches(t);
        const auto free = std::find_if(t.stations.begin(), t.stations.end(),
                                       [](const PlayingStation& s) { return s.status == StationStatus::free; });
        if (!playable.empty() && free != t.stations.end()) {
            const TournamentMatch called = TournamentEngine::assignNext(t, *free, playable.front());
            states.push_back(t);
            TournamentEngine::confirmMatchStarted(t, called);
            states.push_back(t);
            continue;
        }
        const auto playing = std::find_if(t.matches.begin(), t.matches.end(),
                                          [](const TournamentMatch& m) { return m.status == MatchStatus::playing; });
        if (playing == t.matches.end()) break;
        // A wins, B wins, and where the system allows it a draw.
        ++results;
        // Every fifth result is a 2:2 draw if allowed, and this goes before the rule that B wins
        // every third one 1:3. The first five are 3:1, 3:0, 1:3, 3:0 and then 2:2, or 3:1 where
        // draws are not allowed.
        const bool draw = results % 5 == 0 && TournamentEngine::allowDraw(t, *playing);
        const std::int64_t a = draw ? 2 : results % 3 == 0 ? 1 : 3;
        const std::int64_t b = draw ? 2 : results % 3 == 0 ? 3 : results % 2;
        TournamentEngine::enterResult(t, *playing, a, b);
        states.push_back(t);
    }
    // A call and its start are added together, so the list can pass the limit by one: 55 states
    // become 57 when 56 are wanted.
    if (states.size() > count) states.resize(count);
    return states;
}

// Groups by sport and participant type. The player is matched through the participants that list
// them, so a team's match counts for each of its members.
std::vector<PlayerSportStats> statsFromEveryDocument(AppDatabase& db, const std::string& playerId) {
    struct Row {
        std::string key;
        PlayerSportStats stats;
        std::set<std::string> tournamentIds;
    };
    const auto contains = [](const std::vector<std::string>& ids, const OptString& id) {
        return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
    };
    std::vector<Row> rows;
    for (const TournamentSummary& summary : db.tournaments(1000)) {
        const Tournament tournament = *db.tournament(summary.id);
        std::vector<std::string> ownIds;
        for (const auto& participant : tournament.participants) {
            const auto& ids = participant.playerIds;
            if (std::find(ids.begin(), ids.end(), playerId) != ids.end()) ownIds.push_back(participant.id);
        }
        // Taking part is enough for a row: a tournament without a finished match still adds to the
        // tournament count.
        if (ownIds.empty()) continue;
        const std::string key = tournament.sport + "|" + std::string(name(tournament.participantType));
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.key == key; });
        if (row == rows.end()) {
            // push_back may move the rows, so the iterator is taken again afterwards.
            rows.push_back({key, {tournament.sport, tournament.participantType}, {}});
            row = std::prev(rows.end());
        }
        row->tournamentIds.insert(tournament.id);
        for (const auto& match : tournament.matches) {
            // A match counts only when completed, with a score and both sides known, which leaves
            // out a match with an empty side.
            if (match.status != MatchStatus::completed || !match.scoreA || !match.participantAId ||
                !match.participantBId)
                continue;
            // If the player is on both sides, the match counts once, from side A.
            const bool sideA = contains(ownIds, match.participantAId);
            if (!sideA && !contains(ownIds, match.participantBId)) continue;
            const OptString& own = sideA ? match.participantAId : match.participantBId;
            ++row->stats.matchCount;
            if (!match.winnerId)
                ++row->stats.draws;
            else if (match.winnerId == own)
                ++row->stats.wins;
            else
                ++row->stats.losses;
        }
    }
    std::vector<PlayerSportStats> result;
    for (auto& row : rows) {
        row.stats.tournamentCount = static_cast<std::int64_t>(row.tournamentIds.size());
        result.push_back(std::move(row.stats));
    }
    // Being stable, the sort keeps rows of the same sport but different participant types in the
    // order they were found, latest change first.
    std::stable_sort(result.begin(), result.end(), [](const PlayerSportStats& a, const PlayerSportStats& b) {
        return compareUtf16(a.sport, b.sport) < 0;
    });
    return result;
}

// Each match gives three states. Swiss, with 16 players and the three rounds set in playedStates,
// has 24 matches and so 73 states, counting the first.
int longEvening(TournamentSystem system) {
    switch (system) {
        case TournamentSystem::singleElimination:
            return 32;
        case TournamentSystem::doubleElimination:
        case TournamentSystem::swiss:
            return 16;
        case TournamentSystem::roundRobin:
            return 10;
        case TournamentSystem::groupsPlayoff:
            return 12;
    }
    return 16;
}

RawDatabase::RawDatabase(const std::string& path) : db_(sqlite::Connection::open(path)) {}

// Reads the first row only; a query that finds nothing looks the same as one that finds an empty
// text.
std::string RawDatabase::text(const char* sql) {
    sqlite::Statement query(db_, sql);
    return query.step() ? query.text(0) : std::string();
}

// Gives 0 when there is no row, so a check against 0 cannot tell the two apart.
std::int64_t RawDatabase::integer(const char* sql) {
    sqlite::Statement query(db_, sql);
    return query.step() ? query.integer(0) : 0;
}

// Rows are compared only for the tables listed below, so a new table has to be added there. The
// schema part includes triggers and indexes.
std::string RawDatabase::snapshot() {
    std::string out = "version " + std::to_string(integer("PRAGMA user_version")) + "\n";
    // Every value as text, NULL marked, whatever the columns are.
    const auto dump = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        // Uses the SQLite calls directly so that a query that cannot be prepared becomes a line in
        // the text and the rest is still dumped. Files in old formats may lack some tables.
        if (sqlite3_prepare_v2(db_.handle(), sql, -1, &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            out += "no table\n";
            return;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // SQLite converts the value to text here, so the number 1 and the text '1' look
                // alike in a snapshot.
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
                            "SELECT * FROM tournament_changes ORDER BY id", "SELECT * FROM tournament_summaries",
                            "SELECT * FROM player_tournament_stats", "SELECT * FROM player_sport_stats",
                            "SELECT * FROM app_drafts ORDER BY key"}) {
        dump(sql);
    }
    return out;
}

std::string fileBytes(const std::string& path) {
    // Binary mode keeps line ends from being translated on Windows.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Only StorageError is caught. Any other exception passes through to the test, so an empty result
// means that nothing was thrown.
std::optional<std::string> errorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const StorageError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace arvelo::test
