// The standings screen of every system, during play and finished, and the
// darts awards with a tie, decided and undecided, also on a small screen.

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "engine/tournament_engine.h"
#include "screenshots.h"
#include "tournament_fixture.h"
#include "ui/nav/navigator.h"
#include "ui/shell/arvelo_app.h"
#include "ui/standings/darts_awards_card.h"
#include "ui/standings/standings_page.h"
#include "ui/tournament/tournament_page.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/column.h"

namespace arvelo::test {
namespace {

// A finished darts tournament with a tie in the highest checkout and in the bull ranking.
Tournament withStatistics(bool decided) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 9);
    // 500 is more than a bracket of nine can hold, so this plays the tournament to its end.
    playResults(t, 500);
    // p2 and p5 share the best value of 5; the values 3 and 2 below them are distinct, so the tie
    // at the top is the only one.
    const std::vector<std::pair<const char*, std::int64_t>> bulls{{"p2", 5}, {"p5", 5}, {"p7", 3}, {"p9", 2}};
    for (const auto& [id, value] : bulls) t.participant(std::string(id))->bullScore = value;
    // p3 and p6 share 121, and p8 with 96 stays out of the tie. The highest score and the first
    // bingo below have one holder each and need no decision.
    t.participant(std::string("p3"))->highestCheckout = 121;
    t.participant(std::string("p6"))->highestCheckout = 121;
    t.participant(std::string("p8"))->highestCheckout = 96;
    t.participant(std::string("p1"))->highestScore = 171;
    t.participant(std::string("p4"))->firstBingo = true;
    // One of the tied participants is named for each tie: p6 for the checkout and p5 for the first
    // bull rank. Without these entries both ties stay open, and the screen offers the choice.
    if (decided) {
        t.statisticWinners["highestCheckout"] = "p6";
        t.statisticWinners["bullRank1"] = "p5";
    }
    return t;
}

}  // namespace

// Works with the pair show() and close(): each show() leaves two pages on the navigator, and a
// close() must follow before the next one.
void visitStandingsScreens(ArveloApp& app, const ScreenVisitor& visit) {
    QCoreApplication::processEvents();
    // Opens a tournament page and, over it, the standings that read that page's session. The page
    // returned may be used until close(), which takes both down.
    const auto show = [&](const Tournament& t, const QString& name, bool toEnd) {
        auto* tournament = new TournamentPage(app.context(), t);
        app.navigator().push(tournament);
        auto* page = new StandingsPage(app.context(), tournament->session());
        app.navigator().push(page);
        QCoreApplication::processEvents();
        // Done after the events above have been processed, since the scroll bar learns its maximum
        // only when the page has been laid out.
        if (toEnd)
            if (auto* column = page->findChild<CentredColumn*>())
                column->verticalScrollBar()->setValue(column->verticalScrollBar()->maximum());
        visit(&app, name);
        return page;
    };
    // Two pops for the two pages, the standings first, because they use the session of the
    // tournament page below.
    const auto close = [&] {
        app.navigator().pop();
        app.navigator().pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    struct System {
        TournamentSystem system;
        const char* name;
    };
    for (const System s :
         {System{TournamentSystem::singleElimination, "single"}, System{TournamentSystem::doubleElimination, "double"},
          System{TournamentSystem::roundRobin, "round_robin"}, System{TournamentSystem::swiss, "swiss"},
          System{TournamentSystem::groupsPlayoff, "groups"}}) {
        const QString prefix = QStringLiteral("40_standings_") + QLatin1String(s.name);
        // One tournament is carried through all the stages, so the later pictures continue the
        // play of the earlier ones.
        Tournament t = createdTournament(s.system, 9);
        // The standings before any result are shot for one system here; the groups are shown at
        // their start further down, on the small screen.
        if (s.system == TournamentSystem::singleElimination) {
            show(t, prefix + QStringLiteral("_start"), false);
            close();
        }
        // Part of the play: a few places or table rows are known; the single
        // elimination is half-way through its quarter-finals, the groups are
        // over and one semi-final of their playoff is played.
        const bool groups = s.system == TournamentSystem::groupsPlayoff;
        // Nine entrants in groups of four and five play 6 + 10 = 16 matches, which makes the 17th
        // the first semi-final. For round robin, 8 of 36 matches are few enough to leave the table
        // open.
        playResults(t, groups ? 17 : s.system == TournamentSystem::singleElimination ? 3 : 8);
        show(t, prefix + QStringLiteral("_playing"), false);
        close();
        // Plays on from the results already in t; 500 is more than any of these systems has left.
        playResults(t, 500);
        show(t, prefix + QStringLiteral("_finished"), false);
        close();
    }

    // The pointer is kept because the button on this page is pressed next; it must not be used
    // after the close() below.
    StandingsPage* tie = show(withStatistics(false), QStringLiteral("41_standings_awards_tie"), true);
    // The first decision button belongs to an open tie, so this needs the undecided fixture.
    // Pressing it opens the choice dialog as a child of the page.
    tie->awards()->decisionButton(0)->click();
    // The dialog is shot only when it exists and is on the screen; otherwise the function goes on
    // without this picture.
    if (auto* dialog = tie->findChild<ChoiceDialog*>(); dialog && QTest::qWaitForWindowExposed(dialog)) {
        visit(dialog, QStringLiteral("41_standings_tie_dialog"));
        dialog->reject();
    }
    close();
    show(withStatistics(true), QStringLiteral("41_standings_awards_decided"), true);
    close();

    // The window is shared with the screens that follow, so its size is kept here and put back at
    // the end.
    const QSize normal = app.size();
    app.resize(1024, 600);
    show(withStatistics(false), QStringLiteral("41_standings_awards_1024x600"), true);
    close();
    // A tournament without any results: the group tables as they are before play.
    show(createdTournament(TournamentSystem::groupsPlayoff, 9), QStringLiteral("40_standings_groups_1024x600"), false);
    close();
    app.resize(normal);
}

}  // namespace arvelo::test
