// The card lists against a plain list view, in the same run on the offscreen
// platform, in views of the same size: scrolling through 1000 stored
// tournaments as the history shows them, and through 1000 registry players,
// a page at a time with every page painted, against scrolling the same way
// through a bare QListView of 1000 strings (budgeted).

#include <benchmark/benchmark.h>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <algorithm>

#include "model/random.h"
#include "screen_bench_main.h"
#include "ui/history/history_card_delegate.h"
#include "ui/history/history_model.h"
#include "ui/players/player_card_delegate.h"
#include "ui/players/players_model.h"

namespace arvelo {
namespace {

constexpr int rowCount = 1000;
const QSize viewSize(1000, 720);

QString nameOf(int i) { return QStringLiteral("Jarní turnaj %1").arg(i); }

// From the top to the end a page at a time, each page painted.
void scrollThrough(benchmark::State& state, QListView& view) {
    view.resize(viewSize);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) state.SkipWithError("the view was not shown");
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        for (int value = 0;; value += bar->pageStep()) {
            bar->setValue(std::min(value, bar->maximum()));
            view.viewport()->repaint();
            if (value >= bar->maximum()) break;
        }
        bar->setValue(0);
        bench::settle();
    }
}

void BM_ScrollHistory(benchmark::State& state) {
    std::vector<TournamentSummary> tournaments;
    for (int i = 0; i < rowCount; ++i)
        tournaments.push_back({uuidV4(), nameOf(i).toStdString(), "Šipky", DateTime::fromParts(2025, 3, 14, 18, 0),
                               i % 3 == 0, DateTime::fromParts(2025, 3, 14, 18, 0)});
    CardListView* view = newHistoryView();
    HistoryModel model;
    model.setTournaments(std::move(tournaments), true);
    view->setModel(&model);
    scrollThrough(state, *view);
    delete view;
}
BENCHMARK(BM_ScrollHistory)->Unit(benchmark::kMillisecond);

void BM_ScrollPlayers(benchmark::State& state) {
    std::vector<Player> players;
    for (int i = 0; i < rowCount; ++i)
        players.push_back(Player{uuidV4(), nameOf(i).toStdString(), "", "", "Šíp", "DC Brno", "", Gender::unspecified,
                                 DateTime::now()});
    CardListView* view = newPlayersView();
    PlayersModel model;
    model.setPlayers(std::move(players));
    view->setModel(&model);
    scrollThrough(state, *view);
    delete view;
}
BENCHMARK(BM_ScrollPlayers)->Unit(benchmark::kMillisecond);

void BM_ScrollPlainList(benchmark::State& state) {
    QStringList names;
    for (int i = 0; i < rowCount; ++i) names << nameOf(i);
    QListView view;
    QStringListModel model(names);
    view.setModel(&model);
    scrollThrough(state, view);
}
BENCHMARK(BM_ScrollPlainList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    return arvelo::bench::runScreenBenchmarks(
        argc, argv, {{"BM_ScrollHistory", "BM_ScrollPlainList", 9.0}, {"BM_ScrollPlayers", "BM_ScrollPlainList", 3.0}});
}
