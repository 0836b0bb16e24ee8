// Opening the database file: location, creation, upgrades of older files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "../posix_environment.h"
#include "storage/app_database.h"
#include "storage_fixtures.h"
#include "version3_file.h"

namespace arvelo {
namespace {

namespace fs = std::filesystem;
using test::RawDatabase;
using test::TempFolder;

// Opens database files of many origins through AppDatabase and looks at them again through a raw
// SQLite connection. Old files are built from the table texts below, by Version3File, or by taking
// parts away from a current file; newer ones by changing a current file and raising its
// user_version. Depending on that version and the tables found, opening must upgrade the file,
// work in it as it is or refuse it, and where it fails the content before and after is compared.
// The clock, the environment and the current folder belong to the whole process, so the tests that
// replace them put them back.
constexpr const char* v3Tournaments =
    "CREATE TABLE tournaments(id TEXT PRIMARY KEY, name TEXT NOT NULL, sport TEXT NOT NULL, "
    "tournament_date TEXT NOT NULL, completed INTEGER NOT NULL DEFAULT 0, state_json TEXT NOT NULL, "
    "previous_state_json TEXT, updated_at TEXT NOT NULL);";
// The players of versions 1 and 2; the missing gender column is the one difference from v3Players.
constexpr const char* oldPlayers =
    "CREATE TABLE players(id TEXT PRIMARY KEY, display_name TEXT NOT NULL, first_name TEXT NOT NULL, "
    "last_name TEXT NOT NULL, nickname TEXT NOT NULL, club TEXT NOT NULL, note TEXT NOT NULL, "
    "created_at TEXT NOT NULL);";
// Gender stands before created_at, which matters to inserts that give values without naming
// columns.
constexpr const char* v3Players =
    "CREATE TABLE players(id TEXT PRIMARY KEY, display_name TEXT NOT NULL, first_name TEXT NOT NULL, "
    "last_name TEXT NOT NULL, nickname TEXT NOT NULL, club TEXT NOT NULL, note TEXT NOT NULL, "
    "gender TEXT NOT NULL DEFAULT 'unspecified', created_at TEXT NOT NULL);";
// Here the history holds whole documents in state_json; the current schema holds undo steps in
// change_json instead.
constexpr const char* v3Changes =
    "CREATE TABLE tournament_changes(id INTEGER PRIMARY KEY AUTOINCREMENT, tournament_id TEXT NOT NULL, "
    "state_json TEXT NOT NULL, created_at TEXT NOT NULL);";
// Kept apart from the other version 3 tables, because files both with and without it have to open.
constexpr const char* drafts =
    "CREATE TABLE app_drafts(key TEXT PRIMARY KEY, value_json TEXT NOT NULL, updated_at TEXT NOT NULL);";

// In alphabetical order, as tableNames returns them. SQLite makes sqlite_sequence itself for the
// AUTOINCREMENT key. A table added to the schema has to be added here too, or each test that
// compares the names fails.
constexpr const char* allTables =
    "app_drafts,match_visits,phone_links,player_sport_stats,player_tournament_stats,players,sqlite_sequence,"
    "tournament_changes,tournament_summaries,tournaments";

// The inner query sorts the names before they are joined, so one comparison of strings finds both
// a missing and an unexpected table. Indices are not included.
std::string tableNames(RawDatabase& raw) {
    sqlite::Statement query(raw.connection(),
                            "SELECT group_concat(name, ',') FROM "
                            "(SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name)");
    // An aggregate without GROUP BY gives exactly one row, so a single step is enough.
    query.step();
    return query.text(0);
}

// A tournament row written the way an older program wrote it: the current
// state and one previous state.
void insertOldTournament(RawDatabase& raw, const Tournament& current, const Tournament& previous) {
    // The insert names no columns, so the values must follow the order of v3Tournaments; the
    // literal 0 is completed.
    sqlite::Statement insert(raw.connection(), "INSERT INTO tournaments VALUES(?1, ?2, ?3, ?4, 0, ?5, ?6, ?7)");
    // The encoded texts stay in named variables until run has finished, so the statement does not
    // depend on temporaries.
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
    EXPECT_EQ(tableNames(raw), allTables);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), AppDatabase::schemaVersion);
    // WAL mode is stored in the file, so a second connection sees it as well.
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    // SQLite reports a default as the SQL text it was declared with, which is why the quotes
    // belong to the expected value.
    EXPECT_EQ(raw.text("SELECT dflt_value FROM pragma_table_info('players') WHERE name = 'gender'"), "'unspecified'");
}

// The parameter is the user_version of the old file, which also decides which tables it gets.
class UpgradeOfOldFile : public ::testing::TestWithParam<int> {};

TEST_P(UpgradeOfOldFile, KeepsEveryRowAndAddsWhatIsMissing) {
    const int version = GetParam();
    // Version 1 had no history table; both had players without gender.
    const bool hasHistoryTable = version == 2;
    TempFolder folder;
    const std::string path = folder.file("old.db");
    // Both states carry the same id: this one goes into previous_state_json, the other is the
    // current document.
    Tournament before = test::smallTournament("t1", "Starý stav");
    Tournament current = test::smallTournament("t1", "Nový stav");
    current.updatedAt = test::at(5);
    {
        // The block closes the raw connection before the upgrade, so the file is met as a program
        // that has ended left it.
        RawDatabase raw(path);
        raw.exec(oldPlayers);
        raw.exec(v3Tournaments);
        if (hasHistoryTable) raw.exec(v3Changes);
        raw.exec(
            "INSERT INTO players VALUES('p1', 'Novák', 'Jan', 'Novák', 'Honza', 'SK Praha', '', "
            "'2024-01-02T10:00:00.000')");
        insertOldTournament(raw, current, before);
        // The entry belongs to t9, which has no tournament row. It shows that the upgrade keeps
        // such rows, and t1 is still left without any history, so its undo has to use the previous
        // state.
        if (hasHistoryTable) {
            raw.exec(
                "INSERT INTO tournament_changes(tournament_id, state_json, created_at) "
                "VALUES('t9', '{}', '2024-01-02T10:00:00.000')");
        }
        raw.exec(version == 1 ? "PRAGMA user_version = 1" : "PRAGMA user_version = 2");
    }

    AppDatabase db = AppDatabase::openAt(path);

    RawDatabase raw(path);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), AppDatabase::schemaVersion);
    EXPECT_EQ(tableNames(raw), allTables);
    // One row was carried over from version 2; for version 1 the table is new and therefore empty.
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM tournament_changes"), hasHistoryTable ? 1 : 0);
    EXPECT_EQ(raw.text("SELECT previous_state_json FROM tournaments"), before.encode());
    EXPECT_EQ(db.activeTournament()->name, "Nový stav");

    const auto players = db.players();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].displayName, "Novák");
    EXPECT_EQ(players[0].nickname, "Honza");
    // The old row has no gender, so it must get the default of the added column.
    EXPECT_EQ(players[0].gender, Gender::unspecified);
    EXPECT_EQ(players[0].createdAt, DateTime::fromParts(2024, 1, 2, 10, 0));

    // With only a previous state, undo swaps the two states back and forth.
    EXPECT_EQ(db.undo("t1")->name, "Starý stav");
    // The state that was current takes the place of the one restored, text for text, which is what
    // makes the next undo lead back to it.
    EXPECT_EQ(raw.text("SELECT previous_state_json FROM tournaments"), current.encode());
    EXPECT_EQ(db.undo("t1")->name, "Nový stav");
    // The list must follow undo too, not just the stored document.
    EXPECT_EQ(db.tournaments(10).at(0).name, "Nový stav");
}

// The generator names the runs version1 and version2, so a failure tells which old file it
// concerns.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradeOfOldFile, ::testing::Values(1, 2),
                         [](const auto& info) { return "version" + std::to_string(info.param); });

// The file has each version 3 table except app_drafts. A setting written and read back shows that
// opening made up for it.
TEST(DatabaseFile, CreatesTheDraftTableMissingFromAVersion3File) {
    TempFolder folder;
    const std::string path = folder.file("v3.db");
    {
        RawDatabase raw(path);
        raw.exec(v3Players);
        raw.exec(v3Tournaments);
        raw.exec(v3Changes);
        raw.exec("PRAGMA user_version = 3");
    }
    AppDatabase db = AppDatabase::openAt(path);
    db.setSetting(Setting::language, std::string("english"));
    EXPECT_EQ(db.settingText(Setting::language), "english");
}

// How SQLite finds the undo history of one tournament in the two ways the
// operations ask for it: newest first, and everything up to an entry.
std::string historyLookupPlans(RawDatabase& raw) {
    // Collects the plans of both statements into one text, so that a failure prints all that
    // SQLite intends to do.
    std::string plans;
    for (const char* sql : {"SELECT id FROM tournament_changes WHERE tournament_id = 't1' ORDER BY id DESC",
                            "DELETE FROM tournament_changes WHERE tournament_id = 't1' AND id <= 7"}) {
        // EXPLAIN QUERY PLAN does not run the statement, so the DELETE removes nothing. Column 3
        // of each row is the readable description of the step.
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
        raw.exec(v3Changes);
        raw.exec(drafts);
        raw.exec("PRAGMA user_version = 3");
    }
    // The first path does not exist yet and is created by opening; the second is upgraded. Both
    // ways must end with the same index.
    for (const std::string& path : {fresh, older}) {
        SCOPED_TRACE(path);
        AppDatabase::openAt(path);
        RawDatabase raw(path);
        const std::string plans = historyLookupPlans(raw);
        // SCAN stands for reading the whole table. The second check is needed as well, because an
        // empty plan would pass the first.
        EXPECT_EQ(plans.find("SCAN tournament_changes"), std::string::npos) << plans;
        EXPECT_NE(plans.find("INDEX"), std::string::npos) << plans;
        EXPECT_EQ(raw.integer("PRAGMA user_version"), AppDatabase::schemaVersion);
    }
}

TEST(DatabaseFile, OpeningTwiceChangesNothing) {
    TempFolder folder;
    const std::string path = folder.file("twice.db");
    {
        // The file gets a player, a tournament and a setting before it is closed, so the
        // comparison covers stored rows and not just an empty schema.
        AppDatabase db = AppDatabase::openAt(path);
        db.addPlayer({"p1", "Adam", "", "", "", "", "", Gender::male, test::at(0)});
        db.createTournament(test::smallTournament("t1"));
        db.setSetting(Setting::homeTourSeen, true);
    }
    const std::string first = RawDatabase(path).snapshot();
    AppDatabase::openAt(path);
    // The upgrade steps and the making of missing tables run on an up-to-date file too, and must
    // leave no trace there.
    EXPECT_EQ(RawDatabase(path).snapshot(), first);
}

// Counted from the current version, so these files remain newer when the schema moves on.
constexpr std::int64_t newerVersion = AppDatabase::schemaVersion + 1;

// A file of a newer program, made from this version's schema and changed.
void writeNewerFile(const std::string& path, const std::vector<const char*>& changes) {
    { AppDatabase::openAt(path).addPlayer({"p1", "Adam", "", "", "", "", "", Gender::male, test::at(0)}); }
    // The braces above have closed the file, and its player is already stored, so the changes are
    // made to a table that holds a row.
    RawDatabase raw(path);
    for (const char* sql : changes) raw.exec(sql);
    raw.exec(("PRAGMA user_version = " + std::to_string(newerVersion)).c_str());
}

// Sorted by name, so the order of creation does not matter. It covers the indices as well as the
// tables, and group_concat skips the automatic indices, whose sql is NULL.
std::string schemaText(const std::string& path) {
    RawDatabase raw(path);
    return raw.text("SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master ORDER BY name)");
}

TEST(DatabaseFile, WorksInAServingFileOfANewerVersionWithoutChangingItsSchema) {
    TempFolder folder;
    const std::string path = folder.file("newer.db");
    // Everything this version reads and writes is there, with a table and a column of its own.
    writeNewerFile(path, {"ALTER TABLE players ADD COLUMN rating INTEGER",
                          "CREATE TABLE venues(id TEXT PRIMARY KEY, name TEXT NOT NULL)"});
    // Read before the first opening, to be compared after two openings and several writes.
    const std::string schema = schemaText(path);
    {
        // Creating, saving, undoing and storing a setting touch different tables, so each has to
        // work beside the added column and table.
        AppDatabase db = AppDatabase::openAt(path);
        db.createTournament(test::smallTournament("t1"));
        db.saveTournament(test::smallTournament("t1", "Změněný"));
        ASSERT_TRUE(db.undo("t1"));
        db.setSetting(Setting::language, std::string("english"));
        EXPECT_EQ(db.players().size(), 1u);
        // The saved name "Změněný" was undone, so the name smallTournament gives by default is
        // back.
        EXPECT_EQ(db.tournament("t1")->name, "Turnaj");
    }
    AppDatabase again = AppDatabase::openAt(path);
    EXPECT_EQ(again.settingText(Setting::language), "english");

    // The newer program finds its file at its own version, without tables or
    // indices it did not make, and does not run its upgrades a second time.
    EXPECT_EQ(RawDatabase(path).integer("PRAGMA user_version"), newerVersion);
    EXPECT_EQ(schemaText(path), schema);
}

// Refusing must happen before the first write, so each case compares the file's bytes as well as
// the message.
TEST(DatabaseFile, RefusesANewerFileItCannotUseAndLeavesItUntouched) {
    struct Case {
        const char* name;
        std::vector<const char*> changes;
    };
    // Most rows take away or rename something this version reads. The last one keeps all the old
    // columns but adds venue_id, NOT NULL without a default, so reading would work while every
    // insert of a tournament would fail.
    const Case cases[] = {
        {"no history table", {"DROP TABLE tournament_changes"}},
        {"no summaries", {"DROP TABLE tournament_summaries"}},
        {"history of another form", {"ALTER TABLE tournament_changes RENAME COLUMN change_json TO state_delta"}},
        {"players without gender", {"ALTER TABLE players DROP COLUMN gender"}},
        {"no draft table", {"DROP TABLE app_drafts"}},
        {"a new column that every insert must fill",
         {"ALTER TABLE tournaments RENAME TO old_tournaments",
          "CREATE TABLE tournaments(id TEXT PRIMARY KEY, name TEXT NOT NULL, sport TEXT NOT NULL, "
          "tournament_date TEXT NOT NULL, completed INTEGER NOT NULL DEFAULT 0, state_json TEXT NOT NULL, "
          "previous_state_json TEXT, updated_at TEXT NOT NULL, venue_id TEXT NOT NULL)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so no file of one case is met by the next.
        TempFolder folder;
        const std::string path = folder.file("newer.db");
        writeNewerFile(path, c.changes);
        // The raw bytes rather than a snapshot of the content, so a rewrite that keeps the same
        // rows would be noticed too.
        const std::string before = test::fileBytes(path);

        EXPECT_EQ(test::errorOf([&] { AppDatabase::openAt(path); }),
                  "Soubor databáze vytvořila novější verze programu a tato verze s ním neumí pracovat. "
                  "Použijte novější verzi programu. Soubor: " +
                      path);
        // Compared inside EXPECT_TRUE, so a failure does not print two whole binary files.
        EXPECT_TRUE(test::fileBytes(path) == before) << "the file was changed";
    }
}

// A version 4 file, as the program before the tournaments' revisions and the
// phones' links left it.
void writeVersion4File(const std::string& path) {
    {
        // Made by the current program and then cut back to what version 4 had. The save after the
        // creation leaves one undo step in the history, which the upgrade must carry over.
        AppDatabase db = AppDatabase::openAt(path);
        db.createTournament(test::smallTournament("t1", "Jarní turnaj"));
        db.saveTournament(test::smallTournament("t1", "Jarní turnaj, 1. kolo"));
    }
    RawDatabase raw(path);
    // The column, the table and the number have to go together: a file marked 4 that still had
    // them would not be a version 4 file.
    raw.exec("ALTER TABLE tournaments DROP COLUMN revision");
    raw.exec("DROP TABLE phone_links");
    raw.exec("PRAGMA user_version = 4");
}

TEST(DatabaseFile, AVersion4FileIsUpgradedStepByStepAndKeepsItsHistory) {
    TempFolder folder;
    const std::string path = folder.file("v4.db");
    writeVersion4File(path);
    // False does not mean that the file is up to date. Its version is 4 here, and openAt below
    // still upgrades it.
    EXPECT_FALSE(AppDatabase::needsUpgrade(path)) << "one quick step needs no progress window";
    AppDatabase db = AppDatabase::openAt(path);
    RawDatabase raw(path);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), AppDatabase::schemaVersion);
    // A tournament from before the revisions starts at 0, and the first save after the upgrade
    // brings it to 1.
    EXPECT_EQ(raw.integer("SELECT revision FROM tournaments"), 0);
    EXPECT_EQ(db.tournament("t1")->name, "Jarní turnaj, 1. kolo");
    db.saveTournament(test::smallTournament("t1", "Jarní turnaj, 2. kolo"));
    EXPECT_EQ(raw.integer("SELECT revision FROM tournaments"), 1);
    // The first undo takes back the save made after the upgrade, the second one uses the step
    // written before it, so old and new history must join without a gap.
    EXPECT_EQ(db.undo("t1")->name, "Jarní turnaj, 1. kolo");
    EXPECT_EQ(db.undo("t1")->name, "Jarní turnaj");
    EXPECT_EQ(tableNames(raw), allTables);
    // The table did not exist in the version 4 file, so a link stored and read back shows that the
    // upgrade made it usable.
    db.savePhoneLink("t1", {"token", 8080});
    EXPECT_EQ(db.phoneLink("t1"), (PhoneLink{"token", 8080}));
}

// A program killed right after it made the file had not made the drafts'
// table yet: the next start makes it, as every start does.
TEST(DatabaseFile, AFileKilledBeforeItsDraftsTableWasMadeOpens) {
    TempFolder folder;
    const std::string path = folder.file("killed.db");
    { AppDatabase::openAt(path).createTournament(test::smallTournament("t1")); }
    // Only the table goes; user_version stays at the current number. The table must therefore be
    // made without relying on the version to tell that it is missing.
    RawDatabase(path).exec("DROP TABLE app_drafts");
    AppDatabase db = AppDatabase::openAt(path);
    EXPECT_EQ(db.tournament("t1")->id, "t1");
    db.setSetting(Setting::language, std::string("english"));
    EXPECT_EQ(db.settingText(Setting::language), "english");
}

// A file whose version says more than its tables hold would open and fail
// later, in the middle of a tournament; it is damaged, and left as it is.
TEST(DatabaseFile, AFileThatLacksWhatItsVersionHasIsDamagedAndLeftUntouched) {
    struct Case {
        const char* name;
        // Leaves a file at the given path whose version and tables disagree.
        std::function<void(const std::string&)> write;
    };
    // Each file claims a version whose tables it does not have: version 3 tables marked 4, a
    // version 4 file that lost a table, and a version 4 file marked as current, without the
    // revision column and phone_links.
    const Case cases[] = {
        {"version 3 tables marked 4",
         [](const std::string& path) {
             { test::Version3File old(path); }
             RawDatabase(path).exec("PRAGMA user_version = 4");
         }},
        {"version 4 without summaries",
         [](const std::string& path) {
             writeVersion4File(path);
             RawDatabase(path).exec("DROP TABLE tournament_summaries");
         }},
        {"the current version without revisions",
         [](const std::string& path) {
             writeVersion4File(path);
             RawDatabase(path).exec(("PRAGMA user_version = " + std::to_string(AppDatabase::schemaVersion)).c_str());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("mislabelled.db");
        c.write(path);
        const std::string before = test::fileBytes(path);
        // Caught by hand because the kind and the detail of the error are checked as well. An
        // opening that succeeds reaches ADD_FAILURE, and the bytes are still compared afterwards.
        try {
            AppDatabase::openAt(path);
            ADD_FAILURE() << "opened";
        } catch (const StorageError& failure) {
            EXPECT_EQ(failure.kind(), ErrorKind::damagedFile);
            // The detail carries the path, so the user can be told which file is damaged.
            EXPECT_EQ(failure.value().detail, path);
        }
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
    // Taken before the attempt; the comparison at the end shows that the step which had already
    // run was taken back with the failed one.
    const std::string before = RawDatabase(path).snapshot();
    EXPECT_THROW(AppDatabase::openAt(path), StorageError);
    EXPECT_EQ(RawDatabase(path).snapshot(), before);
}

// The lists ask for the newest tournaments; the index answers without
// reading the others.
TEST(DatabaseFile, ListsTheNewestTournamentsThroughTheIndex) {
    TempFolder folder;
    const std::string path = folder.file("new.db");
    AppDatabase::openAt(path);
    RawDatabase raw(path);
    // The first query is the first page, the second one continues after a given row. The pair of
    // time and id is compared in the same order as it is sorted, so tournaments changed at the
    // same moment are neither skipped nor repeated.
    for (const char* sql :
         {"SELECT tournament_id, name, sport, tournament_date, completed, updated_at FROM tournament_summaries "
          "ORDER BY updated_at DESC, tournament_id DESC LIMIT 5",
          "SELECT tournament_id, name, sport, tournament_date, completed, updated_at FROM tournament_summaries "
          "WHERE (updated_at, tournament_id) < ('x', 'y') "
          "ORDER BY updated_at DESC, tournament_id DESC LIMIT 5"}) {
        sqlite::Statement query(raw.connection(), std::string("EXPLAIN QUERY PLAN ") + sql);
        std::string plan;
        while (query.step()) plan += query.text(3) + "\n";
        // The index holds every column a card shows, so the table itself is not read.
        EXPECT_NE(plan.find("COVERING INDEX tournament_summaries_by_change"), std::string::npos) << plan;
        // A temporary B-tree would mean that SQLite sorts the rows itself, and for that it has to
        // read all of them before the LIMIT applies.
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    }
}

// What a version 3 file holds of one tournament: the current document and
// the history, newest first.
struct Version3Tournament {
    std::string current;
    std::vector<std::string> history;
};

std::map<std::string, Version3Tournament> readVersion3(const std::string& path) {
    // The map makes an entry for any id it meets, so history without a tournament gets one too,
    // with an empty current document.
    std::map<std::string, Version3Tournament> stored;
    RawDatabase raw(path);
    sqlite::Statement tournaments(raw.connection(), "SELECT id, state_json FROM tournaments");
    while (tournaments.step()) stored[tournaments.text(0)].current = tournaments.text(1);
    // Newest first is the order in which undo goes back, so the first element is what the first
    // undo must restore.
    sqlite::Statement history(raw.connection(),
                              "SELECT tournament_id, state_json FROM tournament_changes ORDER BY id DESC");
    while (history.step()) stored[history.text(0)].history.push_back(history.text(1));
    return stored;
}

// The document as undo stores it: the earlier state, changed now.
std::string changedNow(const std::string& document) {
    // Undo stamps the restored state with the current time. The tests' clock stands still between
    // the undo and this call, so both get the same stamp and the texts can be compared exactly.
    Tournament t = Tournament::decode(document);
    t.updatedAt = DateTime::now();
    return t.encode();
}

class Version3Upgrade : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads clock_ through this, so a test moves the time just by assigning the
        // member.
        DateTime::setClock([this] { return clock_; });
    }
    // The clock set above points into the fixture and must be gone before the fixture is
    // destroyed.
    void TearDown() override { DateTime::setClock({}); }

    // A tournament of every system with a full history, one with a short one,
    // and the players they name.
    void writeSeason() {
        test::Version3File file(path_);
        // Inserted without column names, in the order of the version 3 table. The statistics
        // checked later are those of this one player.
        file.connection().exec(
            "INSERT INTO players VALUES('player-1', 'Adam', '', '', '', '', '', 'male', '2024-01-02T10:00:00.000')");
        int n = 0;
        for (const TournamentSystem system : test::allSystems) {
            // The Swiss tournament keeps a short history.
            const std::size_t count = system == TournamentSystem::swiss ? 12 : 60;
            // The states follow one another as in play: the first is created and the others are
            // saved over it, so all but the last end up as earlier states.
            std::vector<Tournament> states = test::playedStates(system, test::longEvening(system), count);
            for (std::size_t k = 0; k < states.size(); ++k) {
                // Each system gets its own hundred, and at most 60 states are asked for, so the
                // times do not meet: the second system runs from 100 to 159. The list therefore
                // has one definite order.
                states[k].updatedAt = test::at(n * 100 + static_cast<std::int64_t>(k));
                if (k == 0)
                    file.createTournament(states[k]);
                else
                    file.saveTournament(states[k]);
            }
            ++n;
        }
    }

    // Declared before path_, which is built from it; members are initialised in the order of their
    // declaration.
    TempFolder folder_;
    std::string path_ = folder_.file("v3.db");
    // Well after the few hundred writeSeason uses, so a state changed by undo is newer than all
    // the stored ones.
    DateTime clock_ = test::at(100000);
};

TEST_F(Version3Upgrade, KeepsEveryTournamentAndEveryUndoStep) {
    writeSeason();
    // The old content is read while the file is still version 3, as the upgrade replaces the
    // documents in the history.
    const auto stored = readVersion3(path_);
    const auto sizeBefore = std::filesystem::file_size(path_);
    EXPECT_TRUE(AppDatabase::needsUpgrade(path_));

    std::vector<std::pair<std::int64_t, std::int64_t>> reported;
    // The callback just notes each pair it is given, so the order and the totals can be checked
    // after the opening.
    AppDatabase db =
        AppDatabase::openAt(path_, [&](std::int64_t done, std::int64_t total) { reported.emplace_back(done, total); });
    EXPECT_FALSE(AppDatabase::needsUpgrade(path_));
    // One step per tournament and one for giving back the space, in order.
    ASSERT_EQ(reported.size(), stored.size() + 1);
    // Five tournaments, for example, would give (1, 6) to (6, 6): the total is known from the
    // first call and the last call reaches it.
    const auto steps = static_cast<std::int64_t>(reported.size());
    for (std::int64_t i = 0; i < steps; ++i)
        EXPECT_EQ(reported[static_cast<std::size_t>(i)], std::make_pair(i + 1, steps));
    RawDatabase raw(path_);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), AppDatabase::schemaVersion);
    EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    // The main file must shrink to less than a quarter. It is measured while db is still open, so
    // the freed space must have left the file by then and not just on closing.
    EXPECT_LT(std::filesystem::file_size(path_) * 4, sizeBefore) << "the whole documents' space is given back";

    // Lists, statistics and documents read what the old file held.
    std::vector<std::string> listed;
    // Each summary is compared with the document of the old file. An id that was not in it makes
    // at() throw, and the count after the loop finds any that is missing.
    for (const TournamentSummary& s : db.tournaments(100)) {
        const Tournament t = Tournament::decode(stored.at(s.id).current);
        EXPECT_EQ(s, (TournamentSummary{t.id, t.name, t.sport, t.date, t.completed, t.updatedAt}));
        listed.push_back(s.id);
    }
    EXPECT_EQ(listed.size(), stored.size());
    // The stored statistics are compared with those counted anew from all documents. The next
    // check is needed because two empty results would be equal as well.
    EXPECT_EQ(db.playerStats("player-1"), test::statsFromEveryDocument(db, "player-1"));
    EXPECT_FALSE(db.playerStats("player-1").empty());

    // Every undo step gives the state that was stored, byte for byte.
    for (const auto& [id, tournament] : stored) {
        SCOPED_TRACE(id);
        // The current document must not be encoded anew by the upgrade: its text is compared as it
        // was stored.
        EXPECT_EQ(raw.text(("SELECT state_json FROM tournaments WHERE id = '" + id + "'").c_str()), tournament.current);
        for (const std::string& earlier : tournament.history) {
            // One millisecond before each undo, so the stamps differ and a state left over from
            // the previous undo cannot pass for the new one.
            clock_ = clock_.plusMicroseconds(1000);
            const auto restored = db.undo(id);
            ASSERT_TRUE(restored);
            // Both what undo returns and what it has stored are compared, since either could be
            // wrong alone.
            ASSERT_EQ(restored->encode(), changedNow(earlier));
            ASSERT_EQ(raw.text(("SELECT state_json FROM tournaments WHERE id = '" + id + "'").c_str()),
                      changedNow(earlier));
        }
        // With the history used up, undo returns nothing, unlike the older files above, where two
        // states change places.
        EXPECT_EQ(db.undo(id), std::nullopt);
    }
    // All those undos changed results, so the statistics must have been brought along each time to
    // agree with the documents again.
    EXPECT_EQ(db.playerStats("player-1"), test::statsFromEveryDocument(db, "player-1"));
}

// What the old program could not read stays as it was: listed, and named when
// it is opened or undone to; everything else works around it.
TEST_F(Version3Upgrade, KeepsWhatCannotBeReadAsItWas) {
    {
        test::Version3File file(path_);
        // Six states give one creation and five saves, so this tournament's history has the
        // entries 1 to 5; the save of t2 below adds entry 6.
        std::vector<Tournament> states = test::playedStates(TournamentSystem::roundRobin, 4, 6);
        file.createTournament(states[0]);
        for (std::size_t k = 1; k < states.size(); ++k) file.saveTournament(states[k]);
        Tournament other = test::smallTournament("t2", "Poškozený");
        // Older than the other tournament, which puts t2 second in the list, where it is looked
        // for.
        other.updatedAt = test::at(-5);
        file.createTournament(other);
        file.saveTournament(other);
        // Two kinds of damage: a text that is no JSON at all, and valid JSON whose id has the
        // wrong type. The third statement adds history for a tournament that does not exist, which
        // must not stop the upgrade.
        file.connection().exec(
            "UPDATE tournament_changes SET state_json = 'nesmysl' WHERE id = 3;"
            "UPDATE tournaments SET state_json = '{\"id\": 5}' WHERE id = 't2';"
            "INSERT INTO tournament_changes(tournament_id, state_json, created_at) "
            "VALUES('gone', '{}', '2024-01-02T10:00:00.000')");
    }
    const auto stored = readVersion3(path_);
    AppDatabase db = AppDatabase::openAt(path_);

    const std::string id = "t-roundRobin";
    // Only the two with a tournament row are listed; the history of "gone" does not make a third.
    ASSERT_EQ(db.tournaments(10).size(), 2u);
    // The name is still shown although the document cannot be read.
    EXPECT_EQ(db.tournaments(10).at(1).name, "Poškozený");
    // Opening is where the damage is reported, with the id, so the user learns which tournament is
    // meant.
    EXPECT_EQ(test::errorOf([&] { db.tournament("t2"); }),
              "Uložený turnaj je poškozený a nelze ho načíst. Identifikátor turnaje: t2");
    // Undo still leads back to the readable state before it, as it did.
    EXPECT_EQ(db.undo("t2")->encode(), changedNow(stored.at("t2").history.at(0)));
    // Entries 5 and 4 restore; entry 3 is the damaged one.
    for (int entry = 5; entry >= 4; --entry)
        ASSERT_EQ(db.undo(id)->encode(), changedNow(stored.at(id).history.at(static_cast<std::size_t>(5 - entry))));
    // Entries 5 and 4 are used up, so this undo meets entry 3, and the message names it by that
    // number.
    EXPECT_EQ(test::errorOf([&] { db.undo(id); }),
              "Uložený předchozí stav turnaje je poškozený a nelze ho obnovit. Číslo záznamu historie: 3");
}

// The upgrade runs in one transaction: a failure anywhere in it leaves the
// file as the old program left it, and the next start tries again.
TEST_F(Version3Upgrade, AFailedUpgradeLeavesTheVersion3FileAsItWas) {
    writeSeason();
    // The trigger aborts the upgrade when it rewrites the history of the Swiss tournament, so
    // whatever had been done until then has to be taken back.
    RawDatabase(path_).exec(
        "CREATE TRIGGER t BEFORE UPDATE ON tournament_changes WHEN NEW.tournament_id = 't-swiss' "
        "BEGIN SELECT RAISE(ABORT, 'x'); END");
    // Taken after the trigger was added, so the trigger itself does not count as a difference.
    const std::string before = RawDatabase(path_).snapshot();
    EXPECT_THROW(AppDatabase::openAt(path_), StorageError);
    EXPECT_EQ(RawDatabase(path_).snapshot(), before);
    RawDatabase(path_).exec("DROP TRIGGER t");
    // The same file, without the obstacle, is upgraded in full: the failed attempt left nothing
    // behind that stands in the way.
    AppDatabase::openAt(path_);
    EXPECT_EQ(RawDatabase(path_).integer("PRAGMA user_version"), AppDatabase::schemaVersion);
}

TEST(DatabaseFile, TellsWhichFilesNeedAnUpgrade) {
    TempFolder folder;
    { test::Version3File old(folder.file("v3.db")); }
    // Created by the current program in spite of its file name, so it needs no upgrade.
    AppDatabase::openAt(folder.file("v4.db"));
    // The text is far longer than SQLite's 100-byte header, so it cannot be told from a database
    // just by being too short. The stream closes at the end of the statement, so the file is
    // complete when it is asked about.
    std::ofstream(folder.file("text.db")) << "Seznam hráčů na papíře, určitě ne databáze. " << std::string(2000, 'x');
    EXPECT_TRUE(AppDatabase::needsUpgrade(folder.file("v3.db")));
    EXPECT_FALSE(AppDatabase::needsUpgrade(folder.file("v4.db")));
    EXPECT_FALSE(AppDatabase::needsUpgrade(folder.file("missing.db")));
    EXPECT_FALSE(AppDatabase::needsUpgrade(folder.file("text.db")));
    // Asking must not create the file, as opening a database for writing would.
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing.db")));
}

// Sets or clears environment variables for one test and restores them.
class EnvironmentOverride {
public:
    void set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        // Copied into a string before the change, as the pointer from getenv need not survive
        // setenv. An empty optional stands for a variable that was not set, which is different
        // from one set to an empty text.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        apply(name, value);
    }
    ~EnvironmentOverride() {
        // Restored backwards, so a variable set twice ends with the value it had before the first
        // change.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
    }

private:
    static void apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Only the pointer to each name is kept, so names must outlive the object; the test passes
    // literals.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(DatabaseFile, OpenFindsTheDataFolderAndCreatesItsChain) {
    struct Case {
        const char* name;
        // A false flag clears the variable instead of leaving it alone, so the environment the
        // tests are started in has no influence.
        bool appData, xdg, home;
        // Relative to the temporary folder of the case.
        const char* expectedBase;
    };
    // The rows go down the order of preference: each leaves out the variable that won before,
    // until only the current folder remains.
    const Case cases[] = {
        {"APPDATA wins", true, true, true, "appdata"},
#ifdef _WIN32
        // Windows knows no XDG_DATA_HOME, and HOME is no profile folder there.
        {"current folder without APPDATA", false, true, true, "cwd"},
#else
        {"XDG without APPDATA", false, true, true, "xdg"},
        {"HOME without both", false, false, true, "home/.local/share"},
#endif
        {"current folder without any", false, false, false, "cwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Only this folder is made beforehand. The others do not exist yet, so open has to create
        // the whole chain down to the file.
        fs::create_directory(folder.path() / "cwd");
        const fs::path oldCwd = fs::current_path();
        fs::current_path(folder.path() / "cwd");
        {
            // Declared before db, so the database is closed first and the variables are restored
            // after it, both while the current folder is still the one of the case.
            EnvironmentOverride env;
            const auto value = [&](bool on, const char* sub) {
                return on ? std::optional<std::string>((folder.path() / sub).string()) : std::nullopt;
            };
            env.set("APPDATA", value(c.appData, "appdata"));
            env.set("XDG_DATA_HOME", value(c.xdg, "xdg"));
            env.set("HOME", value(c.home, "home"));
            const AppDatabase db = AppDatabase::open();
            const fs::path expected = folder.path() / c.expectedBase / "ARVELO" / "Turnaje" / "arvelo_turnaje.db";
            // Compares the files themselves and not the spelling of their paths, so a path
            // relative to the current folder matches too. It must run before the current folder is
            // changed back.
            EXPECT_TRUE(fs::equivalent(db.path(), expected)) << db.path();
        }
        // Put back before the temporary folder goes out of scope, so the process is not left
        // standing inside it.
        fs::current_path(oldCwd);
    }
}

}  // namespace
}  // namespace arvelo
