// The players' board on a 1920 × 1080 screen: four boards busy (a countdown
// running, one expired, one match playing, one called), results and the
// next matches; the same on a small screen; sixteen boards; and the winner
// at the end. The clock stands still so that the countdowns always read the
// same.

#include <QCoreApplication>
#include <QTest>
#include <cstdio>

#include "engine/tournament_engine.h"
#include "markup_names.h"
#include "screenshots.h"
#include "ui/board/call_board.h"
#include "ui/session/tournament_session.h"
#include "ui/shell/arvelo_app.h"

namespace arvelo {
namespace {

Tournament evening(std::int64_t boards = 4) {
    CreateSettings s;
    s.id = "board-screens";
    s.name = "Páteční šipky U Zlatého terče";
    s.date = DateTime::fromParts(2025, 3, 14, 18, 0);
    s.sport = "Šipky";
    s.system = TournamentSystem::singleElimination;
    s.seed = 7;
    s.stationCount = boards;
    s.scoringRule = {.mode = ScoringMode::firstToWins, .value = 3, .unitLabel = "legy"};
    const char* names[] = {"Petr Novák",    "Jana Svobodová-Procházková",
                           "Karel Dvořák",  "Eva Králová",
                           "Šimon Čermák",  "Olga Marešová",
                           "Tomáš Beneš",   "Lucie Veselá",
                           "Martin Kříž",   "Věra Horáková",
                           "Jiří Pokorný",  "Pavla Němcová",
                           "David Hájek",   "Ivana Kolářová",
                           "Roman Šťastný", "Alena Fialová"};
    for (int i = 0; i < 16; ++i)
        s.participants.push_back({.id = "b" + std::to_string(i), .name = test::shownPlayerName(names[i])});
    Tournament t = TournamentEngine::create(s);
    t.waitingPeriodMinutes = 5;
    return t;
}

void playResults(Tournament& t, int count) {
    for (int i = 0; i < count; ++i) {
        const TournamentMatch m = TournamentEngine::assignNext(t, t.stations[0]);
        TournamentEngine::confirmMatchStarted(t, m);
        TournamentEngine::enterResult(t, m, 3, i % 3);
    }
}

}  // namespace

void test::visitBoardScreens(ArveloApp& app, const ScreenVisitor& visit) {
    const DateTime start = DateTime::fromParts(2025, 3, 14, 19, 0);
    DateTime::setClock([start] { return start; });
    Tournament t = evening();
    playResults(t, 3);
    const auto call = [&t](std::size_t station) { return TournamentEngine::assignNext(t, t.stations[station]); };
    TournamentEngine::startArrivalCountdown(t, call(0));
    TournamentEngine::confirmMatchStarted(t, call(1));
    call(2);
    DateTime::setClock([start] { return start.plusMicroseconds(-400'000'000); });
    TournamentEngine::startArrivalCountdown(t, call(3));
    // 48 seconds into the first countdown; the last one has run out.
    DateTime::setClock([start] { return start.plusMicroseconds(48'000'000); });

    const auto shoot = [&app, &visit](const Tournament& shown, const QSize& size, const QString& name) {
        // The session stores nothing here: the board only reads it.
        TournamentSession session(app.database(), shown);
        CallBoard board(session);
        board.resize(size);
        board.show();
        if (!QTest::qWaitForWindowExposed(&board)) std::fprintf(stderr, "the players' board was not shown\n");
        QCoreApplication::processEvents();
        visit(&board, name);
    };
    shoot(t, {1920, 1080}, QStringLiteral("70_board_playing"));
    shoot(t, {1024, 600}, QStringLiteral("70_board_playing_1024x600"));
    // Sixteen boards in two columns, half of them free.
    Tournament many = evening(16);
    for (std::size_t i = 0; i < 8; ++i) TournamentEngine::assignNext(many, many.stations[i]);
    TournamentEngine::startArrivalCountdown(many, *many.match(many.stations[0].matchId));
    shoot(many, {1920, 1080}, QStringLiteral("70_board_sixteen_boards"));
    // Every match played: the winner.
    Tournament finished = evening();
    playResults(finished, 15);
    shoot(finished, {1920, 1080}, QStringLiteral("70_board_finished"));
    DateTime::setClock({});
}

}  // namespace arvelo
