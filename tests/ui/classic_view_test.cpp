// The classic view of a running tournament: which drawing each system gets,
// when the screen offers it, and a scroll position that survives a result.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/bracket/bracket_canvas.h"
#include "ui/bracket/round_robin_table.h"
#include "ui/db/database_worker.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/classic_view.h"

namespace arvelo::test {
namespace {

// Calls, starts and decides the first playable match; false when there is none.
bool playOne(Tournament& t) {
    // Taking the front match each time lets callers play a tournament forward by repeating this
    // call.
    const auto playable = TournamentEngine::playableMatches(t);
    if (playable.empty()) return false;
    // The first station is enough, because each match is decided before the next one is called.
    const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0], playable.front());
    TournamentEngine::confirmMatchStarted(t, called);
    // The match is looked up again by its id, so the result goes into the tournament's own entry
    // and not into the local copy. The sets 11:7, 8:11 and 11:9 give the first side two of three,
    // which agrees with the score 2:1.
    TournamentEngine::enterResult(t, *t.match(called.id), 2, 1, {{11, 7}, {8, 11}, {11, 9}});
    return true;
}

// Turns true as soon as the first playoff match is in the list, whether or not it has been played.
bool anyPlayoff(const Tournament& t) {
    return std::any_of(t.matches.begin(), t.matches.end(),
                       [](const TournamentMatch& m) { return m.stage == TournamentStage::playoff; });
}

// Shows a ClassicView over a real session and a database in a temporary folder. The session is
// built on the worker and the view on the session, so open() creates them in that order and
// close() releases them in reverse.
class ClassicViewTest : public ::testing::Test {
protected:
    void SetUp() override { AppLocale::setLanguage(AppLanguage::czech); }
    void TearDown() override { close(); }

    // Replaces whatever was open before, so a view, canvas or table pointer from an earlier call
    // must not be used afterwards.
    ClassicView* open(const Tournament& t) {
        close();
        // The counter gives every opened tournament its own file (1.db, 2.db and so on), so the
        // cases of one test do not meet in one database.
        auto db = AppDatabase::openAt(folder_.filePath(QString::number(++opened_) + ".db").toStdString());
        // Stored before the database is moved into the worker; after the move the local object
        // must not be used.
        db.createTournament(t);
        worker_ = std::make_unique<DatabaseWorker>(std::move(db));
        session_ = std::make_unique<TournamentSession>(*worker_, t);
        view_ = std::make_unique<ClassicView>(*session_);
        view_->resize(900, 500);
        view_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        // Gives the event loop a little more time for work that showing the window has posted.
        QTest::qWait(20);
        return view_.get();
    }

    // The view goes first and the worker last, so nothing outlives the object it was built on.
    void close() {
        view_.reset();
        session_.reset();
        worker_.reset();
    }

    // Every stored change has arrived.
    void drain() {
        // Queues an empty job and waits until its completion callback sets the flag. This relies
        // on the worker finishing jobs in the order they were given. A wait longer than five
        // seconds fails.
        bool done = false;
        worker_->run(
            worker_.get(), [](AppDatabase&) {}, [&done] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 5000));
    }

    // Declared before the worker, so it is destroyed after it and the folder is removed only once
    // the database is no longer held.
    QTemporaryDir folder_;
    int opened_ = 0;
    std::unique_ptr<DatabaseWorker> worker_;
    std::unique_ptr<TournamentSession> session_;
    std::unique_ptr<ClassicView> view_;
};

TEST_F(ClassicViewTest, EachSystemGetsItsDrawing) {
    Tournament mirrored = createdTournament(TournamentSystem::singleElimination, 8);
    mirrored.bracketLayout = BracketLayout::mirrored;
    Tournament groups = createdTournament(TournamentSystem::groupsPlayoff, 9);
    // The limit of 100 ends the loop if the playoff never comes, and the assertion stops it
    // earlier if no match is playable.
    for (int guard = 0; guard < 100 && !anyPlayoff(groups); ++guard) ASSERT_TRUE(playOne(groups));
    // Copied only after the playoff exists, so the case below differs from a normal one just in
    // the layout it asks for, which must have no effect on groups.
    Tournament groupsMirrored = groups;
    groupsMirrored.bracketLayout = BracketLayout::mirrored;

    const struct {
        const char* what;
        Tournament tournament;
        std::optional<bracket::BracketKind> kind;  // none for the points table
        // Compared only for the points tables; the bracket cases leave it at 0.
        int columns = 0;
    } cases[] = {
        {"single", createdTournament(TournamentSystem::singleElimination, 8), bracket::BracketKind::single},
        {"mirrored", mirrored, bracket::BracketKind::mirrored},
        {"double", createdTournament(TournamentSystem::doubleElimination, 8), bracket::BracketKind::doubleElimination},
        {"groups, never mirrored", groupsMirrored, bracket::BracketKind::single},
        {"round robin", createdTournament(TournamentSystem::roundRobin, 6), std::nullopt, 9},
        {"swiss", createdTournament(TournamentSystem::swiss, 6), std::nullopt, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClassicView* view = open(c.tournament);
        if (!c.kind) {
            // Exactly one of canvas and table exists, so each branch also checks that the other
            // one is null.
            EXPECT_EQ(view->canvas(), nullptr);
            ASSERT_NE(view->table(), nullptr);
            EXPECT_EQ(view->table()->model()->columnCount(), c.columns);
            EXPECT_EQ(view->table()->model()->rowCount(), 6);
            continue;
        }
        ASSERT_NE(view->canvas(), nullptr);
        EXPECT_EQ(view->table(), nullptr);
        const auto& drawing = view->canvas()->drawing();
        EXPECT_EQ(drawing.kind, *c.kind);
        // Groups: only the playoff's matches, its first round from the top of the drawing.
        std::size_t shown = 0;
        // Adds a true or false as 1 or 0: every match counts, except that a groups tournament
        // counts its playoff matches only.
        for (const auto& m : c.tournament.matches)
            shown += c.tournament.system != TournamentSystem::groupsPlayoff || m.stage == TournamentStage::playoff;
        EXPECT_EQ(drawing.cards.size(), shown);
        if (c.tournament.system == TournamentSystem::groupsPlayoff) {
            EXPECT_EQ(drawing.cards.front().rect.center(), QPointF(145, 56));
        }
    }
}

TEST_F(ClassicViewTest, ThePlayoffsCardsShowPlacesInTheWholeTournament) {
    Tournament t = createdTournament(TournamentSystem::groupsPlayoff, 9);
    // Played to the end, because the final places are compared with the standings below.
    for (int guard = 0; guard < 100 && !t.completed; ++guard) ASSERT_TRUE(playOne(t));
    ASSERT_TRUE(t.completed);
    const auto& cards = open(t)->canvas()->drawing().cards;
    const auto standings = TournamentEngine::standings(t);
    int placed = 0;
    for (const auto& card : cards) {
        for (const auto& row : card.rows) {
            // An empty placement is normal on a card that was not the participant's last match.
            if (row.placement.empty()) continue;
            const auto entry = std::find_if(standings.begin(), standings.end(),
                                            [&](const auto& e) { return e.participantId == row.participantId; });
            ASSERT_NE(entry, standings.end());
            // First place is shown as the word for the winner; every other place uses the label
            // from the standings, which may cover a shared range.
            EXPECT_EQ(row.placement, entry->placeFrom == 1 ? "VÍTĚZ" : entry->label()) << card.matchId;
            ++placed;
        }
    }
    // Without this count the test would also pass if no card showed a place at all.
    EXPECT_EQ(placed, 4) << "the four in the playoff, each in their last match";
}

TEST_F(ClassicViewTest, GroupsOfferTheViewOnlyOnceThePlayoffExists) {
    EXPECT_TRUE(offersClassicView(createdTournament(TournamentSystem::singleElimination)));
    EXPECT_TRUE(offersClassicView(createdTournament(TournamentSystem::singleElimination, 9, true)));
    EXPECT_TRUE(offersClassicView(createdTournament(TournamentSystem::doubleElimination)));
    EXPECT_FALSE(offersClassicView(createdTournament(TournamentSystem::roundRobin)));
    EXPECT_FALSE(offersClassicView(createdTournament(TournamentSystem::swiss)));

    Tournament groups = createdTournament(TournamentSystem::groupsPlayoff);
    // The view is checked before each match, so it must stay unavailable right up to the match
    // that brings in the playoff.
    for (int guard = 0; guard < 100 && !anyPlayoff(groups); ++guard) {
        EXPECT_FALSE(offersClassicView(groups));
        ASSERT_TRUE(playOne(groups));
    }
    EXPECT_TRUE(offersClassicView(groups));
}

TEST_F(ClassicViewTest, TheScrollPositionSurvivesAResult) {
    Tournament t = createdTournament(TournamentSystem::doubleElimination, 13);
    // Called and started before the view opens, so the result entered later is the only change the
    // drawing goes through.
    const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0]);
    TournamentEngine::confirmMatchStarted(t, called);
    ClassicView* view = open(t);
    BracketCanvas* canvas = view->canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->hasFocus());
    // A scroll bar limits the value to its range, so the drawing for 13 participants must exceed
    // the visible part by at least 640 across and 210 down. With a smaller drawing the final
    // comparison would fail for that reason alone.
    canvas->horizontalScrollBar()->setValue(640);
    canvas->verticalScrollBar()->setValue(210);

    // The id is captured by value and looked up in the session's tournament, since t is a separate
    // object here.
    session_->mutate([id = called.id](Tournament& live) {
        TournamentEngine::enterResult(live, *live.match(id), 2, 0, {{11, 3}, {11, 4}});
    });
    // Waits for storing to finish, so that a redraw caused by it has also had its chance to move
    // the scroll position.
    drain();
    // Read only now, since the drawing has to be the one made after the result.
    const auto& cards = canvas->drawing().cards;
    const auto card = std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c.matchId == called.id; });
    ASSERT_NE(card, cards.end());
    EXPECT_EQ(card->rows[0].score, 2) << "the drawing shows the result";
    EXPECT_EQ(canvas->scrollPosition(), QPoint(640, 210));
}

}  // namespace
}  // namespace arvelo::test
