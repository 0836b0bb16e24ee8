// The session of a running tournament, without any widget: one change at a
// time, a screen that shows only what is stored, undo, and a session that
// goes away while its save is still running.

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/db/database_worker.h"
#include "ui/tournament/session/tournament_session.h"

namespace arvelo::test {
namespace {

class TournamentSessionTest : public ::testing::Test {
protected:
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
    void TearDown() override {
        session_.reset();
        worker_.reset();
        AppLocale::setLanguage(AppLanguage::czech);
    }

    // Waits until every job queued so far has run and its result has arrived.
    void drain() {
        bool done = false;
        worker_->run(
            worker_.get(), [](AppDatabase&) {}, [&done] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 5000));
    }

    // What the database holds now, read through a second connection.
    Tournament storedNow() {
        auto db = AppDatabase::openAt(path_);
        if (auto t = db.tournament(stored_.id)) return *t;
        ADD_FAILURE() << "tournament row gone";
        return {};
    }

    static TournamentSession::Operation assignToFirstStation() {
        return [](Tournament& t) { TournamentEngine::assignNext(t, t.stations[0]); };
    }

    QTemporaryDir folder_;
    std::string path_;
    Tournament stored_;
    std::unique_ptr<DatabaseWorker> worker_;
    std::unique_ptr<TournamentSession> session_;
};

TEST_F(TournamentSessionTest, ShowsAChangeOnlyOnceItIsStoredAndTakesOneChangeAtATime) {
    QSignalSpy changed(session_.get(), &TournamentSession::changed);
    QSignalSpy busy(session_.get(), &TournamentSession::busyChanged);
    const Tournament before = session_->tournament();

    ASSERT_TRUE(session_->mutate(assignToFirstStation()));
    EXPECT_TRUE(session_->busy());
    EXPECT_EQ(session_->tournament(), before) << "not stored yet, so not shown";
    EXPECT_FALSE(session_->mutate(assignToFirstStation())) << "a second change while the first is stored is dropped";
    EXPECT_FALSE(session_->undo()) << "so is an undo";

    drain();
    EXPECT_FALSE(session_->busy());
    ASSERT_EQ(changed.count(), 1);
    ASSERT_EQ(busy.count(), 2);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy[1][0].toBool());
    EXPECT_EQ(session_->tournament().stations[0].status, StationStatus::occupied);
    EXPECT_EQ(storedNow(), session_->tournament());

    // Exactly one change was stored: one undo reaches the created state, a second finds nothing.
    auto db = AppDatabase::openAt(path_);
    ASSERT_TRUE(db.undo(stored_.id).has_value());
    EXPECT_FALSE(db.undo(stored_.id).has_value());
}

TEST_F(TournamentSessionTest, ARejectedOperationStoresNothingAndReportsItsMessage) {
    QSignalSpy failed(session_.get(), &TournamentSession::failed);
    QSignalSpy changed(session_.get(), &TournamentSession::changed);
    const Tournament before = session_->tournament();

    EXPECT_TRUE(session_->mutate([](Tournament& t) {
        t.stations[0].name = "half done";
        TournamentEngine::startArrivalCountdown(t, t.matches.front());
    }));
    drain();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].value<ErrorValue>(),
              (ErrorValue{ErrorKind::state, "Zápas není nasazen na hrací stanoviště.", ""}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(session_->busy());
    EXPECT_EQ(session_->tournament(), before) << "whatever the operation did before it threw is gone";
    EXPECT_EQ(storedNow(), stored_);
}

TEST_F(TournamentSessionTest, AFailedSaveKeepsTheStoredStateOnScreen) {
    AppDatabase::openAt(path_).deleteTournament(stored_.id);
    QSignalSpy failed(session_.get(), &TournamentSession::failed);
    QSignalSpy changed(session_.get(), &TournamentSession::changed);
    const Tournament before = session_->tournament();

    ASSERT_TRUE(session_->mutate(assignToFirstStation()));
    drain();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].value<ErrorValue>(), (ErrorValue{ErrorKind::notFound, "Turnaj nebyl nalezen.", ""}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(session_->busy()) << "the next change can be tried";
    EXPECT_EQ(session_->tournament(), before);
}

TEST_F(TournamentSessionTest, UndoTakesTheBusyFlagAndPreparesTheRestoredTournament) {
    ASSERT_TRUE(session_->mutate(assignToFirstStation()));
    drain();
    // The earlier state as another program version might have stored it:
    // without loser labels and with station names of another language.
    {
        auto db = AppDatabase::openAt(path_);
        Tournament old = session_->tournament();
        for (auto& m : old.matches) m.loserReference.reset();
        old.stations[1].name = "Board 2";
        db.saveTournament(old);
        db.saveTournament(session_->tournament());
    }
    QSignalSpy changed(session_.get(), &TournamentSession::changed);

    ASSERT_TRUE(session_->undo());
    EXPECT_TRUE(session_->busy());
    EXPECT_FALSE(session_->undo()) << "a double click undoes once";
    EXPECT_FALSE(session_->mutate(assignToFirstStation())) << "no change can slip in before the undo lands";
    drain();

    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(session_->busy());
    const Tournament& shown = session_->tournament();
    EXPECT_EQ(shown.stations[1].name, "Terč 2");
    Tournament expected = shown;
    TournamentEngine::ensureLoserReferences(expected);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(std::any_of(shown.matches.begin(), shown.matches.end(),
                            [](const TournamentMatch& m) { return m.loserReference.has_value(); }));
}

TEST_F(TournamentSessionTest, UndoWithNothingToUndoSaysSo) {
    QSignalSpy failed(session_.get(), &TournamentSession::failed);
    ASSERT_TRUE(session_->undo());
    drain();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].value<ErrorValue>(),
              (ErrorValue{ErrorKind::state, "Není dostupná žádná poslední změna.", ""}));
    EXPECT_FALSE(session_->busy());
}

TEST_F(TournamentSessionTest, StationsAreNamedInTheLanguageOfTheMoment) {
    AppLocale::setLanguage(AppLanguage::english);
    TournamentSession english(*worker_, stored_);
    EXPECT_EQ(english.tournament().stations[0].name, "Board 1");
    EXPECT_EQ(english.tournament().stations[1].name, "Board 2");
}

TEST_F(TournamentSessionTest, ASessionClosedDuringItsSaveLetsTheSaveFinish) {
    ASSERT_TRUE(session_->mutate(assignToFirstStation()));
    session_.reset();
    drain();
    EXPECT_EQ(storedNow().stations[0].status, StationStatus::occupied);
}

}  // namespace
}  // namespace arvelo::test
