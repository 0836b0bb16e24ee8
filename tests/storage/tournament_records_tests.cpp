// Tournaments, the undo history and drafts.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "storage/app_database.h"
#include "storage_fixtures.h"

namespace arvelo {
namespace {

using test::errorOf;

using test::RawDatabase;
using test::TempFolder;

// A database in a fresh folder with a clock the test moves by hand.
class TournamentRecords : public ::testing::Test {
protected:
    void SetUp() override {
        DateTime::setClock([this] { return clock_; });
    }
    void TearDown() override { DateTime::setClock({}); }

    void setNow(const DateTime& now) { clock_ = now; }
    RawDatabase raw() { return RawDatabase(path_); }
    std::int64_t historyRows() { return raw().integer("SELECT COUNT(*) FROM tournament_changes"); }

    // The tournament "t1" in version n: its name and seed tell the version.
    static Tournament version(int n) {
        Tournament t = test::smallTournament("t1", "Verze " + std::to_string(n));
        t.seed = n;
        return t;
    }

    TempFolder folder_;
    std::string path_ = folder_.file("db");
    AppDatabase db_ = AppDatabase::openAt(path_);
    DateTime clock_ = test::at(1000);
};

TEST_F(TournamentRecords, NothingToUndoRightAfterCreation) {
    db_.createTournament(version(0));
    const std::string before = raw().snapshot();
    EXPECT_EQ(db_.undo("t1"), std::nullopt);
    EXPECT_EQ(raw().snapshot(), before);
}

TEST_F(TournamentRecords, UndoOfOneSaveRestoresTheCreatedState) {
    db_.createTournament(version(0));
    Tournament saved = version(1);
    saved.completed = true;
    saved.sport = "Stolní tenis";
    saved.updatedAt = test::at(7);
    db_.saveTournament(saved);

    // The repeated columns follow the document; the old state is kept twice.
    EXPECT_EQ(raw().text("SELECT name || '|' || sport || '|' || tournament_date || '|' || completed || '|' || "
                         "updated_at FROM tournaments"),
              "Verze 1|Stolní tenis|2025-03-14T18:00:00.000|1|2025-03-14T18:07:00.000");
    EXPECT_EQ(raw().text("SELECT previous_state_json FROM tournaments"), version(0).encode());
    EXPECT_EQ(raw().text("SELECT state_json FROM tournament_changes"), version(0).encode());

    const auto restored = db_.undo("t1");
    ASSERT_TRUE(restored);
    Tournament expected = version(0);
    expected.updatedAt = clock_;
    EXPECT_EQ(*restored, expected);
    EXPECT_EQ(db_.tournaments(), std::vector<Tournament>{expected});
    EXPECT_EQ(raw().integer("SELECT previous_state_json IS NULL FROM tournaments"), 1);
    EXPECT_EQ(historyRows(), 0);
    EXPECT_EQ(db_.undo("t1"), std::nullopt);
}

TEST_F(TournamentRecords, KeepsTheFiftyNewestStatesAndWalksBackThroughThem) {
    db_.createTournament(version(0));
    for (int n = 1; n <= 60; ++n) db_.saveTournament(version(n));
    EXPECT_EQ(historyRows(), 50);

    for (int n = 59; n >= 10; --n) {
        const auto restored = db_.undo("t1");
        ASSERT_TRUE(restored) << n;
        EXPECT_EQ(restored->seed, n);
        EXPECT_EQ(db_.activeTournament()->seed, n);
    }
    EXPECT_EQ(db_.undo("t1"), std::nullopt);
    EXPECT_EQ(db_.activeTournament()->seed, 10);
}

TEST_F(TournamentRecords, UndoWithOnlyAPreviousStateSwapsTheTwoStates) {
    // Files from before the history table have tournaments like this one.
    const std::string older = version(1).encode();
    const std::string newer = version(2).encode();
    {
        RawDatabase db = raw();
        sqlite::Statement insert(db.connection(),
                                 "INSERT INTO tournaments VALUES('t1', 'Verze 2', 'Šipky', "
                                 "'2025-03-14T18:00:00.000', 0, ?1, ?2, '2025-03-14T18:00:00.000')");
        insert.bind(1, newer).bind(2, older).run();
    }
    const auto first = db_.undo("t1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->seed, 1);
    EXPECT_EQ(first->updatedAt, clock_);
    EXPECT_EQ(raw().text("SELECT previous_state_json FROM tournaments"), newer);

    const auto second = db_.undo("t1");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->seed, 2);
    EXPECT_EQ(db_.activeTournament()->seed, 2);
    EXPECT_EQ(historyRows(), 0);
}

TEST_F(TournamentRecords, UndoMovesTheTournamentToTheTop) {
    Tournament other = test::smallTournament("t2", "Jiný");
    other.updatedAt = test::at(50);
    db_.createTournament(version(0));
    db_.createTournament(other);
    db_.saveTournament(version(1));
    ASSERT_EQ(db_.tournaments().front().id, "t2");

    setNow(test::at(60));
    db_.undo("t1");
    const auto listed = db_.tournaments();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].id, "t1");
    EXPECT_EQ(listed[0].updatedAt, test::at(60));
}

TEST_F(TournamentRecords, UnknownTournamentIsReportedAndNothingWritten) {
    db_.createTournament(version(0));
    const std::string before = raw().snapshot();
    Tournament unknown = version(1);
    unknown.id = "missing";
    EXPECT_EQ(errorOf([&] { db_.saveTournament(unknown); }), "Turnaj nebyl nalezen.");
    EXPECT_EQ(errorOf([&] { db_.deleteTournament("missing"); }), "Turnaj nebyl nalezen.");
    EXPECT_EQ(raw().snapshot(), before);
}

TEST_F(TournamentRecords, DeleteRemovesOnlyThatTournamentAndItsHistory) {
    Tournament other = test::smallTournament("t2", "Jiný");
    db_.createTournament(version(0));
    db_.createTournament(other);
    db_.saveTournament(version(1));
    db_.saveTournament(other);

    db_.deleteTournament("t1");
    EXPECT_EQ(db_.tournaments(), std::vector<Tournament>{other});
    EXPECT_EQ(raw().integer("SELECT COUNT(*) FROM tournament_changes WHERE tournament_id = 't2'"), 1);
    EXPECT_EQ(historyRows(), 1);
}

TEST_F(TournamentRecords, ActiveTournamentIsTheNewestUnlessCompleted) {
    EXPECT_EQ(db_.activeTournament(), std::nullopt);

    Tournament running = version(0);
    db_.createTournament(running);
    EXPECT_EQ(db_.activeTournament(), running);

    Tournament finished = test::smallTournament("t2", "Hotový");
    finished.completed = true;
    finished.updatedAt = test::at(5);
    db_.createTournament(finished);
    EXPECT_EQ(db_.activeTournament(), std::nullopt);  // even though t1 still runs
}

// Each operation fails at its last statement; everything before it must be undone.
TEST_F(TournamentRecords, AFailureInsideAnOperationRollsBackAllOfIt) {
    struct Case {
        const char* what;
        const char* trigger;
        std::function<void(AppDatabase&)> operation;
    };
    const Case cases[] = {
        {"save", "CREATE TRIGGER t BEFORE UPDATE ON tournaments BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](AppDatabase& db) { db.saveTournament(version(3)); }},
        {"undo", "CREATE TRIGGER t BEFORE DELETE ON tournament_changes BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](AppDatabase& db) { db.undo("t1"); }},
        {"delete", "CREATE TRIGGER t BEFORE DELETE ON tournaments BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](AppDatabase& db) { db.deleteTournament("t1"); }},
    };
    db_.createTournament(version(0));
    for (int n = 1; n <= 2; ++n) db_.saveTournament(version(n));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raw().exec(c.trigger);
        const std::string before = raw().snapshot();
        EXPECT_THROW(c.operation(db_), StorageError);
        EXPECT_EQ(raw().snapshot(), before);
        raw().exec("DROP TRIGGER t");
    }
}

TEST_F(TournamentRecords, DraftsAreObjectsByKey) {
    EXPECT_EQ(db_.loadDraft("new_tournament"), std::nullopt);
    db_.saveDraft("new_tournament", Json{{"name", "První"}});
    db_.saveDraft("new_tournament", Json{{"name", "Druhý"}, {"seed", 42}});
    db_.saveDraft("last_starting_list", Json{{"selected", Json::array({"a", "b"})}});
    EXPECT_EQ(raw().integer("SELECT COUNT(*) FROM app_drafts WHERE key = 'new_tournament'"), 1);
    EXPECT_EQ(db_.loadDraft("new_tournament"), (Json{{"name", "Druhý"}, {"seed", 42}}));

    db_.deleteDraft();
    EXPECT_EQ(db_.loadDraft("new_tournament"), std::nullopt);
    EXPECT_EQ(db_.loadDraft("last_starting_list"), (Json{{"selected", Json::array({"a", "b"})}}));
}

}  // namespace
}  // namespace arvelo
