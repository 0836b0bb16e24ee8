// Tournaments, the undo history and drafts.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "storage/app_database.h"
#include "storage_fixtures.h"

namespace arvelo {

// GoogleTest finds this by the argument's namespace, so it has to stand in arvelo itself. Without
// it a failed comparison would print the summary as raw bytes.
void PrintTo(const TournamentSummary& s, std::ostream* out) {
    *out << s.id << " " << s.name << " " << s.sport << " " << s.date.toIso() << (s.completed ? " completed " : " ")
         << s.updatedAt.toIso();
}

}  // namespace arvelo

namespace arvelo {
namespace {

using test::errorOf;

using test::RawDatabase;
using test::TempFolder;

// A database in a fresh folder with a clock the test moves by hand.
class TournamentRecords : public ::testing::Test {
protected:
    // The lambda reads clock_ at each call, so setNow takes effect at once. The database is
    // already open by then, because members are built before SetUp runs.
    void SetUp() override {
        DateTime::setClock([this] { return clock_; });
    }
    // The clock refers to this fixture and must be removed before the fixture is destroyed, or
    // later tests would call into a dead object.
    void TearDown() override { DateTime::setClock({}); }

    void setNow(const DateTime& now) { clock_ = now; }
    // A new connection for each use, closed at the end of the statement, so it sees what is stored
    // now and holds no lock while db_ writes.
    RawDatabase raw() { return RawDatabase(path_); }
    // Counts the steps of all tournaments together.
    std::int64_t historyRows() { return raw().integer("SELECT COUNT(*) FROM tournament_changes"); }
    std::vector<std::string> listedIds() {
        std::vector<std::string> ids;
        for (const TournamentSummary& s : db_.tournaments(100)) ids.push_back(s.id);
        return ids;
    }

    // The summary the list should show for a document, in the member order of TournamentSummary.
    static TournamentSummary summaryOf(const Tournament& t) {
        return {t.id, t.name, t.sport, t.date, t.completed, t.updatedAt};
    }

    // The tournament "t1" in version n: its name and seed tell the version.
    static Tournament version(int n) {
        // Every version keeps updatedAt at at(0), so saving a later one does not by itself move t1
        // up the list.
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
    // Changes five members of the document, which are exactly the five the stored step has to name
    // below.
    Tournament saved = version(1);
    saved.completed = true;
    saved.sport = "Stolní tenis";
    saved.updatedAt = test::at(7);
    db_.saveTournament(saved);

    // The repeated columns and the summary follow the document; the old state
    // is kept once, as the step back to it.
    EXPECT_EQ(raw().text("SELECT name || '|' || sport || '|' || tournament_date || '|' || completed || '|' || "
                         "updated_at FROM tournaments"),
              "Verze 1|Stolní tenis|2025-03-14T18:00:00.000|1|2025-03-14T18:07:00.000");
    EXPECT_EQ(db_.tournaments(10), std::vector<TournamentSummary>{summaryOf(saved)});
    EXPECT_EQ(raw().integer("SELECT previous_state_json IS NULL FROM tournaments"), 1);
    // The step runs backwards: each value is the one from before the save, and members that did
    // not change are absent.
    EXPECT_EQ(raw().text("SELECT change_json FROM tournament_changes"),
              "[{\"op\":\"replace\",\"path\":\"/name\",\"value\":\"Verze 0\"},"
              "{\"op\":\"replace\",\"path\":\"/sport\",\"value\":\"Šipky\"},"
              "{\"op\":\"replace\",\"path\":\"/seed\",\"value\":0},"
              "{\"op\":\"replace\",\"path\":\"/completed\",\"value\":false},"
              "{\"op\":\"replace\",\"path\":\"/updatedAt\",\"value\":\"2025-03-14T18:00:00.000\"}]");

    const auto restored = db_.undo("t1");
    ASSERT_TRUE(restored);
    Tournament expected = version(0);
    // Undo brings back the old content but not the old time: updatedAt becomes the clock's
    // at(1000), not at(0).
    expected.updatedAt = clock_;
    EXPECT_EQ(*restored, expected);
    EXPECT_EQ(db_.tournament("t1"), expected);
    EXPECT_EQ(raw().text("SELECT state_json FROM tournaments"), expected.encode());
    EXPECT_EQ(db_.tournaments(10), std::vector<TournamentSummary>{summaryOf(expected)});
    EXPECT_EQ(raw().integer("SELECT previous_state_json IS NULL FROM tournaments"), 1);
    // Undo uses up its step, so a second one finds nothing to go back to.
    EXPECT_EQ(historyRows(), 0);
    EXPECT_EQ(db_.undo("t1"), std::nullopt);
}

TEST_F(TournamentRecords, KeepsTheFiftyNewestStatesAndWalksBackThroughThem) {
    db_.createTournament(version(0));
    // Sixty saves leave versions 0 to 59 behind. Only the newest fifty, 10 to 59, can still be
    // reached.
    for (int n = 1; n <= 60; ++n) db_.saveTournament(version(n));
    EXPECT_EQ(historyRows(), 50);

    for (int n = 59; n >= 10; --n) {
        const auto restored = db_.undo("t1");
        ASSERT_TRUE(restored) << n;
        EXPECT_EQ(restored->seed, n);
        EXPECT_EQ(db_.tournament("t1")->seed, n);
        EXPECT_EQ(db_.activeTournament()->name, "Verze " + std::to_string(n));
    }
    // The walk ends at version 10, because the steps to 9 and below were dropped, and a refused
    // undo leaves the tournament there.
    EXPECT_EQ(db_.undo("t1"), std::nullopt);
    EXPECT_EQ(db_.tournament("t1")->seed, 10);
}

// Every system's documents, with the parts whose keys come and go, step back
// exactly to the text that was stored, byte for byte.
TEST_F(TournamentRecords, UndoRestoresEveryStoredDocumentByteForByte) {
    for (const TournamentSystem system : test::allSystems) {
        SCOPED_TRACE(std::string(name(system)));
        // 56 states mean 55 saves, five more than the history keeps, so the limit is reached here
        // too.
        std::vector<Tournament> states = test::playedStates(system, test::longEvening(system), 56);
        ASSERT_EQ(states.size(), 56u);
        for (std::size_t k = 0; k < states.size(); ++k) {
            Tournament& t = states[k];
            // The slash and the tilde have a special meaning in JSON Pointer paths and must be
            // escaped in a step. The number in the key changes with k, so keys appear and vanish
            // between saves.
            if (k % 3 == 1) t.statisticWinners["Nejvyšší / zavření ~" + std::to_string(k % 4)] = "p2";
            if (k % 4 == 2) t.statisticWinners["A první"] = "p" + std::to_string(k % 7);
            // An optional part present only in every fifth state, so steps have to add it as well
            // as remove it.
            if (k % 5 == 3) t.grandFinalScoringRule = ScoringRule{ScoringMode::firstToWins, 2};
            if (k % 6 == 0 && !t.matches.empty()) t.matches.pop_back();  // a list that shrinks and grows
        }
        db_.createTournament(states[0]);
        std::size_t stored = 0;
        for (std::size_t k = 1; k < states.size(); ++k) {
            db_.saveTournament(states[k]);
            // Sums the full text of each state a save replaced, which is what keeping whole
            // documents would have cost.
            stored += states[k - 1].encode().size();
        }
        // The steps are a small part of the documents they stand for.
        EXPECT_LT(raw().integer("SELECT SUM(LENGTH(change_json)) FROM tournament_changes") * 10,
                  static_cast<std::int64_t>(stored));

        // The condition compares k before lowering it. With 56 states and a history of 50, k
        // starts at 55, the body runs for 54 down to 5, and the test 5 > 5 ends it after fifty
        // undos.
        for (std::size_t k = states.size() - 1; k-- > states.size() - 1 - AppDatabase::maxHistory;) {
            // A different time for each undo shows that every step takes its own stamp from the
            // clock.
            setNow(test::at(2000 + static_cast<std::int64_t>(k)));
            Tournament expected = states[k];
            expected.updatedAt = clock_;
            const auto restored = db_.undo(expected.id);
            ASSERT_TRUE(restored) << k;
            ASSERT_EQ(*restored, expected) << k;
            // Reads the table without naming an id, which works because each system's tournament
            // is deleted before the next is created.
            ASSERT_EQ(raw().text("SELECT state_json FROM tournaments"), expected.encode()) << k;
        }
        EXPECT_EQ(db_.undo(states[0].id), std::nullopt);
        db_.deleteTournament(states[0].id);
    }
}

// The program keeps what it stored last so as not to read it back; another
// program that saved meanwhile must not make undo return to an older state.
TEST_F(TournamentRecords, ASaveAfterAnotherProgramsSaveStepsBackToWhatThatProgramStored) {
    db_.createTournament(version(0));
    db_.saveTournament(version(1));
    // Stands in for the other program: a separate AppDatabase on the same file, closed at the end
    // of the statement.
    AppDatabase::openAt(path_).saveTournament(version(2));
    // Its state is read before it is changed: a save of the older one is refused.
    EXPECT_THROW(db_.saveTournament(version(3)), StorageError);
    // Reading the tournament brings db_ up to what the file holds, after which the same save is
    // accepted.
    ASSERT_EQ(db_.tournament("t1")->seed, 2);
    db_.saveTournament(version(3));
    // The steps of both programs form one chain: 3 goes back to 2, the other program's state, then
    // to 1 and 0.
    EXPECT_EQ(db_.undo("t1")->seed, 2);
    EXPECT_EQ(db_.undo("t1")->seed, 1);
    EXPECT_EQ(db_.undo("t1")->seed, 0);
}

TEST_F(TournamentRecords, UndoMovesTheTournamentToTheTop) {
    Tournament other = test::smallTournament("t2", "Jiný");
    other.updatedAt = test::at(50);
    db_.createTournament(version(0));
    db_.createTournament(other);
    // A save keeps the time in the document, here at(0), so t1 stays below t2 at at(50). Only the
    // undo that follows takes the time from the clock.
    db_.saveTournament(version(1));
    ASSERT_EQ(listedIds(), (std::vector<std::string>{"t2", "t1"}));

    setNow(test::at(60));
    db_.undo("t1");
    const auto listed = db_.tournaments(10);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].id, "t1");
    EXPECT_EQ(listed[0].updatedAt, test::at(60));
}

TEST_F(TournamentRecords, ListsNewestChangeFirstPageByPage) {
    // Equal times are ordered by id, so that a page never repeats or skips one.
    const std::pair<const char*, int> stored[] = {{"a", 5}, {"b", 9}, {"c", 5}, {"d", 1}, {"e", 7}};
    for (const auto& [id, minute] : stored) {
        Tournament t = test::smallTournament(id, std::string("Turnaj ") + id);
        t.updatedAt = test::at(minute);
        db_.createTournament(t);
    }
    std::vector<std::string> ids;
    std::vector<TournamentSummary> page = db_.tournaments(2);
    while (!page.empty()) {
        EXPECT_LE(page.size(), 2u);
        for (const auto& s : page) ids.push_back(s.id);
        // The last entry of this page marks where the next one begins. The pointer into page stays
        // valid during the call, since page is replaced only after it returns.
        page = db_.tournaments(2, &page.back());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "e", "c", "a", "d"}));
    EXPECT_EQ(db_.tournaments(10).at(2).name, "Turnaj c");
}

// Both operations must fail before they change a row, which the snapshots around them show.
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
    // Saving an unchanged document still adds a step, so t2 has one row of history to lose if the
    // delete reached too far.
    db_.saveTournament(other);

    db_.deleteTournament("t1");
    EXPECT_EQ(listedIds(), std::vector<std::string>{"t2"});
    EXPECT_EQ(db_.tournament("t1"), std::nullopt);
    EXPECT_EQ(db_.tournament("t2"), other);
    EXPECT_EQ(raw().integer("SELECT COUNT(*) FROM tournament_changes WHERE tournament_id = 't2'"), 1);
    EXPECT_EQ(historyRows(), 1);
    EXPECT_EQ(raw().integer("SELECT COUNT(*) FROM player_tournament_stats WHERE tournament_id = 't1'"), 0);
}

TEST_F(TournamentRecords, ActiveTournamentIsTheNewestUnlessCompleted) {
    EXPECT_EQ(db_.activeTournament(), std::nullopt);

    Tournament running = version(0);
    db_.createTournament(running);
    EXPECT_EQ(db_.activeTournament(), summaryOf(running));

    Tournament finished = test::smallTournament("t2", "Hotový");
    finished.completed = true;
    finished.updatedAt = test::at(5);
    db_.createTournament(finished);
    // Only the newest tournament is looked at; a completed one is not skipped in favour of an
    // older one still running.
    EXPECT_EQ(db_.activeTournament(), std::nullopt);  // even though t1 still runs
}

// Each operation fails at its last statement; everything before it must be undone.
TEST_F(TournamentRecords, AFailureInsideAnOperationRollsBackAllOfIt) {
    // Each trigger aborts one kind of statement, and the operation has to reach it. The snapshot
    // then shows whether the statements before it were rolled back.
    struct Case {
        const char* what;
        const char* trigger;
        std::function<void(AppDatabase&)> operation;
    };
    const Case cases[] = {
        {"create", "CREATE TRIGGER t BEFORE INSERT ON player_sport_stats BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](AppDatabase& db) { db.createTournament(test::smallTournament("t9")); }},
        {"save", "CREATE TRIGGER t BEFORE UPDATE ON player_tournament_stats BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](AppDatabase& db) {
             Tournament t = version(4);
             // A finished match with scores gives the players' statistics something to change, so
             // the save gets as far as the update that the trigger stops.
             t.matches.push_back({.id = "R1M1",
                                  .participantAId = "p1",
                                  .participantBId = "p2",
                                  .winnerId = "p1",
                                  .scoreA = 2,
                                  .scoreB = 0,
                                  .status = MatchStatus::completed});
             db.saveTournament(t);
         }},
        {"save", "CREATE TRIGGER t BEFORE UPDATE ON tournaments BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](AppDatabase& db) { db.saveTournament(version(3)); }},
        {"undo", "CREATE TRIGGER t BEFORE DELETE ON tournament_changes BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](AppDatabase& db) { db.undo("t1"); }},
        {"delete", "CREATE TRIGGER t BEFORE DELETE ON tournaments BEGIN SELECT RAISE(ABORT, 'x'); END",
         [](AppDatabase& db) { db.deleteTournament("t1"); }},
    };
    db_.createTournament(version(0));
    // Two saves leave steps in the history, which the undo case needs in order to reach its
    // trigger.
    for (int n = 1; n <= 2; ++n) db_.saveTournament(version(n));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The trigger is created before the snapshot because the snapshot holds the schema, and
        // dropped after the check so that the next case can use the same name.
        raw().exec(c.trigger);
        const std::string before = raw().snapshot();
        EXPECT_THROW(c.operation(db_), StorageError);
        EXPECT_EQ(raw().snapshot(), before);
        raw().exec("DROP TRIGGER t");
    }
    // What the program keeps of the stored state is still right.
    db_.saveTournament(version(5));
    // Versions 3 and 4 were rolled back, so the step from 5 has to lead to 2. A remembered state
    // from a failed save would give a wrong one.
    EXPECT_EQ(db_.undo("t1")->seed, 2);
}

TEST_F(TournamentRecords, DraftsAreObjectsByKey) {
    EXPECT_EQ(db_.loadDraft(StoredObject::newTournament), std::nullopt);
    db_.saveDraft(StoredObject::newTournament, Json{{"name", "První"}});
    // A second save replaces the whole object and does not merge with the first; the row count
    // below shows that the key stays single.
    db_.saveDraft(StoredObject::newTournament, Json{{"name", "Druhý"}, {"seed", 42}});
    db_.saveDraft(StoredObject::lastStartingList, Json{{"selected", Json::array({"a", "b"})}});
    EXPECT_EQ(raw().integer("SELECT COUNT(*) FROM app_drafts WHERE key = 'new_tournament'"), 1);
    EXPECT_EQ(db_.loadDraft(StoredObject::newTournament), (Json{{"name", "Druhý"}, {"seed", 42}}));

    // Takes no key: it removes the new tournament's draft and leaves the last starting list in
    // place.
    db_.deleteDraft();
    EXPECT_EQ(db_.loadDraft(StoredObject::newTournament), std::nullopt);
    EXPECT_EQ(db_.loadDraft(StoredObject::lastStartingList), (Json{{"selected", Json::array({"a", "b"})}}));
}

}  // namespace
}  // namespace arvelo

namespace arvelo {
namespace {

// The phones' link outlives saves and undo of its tournament and goes with it.
TEST(PhoneLinks, AreKeptPerTournamentThroughSavesAndUndoAndDeletedWithTheTournament) {
    test::TempFolder folder;
    AppDatabase db = AppDatabase::openAt(folder.file("db"));
    db.createTournament(test::smallTournament("t1"));
    db.createTournament(test::smallTournament("t2"));
    EXPECT_EQ(db.phoneLink("t1"), std::nullopt);
    db.savePhoneLink("t1", {"token-of-t1", 8123});
    db.savePhoneLink("t2", {"token-of-t2", 0});
    // Neither a save nor an undo of the tournament's document may touch its link, so the check
    // below expects token and port as first saved.
    db.saveTournament(test::smallTournament("t1", "Změněný"));
    ASSERT_TRUE(db.undo("t1"));
    EXPECT_EQ(db.phoneLink("t1"), (PhoneLink{"token-of-t1", 8123}));
    // A second link for the same tournament replaces the first, token and port together.
    db.savePhoneLink("t1", {"new-token", 8124});
    EXPECT_EQ(db.phoneLink("t1"), (PhoneLink{"new-token", 8124}));

    db.deleteTournament("t1");
    EXPECT_EQ(db.phoneLink("t1"), std::nullopt);
    // The port 0 comes back as stored, and deleting t1 leaves the other tournament's link alone.
    EXPECT_EQ(db.phoneLink("t2"), (PhoneLink{"token-of-t2", 0}));
}

}  // namespace
}  // namespace arvelo
