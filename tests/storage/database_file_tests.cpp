// Opening the database file: location, creation, upgrades of older files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "storage/app_database.h"
#include "storage_fixtures.h"

namespace arvelo {
namespace {

namespace fs = std::filesystem;
using test::RawDatabase;
using test::TempFolder;

constexpr const char* v3Tournaments =
    "CREATE TABLE tournaments(id TEXT PRIMARY KEY, name TEXT NOT NULL, sport TEXT NOT NULL, "
    "tournament_date TEXT NOT NULL, completed INTEGER NOT NULL DEFAULT 0, state_json TEXT NOT NULL, "
    "previous_state_json TEXT, updated_at TEXT NOT NULL);";
constexpr const char* oldPlayers =
    "CREATE TABLE players(id TEXT PRIMARY KEY, display_name TEXT NOT NULL, first_name TEXT NOT NULL, "
    "last_name TEXT NOT NULL, nickname TEXT NOT NULL, club TEXT NOT NULL, note TEXT NOT NULL, "
    "created_at TEXT NOT NULL);";
constexpr const char* v3Players =
    "CREATE TABLE players(id TEXT PRIMARY KEY, display_name TEXT NOT NULL, first_name TEXT NOT NULL, "
    "last_name TEXT NOT NULL, nickname TEXT NOT NULL, club TEXT NOT NULL, note TEXT NOT NULL, "
    "gender TEXT NOT NULL DEFAULT 'unspecified', created_at TEXT NOT NULL);";
constexpr const char* changes =
    "CREATE TABLE tournament_changes(id INTEGER PRIMARY KEY AUTOINCREMENT, tournament_id TEXT NOT NULL, "
    "state_json TEXT NOT NULL, created_at TEXT NOT NULL);";

std::string tableNames(RawDatabase& raw) {
    sqlite::Statement query(raw.connection(),
                            "SELECT group_concat(name, ',') FROM "
                            "(SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name)");
    query.step();
    return query.text(0);
}

// A tournament row written the way an older program wrote it: the current
// state and one previous state.
void insertOldTournament(RawDatabase& raw, const Tournament& current, const Tournament& previous) {
    sqlite::Statement insert(raw.connection(),
                             "INSERT INTO tournaments VALUES(?1, ?2, ?3, ?4, 0, ?5, ?6, ?7)");
    const std::string date = current.date.toIso();
    const std::string state = current.encode();
    const std::string before = previous.encode();
    const std::string updated = current.updatedAt.toIso();
    insert.bind(1, current.id).bind(2, current.name).bind(3, current.sport).bind(4, date);
    insert.bind(5, state).bind(6, before).bind(7, updated).run();
}

TEST(DatabaseFile, CreatesAnEmptyFileWithTheWholeSchema) {
    TempFolder folder;
    const std::string path = folder.file("new.db");
    const AppDatabase db = AppDatabase::openAt(path);
    EXPECT_EQ(db.path(), path);

    RawDatabase raw(path);
    EXPECT_EQ(tableNames(raw), "app_drafts,players,sqlite_sequence,tournament_changes,tournaments");
    EXPECT_EQ(raw.integer("PRAGMA user_version"), 3);
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.text("SELECT dflt_value FROM pragma_table_info('players') WHERE name = 'gender'"),
              "'unspecified'");
}

class UpgradeOfOldFile : public ::testing::TestWithParam<int> {};

TEST_P(UpgradeOfOldFile, KeepsEveryRowAndAddsWhatIsMissing) {
    const int version = GetParam();
    // Version 1 had no history table; both had players without gender.
    const bool hasHistoryTable = version == 2;
    TempFolder folder;
    const std::string path = folder.file("old.db");
    Tournament before = test::smallTournament("t1", "Starý stav");
    Tournament current = test::smallTournament("t1", "Nový stav");
    current.updatedAt = test::at(5);
    {
        RawDatabase raw(path);
        raw.exec(oldPlayers);
        raw.exec(v3Tournaments);
        if (hasHistoryTable) raw.exec(changes);
        raw.exec("INSERT INTO players VALUES('p1', 'Novák', 'Jan', 'Novák', 'Honza', 'SK Praha', '', "
                 "'2024-01-02T10:00:00.000')");
        insertOldTournament(raw, current, before);
        if (hasHistoryTable) {
            raw.exec("INSERT INTO tournament_changes(tournament_id, state_json, created_at) "
                     "VALUES('t9', '{}', '2024-01-02T10:00:00.000')");
        }
        raw.exec(version == 1 ? "PRAGMA user_version = 1" : "PRAGMA user_version = 2");
    }

    AppDatabase db = AppDatabase::openAt(path);

    RawDatabase raw(path);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), 3);
    EXPECT_EQ(tableNames(raw), "app_drafts,players,sqlite_sequence,tournament_changes,tournaments");
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM tournament_changes"), hasHistoryTable ? 1 : 0);
    EXPECT_EQ(raw.text("SELECT previous_state_json FROM tournaments"), before.encode());

    const auto players = db.players();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].displayName, "Novák");
    EXPECT_EQ(players[0].nickname, "Honza");
    EXPECT_EQ(players[0].gender, Gender::unspecified);
    EXPECT_EQ(players[0].createdAt, DateTime::fromParts(2024, 1, 2, 10, 0));
}

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeOfOldFile,
                         ::testing::Values(1, 2),
                         [](const auto& info) { return "version" + std::to_string(info.param); });

TEST(DatabaseFile, CreatesTheDraftTableMissingFromAVersion3File) {
    TempFolder folder;
    const std::string path = folder.file("v3.db");
    {
        RawDatabase raw(path);
        raw.exec(v3Players);
        raw.exec(v3Tournaments);
        raw.exec(changes);
        raw.exec("PRAGMA user_version = 3");
    }
    AppDatabase db = AppDatabase::openAt(path);
    db.saveDraft("app_language", Json{{"language", "english"}});
    EXPECT_EQ(db.loadDraft("app_language"), (Json{{"language", "english"}}));
}

TEST(DatabaseFile, OpeningTwiceChangesNothing) {
    TempFolder folder;
    const std::string path = folder.file("twice.db");
    {
        AppDatabase db = AppDatabase::openAt(path);
        db.addPlayer({"p1", "Adam", "", "", "", "", "", Gender::male, test::at(0)});
        db.createTournament(test::smallTournament("t1"));
        db.saveDraft("guide_settings", Json{{"home", true}});
    }
    const std::string first = RawDatabase(path).snapshot();
    AppDatabase::openAt(path);
    EXPECT_EQ(RawDatabase(path).snapshot(), first);
}

TEST(DatabaseFile, UsesAFileOfANewerVersionAsItIs) {
    TempFolder folder;
    const std::string path = folder.file("v7.db");
    {
        RawDatabase raw(path);
        raw.exec(v3Players);
        raw.exec(v3Tournaments);
        raw.exec(changes);
        raw.exec("CREATE TABLE future(x TEXT); PRAGMA user_version = 7");
    }
    const auto schemaOf = [&] {
        RawDatabase raw(path);
        return raw.text("SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master WHERE name <> "
                        "'app_drafts' ORDER BY name)");
    };
    const std::string before = schemaOf();
    AppDatabase::openAt(path);
    EXPECT_EQ(schemaOf(), before);
    EXPECT_EQ(RawDatabase(path).integer("PRAGMA user_version"), 3);
}

TEST(DatabaseFile, AFailedUpgradeLeavesTheFileAtItsOldVersion) {
    TempFolder folder;
    const std::string path = folder.file("broken.db");
    {
        // A version 1 file whose players already have the column the upgrade
        // adds: the second upgrade step fails after the first has run.
        RawDatabase raw(path);
        raw.exec(v3Players);
        raw.exec(v3Tournaments);
        raw.exec("PRAGMA user_version = 1");
    }
    const std::string before = RawDatabase(path).snapshot();
    EXPECT_THROW(AppDatabase::openAt(path), StorageError);
    EXPECT_EQ(RawDatabase(path).snapshot(), before);
}

// Sets or clears environment variables for one test and restores them.
class EnvironmentOverride {
public:
    void set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        apply(name, value);
    }
    ~EnvironmentOverride() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
    }

private:
    static void apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(DatabaseFile, OpenFindsTheDataFolderAndCreatesItsChain) {
    struct Case {
        const char* name;
        bool appData, xdg, home;
        const char* expectedBase;
    };
    const Case cases[] = {
        {"APPDATA wins", true, true, true, "appdata"},
        {"XDG without APPDATA", false, true, true, "xdg"},
        {"HOME without both", false, false, true, "home/.local/share"},
        {"current folder without any", false, false, false, "cwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::create_directory(folder.path() / "cwd");
        const fs::path oldCwd = fs::current_path();
        fs::current_path(folder.path() / "cwd");
        {
            EnvironmentOverride env;
            const auto value = [&](bool on, const char* sub) {
                return on ? std::optional<std::string>((folder.path() / sub).string()) : std::nullopt;
            };
            env.set("APPDATA", value(c.appData, "appdata"));
            env.set("XDG_DATA_HOME", value(c.xdg, "xdg"));
            env.set("HOME", value(c.home, "home"));
            const AppDatabase db = AppDatabase::open();
            const fs::path expected = folder.path() / c.expectedBase / "ARVELO" / "Turnaje" / "arvelo_turnaje.db";
            EXPECT_TRUE(fs::equivalent(db.path(), expected)) << db.path();
        }
        fs::current_path(oldCwd);
    }
}

}  // namespace
}  // namespace arvelo
