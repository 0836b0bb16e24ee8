// The players' board: each station's match and countdown, kept in step with
// the session through calls, results, undo and a language switch; the winner
// at the end; full screen from the keyboard; a board that outlives its
// session.

#include <QAccessible>
#include <QKeyEvent>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "tournament_page_fixture.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/board/board_list.h"
#include "ui/board/call_board.h"
#include "ui/board/fit_label.h"
#include "ui/board/station_tile.h"

namespace arvelo::test {
namespace {

// Puts a players' board on the session of an open tournament page and compares the board's labels
// with what the engine says of the same tournament. openBoard() comes first, because change(),
// now() and pairing() all work through the page it stores. change() alters the session and lets
// pending events run, after which the labels are read. Countdown tests shift the program's clock,
// then wait in real time for the board's own timer to notice.
class CallBoardTest : public TournamentPageTest {
protected:
    // The tournament screen on the tournament, and the board on its session.
    std::unique_ptr<CallBoard> openBoard(const Tournament& t) {
        page_ = open(t);
        return boardOn(page_);
    }

    static std::unique_ptr<CallBoard> boardOn(TournamentPage* page) {
        // Made without a parent, so the test alone owns the board and can keep it after the page
        // is gone.
        auto board = std::make_unique<CallBoard>(page->session());
        board->resize(1920, 1080);
        board->show();
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(board.get()));
        return board;
    }

    void change(TournamentSession::Operation operation) {
        page_->session().mutate(std::move(operation));
        drain();
    }

    // Asks the session on each call, so a check after a change or an undo sees the current state
    // and not an earlier copy.
    const Tournament& now() const { return page_->session().tournament(); }

    QString pairing(const std::string& matchId) const {
        // The match and both its participants are used unchecked: pass the id of an existing match
        // whose two sides are already known.
        const TournamentMatch* m = now().match(matchId);
        return qs(now().participant(m->participantAId)->name) + " vs. " +
               qs(now().participant(m->participantBId)->name);
    }

    // The separators stay when a label is empty, so a free station reads "Terč 1 |  | VOLNÉ".
    static QString texts(board::StationTile* tile) {
        return tile->station()->text() + " | " + tile->match()->text() + " | " + tile->status()->text();
    }

    // Null until openBoard() sets it, and not to be used once the page has been popped.
    TournamentPage* page_ = nullptr;
};

TEST_F(CallBoardTest, ShowsEachStationsMatchAndMovesTheCountdownUntilItExpires) {
    auto board = openBoard(createdTournament(TournamentSystem::singleElimination, 9));
    // Fatal, because the stations are indexed without a check from here on.
    ASSERT_EQ(board->stations().size(), 2u);
    EXPECT_EQ(texts(board->stations()[0]), "Terč 1 |  | VOLNÉ");
    EXPECT_EQ(board->windowTitle(), "Tabule pro hráče");

    // Ids are kept instead of matches, so that each later look-up goes to the session's current
    // state.
    std::string first, second;
    change([&](Tournament& t) {
        first = TournamentEngine::assignNext(t, t.stations[0]).id;
        second = TournamentEngine::assignNext(t, t.stations[1]).id;
        // Only the first match gets a countdown; the second is called without one, so the two
        // tiles cover both waiting texts.
        TournamentEngine::startArrivalCountdown(t, *t.match(first));
    });
    EXPECT_EQ(texts(board->stations()[0]), "Terč 1 | " + pairing(first) + " | Zbývá 05:00");
    EXPECT_EQ(texts(board->stations()[1]), "Terč 2 | " + pairing(second) + " | Čeká na zahájení");
    // The next matches in calling order, with their rounds.
    const auto playable = TournamentEngine::playableMatches(now());
    ASSERT_FALSE(playable.empty());
    EXPECT_EQ(board->nextMatches()->texts().front(),
              pairing(playable.front().id) + " | " + qs(TournamentEngine::matchRoundName(now(), playable.front())));
    // The board lists six matches at most: with four playable it shows four, with eight it shows
    // six. The type is spelled out because std::min needs both arguments alike.
    EXPECT_EQ(board->nextMatches()->texts().size(), std::min<std::size_t>(playable.size(), 6));

    // This pointer is used to the end of the test, so the tile must change the label in place and
    // not replace it.
    board::FitLabel* status = board->stations()[0]->status();
    EXPECT_TRUE(board->ticking());
    // Shifting the clock does not itself update the label. The board's timer has to fire and read
    // the new time, hence the wait of up to 2.5 real seconds.
    advanceSeconds(1);
    EXPECT_TRUE(QTest::qWaitFor([status] { return status->text() == "Zbývá 04:59"; }, 2500))
        << status->text().toStdString();
    EXPECT_EQ(status->palette().color(QPalette::WindowText), theme::color(theme::accent));
    // Together with the second above this makes 301, one past the five minutes (300 seconds) of
    // the countdown.
    advanceSeconds(300);
    EXPECT_TRUE(QTest::qWaitFor([status] { return status->text() == "Čekací doba vypršela"; }, 2500));
    EXPECT_EQ(status->palette().color(QPalette::WindowText), theme::color(theme::boardExpired));

    // Once the players are there, nothing is left to count down.
    change([&](Tournament& t) { TournamentEngine::confirmMatchStarted(t, *t.match(first)); });
    EXPECT_EQ(status->text(), "Probíhá zápas");
    EXPECT_FALSE(board->ticking());
}

TEST_F(CallBoardTest, FollowsAResultAnUndoAndALanguageSwitch) {
    auto board = openBoard(createdTournament(TournamentSystem::singleElimination, 9));
    std::string id;
    change([&](Tournament& t) {
        id = TournamentEngine::assignNext(t, t.stations[0]).id;
        TournamentEngine::confirmMatchStarted(t, *t.match(id));
    });
    const QString match = pairing(id);
    EXPECT_EQ(board->results()->texts(), QStringList());

    change([&](Tournament& t) { TournamentEngine::enterResult(t, *t.match(id), 2, 1, {{11, 7}, {8, 11}, {11, 9}}); });
    EXPECT_EQ(texts(board->stations()[0]), "Terč 1 |  | VOLNÉ");
    // The first player takes 11:7 and 11:9 and the second 11:8, which gives 2 : 1.
    EXPECT_EQ(board->results()->texts(), QStringList{match + " | 2 : 1"});
    // Screen readers read what the board paints.
    const auto spoken = [](QWidget* w) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        // A widget with another role yields an empty string, so a wrong role fails the comparison
        // as a wrong text does.
        return i->role() == QAccessible::StaticText ? i->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(spoken(board->stations()[0]->station()), "Terč 1");
    EXPECT_EQ(spoken(board->results()->findChild<board::BoardLines*>()), match + ", 2 : 1");

    // Takes back the result alone. Calling and starting the match were one earlier change, so the
    // match is in progress again.
    ASSERT_TRUE(page_->session().undo());
    drain();
    EXPECT_EQ(texts(board->stations()[0]), "Terč 1 | " + match + " | Probíhá zápas");
    EXPECT_EQ(board->results()->texts(), QStringList());

    // No events are run between the switch and the checks, so the board must renew its texts
    // during this call.
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(texts(board->stations()[0]), "Board 1 | " + match + " | Match in progress");
    EXPECT_EQ(texts(board->stations()[1]), "Board 2 |  | AVAILABLE");
    EXPECT_EQ(board->windowTitle(), "Players' board");
}

TEST_F(CallBoardTest, ShowsTheWinnerOfAFinishedTournamentInsteadOfTheStations) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 5, false, 0);
    // Each result frees the station before the next call, so one station is enough for the whole
    // tournament. This works on the tournament directly, before any session exists.
    while (!t.completed) {
        const TournamentMatch m = TournamentEngine::assignNext(t, t.stations[0]);
        TournamentEngine::enterResult(t, m, 2, 0, {{11, 5}, {11, 7}});
    }
    auto board = openBoard(t);
    const auto standings = TournamentEngine::standings(t);
    EXPECT_EQ(board->winner()->text(), qs(t.participant(standings.front().participantId)->name));
    // isVisibleTo() asks whether the widget would show along with the board, so the answer does
    // not depend on the state of the window itself.
    EXPECT_TRUE(board->winner()->isVisibleTo(board.get()));
    EXPECT_FALSE(board->stations()[0]->isVisibleTo(board.get()));
    EXPECT_FALSE(board->nextMatches()->isVisibleTo(board.get()));
    // Five players: four matches played, the final the newest; the byes are no results.
    ASSERT_EQ(board->results()->texts().size(), 4);
    EXPECT_TRUE(board->results()->texts().front().contains(board->winner()->text()));
}

TEST_F(CallBoardTest, F11SwitchesFullScreenAndEscapeLeavesIt) {
    auto board = openBoard(createdTournament(TournamentSystem::singleElimination, 9));
    // openBoard() has already shown the board; hiding it lets the check below prove that
    // showOnPlayersScreen() shows it again.
    board->hide();
    // The offscreen platform has one screen: the board opens as a window on it.
    board->showOnPlayersScreen(app_.get());
    EXPECT_TRUE(board->isVisible());
    EXPECT_FALSE(board->isFullScreen());
    EXPECT_TRUE(app_->screen()->availableGeometry().contains(board->geometry()));

    // The window says how to fill the screen; full screen it says nothing.
    board::FitLabel* hint = board->fullScreenHint();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), "F11 – celá obrazovka");
    QTest::keyClick(board.get(), Qt::Key_F11);
    EXPECT_TRUE(board->isFullScreen());
    EXPECT_FALSE(hint->isVisible());
    QTest::keyClick(board.get(), Qt::Key_F11);
    EXPECT_FALSE(board->isFullScreen());
    EXPECT_TRUE(hint->isVisible());
    QTest::keyClick(board.get(), Qt::Key_F11);
    // Escape may only end full screen: the board must still be visible afterwards, with its hint
    // back.
    QTest::keyClick(board.get(), Qt::Key_Escape);
    EXPECT_FALSE(board->isFullScreen());
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(hint->isVisible());
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(hint->text(), "F11 – full screen");
}

TEST_F(CallBoardTest, OutlivesItsSessionAndCanBeDeletedWhileCounting) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 9);
    // The countdown starts before the board exists, so the board must begin ticking from the state
    // it opens on, without waiting for a change.
    TournamentEngine::startArrivalCountdown(t, TournamentEngine::assignNext(t, t.stations[0]));
    auto board = openBoard(t);
    EXPECT_TRUE(board->ticking());
    // Popping the page ends the session under the living board, which must then hide and stop its
    // countdown.
    app_->navigator().pop();
    settle();
    EXPECT_FALSE(board->isVisible());
    EXPECT_FALSE(board->ticking());
    board->show();
    // Longer than one second of countdown, so a tick still pending would fire while the board is
    // shown without a session.
    QTest::qWait(1100);
    board.reset();

    app_->navigator().push(new TournamentPage(app_->context(), t));
    // Takes the new page from the navigator, since page_ still points to the one that was popped.
    auto second = boardOn(top<TournamentPage>());
    EXPECT_TRUE(second->ticking());
    second.reset();
    // Keeps the event loop running after the deletion, so that a timer left behind by the ticking
    // board would fire within the test.
    QTest::qWait(1100);
}

}  // namespace
}  // namespace arvelo::test
