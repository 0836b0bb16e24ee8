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
constexpr const char* drafts =
    "CREATE TABLE app_drafts(key TEXT PRIMARY KEY, value_json TEXT NOT NULL, updated_at TEXT NOT NULL);";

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
    sqlite::Statement insert(raw.connection(), "INSERT INTO tournaments VALUES(?1, ?2, ?3, ?4, 0, ?5, ?6, ?7)");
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
    EXPECT_EQ(raw.text("SELECT dflt_value FROM pragma_table_info('players') WHERE name = 'gender'"), "'unspecified'");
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
        raw.exec(
            "INSERT INTO players VALUES('p1', 'Novák', 'Jan', 'Novák', 'Honza', 'SK Praha', '', "
            "'2024-01-02T10:00:00.000')");
        insertOldTournament(raw, current, before);
        if (hasHistoryTable) {
            raw.exec(
                "INSERT INTO tournament_changes(tournament_id, state_json, created_at) "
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

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeOfOldFile, ::testing::Values(1, 2),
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

// How SQLite finds the undo history of one tournament in the two ways the
// operations ask for it: newest first, and everything up to an entry.
std::string historyLookupPlans(RawDatabase& raw) {
    std::string plans;
    for (const char* sql : {"SELECT id FROM tournament_changes WHERE tournament_id = 't1' ORDER BY id DESC",
                            "DELETE FROM tournament_changes WHERE tournament_id = 't1' AND id <= 7"}) {
        sqlite::Statement query(raw.connection(), std::string("EXPLAIN QUERY PLAN ") + sql);
        while (query.step()) plans += query.text(3) + "\n";
    }
    return plans;
}

// Without an index every save reads the history of every stored tournament.
TEST(DatabaseFile, FindsTheHistoryOfOneTournamentWithoutReadingTheOthers) {
    TempFolder folder;
    const std::string fresh = folder.file("new.db");
    const std::string older = folder.file("v3.db");
    {
        // As a program without the index left it.
        RawDatabase raw(older);
        raw.exec(v3Players);
        raw.exec(v3Tournaments);
        raw.exec(changes);
        raw.exec(drafts);
        raw.exec("PRAGMA user_version = 3");
    }
    for (const std::string& path : {fresh, older}) {
        SCOPED_TRACE(path);
        AppDatabase::openAt(path);
        RawDatabase raw(path);
        const std::string plans = historyLookupPlans(raw);
        EXPECT_EQ(plans.find("SCAN tournament_changes"), std::string::npos) << plans;
        EXPECT_NE(plans.find("INDEX"), std::string::npos) << plans;
        EXPECT_EQ(raw.integer("PRAGMA user_version"), 3);
    }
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

// A file of a newer program that still holds everything this version reads
// and writes, with a table and a column of its own.
void writeServingVersion4File(const std::string& path) {
    RawDatabase raw(path);
    raw.exec(v3Players);
    raw.exec(v3Tournaments);
    raw.exec(changes);
    raw.exec(drafts);
    raw.exec("ALTER TABLE players ADD COLUMN rating INTEGER");
    raw.exec("CREATE TABLE venues(id TEXT PRIMARY KEY, name TEXT NOT NULL)");
    raw.exec("PRAGMA user_version = 4");
}

std::string schemaText(const std::string& path) {
    RawDatabase raw(path);
    return raw.text("SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master ORDER BY name)");
}

TEST(DatabaseFile, WorksInAServingFileOfANewerVersionWithoutChangingItsSchema) {
    TempFolder folder;
    const std::string path = folder.file("v4.db");
    writeServingVersion4File(path);
    const std::string schema = schemaText(path);
    {
        AppDatabase db = AppDatabase::openAt(path);
        db.addPlayer({"p1", "Adam", "", "", "", "", "", Gender::male, test::at(0)});
        db.createTournament(test::smallTournament("t1"));
        db.saveTournament(test::smallTournament("t1", "Změněný"));
        ASSERT_TRUE(db.undo("t1"));
        db.saveDraft("app_language", Json{{"language", "english"}});
        EXPECT_EQ(db.players().size(), 1u);
        EXPECT_EQ(db.tournaments().front().name, "Turnaj");
    }
    AppDatabase again = AppDatabase::openAt(path);
    EXPECT_EQ(again.loadDraft("app_language"), (Json{{"language", "english"}}));

    // The newer program finds its file at its own version, without tables or
    // indices it did not make, and does not run its upgrades a second time.
    EXPECT_EQ(RawDatabase(path).integer("PRAGMA user_version"), 4);
    EXPECT_EQ(schemaText(path), schema);
}

TEST(DatabaseFile, RefusesANewerFileItCannotUseAndLeavesItUntouched) {
    struct Case {
        const char* name;
        std::vector<const char*> schema;
    };
    const Case cases[] = {
        {"no history table", {v3Players, v3Tournaments, drafts}},
        {"players without gender", {oldPlayers, v3Tournaments, changes, drafts}},
        {"no draft table", {v3Players, v3Tournaments, changes}},
        {"a new column that every insert must fill",
         {v3Players, changes, drafts,
          "CREATE TABLE tournaments(id TEXT PRIMARY KEY, name TEXT NOT NULL, sport TEXT NOT NULL, "
          "tournament_date TEXT NOT NULL, completed INTEGER NOT NULL DEFAULT 0, state_json TEXT NOT NULL, "
          "previous_state_json TEXT, updated_at TEXT NOT NULL, venue_id TEXT NOT NULL)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("v4.db");
        {
            RawDatabase raw(path);
            for (const char* sql : c.schema) raw.exec(sql);
            raw.exec(
                "INSERT INTO players(id, display_name, first_name, last_name, nickname, club, note, "
                "created_at) VALUES('p1', 'Adam', '', '', '', '', '', '2024-01-02T10:00:00.000')");
            raw.exec("PRAGMA user_version = 4");
        }
        const std::string before = test::fileBytes(path);

        EXPECT_EQ(test::errorOf([&] { AppDatabase::openAt(path); }),
                  "Soubor databáze vytvořila novější verze programu a tato verze s ním neumí pracovat. "
                  "Použijte novější verzi programu. Soubor: " +
                      path);
        EXPECT_TRUE(test::fileBytes(path) == before) << "the file was changed";
    }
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
