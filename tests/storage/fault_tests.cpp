// Faults of the file system and of stored data: each gives a message a
// person understands and leaves the stored data as it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "../posix_environment.h"
#include "i18n/localization.h"
#include "storage/app_database.h"
#include "storage_fixtures.h"

namespace arvelo {

// A connection that SQLite itself opened read-only: what the program gets for
// a file it may not write, even when the tests run as root and permissions
// would not stop them.
struct AppDatabaseTestAccess {
    // The second argument asks for the read-only opening. The tests get such a handle only through
    // this helper, because openAt is called with a path alone.
    static AppDatabase openReadOnly(const std::string& path) { return AppDatabase::openFile(path, true); }
};

namespace {

using test::RawDatabase;
using test::TempFolder;

// Turns the outcome of an operation into text that can be compared. Only StorageError is caught,
// so an exception of another type leaves the helper and fails the test. An operation that succeeds
// gives "no error", which shows up in the failed comparison in place of the expected message.
std::string errorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const StorageError& e) {
        return e.what();
    }
    return "no error";
}

// A file with a player, a tournament saved once, and a draft.
class StoredData : public ::testing::Test {
protected:
    // The order matters: the tournament must exist before it is saved under the new name, and that
    // save is the change the undo tests work on. The snapshot comes last so that before_ holds the
    // player, the renamed tournament and the draft.
    void SetUp() override {
        AppDatabase db = AppDatabase::openAt(path_);
        db.addPlayer({"p1", "Adam", "", "", "", "", "", Gender::male, test::at(0)});
        db.createTournament(test::smallTournament("t1"));
        db.saveTournament(test::smallTournament("t1", "Změněný"));
        db.saveDraft(StoredObject::newTournament, Json{{"name", "Koncept"}});
        before_ = snapshot();
    }
    // Opens its own connection for each call, so it sees what is committed in the file and not
    // what the AppDatabase under test holds in memory or in an open transaction.
    std::string snapshot() { return RawDatabase(path_).snapshot(); }

    // Must stay declared before path_, whose initializer calls folder_.file. Members are
    // initialized in order of declaration.
    TempFolder folder_;
    std::string path_ = folder_.file("db");
    std::string before_;
};

TEST_F(StoredData, AReadOnlyFileRefusesEveryWrite) {
    AppDatabase db = AppDatabaseTestAccess::openReadOnly(path_);
    const std::string readOnly = "Do databáze nelze zapisovat, soubor je jen pro čtení.";
    EXPECT_EQ(errorOf([&] { db.saveTournament(test::smallTournament("t1", "Jiný")); }), readOnly);
    // SetUp left one change of t1 to take back, so the refusal is not about an empty history.
    EXPECT_EQ(errorOf([&] { db.undo("t1"); }), readOnly);
    EXPECT_EQ(errorOf([&] { db.createTournament(test::smallTournament("t2")); }), readOnly);
    EXPECT_EQ(errorOf([&] { db.addPlayer({"p2", "Eva", "", "", "", "", "", Gender::female, test::at(0)}); }), readOnly);
    EXPECT_EQ(errorOf([&] { db.setSetting(Setting::language, std::string("czech")); }), readOnly);
    EXPECT_EQ(db.tournaments(10).size(), 1u);  // reading still works
    EXPECT_EQ(db.tournament("t1")->name, "Změněný");
    EXPECT_EQ(snapshot(), before_);
}

TEST_F(StoredData, ADatabaseLockedByAnotherProgramGivesAMessageInsteadOfWaiting) {
    AppDatabase db = AppDatabase::openAt(path_);
    RawDatabase other(path_);
    // BEGIN IMMEDIATE takes the write lock at once, and the transaction is left open so that the
    // save below meets it. The changed note stays uncommitted.
    other.exec("BEGIN IMMEDIATE; UPDATE players SET note = 'jiný program'");
    EXPECT_EQ(errorOf([&] { db.saveTournament(test::smallTournament("t1", "Jiný")); }),
              "Databázi právě používá jiný program. Zavřete ho a zkuste to znovu.");
    EXPECT_EQ(db.tournament("t1")->name, "Změněný");  // readers are not blocked
    // Must come before the snapshot: it drops the changed note, so any difference from before_
    // would come from the refused save.
    other.exec("ROLLBACK");
    EXPECT_EQ(snapshot(), before_);

    // Uses the same AppDatabase object as the refused save, which shows that the failure left no
    // broken transaction behind on its connection.
    db.saveTournament(test::smallTournament("t1", "Jiný"));  // works once the other program is done
    EXPECT_EQ(db.tournament("t1")->name, "Jiný");
}

// Lists and statistics never read the document, so one damaged tournament
// hides nothing else; opening or undoing it names it.
TEST_F(StoredData, ADamagedTournamentDocumentNamesItsRowWhenOpened) {
    // The first document is valid JSON whose name is a number instead of a string; the second is
    // not JSON at all. Both must end in the same message.
    for (const char* document : {"{\"id\": \"t1\", \"name\": 5}", "nesmysl"}) {
        SCOPED_TRACE(document);
        RawDatabase raw(path_);
        // No WHERE is needed, since the fixture stores a single tournament. The second pass
        // overwrites the damage of the first.
        sqlite::Statement write(raw.connection(), "UPDATE tournaments SET state_json = ?1");
        write.bind(1, std::string_view(document)).run();
        // The damage itself changes the file, so the reference is taken again; the final
        // comparison then covers only what the calls below did.
        before_ = snapshot();
        AppDatabase db = AppDatabase::openAt(path_);
        const std::string damaged = "Uložený turnaj je poškozený a nelze ho načíst. Identifikátor turnaje: t1";
        EXPECT_EQ(errorOf([&] { db.tournament("t1"); }), damaged);
        EXPECT_EQ(errorOf([&] { db.undo("t1"); }), damaged);
        // The stored document now holds 5 or no name at all, so a correct name here shows that the
        // list takes it from elsewhere.
        EXPECT_EQ(db.tournaments(10).at(0).name, "Změněný");
        EXPECT_EQ(db.activeTournament()->name, "Změněný");
        EXPECT_EQ(db.playerStats("player-1").size(), 1u);
        EXPECT_EQ(snapshot(), before_);
    }
}

TEST_F(StoredData, ADamagedHistoryEntryStopsUndoAndNamesTheEntry) {
    // Read from the file rather than assumed, because the expected message ends with this number.
    // SetUp's single save provides the row.
    const std::string id = RawDatabase(path_).text("SELECT id FROM tournament_changes");
    // No patch; a patch that does not fit; one that gives no tournament.
    for (const char* step : {"nesmysl", "[{\"op\":\"remove\",\"path\":\"/nothing\"}]",
                             "[{\"op\":\"replace\",\"path\":\"/name\",\"value\":5}]"}) {
        SCOPED_TRACE(step);
        RawDatabase raw(path_);
        sqlite::Statement write(raw.connection(), "UPDATE tournament_changes SET change_json = ?1");
        write.bind(1, std::string_view(step)).run();
        before_ = snapshot();
        AppDatabase db = AppDatabase::openAt(path_);
        EXPECT_EQ(errorOf([&] { db.undo("t1"); }),
                  "Uložený předchozí stav turnaje je poškozený a nelze ho obnovit. Číslo záznamu historie: " + id);
        // The last patch applies cleanly and fails only once its result is read as a tournament,
        // so undo must check that result before it writes anything.
        EXPECT_EQ(snapshot(), before_);
    }
}

TEST_F(StoredData, DamagedPlayersAndDraftsNameTheirRows) {
    // The two damages differ in kind: 'robot' is no known gender, while '[1, 2]' is valid JSON but
    // an array where the draft was saved as an object. The temporary connection closes at the end
    // of the statement, before openAt runs.
    RawDatabase(path_).exec(
        "UPDATE players SET gender = 'robot';"
        "UPDATE app_drafts SET value_json = '[1, 2]'");
    before_ = snapshot();
    AppDatabase db = AppDatabase::openAt(path_);
    EXPECT_EQ(errorOf([&] { db.players(); }), "Uložený hráč je poškozený a nelze ho načíst. Identifikátor hráče: p1");
    EXPECT_EQ(errorOf([&] { db.loadDraft(StoredObject::newTournament); }),
              "Uložená data jsou poškozená a nelze je načíst. Klíč: new_tournament");
    EXPECT_EQ(snapshot(), before_);
}

// Reads in binary and through stream buffer iterators, which skip no whitespace, so two results
// are equal only if the files match byte for byte. A file that cannot be opened gives an empty
// string.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileFaults, AFileThatIsNoDatabaseIsLeftAlone) {
    TempFolder folder;
    const std::string path = folder.file("notes.db");
    // The file needs content, because SQLite takes an empty file for a new database. The temporary
    // stream is flushed and closed at the end of the statement, so the next line reads the whole
    // text.
    std::ofstream(path) << "Seznam hráčů na papíře, určitě ne databáze. " << std::string(2000, 'x');
    const std::string content = contentOf(path);
    EXPECT_EQ(errorOf([&] { AppDatabase::openAt(path); }), "Soubor databáze je poškozený.");
    EXPECT_EQ(contentOf(path), content);
}

TEST(FileFaults, AFileThatCannotBeOpenedNamesItsPath) {
    TempFolder folder;
    // The parent folder does not exist, and SQLite creates a missing file but not a missing
    // folder.
    const std::string path = folder.file("missing-folder/arvelo_turnaje.db");
    EXPECT_EQ(errorOf([&] { AppDatabase::openAt(path); }), "Soubor databáze nelze otevřít: " + path);
}

TEST(FileFaults, AFolderThatCannotBeCreatedNamesItsPath) {
    TempFolder folder;
    // The application-data folder is a regular file, so nothing can be created inside it.
    const std::string appData = folder.file("appdata");
    std::ofstream(appData) << "obsah";
    const char* old = std::getenv("APPDATA");
    // Copied into a string because setenv may invalidate the pointer that getenv returned. An
    // empty optional records that the variable was not set, which differs from being set to an
    // empty text.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("APPDATA", appData.c_str(), 1);
    // The result is kept and checked only after the variable is restored.
    const std::string error = errorOf([] { AppDatabase::open(); });
    if (saved)
        setenv("APPDATA", saved->c_str(), 1);
    else
        unsetenv("APPDATA");
    EXPECT_EQ(error,
              "Složku pro databázi nelze vytvořit, protože na jejím místě nebo na cestě k ní je soubor. Složka pro "
              "databázi: " +
                  (std::filesystem::path(appData) / "ARVELO" / "Turnaje").string());
    EXPECT_EQ(contentOf(appData), "obsah");
}

// Code decides by the kind and people read the text, which the screens
// translate: a fault raised while the program speaks English still carries
// the Czech text, and the detail apart from it.
TEST_F(StoredData, EveryFaultCarriesItsKindAndItsUntranslatedText) {
    TempFolder other;
    const std::string noDatabase = other.file("notes.db");
    std::ofstream(noDatabase) << std::string(4096, 'x');
    const std::string unopenable = other.file("missing-folder/arvelo_turnaje.db");
    RawDatabase(path_).exec("UPDATE players SET gender = 'robot'");

    // The operations capture local variables by reference, so the cases must be run within this
    // test. The text and the detail are separate fields: the damaged player has a text ending in
    // "Identifikátor hráče:" and the detail "p1", which the plain message joins as "Identifikátor
    // hráče: p1".
    struct Case {
        const char* what;
        std::function<void()> operation;
        ErrorValue expected;
    };
    const Case cases[] = {
        {"a file that is no database",
         [&] { AppDatabase::openAt(noDatabase); },
         {ErrorKind::damagedFile, "Soubor databáze je poškozený.", ""}},
        {"a file SQLite opened read-only",
         [&] { AppDatabaseTestAccess::openReadOnly(path_).setSetting(Setting::guidesEnabled, false); },
         {ErrorKind::unwritable, "Do databáze nelze zapisovat, soubor je jen pro čtení.", ""}},
        {"a file that cannot be opened",
         [&] { AppDatabase::openAt(unopenable); },
         {ErrorKind::cannotOpen, "Soubor databáze nelze otevřít:", unopenable}},
        {"a damaged player",
         [&] { AppDatabase::openAt(path_).players(); },
         {ErrorKind::damagedRecord, "Uložený hráč je poškozený a nelze ho načíst. Identifikátor hráče:", "p1"}},
        {"a tournament that is not stored",
         [&] { AppDatabase::openAt(path_).deleteTournament("t9"); },
         {ErrorKind::notFound, "Turnaj nebyl nalezen.", ""}},
    };
    // The language is set for the whole program, not for one database, so it is put back to Czech
    // after the loop for the tests that follow.
    AppLocale::setLanguage(AppLanguage::english);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays empty if nothing is thrown, and an empty optional equals no expected value, so a
        // missing fault fails the case.
        std::optional<ErrorValue> failure;
        try {
            c.operation();
        } catch (const StorageError& e) {
            failure = e.value();
            EXPECT_EQ(e.what(), plainText(e.value())) << "logs read the untranslated text";
        }
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch and lets the
        // test reach the line that restores the language.
        EXPECT_EQ(failure, c.expected);
    }
    AppLocale::setLanguage(AppLanguage::czech);
}

}  // namespace
}  // namespace arvelo
