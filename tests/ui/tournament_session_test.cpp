// The session of a running tournament, without any widget: one change at a
// time, changes asked for during a save that wait and follow in order, each
// told how it ended, a screen that shows only what is stored, undo, a session
// that goes away while its save is still running, typed values that wait for
// a running save instead of being dropped, and what each change says it
// touched.

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/db/database_worker.h"
#include "ui/session/tournament_session.h"

namespace arvelo::test {
namespace {

// Every test works on a database file of its own in a temporary folder. The worker owns the main
// connection and runs jobs on another thread; the session sends its saves there, and the results
// come back through the event loop, so nothing a test asks for is finished until it calls drain().
// What was stored is read through a second connection, which keeps the checks independent of what
// the session holds in memory.
class TournamentSessionTest : public ::testing::Test {
protected:
    // The language comes first because the tests compare station names and error messages with
    // their Czech texts. The tournament is written before the database is moved into the worker;
    // after the move the local db must not be used, which is why later reads open the path again.
    void SetUp() override {
        AppLocale::setLanguage(AppLanguage::czech);
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.filePath("test.db").toStdString();
        auto db = AppDatabase::openAt(path_);
        stored_ = createdTournament(TournamentSystem::doubleElimination);
        db.createTournament(stored_);
        worker_ = std::make_unique<DatabaseWorker>(std::move(db));
        session_ = std::make_unique<TournamentSession>(*worker_, stored_);
    }
    // The session was built on a reference to the worker and may still hand it waiting changes as
    // it goes away, so it has to be destroyed first. The language is set back because some tests
    // switch to English.
    void TearDown() override {
        session_.reset();
        worker_.reset();
        AppLocale::setLanguage(AppLanguage::czech);
    }

    // Waits until every job queued so far has run and its result has arrived.
    void drain() {
        // The empty job runs behind whatever is already queued, so its result comes last. A change
        // still waiting inside the session is not in that queue yet: it is sent once the result
        // before it has arrived, so a chain of changes needs one drain for each link. After five
        // seconds without a result the assertion fails, but it leaves only this helper, not the
        // test.
        bool done = false;
        worker_->run(
            worker_.get(), [](AppDatabase&) {}, [&done] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 5000));
    }

    // What the database holds now, read through a second connection.
    Tournament storedNow() {
        // A missing row is recorded with ADD_FAILURE because the ASSERT macros can't be used in a
        // function that returns a value. The caller then goes on with an empty tournament.
        auto db = AppDatabase::openAt(path_);
        if (auto t = db.tournament(stored_.id)) return *t;
        ADD_FAILURE() << "tournament row gone";
        return {};
    }

    // The operation reads the station from the tournament it is handed, not from stored_, so it
    // works on whatever state the session has reached when its turn comes. The engine picks the
    // match.
    static TournamentSession::Operation assignToFirstStation() {
        return [](Tournament& t) { TournamentEngine::assignNext(t, t.stations[0]); };
    }

    // A typed highest checkout of the participant at `index`.
    void typeCheckout(std::size_t index, std::int64_t value) {
        // The key names the field, so typing again under the same key replaces the earlier value,
        // and withdraw() finds it by the same key. The id is captured by value because the
        // operation may run later and on another copy of the tournament. An index out of range
        // throws in at().
        const std::string id = stored_.participants.at(index).id;
        session_->type(id + "/checkout", [id, value](Tournament& t) { t.participant(id)->highestCheckout = value; });
    }

    // Holds the worker until the returned flag is set: a save queued meanwhile keeps the session busy.
    std::shared_ptr<std::atomic<bool>> holdWorker() {
        // The flag is shared by the test and the job, so it lives until both have let go of it,
        // and it is atomic because two threads use it. A test has to set it before it drains:
        // until then the job keeps looping and nothing queued behind it runs.
        auto release = std::make_shared<std::atomic<bool>>(false);
        worker_->run(worker_.get(), [release](AppDatabase&) {
            while (!*release) QThread::msleep(2);
        });
        return release;
    }

    // How many undo steps are kept for the tournament (taking them all).
    int undoSteps() {
        // Counting really undoes the steps in the database, so this has to be the last look at it:
        // a storedNow() afterwards would show the created state again. After one click and one
        // typed change it returns 2, and a second call would return 0.
        auto db = AppDatabase::openAt(path_);
        int steps = 0;
        while (db.undo(stored_.id)) ++steps;
        return steps;
    }

    // Declared first and so destroyed last: the folder is removed after the members that use the
    // file in it.
    QTemporaryDir folder_;
    std::string path_;
    // Stays as it was created for the whole test, so it serves both as the source of ids and as
    // the state to compare with when nothing should have been stored.
    Tournament stored_;
    std::unique_ptr<DatabaseWorker> worker_;
    std::unique_ptr<TournamentSession> session_;
};

TEST_F(TournamentSessionTest, ShowsAChangeOnlyOnceItIsStoredAndTakesOneChangeAtATime) {
    QSignalSpy changed(session_.get(), &TournamentSession::changed);
    QSignalSpy busy(session_.get(), &TournamentSession::busyChanged);
    // A copy, not a reference, so that it keeps the old state for the comparison after the change
    // was asked for.
    const Tournament before = session_->tournament();
    std::vector<ChangeOutcome> outcomes;

    session_->mutate(assignToFirstStation(), [&outcomes](const ChangeOutcome& o) { outcomes.push_back(o); });
    // No event loop has run since mutate(), so the result can't have arrived, however quickly the
    // worker was done. That makes the checks up to the drain independent of timing.
    EXPECT_TRUE(session_->busy());
    EXPECT_EQ(session_->tournament(), before) << "not stored yet, so not shown";
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(session_->undo()) << "an undo is refused while a change is stored";

    drain();
    EXPECT_FALSE(session_->busy());
    ASSERT_EQ(changed.count(), 1);
    ASSERT_EQ(busy.count(), 2);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy[1][0].toBool());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].stored());
    EXPECT_EQ(session_->tournament().stations[0].status, StationStatus::occupied);
    EXPECT_EQ(storedNow(), session_->tournament());

    // Exactly one change was stored: one undo reaches the created state, a second finds nothing.
    auto db = AppDatabase::openAt(path_);
    // Goes straight to the database, past the session, so it counts the steps really written. If
    // one mutate() had saved twice, the second undo would find a step too.
    ASSERT_TRUE(db.undo(stored_.id).has_value());
    EXPECT_FALSE(db.undo(stored_.id).has_value());
}

TEST_F(TournamentSessionTest, ChangesAskedForDuringASaveFollowItInOrderEachToldHowItEnded) {
    QSignalSpy changed(session_.get(), &TournamentSession::changed);
    QSignalSpy busy(session_.get(), &TournamentSession::busyChanged);
    QSignalSpy failed(session_.get(), &TournamentSession::failed);
    std::vector<std::pair<char, ChangeOutcome>> told;
    const auto tell = [&told](char which) {
        return [&told, which](const ChangeOutcome& outcome) { told.emplace_back(which, outcome); };
    };
    // With the worker held, the save of the first change can't end, so the next three are sure to
    // be waiting in the session when the checks below look at it.
    const auto release = holdWorker();
    session_->mutate(assignToFirstStation(), tell('a'));
    // Each of these only works on what the one before it left.
    session_->mutate([](Tournament& t) { TournamentEngine::confirmMatchStarted(t, *t.match(*t.stations[0].matchId)); },
                     tell('b'));
    // The change before it has already started the match, so the engine refuses the countdown. The
    // refusal belongs to this change alone: it is told as 'c', and 'd' still works on the state
    // that 'b' left.
    session_->mutate(
        [](Tournament& t) { TournamentEngine::startArrivalCountdown(t, *t.match(*t.stations[0].matchId)); }, tell('c'));
    session_->mutate(
        [](Tournament& t) {
            const TournamentMatch& m = *t.match(*t.stations[0].matchId);
            TournamentEngine::enterResult(t, m, 2, 0, {{11, 5}, {11, 7}});
        },
        tell('d'));
    EXPECT_TRUE(session_->busy());
    EXPECT_EQ(session_->tournament(), stored_);

    *release = true;
    // Each round lets the result of one change arrive and the next one be sent. Four changes need
    // at most four rounds; the fifth is to spare.
    for (int i = 0; i < 5; ++i) drain();
    EXPECT_FALSE(session_->busy());
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0].first, 'a');
    EXPECT_TRUE(told[0].second.stored());
    EXPECT_EQ(told[1].first, 'b');
    EXPECT_TRUE(told[1].second.stored());
    EXPECT_EQ(told[2].first, 'c');
    EXPECT_EQ(told[2].second.kind, ChangeOutcome::Kind::failed) << "a started match has no waiting time";
    EXPECT_EQ(told[2].second.failure.kind, ErrorKind::state);
    EXPECT_EQ(told[3].first, 'd');
    EXPECT_TRUE(told[3].second.stored()) << "a refused change does not hold up the next";
    // The three stored changes, a, b and d, are each announced once, while the refused one gives a
    // single failed signal. That signal carries the same error as the callback of 'c'.
    EXPECT_EQ(changed.count(), 3);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].value<ErrorValue>(), told[2].second.failure);
    EXPECT_EQ(busy.count(), 2) << "busy from the first change to the last";

    const Tournament now = storedNow();
    EXPECT_EQ(session_->tournament(), now);
    EXPECT_EQ(now.stations[0].status, StationStatus::free) << "called, started and scored";
    // The match is worked out from the untouched stored_, where the first playable match is the
    // one assignNext picks. The station can't tell any more, because it is free again after the
    // result.
    const TournamentMatch& played = *now.match(TournamentEngine::playableMatches(stored_).front().id);
    EXPECT_EQ(played.status, MatchStatus::completed);
    EXPECT_EQ(played.scoreA, 2);
    // A refused countdown must leave no trace: a deadline here would mean that part of 'c' had
    // been saved along with 'd'.
    EXPECT_FALSE(played.arrivalDeadline);
    EXPECT_EQ(undoSteps(), 3);
}

TEST_F(TournamentSessionTest, AChangeAskedForDuringAnUndoFollowsItAndTakesTheRedoAway) {
    session_->mutate(assignToFirstStation());
    drain();
    const Tournament called = session_->tournament();
    ASSERT_TRUE(session_->undo());
    // Asked for while the undo is on its way: it works on the tournament the undo brings back.
    session_->mutate([](Tournament& t) { t.participants[0].temporarilyUnavailable = true; });
    EXPECT_FALSE(session_->redo()) << "nothing undone yet";
    // The first round brings the result of the undo, which lets the waiting change be sent; the
    // second brings the result of that change.
    drain();
    drain();
    EXPECT_FALSE(session_->busy());
    EXPECT_FALSE(session_->canRedo()) << "the change came after the undo";
    const Tournament now = storedNow();
    EXPECT_EQ(session_->tournament(), now);
    EXPECT_TRUE(now.participants[0].temporarilyUnavailable);
    EXPECT_EQ(now.stations[0].status, StationStatus::free) << "the call was undone";
    // Compares with the state before the undo. Had the change been applied to what was on screen
    // when it was asked for, the called match would have been saved again and the matches would be
    // equal.
    EXPECT_NE(now.matches, called.matches);
}

TEST_F(TournamentSessionTest, ARejectedOperationStoresNothingAndReportsItsMessage) {
    QSignalSpy failed(session_.get(), &TournamentSession::failed);
    QSignalSpy changed(session_.get(), &TournamentSession::changed);
    const Tournament before = session_->tournament();

    std::optional<ChangeOutcome> told;
    // The operation renames a station first and only then does something the engine refuses, as
    // the first match is not on any station. The new name must not show up in the session or in
    // the database, so an operation can't be run directly on the tournament being shown.
    session_->mutate(
        [](Tournament& t) {
            t.stations[0].name = "half done";
            TournamentEngine::startArrivalCountdown(t, t.matches.front());
        },
        [&told](const ChangeOutcome& outcome) { told = outcome; });
    drain();
    ASSERT_EQ(failed.count(), 1);
    const ErrorValue refusal{ErrorKind::state, "Zápas není nasazen na hrací stanoviště.", ""};
    EXPECT_EQ(failed[0][0].value<ErrorValue>(), refusal);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->kind, ChangeOutcome::Kind::failed);
    EXPECT_EQ(told->failure, refusal);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(session_->busy());
    EXPECT_EQ(session_->tournament(), before) << "whatever the operation did before it threw is gone";
    EXPECT_EQ(storedNow(), stored_);
}

TEST_F(TournamentSessionTest, AFailedSaveKeepsTheStoredStateOnScreen) {
    // The row is removed through another connection, so the session knows nothing of it. The
    // operation itself succeeds on the tournament in memory, and it is the save that fails with
    // notFound.
    AppDatabase::openAt(path_).deleteTournament(stored_.id);
    QSignalSpy failed(session_.get(), &TournamentSession::failed);
    QSignalSpy changed(session_.get(), &TournamentSession::changed);
    const Tournament before = session_->tournament();

    std::optional<ChangeOutcome> told;
    session_->mutate(assignToFirstStation(), [&told](const ChangeOutcome& outcome) { told = outcome; });
    drain();
    ASSERT_EQ(failed.count(), 1);
    const ErrorValue notFound{ErrorKind::notFound, "Turnaj nebyl nalezen.", ""};
    EXPECT_EQ(failed[0][0].value<ErrorValue>(), notFound);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->kind, ChangeOutcome::Kind::failed);
    EXPECT_EQ(told->failure, notFound);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(session_->busy()) << "the next change can be tried";
    EXPECT_EQ(session_->tournament(), before);
}

TEST_F(TournamentSessionTest, UndoTakesTheBusyFlagAndPreparesTheRestoredTournament) {
    session_->mutate(assignToFirstStation());
    drain();
    // The earlier state as another program version might have stored it:
    // without loser labels and with station names of another language.
    {
        // Saving the altered state and then the current one makes the altered state the newest
        // undo step. The undo below therefore brings back exactly this one, while the tournament
        // in the session matches the last save throughout.
        Tournament old = session_->tournament();
        for (auto& m : old.matches) m.loserReference.reset();
        old.stations[1].name = "Board 2";
        worker_->run(nullptr, [old, current = session_->tournament()](AppDatabase& db) {
            db.saveTournament(old);
            db.saveTournament(current);
        });
        drain();
    }
    QSignalSpy changed(session_.get(), &TournamentSession::changed);

    ASSERT_TRUE(session_->undo());
    EXPECT_TRUE(session_->busy());
    EXPECT_FALSE(session_->undo()) << "a double click undoes once";
    drain();

    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(session_->busy());
    const Tournament& shown = session_->tournament();
    EXPECT_EQ(shown.stations[1].name, "Terč 2");
    // Filling in the labels on a copy must change nothing, which shows that the undo had already
    // filled them in. The check after it is needed because the comparison would also hold if this
    // tournament had no loser labels at all.
    Tournament expected = shown;
    TournamentEngine::ensureLoserReferences(expected);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(std::any_of(shown.matches.begin(), shown.matches.end(),
                            [](const TournamentMatch& m) { return m.loserReference.has_value(); }));
}

TEST_F(TournamentSessionTest, UndoWithNothingToUndoSaysSo) {
    QSignalSpy failed(session_.get(), &TournamentSession::failed);
    // The request is accepted even though there is nothing to undo, because the history is in the
    // database and the answer comes only with the result. redo() differs: the session knows by
    // itself whether something was undone and refuses at once.
    ASSERT_TRUE(session_->undo());
    drain();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].value<ErrorValue>(),
              (ErrorValue{ErrorKind::state, "Není dostupná žádná poslední změna.", ""}));
    EXPECT_FALSE(session_->busy());
}

TEST_F(TournamentSessionTest, RedoIsOneChangeAtATimeAndAFailedOneCanBeTriedAgain) {
    EXPECT_FALSE(session_->redo()) << "nothing was undone";
    session_->mutate(assignToFirstStation());
    drain();
    const Tournament called = session_->tournament();
    ASSERT_TRUE(session_->undo());
    drain();
    ASSERT_TRUE(session_->canRedo());

    // The save of the redo fails: nothing changes on screen, and it can be tried again.
    worker_->run(worker_.get(), [id = stored_.id](AppDatabase& db) { db.deleteTournament(id); });
    QSignalSpy failed(session_.get(), &TournamentSession::failed);
    const Tournament undone = session_->tournament();
    ASSERT_TRUE(session_->redo());
    EXPECT_FALSE(session_->redo()) << "a double press redoes once";
    drain();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(session_->tournament(), undone);
    EXPECT_TRUE(session_->canRedo());
    EXPECT_FALSE(session_->busy());
}

TEST_F(TournamentSessionTest, WhatIsTypedAfterAnUndoTakesTheRedoAway) {
    session_->mutate(assignToFirstStation());
    drain();
    ASSERT_TRUE(session_->undo());
    drain();
    // Typing alone stores nothing; storeTyped() turns it into a change. Like a click, that change
    // follows the undo, so the undone state can no longer be brought back.
    typeCheckout(1, 80);
    session_->storeTyped();
    drain();
    EXPECT_FALSE(session_->canRedo());
    EXPECT_FALSE(session_->redo());
    EXPECT_EQ(storedNow().participants[1].highestCheckout, 80);
    EXPECT_NE(storedNow().stations[0].status, StationStatus::occupied);
}

TEST_F(TournamentSessionTest, StationsAreNamedInTheLanguageOfTheMoment) {
    AppLocale::setLanguage(AppLanguage::english);
    // A second session on the same worker. stored_ was created in Czech and carries Czech station
    // names, so the English ones can only come from the session naming the stations as it is
    // built.
    TournamentSession english(*worker_, stored_);
    EXPECT_EQ(english.tournament().stations[0].name, "Board 1");
    EXPECT_EQ(english.tournament().stations[1].name, "Board 2");
}

TEST_F(TournamentSessionTest, ASessionClosedDuringItsSaveLetsTheSaveFinishAndStoresWhatWaited) {
    const auto release = holdWorker();
    session_->mutate(assignToFirstStation());
    session_->mutate([](Tournament& t) { TournamentEngine::confirmMatchStarted(t, *t.match(*t.stations[0].matchId)); });
    // Refused there (that match is not called): skipped, the rest is stored.
    session_->mutate([](Tournament& t) { TournamentEngine::startArrivalCountdown(t, t.matches.back()); });
    session_->mutate([](Tournament& t) { t.participants[1].temporarilyUnavailable = true; });
    // At this moment the first save is held up and three more changes wait in the session. They
    // have to be handed over as it goes, because no result can wake a destroyed session to send
    // them.
    session_.reset();
    *release = true;
    drain();
    const Tournament now = storedNow();
    EXPECT_EQ(now.stations[0].status, StationStatus::occupied);
    EXPECT_TRUE(now.match(*now.stations[0].matchId)->startedAt.has_value());
    EXPECT_TRUE(now.participants[1].temporarilyUnavailable);
    // Three steps for four changes: the call, the start and the unavailable participant. The
    // refused countdown leaves no step behind.
    EXPECT_EQ(undoSteps(), 3) << "each change a step of its own";
}

TEST_F(TournamentSessionTest, ValuesTypedDuringASaveAreMergedAndStoredAfterIt) {
    const auto release = holdWorker();
    session_->mutate(assignToFirstStation());
    typeCheckout(0, 40);
    typeCheckout(0, 41);  // the same field again: the newer value wins
    typeCheckout(1, 70);
    session_->storeTyped();  // as when typing pauses or the dialog closes
    // tournament() is what is stored, draft() is the same with the typed values on top. Fields
    // show the draft, so a running save doesn't take back what the user has just typed.
    EXPECT_EQ(session_->tournament().participants[0].highestCheckout, std::nullopt) << "nothing stored yet";
    EXPECT_EQ(session_->draft().participants[0].highestCheckout, 41) << "the field shows what was typed";
    EXPECT_EQ(session_->draft().participants[1].highestCheckout, 70);

    QSignalSpy changed(session_.get(), &TournamentSession::changed);
    *release = true;
    drain();
    drain();
    EXPECT_FALSE(session_->busy());
    // The spy was set up after the click was asked for but before any result could arrive, so it
    // sees both changes. Three typed entries make one change with two participants, because 40 and
    // 41 share a key and only 41 is left.
    ASSERT_EQ(changed.count(), 2) << "the click, then everything typed as one change";
    const auto typed = changed[1][0].value<TournamentChange>();
    EXPECT_EQ(typed.participants, (std::vector<std::string>{stored_.participants[0].id, stored_.participants[1].id}));
    EXPECT_TRUE(typed.matches.empty());
    const Tournament now = storedNow();
    EXPECT_EQ(now.participants[0].highestCheckout, 41);
    EXPECT_EQ(now.participants[1].highestCheckout, 70);
    EXPECT_EQ(now.stations[0].status, StationStatus::occupied);
    EXPECT_EQ(session_->tournament(), now);
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(TournamentSessionTest, AClickStoresWhatWasTypedBeforeItAsAStepOfItsOwn) {
    // Typed but not handed over with storeTyped(), so the value is still only in the draft when
    // the click comes. mutate() has to store it first; otherwise undoing the click would take the
    // typed value away as well.
    typeCheckout(2, 99);
    session_->mutate(assignToFirstStation());
    EXPECT_TRUE(session_->busy());
    EXPECT_FALSE(session_->undo());
    drain();
    drain();
    EXPECT_FALSE(session_->busy());
    EXPECT_EQ(session_->tournament().participants[2].highestCheckout, 99);
    EXPECT_EQ(session_->tournament().stations[0].status, StationStatus::occupied);
    EXPECT_EQ(storedNow(), session_->tournament());
    // The newest step is the click: undone first, it leaves what was typed.
    auto db = AppDatabase::openAt(path_);
    // The first undo removes only the click: 99 is still there and the station is not occupied.
    // The second removes the typed value and the third finds nothing, so there were exactly two
    // steps, in that order.
    const std::optional<Tournament> beforeClick = db.undo(stored_.id);
    ASSERT_TRUE(beforeClick);
    EXPECT_EQ(beforeClick->participants[2].highestCheckout, 99);
    EXPECT_NE(beforeClick->stations[0].status, StationStatus::occupied);
    ASSERT_TRUE(db.undo(stored_.id));
    EXPECT_FALSE(db.undo(stored_.id));
}

TEST_F(TournamentSessionTest, ValueTypedBackStoresNothingAndAWithdrawnOneStays) {
    typeCheckout(0, 12);
    session_->withdraw(stored_.participants[0].id + "/checkout");
    EXPECT_EQ(session_->draft(), session_->tournament());
    session_->storeTyped();
    typeCheckout(1, 5);
    // Clearing the field under the same key replaces the 5 and brings the draft back to what is
    // stored. With no difference left, storeTyped() must not start a save, or the history would
    // gain an undo step that changes nothing.
    session_->type(stored_.participants[1].id + "/checkout",
                   [id = stored_.participants[1].id](Tournament& t) { t.participant(id)->highestCheckout.reset(); });
    session_->storeTyped();
    EXPECT_FALSE(session_->busy());
    drain();
    EXPECT_EQ(storedNow(), stored_);
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(TournamentSessionTest, WhatWasTypedSurvivesAFailedSaveAndTheSessionGoingAway) {
    // The save fails: the value stays on screen and in the session for the next try.
    {
        auto db = AppDatabase::openAt(path_);
        db.deleteTournament(stored_.id);
    }
    QSignalSpy failed(session_.get(), &TournamentSession::failed);
    typeCheckout(0, 33);
    session_->storeTyped();
    drain();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(session_->draft().participants[0].highestCheckout, 33);
    // The row is put back so that the next try can succeed. storeTyped() is then called without
    // typing again, so the 33 it stores must have been kept through the failure.
    AppDatabase::openAt(path_).createTournament(stored_);
    session_->storeTyped();
    drain();
    EXPECT_EQ(session_->tournament().participants[0].highestCheckout, 33);

    // The screen goes away while a click is stored: the worker stores the value after it.
    const auto release = holdWorker();
    session_->mutate(assignToFirstStation());
    // No storeTyped() follows, so the value exists only in the session's draft when the session
    // goes. It must still be written, and after the click, whose save is being held.
    typeCheckout(1, 44);
    session_.reset();
    *release = true;
    drain();
    const Tournament now = storedNow();
    EXPECT_EQ(now.participants[0].highestCheckout, 33);
    EXPECT_EQ(now.participants[1].highestCheckout, 44);
    EXPECT_EQ(now.stations[0].status, StationStatus::occupied);
}

TEST_F(TournamentSessionTest, EachChangeNamesTheMatchesItTouchedAndAnUndoNamesEverything) {
    QSignalSpy changed(session_.get(), &TournamentSession::changed);
    std::string id;
    session_->mutate([&id](Tournament& t) {
        // The id is captured by reference to bring the engine's choice out of the operation. That
        // works because the variable outlives the drain and is read only after it.
        id = TournamentEngine::assignNext(t, t.stations[0]).id;
        TournamentEngine::confirmMatchStarted(t, *t.match(id));
    });
    drain();
    ASSERT_EQ(changed.count(), 1);
    auto change = changed[0][0].value<TournamentChange>();
    EXPECT_FALSE(change.everything);
    // Calling and starting both touch the same match, yet its id is listed once. The station was
    // changed too, but no participant was, so that list stays empty.
    EXPECT_EQ(change.matches, std::vector<std::string>{id});
    EXPECT_TRUE(change.participants.empty());

    const Tournament before = session_->tournament();
    session_->mutate([&id](Tournament& t) {
        TournamentEngine::enterResult(t, *t.match(id), 2, 1, {{11, 7}, {8, 11}, {11, 9}});
    });
    drain();
    ASSERT_EQ(changed.count(), 2);
    change = changed[1][0].value<TournamentChange>();
    const Tournament& after = session_->tournament();
    const TournamentMatch& played = *after.match(id);
    EXPECT_FALSE(change.everything);
    // value() throws when a match leads nowhere, so this relies on the first match of a double
    // elimination having a next match for the winner and for the loser. Entering its result
    // changes all three.
    for (const std::string& fed : {id, played.winnerNextMatchId.value(), played.loserNextMatchId.value()})
        EXPECT_TRUE(change.touchesMatch(fed)) << "the match, and those its winner and loser go on to";
    // Checks both directions: a match that changed must be named, and one that did not must not
    // be. A match with no counterpart before counts as changed.
    for (const TournamentMatch& m : after.matches) {
        const TournamentMatch* old = before.match(m.id);
        EXPECT_EQ(change.touchesMatch(m.id), !old || !(*old == m)) << m.id;
    }
    // Keeps the checks above meaningful: a change that simply named every match would fail here.
    EXPECT_LT(change.matches.size(), after.matches.size() / 2);

    ASSERT_TRUE(session_->undo());
    drain();
    ASSERT_EQ(changed.count(), 3);
    change = changed[2][0].value<TournamentChange>();
    // An undo can replace any part of the tournament, so it names no single ids. With everything
    // set, the touches functions say yes even to the last match and to a participant it may not
    // have altered.
    EXPECT_TRUE(change.everything);
    EXPECT_TRUE(change.touchesMatch(session_->tournament().matches.back().id));
    EXPECT_TRUE(change.touchesParticipant(stored_.participants[0].id));
}

}  // namespace
}  // namespace arvelo::test
