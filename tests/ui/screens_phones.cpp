// The players' phones on the organiser's side: the address with its QR code
// when they are switched on, the tournament screen with a reported result
// waiting (the count in the toolbar, the station card's mark), the list of
// reported results with one outdated, and the players' board with the QR code.

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <cstdio>

#include "engine/tournament_engine.h"
#include "phones/result_report.h"
#include "screenshots.h"
#include "tournament_fixture.h"
#include "ui/board/call_board.h"
#include "ui/nav/navigator.h"
#include "ui/phones/phone_link_dialog.h"
#include "ui/phones/phone_service.h"
#include "ui/phones/reported_results_dialog.h"
#include "ui/session/tournament_session.h"
#include "ui/shell/arvelo_app.h"
#include "ui/tournament/tournament_page.h"

namespace arvelo::test {
// Shows the organiser's side of the players' phones on one page that stays open throughout. Each
// station gets a started match, the phones are switched on through the page's own action, and two
// reports for the same match are handed to the phone service as if phones had sent them. After
// that come the tournament page, the list of reports and the board. The order matters: the matches
// must be on the stations before a report can name one, and the reports must be in before the
// pages that show them are shot. At the end the service is stopped before its page is taken down.
void visitPhoneScreens(ArveloApp& app, const ScreenVisitor& visit) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 9, false, 0);
    const char* names[] = {"Eva Králová", "Petr Novák", "Karel Dvořák", "Šimon Čermák", "Olga"};
    // The first five of the nine entrants get names; the bound is the length of this list, so the
    // tournament must have at least five.
    for (std::size_t i = 0; i < std::size(names); ++i) t.participants[i].name = shownName(names[i]);
    // Every station is filled, because the code below reads the match on stations[0] without
    // asking whether there is one.
    for (PlayingStation& station : t.stations) {
        const TournamentMatch called = TournamentEngine::assignNext(t, station);
        TournamentEngine::confirmMatchStarted(t, called);
    }
    auto* page = new TournamentPage(app.context(), t);
    app.navigator().push(page);
    QCoreApplication::processEvents();

    page->findChild<QAction*>("phones")->trigger();
    // The server needs a moment to start. After 5 seconds this is reported, and the remaining
    // screens are still shown.
    if (!QTest::qWaitFor([page] { return page->phones().running(); }, 5000))
        std::fprintf(stderr, "the phones' server did not start\n");
    if (auto* link = shownDialog<PhoneLinkDialog>(page)) {
        visit(link, QStringLiteral("73_phones_link"));
        // Closed before the next picture, so that it does not lie over the tournament page.
        link->accept();
    }

    // Read from the page's session and not from the local t, since the session holds the state
    // against which the reports are judged.
    const Tournament& running = page->session().tournament();
    const TournamentMatch& first = *running.match(running.stations[0].matchId);
    // The stamp is computed from the match as it stands now, so this report belongs to the current
    // call. Its sets 11:7, 8:11, 11:9 agree with the score of 2:1.
    page->phones().receive({"screenshot-report-1",
                            first.id,
                            phones::matchStamp(first),
                            0,
                            2,
                            1,
                            {{11, 7}, {8, 11}, {11, 9}},
                            "192.168.1.23"});
    // The same match with a stamp that is plain text and not the one of the current call: this is
    // the outdated report in the list. It has its own id, so the two are separate reports.
    page->phones().receive(
        {"screenshot-report-2", first.id, "an-earlier-call", 1, 2, 0, {{11, 4}, {11, 6}}, "192.168.1.31"});
    QCoreApplication::processEvents();
    visit(page, QStringLiteral("73_phones_tournament"));

    page->findChild<QAction*>("reportedResults")->trigger();
    if (auto* reports = shownDialog<ReportedResultsDialog>(page)) {
        visit(reports, QStringLiteral("73_phones_reported_results"));
        reports->accept();
    }

    page->openBoard();
    if (CallBoard* board = page->board()) {
        // The board is a window of its own and gets a fixed size, so its picture does not depend
        // on the screen it opens on.
        board->resize(1920, 1080);
        QCoreApplication::processEvents();
        visit(board, QStringLiteral("73_phones_board"));
    }
    // Stopped while the page that owns the service still exists.
    page->phones().stop();
    app.navigator().pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace arvelo::test
