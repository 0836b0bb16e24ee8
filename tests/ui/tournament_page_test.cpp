// The tournament screen: station cards and their steps, one change at a time,
// a failed save, undo, the countdown tick, tables, winner and the playoff
// seeding notice.

#include <QAccessible>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <set>

#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "tournament_page_fixture.h"
#include "ui/app/text.h"
#include "ui/bracket/round_robin_table.h"
#include "ui/tournament/calling/match_calling.h"
#include "ui/tournament/list/key_figures.h"
#include "ui/tournament/list/match_tree_model.h"
#include "ui/tournament/list/match_tree_view.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/tr_label.h"

namespace arvelo::test {
namespace {

// Plays every remaining match through the engine: the called match is won
// 2:0 in sets by participant A.
void playToTheEnd(Tournament& t) {
    // The loop also ends quietly after 500 rounds or when nothing is playable, so a caller that
    // needs a finished tournament has to check t.completed itself. All matches go one after
    // another through station 0.
    for (int guard = 0; guard < 500 && !t.completed; ++guard) {
        const auto playable = TournamentEngine::playableMatches(t);
        if (playable.empty()) break;
        // The called match is a copy taken at the moment of the call, so it does not show the
        // start that the next line confirms in t.
        const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0], playable.front());
        TournamentEngine::confirmMatchStarted(t, called);
        TournamentEngine::enterResult(t, called, 2, 0, {{11, 5}, {11, 7}});
    }
}

QStringList sectionTitles(MatchTreeView* view) {
    QStringList titles;
    // An index without a parent addresses the top level only, so this reads the section headings
    // and not the matches, which are the child rows below them.
    for (int row = 0; row < view->model()->rowCount(); ++row) titles << view->model()->index(row, 0).data().toString();
    return titles;
}

TEST_F(TournamentPageTest, WaitingPeriodDecidesTheToolbarButtonAndTheStepsOfACalledMatch) {
    struct Case {
        int waitingMinutes;
        bool waitingButton;
        const char* shownAfterCall;
    };
    // With 5 minutes a called match first offers the waiting period or the start. With 0 it goes
    // straight to entering the result, and neither of those two buttons may show.
    for (const Case c : {Case{5, true, "startWaiting"}, Case{0, false, "enterResult"}}) {
        SCOPED_TRACE(c.waitingMinutes);
        TournamentPage* page = open(createdTournament(TournamentSystem::singleElimination, 9, false, c.waitingMinutes));
        // This asks whether the button exists, not whether it is visible: without a waiting period
        // the toolbar must not have it at all.
        EXPECT_EQ(page->findChild<QPushButton*>("waiting") != nullptr, c.waitingButton);
        StationCard* card = station(page, 0);
        EXPECT_EQ(card->findChild<QLabel*>("stationDetail")->text(), "VOLNÉ");
        click(card, "assignNext");
        drain();
        // isVisibleTo(card) looks only at the widgets up to the card, so the answer does not
        // depend on whether the card is scrolled into view or its window is exposed.
        EXPECT_TRUE(button(card, c.shownAfterCall)->isVisibleTo(card));
        EXPECT_FALSE(button(card, "assignNext")->isVisibleTo(card));
        EXPECT_EQ(button(card, "startWaiting")->isVisibleTo(card), c.waitingMinutes > 0);
        EXPECT_EQ(button(card, "startMatch")->isVisibleTo(card), c.waitingMinutes > 0);
        EXPECT_TRUE(card->findChild<QLabel*>("stationDetail")->text().contains(" vs. "));
        // The page and the card belong to the program that ends here, so the next case has to open
        // its own and must not reuse these pointers.
        restart();
    }
}

TEST_F(TournamentPageTest, TwoQuickClicksOnAssignStoreOneChange) {
    const Tournament t = createdTournament(TournamentSystem::singleElimination);
    TournamentPage* page = open(t);
    QPushButton* assign = button(station(page, 0), "assignNext");
    // There is deliberately no drain between the two clicks. The first is handled before
    // mouseClick returns, and the second has to arrive while its change is still being stored. Qt
    // ignores a click on a disabled button.
    QTest::mouseClick(assign, Qt::LeftButton);
    EXPECT_FALSE(assign->isEnabled()) << "disabled while the change is stored";
    // The lock covers the whole screen and not just the clicked card: the other station and the
    // undo button have to wait for the same save.
    EXPECT_FALSE(button(station(page, 1), "assignNext")->isEnabled());
    EXPECT_FALSE(find<QToolButton>(page, "undo")->isEnabled());
    QTest::mouseClick(assign, Qt::LeftButton);
    drain();

    EXPECT_TRUE(button(station(page, 1), "assignNext")->isEnabled());
    // The changes are counted by undoing them directly in the database. One stored change lets the
    // first undo return a tournament and the second return nothing; a second assignment would let
    // both succeed. This goes behind the screen's back, so it comes last.
    const auto history = sync([id = t.id](AppDatabase& db) {
        const bool first = db.undo(id).has_value();
        const bool second = db.undo(id).has_value();
        return std::make_pair(first, second);
    });
    EXPECT_TRUE(history.first);
    EXPECT_FALSE(history.second) << "exactly one stored change";
}

TEST_F(TournamentPageTest, AFailedSaveShowsItsMessageAndKeepsTheStoredState) {
    const Tournament t = createdTournament(TournamentSystem::singleElimination);
    // The screen is opened before the tournament is deleted, so it still holds the tournament in
    // memory and only the save can notice that it is gone.
    TournamentPage* page = open(t);
    // Another connection removes the tournament, so the next save cannot find it.
    AppDatabase::openAt(folder_.filePath("test.db").toStdString()).deleteTournament(t.id);

    StationCard* card = station(page, 0);
    click(card, "assignNext");
    drain();
    EXPECT_EQ(message(page), "Turnaj nebyl nalezen.");
    EXPECT_TRUE(button(card, "assignNext")->isVisibleTo(card)) << "the station still shows free";
    // A failed save has to release the lock just as a successful one does; otherwise the organiser
    // could neither try again nor undo.
    EXPECT_TRUE(button(card, "assignNext")->isEnabled());
    EXPECT_TRUE(find<QToolButton>(page, "undo")->isEnabled());
    // The session must not keep the attempted assignment. What it holds stays the last state that
    // was really stored, and the cards and the key figures are drawn from the same state.
    EXPECT_EQ(page->session().tournament().stations[0].status, StationStatus::free);
    EXPECT_EQ(page->listView()->keyFigures()->value("Odehrané zápasy"), "0");
}

TEST_F(TournamentPageTest, UndoStepsBackAndSaysWhenThereIsNothingLeft) {
    TournamentPage* page = open(createdTournament(TournamentSystem::singleElimination));
    auto* undo = find<QToolButton>(page, "undo");
    // Undo can be clicked on a tournament nobody has changed yet. The click is answered with a
    // message, which is why the button is not disabled when there is nothing to take back.
    QTest::mouseClick(undo, Qt::LeftButton);
    drain();
    EXPECT_EQ(message(page), "Není dostupná žádná poslední změna.");

    StationCard* card = station(page, 0);
    click(card, "assignNext");
    drain();
    // Without this the later check that the button is back would also pass if the assignment had
    // never happened.
    ASSERT_FALSE(button(card, "assignNext")->isVisibleTo(card));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_FALSE(undo->isEnabled()) << "undo holds the busy flag too";
    EXPECT_FALSE(button(station(page, 1), "assignNext")->isEnabled());
    drain();
    EXPECT_TRUE(button(card, "assignNext")->isVisibleTo(card));
    EXPECT_EQ(page->session().tournament().stations[0].status, StationStatus::free);
}

TEST_F(TournamentPageTest, TheCountdownTicksWithoutDisturbingTheScreen) {
    TournamentPage* page = open(createdTournament(TournamentSystem::doubleElimination));
    // The window is kept small so that the list is longer than its viewport. The scroll position
    // of 180 set below needs a range that reaches beyond it, which the assertion on the maximum
    // makes sure of.
    app_->resize(1024, 600);
    StationCard* card = station(page, 0);
    click(card, "assignNext");
    drain();
    click(card, "startWaiting");
    drain();
    QLabel* countdown = card->countdown();
    ASSERT_TRUE(countdown->isVisibleTo(card));
    // The test's clock has not moved since the waiting period began, so the full five minutes are
    // left, however long the test itself has been running.
    EXPECT_EQ(countdown->text(), "Zbývá 05:00");

    auto* rounds = page->listView()->findChild<MatchTreeView*>("matchList");
    ASSERT_NE(rounds, nullptr);
    // Section 1 is closed while section 0 stays open, so the checks after the ticks would notice a
    // rebuilt list that opened every section as well as one that closed them all.
    rounds->collapse(rounds->model()->index(1, 0));
    QScrollBar* scroll = page->listView()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 200);
    scroll->setValue(180);
    // The spies are created after the two saves and the collapse, so they count only what the
    // ticks and the later start cause. A model reset matters because the view would lose its
    // expanded sections with it.
    QSignalSpy resets(rounds->model(), &QAbstractItemModel::modelReset);
    QSignalSpy rowChanges(rounds->model(), &QAbstractItemModel::dataChanged);

    // The screen ticks every second; each tick here is delivered at once, after the clock moved.
    auto* timer = page->findChild<QTimer*>("countdownTick");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    // QTimer emits timeout only for a timer event that carries its own id. sendEvent delivers the
    // event before it returns, so the label can be read on the next line without waiting for the
    // event loop.
    const auto tick = [timer] {
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    };
    // The clock has to move before the tick, because the tick only redraws the time that is left:
    // 5:00 less one second gives 04:59.
    advanceSeconds(1);
    tick();
    EXPECT_EQ(countdown->text(), "Zbývá 04:59");
    advanceSeconds(1);
    tick();
    EXPECT_EQ(countdown->text(), "Zbývá 04:58");
    EXPECT_EQ(scroll->value(), 180);
    EXPECT_FALSE(rounds->isExpanded(rounds->model()->index(1, 0)));
    EXPECT_TRUE(rounds->isExpanded(rounds->model()->index(0, 0)));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(rowChanges.count(), 0) << "a tick touches only the countdown";
    EXPECT_EQ(countdown->property("countdown").toString(), "running");

    // Two seconds have passed already, so 300 more make 302 and the deadline lies 2 seconds back.
    // The countdown must then show its expired text and not a negative time.
    advanceSeconds(5 * 60);
    tick();
    EXPECT_EQ(countdown->text(), "Čekací doba vypršela");
    EXPECT_EQ(countdown->property("countdown").toString(), "expired");

    // Starting the match is a change: the rows change in place, the collapsed section stays closed.
    click(card, "startMatch");
    drain();
    EXPECT_FALSE(countdown->isVisibleTo(card));
    EXPECT_TRUE(button(card, "enterResult")->isVisibleTo(card));
    EXPECT_EQ(resets.count(), 0);
    // Changed rows together with no reset prove that the start updated the list in place; the spy
    // had counted nothing during the ticks.
    EXPECT_GT(rowChanges.count(), 0);
    EXPECT_FALSE(rounds->isExpanded(rounds->model()->index(1, 0)));
}

// The match ids of the rows that dataChanged reported.
std::set<std::string> redrawnMatches(const QAbstractItemModel& model, const QSignalSpy& rowChanges) {
    // dataChanged carries the first and the last index of a block of rows under one parent, so a
    // block from row 0 to row 2 stands for three matches. The set merges rows reported more than
    // once, and rows without a match id, such as headings, are left out. The indexes are read
    // after the signal, so they are only good as long as the model was not reset in between.
    std::set<std::string> ids;
    for (const QList<QVariant>& args : rowChanges) {
        const auto first = args[0].value<QModelIndex>();
        const auto last = args[1].value<QModelIndex>();
        for (int row = first.row(); row <= last.row(); ++row) {
            const QString id = model.index(row, 0, first.parent()).data(MatchTreeModel::matchIdRole).toString();
            if (!id.isEmpty()) ids.insert(id.toStdString());
        }
    }
    return ids;
}

TEST_F(TournamentPageTest, AResultRedrawsOnlyTheRowsOfTheMatchesItChanged) {
    TournamentPage* page = open(createdTournament(TournamentSystem::singleElimination, 8));
    auto* rounds = page->listView()->findChild<MatchTreeView*>("matchList");
    ASSERT_NE(rounds, nullptr);
    const QAbstractItemModel& model = *rounds->model();
    std::string id;
    // The match is called and started through the session, not the buttons, since only the
    // redrawing is tested here. The callback stores the id through the reference, and the test
    // uses it only after the drain.
    page->session().mutate([&id](Tournament& t) {
        id = TournamentEngine::assignNext(t, t.stations[0]).id;
        TournamentEngine::confirmMatchStarted(t, *t.match(id));
    });
    drain();

    // This is a copy, so it keeps the state before the result while the session moves on. The
    // spies start here too, and the call and the start are not counted.
    const Tournament before = page->session().tournament();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy rowChanges(&model, &QAbstractItemModel::dataChanged);
    page->session().mutate([&id](Tournament& t) {
        TournamentEngine::enterResult(t, *t.match(id), 2, 0, {{11, 5}, {11, 7}});
    });
    drain();
    // The expected set is worked out from the data: every match that differs from its earlier self
    // belongs to it. Comparing for equality catches both a row that was missed and a row redrawn
    // for nothing.
    std::set<std::string> changed;
    for (const TournamentMatch& m : page->session().tournament().matches)
        if (!(*before.match(m.id) == m)) changed.insert(m.id);
    ASSERT_TRUE(changed.count(id));
    ASSERT_GE(changed.size(), 2u) << "the winner goes on to the next round";
    EXPECT_EQ(redrawnMatches(model, rowChanges), changed);

    // An undo may have changed anything: every row is compared, and again only those that differ are redrawn.
    rowChanges.clear();
    // The undo takes back just the result, so the matches that differ are the same ones as before,
    // and the same set is expected again.
    ASSERT_TRUE(page->session().undo());
    drain();
    EXPECT_EQ(redrawnMatches(model, rowChanges), changed);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(TournamentPageTest, RoundListsFollowTheSystem) {
    struct Case {
        TournamentSystem system;
        QStringList firstSections;
    };
    const Case cases[] = {
        {TournamentSystem::singleElimination, {"1. kolo", "Čtvrtfinále", "Semifinále", "Finále"}},
        {TournamentSystem::doubleElimination, {"1. pořadové kolo", "2. pořadové kolo"}},
        {TournamentSystem::roundRobin, {"1. kolo", "2. kolo"}},
        {TournamentSystem::groupsPlayoff, {"Skupina A – zápasy", "Skupina B – zápasy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.system)));
        TournamentPage* page = open(createdTournament(c.system));
        auto* rounds = page->listView()->findChild<MatchTreeView*>("matchList");
        const QStringList titles = sectionTitles(rounds);
        // Only as many titles as the case names are compared, so a case can list the first
        // sections and leave the later ones open.
        EXPECT_EQ(titles.mid(0, c.firstSections.size()), c.firstSections);
        if (c.system == TournamentSystem::doubleElimination) {
            EXPECT_EQ(titles.back(), "Velké finále");
        }
        // Group sections start collapsed, round sections open.
        EXPECT_EQ(rounds->isExpanded(rounds->model()->index(0, 0)), c.system != TournamentSystem::groupsPlayoff);
        // The first match is child row 0 of section 0. The list puts two spaces on each side of
        // \"vs.\", while the detail text of a station card is checked with one.
        const QModelIndex firstMatch = rounds->model()->index(0, 0, rounds->model()->index(0, 0));
        EXPECT_TRUE(firstMatch.data().toString().contains("  vs.  "));
        EXPECT_TRUE(firstMatch.data(MatchTreeModel::subtitleRole).toString().contains(" • "));
        restart();
    }
}

TEST_F(TournamentPageTest, FinishedTournamentsShowTheirWinnerOrTheirTable) {
    struct Case {
        TournamentSystem system;
        bool winnerBox;
    };
    for (const Case c : {Case{TournamentSystem::singleElimination, true}, Case{TournamentSystem::roundRobin, false},
                         Case{TournamentSystem::swiss, false}}) {
        SCOPED_TRACE(std::string(name(c.system)));
        // The tournament is finished by the engine before the program opens it, so the screen has
        // to show the end from the stored data alone, without having seen any result arrive.
        Tournament t = createdTournament(c.system, 9, false, 0);
        playToTheEnd(t);
        ASSERT_TRUE(t.completed);
        TournamentPage* page = open(t);
        QWidget* winner = find<QWidget>(page, "winnerBox");
        // The winner box is found in every case and only its visibility differs: systems decided
        // by points show the table in its place.
        EXPECT_EQ(winner->isVisibleTo(page), c.winnerBox);
        EXPECT_EQ(page->listView()->keyFigures()->value("Stav"), "DOKONČENO");
        EXPECT_EQ(page->listView()->keyFigures()->value("Zbývá zápasů"), "0");
        if (c.winnerBox) {
            const auto champion = TournamentEngine::standings(t).front().participantId;
            EXPECT_EQ(find<QLabel>(page, "winnerText")->text(), "Vítěz: " + qs(t.participant(champion)->name));
        } else {
            auto* table = find<RoundRobinTable>(page, "pointsTable");
            EXPECT_EQ(table->model()->rowCount(), 9);
            // There is a row for each of the 9 participants, and the Swiss table has one column
            // more than the round robin one.
            EXPECT_EQ(table->model()->columnCount(), c.system == TournamentSystem::swiss ? 10 : 9);
            const auto top = TournamentEngine::roundRobinTable(t).front();
            EXPECT_EQ(table->model()->index(0, 1).data().toString(), qs(t.participant(top.participantId)->name));
        }
        restart();
    }
}

// A Swiss bye is no match played, and the table shows it only once its round begins.
TEST_F(TournamentPageTest, ASwissByeAppearsWhenItsRoundBeginsAndIsNoMatchPlayed) {
    const Tournament t = createdTournament(TournamentSystem::swiss, 5);
    // Five participants make two matches and leave one over, whose bye is stored as a match of its
    // own with only the resting participant needed here.
    const std::string resting = *t.match(std::string("SW1BYE"))->participantAId;
    TournamentPage* page = open(t);
    auto* table = find<RoundRobinTable>(page, "pointsTable");
    // The row is found by the name in column 1, and column 2 gives the matches played. A missing
    // name returns -1, so it cannot pass for a participant with 0 matches.
    const auto playedBy = [&](const std::string& id) {
        const QString name = qs(t.participant(id)->name);
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, 1).data().toString() == name)
                return table->model()->index(row, 2).data().toLongLong();
        return qint64{-1};
    };
    EXPECT_EQ(page->listView()->keyFigures()->value("Odehrané zápasy"), "0");
    EXPECT_EQ(playedBy(resting), 0) << "the round has not begun";

    click(station(page, 0), "assignNext");
    drain();
    // The two counts part here on purpose: the table credits the resting participant with 1, while
    // the key figure stays at 0 because nobody has finished a match.
    EXPECT_EQ(playedBy(resting), 1) << "the first match of the round was called";
    EXPECT_EQ(page->listView()->keyFigures()->value("Odehrané zápasy"), "0") << "a bye is no match played";
}

TEST_F(TournamentPageTest, ManualPlayoffSeedingNoticeShowsExactlyWhileTheGroupsWaitForIt) {
    Tournament t = createdTournament(TournamentSystem::groupsPlayoff, 9, false, 0);
    t.manualPlayoffSeeding = true;
    // All group matches but one.
    for (int guard = 0; guard < 100; ++guard) {
        // Each round first counts the group matches that are not completed and stops at one, so
        // the last of them is left to be played on the screen. Here open is a local number that
        // hides the fixture's open() until the end of the loop body.
        const auto playable = TournamentEngine::playableMatches(t);
        int open = 0;
        for (const auto& m : t.matches) open += m.stage == TournamentStage::group && m.status != MatchStatus::completed;
        if (open <= 1 || playable.empty()) break;
        const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0], playable.front());
        TournamentEngine::enterResult(t, called, 2, 1, {{11, 5}, {5, 11}, {11, 9}});
    }
    TournamentPage* page = open(t);
    QWidget* notice = find<QWidget>(page, "notice");
    // The heading is looked up by its Czech source text and kept as a pointer, because it has to
    // be checked both hidden and visible later.
    QWidget* playoffHeading = nullptr;
    for (auto* label : page->findChildren<TrLabel*>())
        if (label->czech() == "Play-off") playoffHeading = label;
    ASSERT_NE(playoffHeading, nullptr);
    // With a group match still open it is too early to seed, so the notice has to stay hidden.
    EXPECT_FALSE(notice->isVisibleTo(page));

    StationCard* card = station(page, 0);
    click(card, "assignNext");
    drain();
    // The id is copied out of the station before the result is entered and captured by value, so
    // the change does not depend on what the station holds by then.
    const std::string last = *page->session().tournament().stations[0].matchId;
    page->session().mutate([last](Tournament& t) {
        TournamentEngine::enterResult(t, *t.match(last), 2, 0, {{11, 1}, {11, 2}});
    });
    drain();
    // All groups are finished but no playoff exists yet. This is the only state that shows the
    // notice, and there is nothing to put under the playoff heading.
    EXPECT_TRUE(notice->isVisibleTo(page));
    EXPECT_FALSE(playoffHeading->isVisibleTo(page));

    // The qualifiers are passed on in the order the engine gives them. Once the playoff exists,
    // the notice and the heading change places.
    page->session().mutate(
        [](Tournament& t) { TournamentEngine::createManualPlayoff(t, TournamentEngine::playoffQualifierIds(t)); });
    drain();
    EXPECT_FALSE(notice->isVisibleTo(page));
    EXPECT_TRUE(playoffHeading->isVisibleTo(page));
}

TEST_F(TournamentPageTest, CallingFlowsAskOnlyWhenThereIsAChoice) {
    TournamentPage* page = open(createdTournament(TournamentSystem::singleElimination));
    MatchCalling& calling = page->calling();

    // Two free stations: the organiser picks one.
    calling.assignNextToFreeStation();
    auto* choice = page->findChild<ChoiceDialog*>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->list()->model()->rowCount(), 2);
    // Row 1 stands for the second station, which is why stations[1] is occupied afterwards. The
    // test emits the signal itself and so also closes the dialog; it must be gone before the next
    // call, where finding any ChoiceDialog counts as a question asked.
    emit choice->chosen(1);
    choice->close();
    settle();
    drain();
    EXPECT_EQ(page->session().tournament().stations[1].status, StationStatus::occupied);

    // One free station: no question.
    calling.assignNextToFreeStation();
    EXPECT_EQ(page->findChild<ChoiceDialog*>(), nullptr);
    drain();
    EXPECT_EQ(page->session().tournament().stations[0].status, StationStatus::occupied);

    calling.assignNextToFreeStation();
    EXPECT_EQ(message(page), "Není volné žádné hrací stanoviště.");
    // Both stations have a called match by now, but neither was started, so there is no running
    // match to enter a result for and the message points to the start.
    calling.resultOfRunningMatch();
    EXPECT_EQ(message(page),
              "Právě neprobíhá žádný zahájený zápas. Zápas v čekací době nejprve označte jako zahájený.");
}

TEST_F(TournamentPageTest, ManualChoiceOffersOnlyMatchesWhosePlayersAreFree) {
    // Round robin: every participant has several ready matches at once.
    TournamentPage* page = open(createdTournament(TournamentSystem::roundRobin, 4));
    // The match called here keeps two of the four participants busy, so only a match between the
    // other two may be offered to the second station.
    click(station(page, 0), "assignNext");
    drain();
    const Tournament& t = page->session().tournament();
    const TournamentMatch* busy = t.match(t.stations[0].matchId);
    const QString busyName = qs(t.participant(busy->participantAId)->name);

    click(station(page, 1), "manual");
    auto* choice = page->findChild<ChoiceDialog*>();
    ASSERT_NE(choice, nullptr);
    QStringList lines;
    for (int row = 0; row < choice->list()->model()->rowCount(); ++row)
        lines << choice->list()->model()->index(row, 0).data().toString();
    // An empty list would pass the loop below without checking anything.
    EXPECT_FALSE(lines.isEmpty());
    for (const QString& line : lines) EXPECT_FALSE(line.contains(busyName)) << line.toStdString();
    EXPECT_TRUE(lines.front().startsWith("1. kolo: "));
    // The list's own signal is sent here, so the dialog has to turn the activated row into a
    // choice by itself.
    emit choice->list()->activated(choice->list()->model()->index(0, 0));
    drain();
    settle();
    EXPECT_EQ(page->session().tournament().stations[1].status, StationStatus::occupied);
}

TEST_F(TournamentPageTest, ClosingTheScreenWhileItSavesLosesNothing) {
    const Tournament t = createdTournament(TournamentSystem::singleElimination);
    TournamentPage* page = open(t);
    // The screen is left right after the click, with no drain in between, so the save is still
    // under way when the page leaves the navigator.
    click(station(page, 0), "assignNext");
    app_->navigator().pop();
    settle();
    drain();
    // The result is read from the database, because the page is no longer there to ask.
    EXPECT_EQ(stored(t.id)->stations[0].status, StationStatus::occupied);
}

TEST_F(TournamentPageTest, EnglishShowsTranslatedTextsAndNamesAsTyped) {
    AppLocale::setLanguage(AppLanguage::english);
    Tournament t = createdTournament(TournamentSystem::singleElimination);
    // The tournament is named like a round title that the program does translate, so a name sent
    // through the translation by mistake would come out in English.
    t.name = "Finále";
    t.participants[0].name = "P";
    TournamentPage* page = open(t);
    EXPECT_EQ(find<QLabel>(page, "tournamentName")->text(), "Finále");
    EXPECT_EQ(station(page, 0)->findChild<QLabel*>("stationName")->text(), "Board 1");
    EXPECT_EQ(station(page, 0)->findChild<QLabel*>("stationDetail")->text(), "AVAILABLE");
    EXPECT_EQ(button(station(page, 0), "assignNext")->text(), "Assign next match");
    auto* rounds = page->listView()->findChild<MatchTreeView*>("matchList");
    EXPECT_EQ(sectionTitles(rounds).front(), "Round 1");
    bool nameKept = false;
    // The two sides of each line are split and compared as a whole, because a search for the
    // single letter would also match inside other names.
    for (int section = 0; section < rounds->model()->rowCount(); ++section) {
        const QModelIndex s = rounds->model()->index(section, 0);
        for (int row = 0; row < rounds->model()->rowCount(s); ++row)
            nameKept |= rounds->model()->index(row, 0, s).data().toString().split("  vs.  ").contains("P");
    }
    EXPECT_TRUE(nameKept);
}

TEST_F(TournamentPageTest, EveryControlHasAnAccessibleName) {
    for (TournamentSystem system : {TournamentSystem::groupsPlayoff, TournamentSystem::swiss}) {
        TournamentPage* page = open(createdTournament(system));
        // Calling a match first brings out the buttons of an occupied station, so that they are
        // checked along with those of a free one.
        click(station(page, 0), "assignNext");
        drain();
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Only what the keyboard can reach on the visible screen needs a name here; hidden
            // widgets and those that never take the focus are skipped.
            if (!w->isVisibleTo(page) || w->focusPolicy() == Qt::NoFocus) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
        restart();
    }
}

}  // namespace
}  // namespace arvelo::test
