// A second program that got past the lock stored the tournament: the
// session's next change is refused without writing over it, and the session
// shows what is stored instead.

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/db/database_worker.h"
#include "ui/session/tournament_session.h"

namespace arvelo::test {
namespace {

TEST(StaleTournament, AChangeOverAnotherProgramsSaveIsRefusedAndTheStoredTournamentIsShown) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("test.db").toStdString();
    auto db = AppDatabase::openAt(path);
    const Tournament created = createdTournament(TournamentSystem::roundRobin, 4);
    db.createTournament(created);
    DatabaseWorker worker(std::move(db));
    TournamentSession session(worker, created);

    // The other program enters the first match's result.
    Tournament theirs;
    {
        AppDatabase other = AppDatabase::openAt(path);
        theirs = *other.tournament(created.id);
        TournamentEngine::assignNext(theirs, theirs.stations[0]);
        ASSERT_TRUE(theirs.stations[0].matchId);
        other.saveTournament(theirs);
    }

    QSignalSpy failed(&session, &TournamentSession::failed);
    QSignalSpy changed(&session, &TournamentSession::changed);
    // A second change asked for while the first is stored was asked for on
    // the same replaced state: it fails too instead of being stored over the
    // reloaded tournament.
    std::vector<ChangeOutcome> outcomes;
    const auto told = [&](const ChangeOutcome& outcome) { outcomes.push_back(outcome); };
    session.mutate([](Tournament& t) { t.name = "Přejmenovaný"; }, told);
    session.mutate([](Tournament& t) { t.name = "Druhý"; }, told);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 2; }, 5000));
    for (const ChangeOutcome& outcome : outcomes) {
        EXPECT_FALSE(outcome.stored());
        EXPECT_EQ(outcome.failure.kind, ErrorKind::changedElsewhere);
    }
    ASSERT_FALSE(failed.isEmpty());
    EXPECT_EQ(failed.at(0).at(0).value<ErrorValue>().kind, ErrorKind::changedElsewhere);
    ASSERT_FALSE(changed.isEmpty());

    EXPECT_EQ(session.tournament().name, created.name);
    EXPECT_EQ(session.tournament().stations[0].matchId, theirs.stations[0].matchId);
    EXPECT_FALSE(session.busy());
    EXPECT_EQ(AppDatabase::openAt(path).tournament(created.id)->stations[0].matchId, theirs.stations[0].matchId)
        << "nothing of the other program's is overwritten";

    // Changes go on from what is stored.
    failed.clear();
    changed.clear();
    session.mutate([](Tournament& t) { t.name = "Přejmenovaný"; });
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(failed.isEmpty());
    const Tournament stored = *AppDatabase::openAt(path).tournament(created.id);
    EXPECT_EQ(stored.name, "Přejmenovaný");
    EXPECT_EQ(stored.stations[0].matchId, theirs.stations[0].matchId);
}

}  // namespace
}  // namespace arvelo::test
