// The tournament screen's toolbar and its keyboard: each shortcut does what
// its button does, under the same rules (nothing while a change is stored),
// the buttons appear where they belong, and the players' board lives and
// goes with its screen.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include "export_profile.h"
#include "i18n/localization.h"
#include "tournament_page_fixture.h"
#include "ui/board/call_board.h"
#include "ui/home/home_page.h"
#include "ui/result/result_dialog.h"
#include "ui/standings/standings_page.h"
#include "ui/tournament/classic_view.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/field.h"
#include "ui/wizard/new_tournament_page.h"

namespace arvelo::test {
namespace {

// Drives the tournament page the way a user does: keys are sent to the page, buttons are found by
// object name and clicked, and some are reached through the accessibility tree. The outcome is
// read from the page's session and from the database behind it. A change is asked for in one call
// and stored later, so the checks before drain() see the page while it is busy and those after it
// see the stored result.
class TournamentToolbarTest : public TournamentPageTest {
protected:
    // The key goes to the page itself, whichever control has the focus, so the shortcut is tested
    // and not the reaction of a focused button.
    void press(QWidget* page, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(page, key, modifiers);
    }
    // Counts by undoing each step in the database, so nothing is left to undo afterwards and the
    // page no longer shows what is stored. Use it as the last check of a test.
    int storedChanges(const std::string& id) {
        return sync([id](AppDatabase& db) {
            int count = 0;
            while (db.undo(id)) ++count;
            return count;
        });
    }
    QToolButton* tool(TournamentPage* page, const char* name) { return find<QToolButton>(page, name); }
    // What the window manager does when a dialog closes; the window gives the
    // focus to the control it last gave it to.
    void backToTheWindow() {
        app_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(app_.get()));
    }
    // What a screen reader or an automation tool finds under that name: an object with actions.
    static QAccessibleInterface* reach(QAccessibleInterface* from, const QString& name) {
        // Searches depth first, starting with the object itself. The name alone is not enough: a
        // plain label can carry the same text, so an object without actions is passed over and the
        // search goes on among its children. Returns null when nothing fits.
        if (from->text(QAccessible::Name) == name && from->actionInterface()) return from;
        for (int i = 0; i < from->childCount(); ++i)
            if (QAccessibleInterface* found = reach(from->child(i), name)) return found;
        return nullptr;
    }

    ExportProfile profile_;
};

TEST_F(TournamentToolbarTest, ShortcutsActLikeTheirButtonsAndNotWhileAChangeIsStored) {
    const Tournament t = createdTournament(TournamentSystem::singleElimination, 12);
    TournamentPage* page = openActive(t);
    click(station(page, 0), "assignNext");
    drain();

    // One station is free, so N calls to it without asking.
    press(page, Qt::Key_N);
    EXPECT_TRUE(page->session().busy());
    press(page, Qt::Key_N);  // dropped: the first call is still being stored
    // Dropped like the second N, not kept for later: if it waited for the save and then ran,
    // station 1 would be free again at the check below.
    press(page, Qt::Key_Z, Qt::ControlModifier);
    drain();
    EXPECT_EQ(page->session().tournament().stations[1].status, StationStatus::occupied);
    EXPECT_EQ(QApplication::activeWindow(), app_.get()) << "no dialog asked anything";

    press(page, Qt::Key_Z, Qt::ControlModifier);
    drain();
    EXPECT_EQ(page->session().tournament().stations[1].status, StationStatus::free) << "undone";

    press(page, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(profile_.exported().size(), 1) << "Ctrl+E wrote the CSV";

    press(page, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activeWindow(), app_.get()) << "the list view has nothing to print";
    press(page, Qt::Key_B);
    EXPECT_TRUE(page->showsClassicView());
    EXPECT_FALSE(tool(page, "printBracket")->isHidden());
    press(page, Qt::Key_P, Qt::ControlModifier);
    auto* print = page->findChild<ChoiceDialog*>();
    ASSERT_NE(print, nullptr);
    // Emits the signal that the list gives when a row is chosen, so no key or click has to reach
    // the dialog.
    emit print->list()->activated(print->list()->model()->index(1, 0));  // as a PDF
    // The CSV from Ctrl+E is already among the exported files, so only those with .pdf are
    // counted.
    EXPECT_EQ(profile_.exported().filter(".pdf").size(), 1) << "the drawing was saved into the export folder";
    press(page, Qt::Key_B);
    EXPECT_FALSE(page->showsClassicView());
    EXPECT_TRUE(tool(page, "printBracket")->isHidden()) << "printing belongs to the drawing";

    press(page, Qt::Key_S);
    EXPECT_NE(top<StandingsPage>(), nullptr);
    // Two calls were stored, but the second was undone with Ctrl+Z, and neither exporting nor
    // switching the view adds a step.
    EXPECT_EQ(storedChanges(t.id), 1) << "only the first call is stored";
}

TEST_F(TournamentToolbarTest, ActionsFollowTheSessionAndAreReachedThroughAccessibility) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 4, false, 0);
    // Four participants make two semifinals and a final. With the semifinals played, a single
    // further result finishes the tournament, which takes the test through all three phases.
    playResults(t, 2);  // the final is left
    TournamentPage* page = open(t);
    QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(page);
    // The values index the enabled column of the table below, so the order here and the order of
    // the three flags in each row must stay the same.
    enum Phase { running, busy, finished };
    struct Expected {
        const char* action;
        const char* name;
        bool enabled[3];
        const char* finishedName = nullptr;  // where the name tells a finished tournament
    };
    // Export, standings and board stay enabled even while a change is stored; the actions that are
    // enabled when running and would change the tournament do not. Undo comes back once the
    // tournament is finished, since the last result can still be taken back. The late participant
    // stays disabled in all three phases.
    const Expected table[] = {
        {"undo", "Vrátit poslední změnu", {true, false, true}},
        {"disqualify", "Diskvalifikovat účastníka", {true, false, false}},
        {"startingList", "Startovní listina, startovné a turnajové statistiky", {true, false, true}},
        {"lateParticipant", "Opožděný účastník", {false, false, false}},
        {"exportCsv", "Export CSV", {true, true, true}},
        {"standings", "Průběžné pořadí", {true, true, true}, "Konečné pořadí"},
        {"board", "Tabule pro hráče", {true, true, true}},
    };
    const auto check = [&](Phase phase) {
        for (const Expected& e : table) {
            SCOPED_TRACE(std::string(e.action) + " in phase " + std::to_string(phase));
            auto* action = page->findChild<QAction*>(e.action);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->text(), QString::fromUtf8(phase == finished && e.finishedName ? e.finishedName : e.name));
            EXPECT_EQ(action->isEnabled(), e.enabled[phase]);
            // The button is looked up by the text the action has now, so a button that missed the
            // change from the live to the final standings name would not be found.
            QAccessibleInterface* reached = reach(screen, action->text());
            ASSERT_NE(reached, nullptr);
            EXPECT_EQ(reached->state().disabled, !e.enabled[phase]) << "the button shows its action";
            // The press action is required only of enabled buttons; for the others it is enough
            // that they report themselves as disabled.
            if (e.enabled[phase]) {
                EXPECT_TRUE(
                    reached->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            }
        }
    };
    check(running);
    // The final is played without a drain, so the session is still busy when the second round of
    // checks runs.
    page->session().mutate([](Tournament& t) { playResults(t, 1); });
    ASSERT_TRUE(page->session().busy());
    check(busy);
    drain();
    ASSERT_TRUE(page->session().tournament().completed);
    check(finished);

    // Pressed through the accessibility interface, undo acts as its button and its key do.
    QSignalSpy changed(&page->session(), &TournamentSession::changed);
    reach(screen, "Vrátit poslední změnu")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Waits for the result itself. drain() alone would be enough only if the undo were already
    // queued when doAction() returns, and the test does not rely on that.
    ASSERT_TRUE(changed.wait());
    drain();
    EXPECT_FALSE(page->session().tournament().completed);
    EXPECT_TRUE(page->findChild<QAction*>("disqualify")->isEnabled());

    AppLocale::setLanguage(AppLanguage::english);
    settle();
    EXPECT_NE(reach(screen, "Undo last change"), nullptr) << "names follow the language";
    EXPECT_NE(reach(screen, "Late participant"), nullptr);
    AppLocale::setLanguage(AppLanguage::czech);
}

TEST_F(TournamentToolbarTest, LateParticipantKeyOpensItsDialogOnlyWhenItsButtonIsEnabled) {
    struct Case {
        int participants;
        bool byeFree;
    };
    // Nine participants need a bracket of 16, which leaves 7 byes for someone who comes late.
    // Eight fill a bracket of 8 completely, so the button is disabled and its key must do nothing.
    for (const Case c : {Case{9, true}, Case{8, false}}) {
        TournamentPage* page = openActive(createdTournament(TournamentSystem::singleElimination, c.participants));
        auto* late = find<QPushButton>(page, "lateParticipant");
        EXPECT_EQ(late->isEnabled(), c.byeFree) << c.participants;
        EXPECT_TRUE(late->toolTip().endsWith(" (L)"));
        press(page, Qt::Key_L);
        settle();
        Dialog* dialog = page->findChild<Dialog*>();
        // No dialog at all and a dialog that is not visible both count as not opened, so the check
        // doesn't depend on when the page creates it.
        EXPECT_EQ(dialog != nullptr && dialog->isVisible(), c.byeFree) << c.participants;
        if (dialog) dialog->reject();
        // Each case starts from a fresh application, so neither the page nor the dialog of the
        // first can be found in the second.
        restart();
    }
}

TEST_F(TournamentToolbarTest, ButtonsFollowTheSystemTheViewAndTheLanguage) {
    Tournament t = createdTournament(TournamentSystem::roundRobin, 5, false, 0);
    TournamentPage* page = open(t);
    EXPECT_TRUE(tool(page, "viewToggle")->isHidden()) << "a points system has no drawing to switch to";
    EXPECT_EQ(tool(page, "standings")->toolTip(), "Průběžné pořadí (S)");
    EXPECT_EQ(find<QPushButton>(page, "exportCsv")->toolTip(), "Export CSV (Ctrl+E)");
    // These three are for the drawing. In the list view they are hidden, and the second half of
    // the test finds them again once the drawing is shown.
    for (const char* name : {"assign", "manual", "result"}) EXPECT_TRUE(find<QPushButton>(page, name)->isHidden());
    AppLocale::setLanguage(AppLanguage::english);
    settle();
    EXPECT_EQ(tool(page, "standings")->toolTip(), "Live standings (S)");
    EXPECT_EQ(tool(page, "undo")->toolTip(), "Undo last change (Ctrl+Z)");
    AppLocale::setLanguage(AppLanguage::czech);
    restart();

    page = open(createdTournament(TournamentSystem::doubleElimination, 12));
    EXPECT_EQ(tool(page, "standings")->toolTip(), "Průběžné pořadí (S)") << "named as the screen it opens";
    QTest::mouseClick(tool(page, "viewToggle"), Qt::LeftButton);
    ASSERT_NE(page->classicView(), nullptr);
    EXPECT_EQ(tool(page, "viewToggle")->toolTip(), "Zobrazit seznam kol (B)");
    for (const char* name : {"assign", "manual", "result"}) EXPECT_FALSE(find<QPushButton>(page, name)->isHidden());
    // Takes the first station through the session, so that the assign button has to find the
    // second one by itself.
    page->session().mutate([](Tournament& t) { TournamentEngine::assignNext(t, t.stations[0]); });
    drain();
    QTest::mouseClick(find<QPushButton>(page, "assign"), Qt::LeftButton);
    drain();
    EXPECT_EQ(page->session().tournament().stations[1].status, StationStatus::occupied);
    if (QPushButton* waiting = page->findChild<QPushButton*>("waiting")) {
        QTest::mouseClick(waiting, Qt::LeftButton);
        EXPECT_FALSE(page->showsClassicView()) << "the waiting button brings the station cards";
    }
}

TEST_F(TournamentToolbarTest, TheViewToggleAppearsForGroupsOnceThePlayoffExists) {
    Tournament t = createdTournament(TournamentSystem::groupsPlayoff, 9, false, 0);
    // With manual seeding the playoff is not created when the last group match ends. That gives
    // the state the test needs: all groups played and still no drawing.
    t.manualPlayoffSeeding = true;
    // Each pass calls a match to station 0 and scores it, which frees the station for the next
    // pass. The loop ends when nothing is playable; the limit of 200 only keeps a fault in the
    // engine from hanging the test.
    for (int guard = 0; guard < 200; ++guard) {
        const auto playable = TournamentEngine::playableMatches(t);
        if (playable.empty()) break;
        const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0], playable.front());
        TournamentEngine::enterResult(t, called, 2, 1, {{11, 5}, {5, 11}, {11, 9}});
    }
    TournamentPage* page = open(t);
    EXPECT_TRUE(tool(page, "viewToggle")->isHidden());
    page->session().mutate(
        [](Tournament& t) { TournamentEngine::createManualPlayoff(t, TournamentEngine::playoffQualifierIds(t)); });
    drain();
    EXPECT_FALSE(tool(page, "viewToggle")->isHidden());
    QTest::mouseClick(tool(page, "viewToggle"), Qt::LeftButton);
    EXPECT_TRUE(page->showsClassicView());
    // The undo takes the playoff away while its drawing is on screen. The page has to go back to
    // the list by itself, because the hidden toggle would leave the user no way out of an empty
    // view.
    page->session().undo();
    drain();
    EXPECT_FALSE(page->showsClassicView()) << "without a playoff there is no drawing to show";
    EXPECT_TRUE(tool(page, "viewToggle")->isHidden());
}

TEST_F(TournamentToolbarTest, TheBoardFollowsItsScreenAndGoesWithIt) {
    TournamentPage* page = open(createdTournament(TournamentSystem::singleElimination));
    QTest::mouseClick(tool(page, "board"), Qt::LeftButton);
    // A QPointer turns null when the board is destroyed, which is how the end of the test can tell
    // a deleted board from a hidden one.
    QPointer<CallBoard> board = page->board();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(board->isWindow());
    // The same button closes it, and its name says so.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(tool(page, "board"));
    EXPECT_EQ(button->text(QAccessible::Name), "Zavřít tabuli pro hráče");
    QTest::mouseClick(tool(page, "board"), Qt::LeftButton);
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(button->text(QAccessible::Name), "Tabule pro hráče");
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(board->isVisible());
    // Closing with the button only hides the board: opening it again shows the same object, so the
    // pointer taken at the start stays valid.
    EXPECT_EQ(page->board(), board.data()) << "one board per screen";
    // Closed as a window, the button offers to open it again.
    board->close();
    EXPECT_EQ(button->text(QAccessible::Name), "Tabule pro hráče");

    app_->navigator().pop();
    // Objects given to deleteLater() are destroyed only when their event is handled. Sending those
    // events here makes it happen at once, without running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(board.isNull());
}

TEST_F(TournamentToolbarTest, ControlPInTheListViewShowsTheDrawingAndPrintsIt) {
    TournamentPage* page = openActive(createdTournament(TournamentSystem::singleElimination));
    // Makes sure that the page starts in the list view, otherwise the check after the key would
    // hold without any switch.
    ASSERT_FALSE(page->showsClassicView());
    press(page, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(page->showsClassicView());
    auto* choice = page->findChild<ChoiceDialog*>();
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->isVisible());
    EXPECT_EQ(choice->list()->model()->rowCount(), 2) << "print or PDF";
}

TEST_F(TournamentToolbarTest, AfterAResultTheFocusGoesToTheNextStep) {
    TournamentPage* page = openActive(createdTournament(TournamentSystem::singleElimination, 9, false, 0));
    StationCard* card = station(page, 0);
    EXPECT_EQ(QApplication::focusWidget(), button(card, "assignNext")) << "the screen opens on its first step";
    // The call disables its button while it is stored; the card keeps the focus for its next step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    drain();
    EXPECT_EQ(QApplication::focusWidget(), button(card, "enterResult"));
    click(card, "enterResult");
    auto* dialog = page->findChild<ResultDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Cancelled: back on the button that opened it.
    dialog->reject();
    settle();
    // Closing a dialog does not by itself make the main window active in the test, and
    // focusWidget() speaks only for the active window. Without this step the focus checks would
    // have nothing to look at.
    backToTheWindow();
    EXPECT_EQ(QApplication::focusWidget(), button(card, "enterResult"));

    click(card, "enterResult");
    // Looked up again instead of using the old pointer, which belongs to the cancelled dialog.
    dialog = page->findChild<ResultDialog*>();
    ASSERT_NE(dialog, nullptr);
    const std::vector<SetScore> sets{{11, 5}, {11, 7}};
    // Fills in 11:5 and 11:7, one pair of fields per set, so the first side wins 2:0 and the
    // result can be confirmed.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        qobject_cast<QLineEdit*>(dialog->setA().at(i)->input())->setText(QString::number(sets[i].a));
        qobject_cast<QLineEdit*>(dialog->setB().at(i)->input())->setText(QString::number(sets[i].b));
    }
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // drain() lets the result be stored and the card take its new state; settle() then lets the
    // interface catch up before the focus is checked.
    drain();
    settle();
    ASSERT_EQ(page->session().tournament().stations[0].status, StationStatus::free) << "the result is stored";
    // The station is free again: its call of the next match has the focus.
    backToTheWindow();
    EXPECT_EQ(QApplication::focusWidget(), button(card, "assignNext"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    drain();
    EXPECT_EQ(page->session().tournament().stations[0].status, StationStatus::occupied) << "Space calls the next";
    EXPECT_EQ(QApplication::focusWidget(), button(card, "enterResult"));
}

TEST_F(TournamentToolbarTest, ReturningToTheScreenFocusesItsNextStepAndKeepsTheListWhereItWas) {
    TournamentPage* page = openActive(createdTournament(TournamentSystem::singleElimination, 9, false, 0));
    QScrollBar* scroll = page->listView()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    const int where = scroll->value();
    // A list that fits on the screen can't scroll, its maximum would be 0 and the comparison below
    // would hold whatever the page did.
    ASSERT_GT(where, 0);
    press(page, Qt::Key_S);
    ASSERT_NE(top<StandingsPage>(), nullptr);
    app_->navigator().pop();
    settle();
    // The same page object comes back: the standings were placed on top of it and the page was
    // kept underneath.
    EXPECT_EQ(top<TournamentPage>(), page);
    EXPECT_EQ(scroll->value(), where);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, page) << "a control, not the screen";
    // Focus and scroll position have to agree. A focused control outside the visible part would
    // have an empty region, and scrolling the list to reach it would break the check of the
    // position above.
    EXPECT_FALSE(focus->visibleRegion().isEmpty()) << "in view";
}

TEST_F(TournamentToolbarTest, ControlNOnTheHomeScreenStartsANewTournament) {
    // Written to the database before start(), so the application already opens with the guides
    // off.
    seed().setSetting(Setting::guidesEnabled, false);
    start();
    drain();  // the menu is built again once the active tournament is known
    settle();
    app_->activateWindow();
    backToTheWindow();
    // Sent to the main window rather than to the home page, so the shortcut must work whichever
    // control on the screen has the focus.
    QTest::keyClick(app_.get(), Qt::Key_N, Qt::ControlModifier);
    settle();
    EXPECT_NE(top<NewTournamentPage>(), nullptr);
}

}  // namespace
}  // namespace arvelo::test
