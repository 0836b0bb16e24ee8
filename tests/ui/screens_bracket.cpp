// The classic view of the tournament screen on its own, in a window of
// 1600 × 900 (and one of 1024 × 600): every drawing for 8 and 13 entrants
// partly played, with a match in play, one bracket played to the end, and
// the points tables.

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <memory>

#include "engine/tournament_engine.h"
#include "screenshots.h"
#include "tournament_fixture.h"
#include "ui/session/tournament_session.h"
#include "ui/shell/arvelo_app.h"
#include "ui/tournament/classic_view.h"

namespace arvelo::test {
namespace {

// Names of different lengths, so that cut names show too.
constexpr const char* names[] = {
    "Eva Králová",
    "Petr Novák",
    "Karel Dvořák",
    "Šimon Čermák",
    "Jana Svobodová-Procházková",
    "Olga",
    "Tomáš Marek",
    "Lucie Veselá",
    "Jiří Kučera",
    "Martina Horáková",
    "Radek Pokorný",
    "Ivana Němcová",
    "Bohumil Vondráček",
    "Zdeněk Král",
    "Alena Benešová",
    "Maximilián Doležal",
};

// Builds a tournament whose settings are the same on each call apart from the four arguments.
// Date, seed and names are constants, so equal arguments hand create() equal settings. The Swiss
// and group settings are filled in for every system, so one function serves all of them.
Tournament bracketTournament(TournamentSystem system, int entrants, BracketLayout layout = BracketLayout::leftToRight,
                             GrandFinalMode grandFinal = GrandFinalMode::resetIfLoserWins) {
    CreateSettings s;
    s.id = "screens-bracket";
    s.name = "Jarní turnaj";
    s.date = DateTime::fromParts(2025, 3, 14);
    s.sport = "Šipky";
    for (int i = 0; i < entrants; ++i) {
        Participant p;
        p.id = "p" + std::to_string(i + 1);
        // The index wraps round the 16 names, so a larger field would not read past the table; it
        // would repeat names instead, with i = 16 giving the first name again. The ids come from i
        // itself and stay distinct.
        p.name = shownName(names[i % std::size(names)]);
        s.participants.push_back(p);
    }
    s.system = system;
    s.scoringRule = bestOfThreeSets();
    s.seed = 20250314;
    s.stationCount = 2;
    s.swissRounds = 4;
    s.groupCount = 2;
    s.advancePerGroup = 2;
    s.bracketLayout = layout;
    s.grandFinalMode = grandFinal;
    return TournamentEngine::create(s);
}

// Decides matches until `results` are in or nothing can be called.
void decide(Tournament& t, int results) {
    // Each pass decides one match. The loop can end early, so a caller may ask for more results
    // than the tournament has matches.
    for (int i = 0; i < results && !t.completed; ++i) {
        // Asked again on each pass, because the result just entered can end a round and open new
        // matches.
        const auto playable = TournamentEngine::playableMatches(t);
        if (playable.empty()) break;
        // m is a copy taken at the moment of the call. The later steps use only its id to reach
        // the match stored in t.
        const TournamentMatch m = TournamentEngine::assignNext(t, t.stations[0], playable.front());
        TournamentEngine::confirmMatchStarted(t, m);
        // Side B wins the third match of each three: i = 2, 5, 8 give 1:2, the others 2:1. The
        // count starts at 0 with each call of decide(), so calling it for one result at a time
        // lets side A win each time.
        const bool upset = i % 3 == 2;
        // The sets must add up to the score that goes with them: 7:11, 11:9, 9:11 is one set to
        // two, and 11:7, 8:11, 11:9 is two sets to one.
        TournamentEngine::enterResult(t, *t.match(m.id), upset ? 1 : 2, upset ? 2 : 1,
                                      upset ? std::vector<SetScore>{{7, 11}, {11, 9}, {9, 11}}
                                            : std::vector<SetScore>{{11, 7}, {8, 11}, {11, 9}});
    }
}

// Decides `results` matches, then starts the next one on the second board.
void play(Tournament& t, int results) {
    decide(t, results);
    // The list is fetched after decide(), since those results change what can be called. When the
    // tournament is over or nothing is free, no match is started and the drawing shows results
    // only.
    const auto playable = TournamentEngine::playableMatches(t);
    if (!t.completed && !playable.empty()) {
        // decide() uses stations[0], this match goes to stations[1]; the tournament therefore
        // needs at least two stations, which bracketTournament() gives it.
        const TournamentMatch m = TournamentEngine::assignNext(t, t.stations[1], playable.front());
        TournamentEngine::confirmMatchStarted(t, m);
    }
}

// Until the first playoff match exists, then `results` more.
void playIntoPlayoff(Tournament& t, int results) {
    // One result at a time, so that the loop stops right at the result that brings the playoff
    // into being. The guard ends it after 200 rounds if that never happens, as decide() does
    // nothing once no match can be called.
    for (int guard = 0; guard < 200 && !offersClassicView(t); ++guard) decide(t, 1);
    play(t, results);
}

// Shows one tournament in a view of its own and hands it to the visitor. The view exists only
// during this call, so the visitor must finish with the widget before it returns.
void shoot(ArveloApp& app, const ScreenVisitor& visit, const Tournament& t, const QString& name,
           QSize size = {1600, 900}) {
    TournamentSession session(app.database(), t);
    // Declared after the session it refers to, so it is destroyed before it.
    auto view = std::make_unique<ClassicView>(session);
    view->resize(size);
    view->show();
    // A window that does not appear is only reported; the visitor still gets the view, so one
    // failure does not stop the remaining pictures.
    if (!QTest::qWaitForWindowExposed(view.get())) std::fprintf(stderr, "the classic view was not shown\n");
    // The short wait lets timers and the first painting run, and the call after it works off the
    // events that are still pending.
    QTest::qWait(30);
    QCoreApplication::processEvents();
    visit(view.get(), name);
}

}  // namespace

void visitBracketScreens(ArveloApp& app, const ScreenVisitor& visit) {
    QCoreApplication::processEvents();
    // Eight entrants fill a bracket of 8 exactly, while 13 need one of 16 and leave three places
    // without an opponent, so both shapes of a first round are drawn.
    for (const int entrants : {8, 13}) {
        const QString n = QString::number(entrants);
        Tournament single = bracketTournament(TournamentSystem::singleElimination, entrants);
        // Half the number of entrants, rounded down: 4 results for 8 and 6 for 13, and then one
        // match left in play.
        play(single, entrants / 2);
        shoot(app, visit, single, "50_bracket_single_" + n);

        Tournament mirrored = bracketTournament(TournamentSystem::singleElimination, entrants, BracketLayout::mirrored);
        play(mirrored, entrants / 2);
        shoot(app, visit, mirrored, "50_bracket_mirrored_" + n);

        Tournament twice = bracketTournament(TournamentSystem::doubleElimination, entrants);
        // Double elimination has about twice as many matches, so it gets twice as many results: 8
        // or 13.
        play(twice, entrants);
        shoot(app, visit, twice, "50_bracket_double_reset_" + n);

        // The layout has to be spelled out here only because the grand final mode comes after it
        // in the parameter list.
        Tournament once = bracketTournament(TournamentSystem::doubleElimination, entrants, BracketLayout::leftToRight,
                                            GrandFinalMode::singleMatchCustom);
        play(once, entrants);
        shoot(app, visit, once, "50_bracket_double_single_final_" + n);

        Tournament groups = bracketTournament(TournamentSystem::groupsPlayoff, entrants);
        // The group matches are played first, however many there are; then come one playoff result
        // and one playoff match in play.
        playIntoPlayoff(groups, 1);
        shoot(app, visit, groups, "50_bracket_groups_playoff_" + n);
    }

    Tournament finished = bracketTournament(TournamentSystem::singleElimination, 8);
    // 100 is more than any bracket of eight needs, even the 14 or 15 matches of double
    // elimination, so the play stops when the tournament is completed and no further match is
    // started.
    play(finished, 100);
    shoot(app, visit, finished, "50_bracket_single_finished");
    Tournament finishedMirrored = bracketTournament(TournamentSystem::singleElimination, 8, BracketLayout::mirrored);
    play(finishedMirrored, 100);
    shoot(app, visit, finishedMirrored, "50_bracket_mirrored_finished");
    Tournament finishedDouble = bracketTournament(TournamentSystem::doubleElimination, 8);
    play(finishedDouble, 100);
    shoot(app, visit, finishedDouble, "50_bracket_double_finished");

    Tournament roundRobin = bracketTournament(TournamentSystem::roundRobin, 8);
    // Eight entrants play 8 × 7 / 2 = 28 matches, so 14 results are half of the table.
    play(roundRobin, 14);
    shoot(app, visit, roundRobin, "51_points_round_robin");
    Tournament swiss = bracketTournament(TournamentSystem::swiss, 13);
    // A round of 13 holds at most six matches, and two rounds at most 12, so 14 results reach into
    // the third of the four rounds.
    play(swiss, 14);
    shoot(app, visit, swiss, "51_points_swiss");

    Tournament small = bracketTournament(TournamentSystem::doubleElimination, 13);
    play(small, 9);
    shoot(app, visit, small, "50_bracket_double_1024x600", {1024, 600});
    // Objects given to deleteLater() wait for the event loop to take them. Sending these events by
    // hand clears them before the next group of screens starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace arvelo::test
