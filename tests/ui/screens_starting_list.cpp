// The starting list of a running tournament: darts with entry fees,
// statistics, the first bingo and a disqualification; a refused number; a
// sport with free-text achievements; and the small screen.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "screenshots.h"
#include "tournament_fixture.h"
#include "ui/nav/navigator.h"
#include "ui/session/tournament_session.h"
#include "ui/shell/arvelo_app.h"
#include "ui/tournament/calling/call_state.h"
#include "ui/tournament/calling/unpaid_dialog.h"
#include "ui/tournament/entries/entries_model.h"
#include "ui/tournament/entries/entries_view.h"
#include "ui/tournament/entries/starting_list_dialog.h"
#include "ui/tournament/tournament_page.h"
#include "ui/widgets/dialog.h"

namespace arvelo::test {
namespace {

// Shows the starting list dialog over a running tournament, in several states. The function here
// makes the darts fixture with fees, statistics and a disqualification; further down, open() puts
// a page on the navigator and brings up the dialog, and close() rejects the dialog before it takes
// the page away. Each open() needs its close() before the next, as the navigator and the window
// are shared. The message about unpaid fees comes first and is built by hand, since it belongs to
// the page and not to the list. The small window comes last, and the old size is then restored.
Tournament dartsEvening() {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 9);
    t.hasEntryFee = true;
    const char* names[] = {"Eva Králová",  "Petr Novák",  "Karel Dvořák",
                           "Šimon Čermák", "Olga",        "Jana Malá",
                           "Tomáš Veselý", "Lucie Černá", "Jana Svobodová-Procházková"};
    // Runs over the participants and indexes the names with the same i, so the fixture may have no
    // more entrants than the nine names.
    for (std::size_t i = 0; i < t.participants.size(); ++i) {
        Participant& p = t.participants[i];
        p.name = shownName(names[i]);
        // Goes through the first four classes in turn, so all of them appear among nine entrants.
        p.strengthClass = static_cast<StrengthClass>(i % 4);
        // Every third entrant has not paid: i = 2, 5 and 8.
        p.entryFeePaid = i % 3 != 2;
    }
    // The statistics are spread over different rows and many are left unset, so the list shows
    // filled and empty cells side by side.
    t.participants[0].highestCheckout = 121;
    t.participants[0].highestScore = 140;
    t.participants[0].bullScore = 3;
    t.participants[1].highestScore = 177;
    t.participants[2].bullScore = 5;
    t.participants[3].firstBingo = true;
    t.participants[3].highestCheckout = 96;
    // Written straight into the participant and not through the engine, so the matches of the
    // tournament stay as they were drawn.
    t.participants[6].disqualified = true;
    t.participants[6].disqualificationReason = "Nesportovní chování";
    return t;
}

}  // namespace

void visitStartingListScreens(ArveloApp& app, const ScreenVisitor& visit) {
    QCoreApplication::processEvents();
    // Opens the list over a new page and returns the dialog, which is looked up as a child of that
    // page. It may be used until close() is called with it.
    const auto open = [&](const Tournament& t) {
        auto* page = new TournamentPage(app.context(), t);
        app.navigator().push(page);
        openStartingList(page, page->session());
        auto* dialog = page->findChild<StartingListDialog*>();
        if (!QTest::qWaitForWindowExposed(dialog)) std::fprintf(stderr, "the starting list did not open\n");
        QCoreApplication::processEvents();
        return dialog;
    };
    // The dialog goes first, because it lies over the page and uses its session; then the page is
    // popped and the pending deletions are delivered.
    const auto close = [&](StartingListDialog* dialog) {
        dialog->reject();
        app.navigator().pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    {
        // Only unpaid entry fees hold the next call back: the message names who.
        Tournament unpaid = dartsEvening();
        // Makes both sides of each ready match unpaid. If one ready match had two paid
        // participants, it could be called, and there would be nothing to explain. This overrides
        // the pattern of dartsEvening() for these entrants.
        for (const TournamentMatch& m : unpaid.matches)
            if (m.status == MatchStatus::ready)
                for (const OptString& id : {m.participantAId, m.participantBId})
                    unpaid.participant(id)->entryFeePaid = false;
        auto* page = new TournamentPage(app.context(), unpaid);
        app.navigator().push(page);
        // The unpaid entrants are worked out from the session of the page, the same state that the
        // message is opened over.
        Dialog* message = explainUnpaid(page, page->session(), unpaidHoldingCalls(page->session().tournament()));
        if (!QTest::qWaitForWindowExposed(message)) std::fprintf(stderr, "the unpaid message did not open\n");
        QCoreApplication::processEvents();
        visit(message, QStringLiteral("46_starting_list_unpaid_message"));
        message->reject();
        app.navigator().pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    StartingListDialog* dialog = open(dartsEvening());
    visit(dialog, QStringLiteral("46_starting_list_darts"));
    // The cell in the second row under the highest score. The column is asked for by its
    // statistic, so the test does not depend on the order of the columns.
    const QModelIndex score = dialog->model()->index(1, dialog->model()->columnOf(Statistic::highestScore));
    dialog->view()->setCurrentIndex(score);
    // Opens the cell's editor, which the view then returns as the widget of that index. If it is
    // no line edit, nothing is typed and the picture shows the list as it was.
    dialog->view()->edit(score);
    if (auto* editor = qobject_cast<QLineEdit*>(dialog->view()->indexWidget(score))) {
        // The old number is selected so that the typed digits replace it; otherwise they would be
        // added to it.
        editor->selectAll();
        // Real key events, as from a user. Setting the text from code would bypass a validator on
        // the field.
        QTest::keyClicks(editor, QStringLiteral("180"));
    }
    QCoreApplication::processEvents();
    // Taken while the editor is still open, before close() rejects the dialog.
    visit(dialog, QStringLiteral("46_starting_list_refused"));
    close(dialog);

    Tournament tennis = createdTournament(TournamentSystem::roundRobin, 5);
    // The sport is changed on the finished fixture, which is enough to switch the list to other
    // achievements.
    tennis.sport = "Stolní tenis";
    // Three places per participant, where an empty text is a place left blank. The first entrant
    // has a gap in the middle, the third only the middle one filled.
    tennis.participants[0].customAchievements = {"Nejdelší výměna", "", "Fair play"};
    tennis.participants[2].customAchievements = {"", "Nejvíc es", ""};
    dialog = open(tennis);
    visit(dialog, QStringLiteral("46_starting_list_other_sport"));
    close(dialog);

    const QSize normal = app.size();
    // The window is made small before the list opens, so that the dialog is laid out for this size
    // from the start.
    app.resize(1024, 600);
    QCoreApplication::processEvents();
    dialog = open(dartsEvening());
    visit(dialog, QStringLiteral("46_starting_list_1024x600"));
    close(dialog);
    app.resize(normal);
}

}  // namespace arvelo::test
