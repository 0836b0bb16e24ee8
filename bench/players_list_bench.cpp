// The player list against a plain list view, in the same run on the offscreen
// platform, both in a window of the same size:
// - opening the list with 100 players (the screen, its database load on the
//   worker thread, layout and the first paint) against opening the same
//   screen around a QListView of 100 strings (budgeted), and against creating
//   and painting a bare QListView of 100 strings (shown only: the screen's
//   title bar, field and button cost most of the time); closing is not counted;
// - the list alone (model, filter, view with its painted cards) against a bare
//   QListView of 100 strings, both created, laid out and painted (budgeted);
// - one keystroke in the search field (filtering and repainting) against one
//   keystroke in a line edit that filters the plain list.
// Process CPU time counts the database worker too.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "model/random.h"
#include "ratio_report.h"
#include "screen_bench_main.h"
#include "storage/app_database.h"
#include "ui/app/theme.h"
#include "ui/nav/navigator.h"
#include "ui/players/player_card_delegate.h"
#include "ui/players/player_filter.h"
#include "ui/players/players_model.h"
#include "ui/players/players_page.h"
#include "ui/shell/arvelo_app.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/field.h"

namespace arvelo {
namespace {

constexpr int playerCount = 100;
const QSize windowSize(1280, 720);

ArveloApp* app = nullptr;
QWidget* plainWindow = nullptr;

QStringList names() {
    static const char* const first[] = {"Adam", "Eva",   "Jan",  "Olga",  "Petr",
                                        "Jana", "Karel", "Věra", "Šimon", "Lucie"};
    static const char* const last[] = {"Novák", "Dvořák", "Malá", "Černý", "Král",
                                       "Bílá",  "Zeman",  "Kříž", "Hájek", "Pokorná"};
    QStringList all;
    for (int i = 0; i < playerCount; ++i)
        all << QString::fromUtf8(first[i % 10]) + QLatin1Char(' ') + QString::fromUtf8(last[i / 10]);
    return all;
}

// Lays out and paints whatever is pending.
PlayersPage* openPlayers() {
    auto* page = new PlayersPage(app->context());
    QEventLoop loaded;
    QObject::connect(page, &PlayersPage::reloaded, &loaded, &QEventLoop::quit);
    app->navigator().push(page);
    loaded.exec();
    bench::settle();
    return page;
}

void BM_OpenPlayers(benchmark::State& state) {
    for (auto _ : state) {
        openPlayers();
        state.PauseTiming();  // closing it, and the home screen's reload below it, is not opening
        app->navigator().pop();
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPlayers)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_OpenPlainList(benchmark::State& state) {
    const QStringList strings = names();
    for (auto _ : state) {
        auto* view = new QListView;
        auto* model = new QStringListModel(strings, view);
        view->setModel(model);
        plainWindow->layout()->addWidget(view);
        bench::settle();
        state.PauseTiming();
        delete view;
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPlainList)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

std::vector<Player> players() {
    std::vector<Player> all;
    for (const QString& name : names())
        all.push_back(
            Player{uuidV4(), name.toStdString(), "", "", "", "DC Brno", "", Gender::unspecified, DateTime::now()});
    return all;
}

void BM_OpenPlayerList(benchmark::State& state) {
    const std::vector<Player> rows = players();
    for (auto _ : state) {
        auto* view = newPlayersView();
        auto* model = new PlayersModel(view);
        model->setPlayers(rows);
        view->setModel(new PlayerFilter(model, view));
        plainWindow->layout()->addWidget(view);
        bench::settle();
        state.PauseTiming();
        delete view;
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPlayerList)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same screen (title, search field, add button) around a plain list of strings.
class PlainListPage : public Page {
public:
    explicit PlainListPage(AppContext& context) : Page(context) {
        QVBoxLayout* layout = scaffold("Databáze hráčů");
        Field* search = field("Hledat podle jména nebo přezdívky");
        layout->addWidget(search);
        auto* view = new QListView;
        view->setModel(new QStringListModel(names(), view));
        layout->addWidget(view, 1);
        layout->addWidget(textButton("Přidat hráče", ButtonKind::filled));
    }
};

void BM_OpenPlainListScreen(benchmark::State& state) {
    for (auto _ : state) {
        app->navigator().push(new PlainListPage(app->context()));
        bench::settle();
        state.PauseTiming();
        app->navigator().pop();
        bench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPlainListScreen)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Types "n" and takes it back again, one keystroke per iteration.
void keystrokes(benchmark::State& state, QWidget* input) {
    int stroke = 0;
    for (auto _ : state) {
        if (stroke++ % 2 == 0)
            QTest::keyClick(input, Qt::Key_N);
        else
            QTest::keyClick(input, Qt::Key_Backspace);
        bench::settle();
    }
}

void BM_SearchKeystroke(benchmark::State& state) {
    PlayersPage* page = openPlayers();
    QWidget* input = page->findChild<Field*>(QStringLiteral("search"))->input();
    input->setFocus();
    keystrokes(state, input);
    app->navigator().pop();
    bench::settle();
}
BENCHMARK(BM_SearchKeystroke)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_PlainListKeystroke(benchmark::State& state) {
    auto* input = new QLineEdit;
    auto* view = new QListView;
    QStringListModel model(names());
    QSortFilterProxyModel filter;
    filter.setSourceModel(&model);
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QObject::connect(input, &QLineEdit::textChanged, &filter, &QSortFilterProxyModel::setFilterFixedString);
    view->setModel(&filter);
    plainWindow->layout()->addWidget(input);
    plainWindow->layout()->addWidget(view);
    bench::settle();
    input->setFocus();
    keystrokes(state, input);
    delete view;
    delete input;
    bench::settle();
}
BENCHMARK(BM_PlainListKeystroke)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    using namespace arvelo;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    theme::apply(application);
    theme::loadFonts(application);

    QTemporaryDir folder;
    AppDatabase db = AppDatabase::openAt(folder.filePath("bench.db").toStdString());
    db.setSetting(Setting::guidesEnabled, false);
    for (const Player& player : players()) db.addPlayer(player);
    ArveloApp window(std::move(db), ArveloApp::FirstScreen::home);
    window.resize(windowSize);
    window.show();
    QWidget plain;
    new QVBoxLayout(&plain);
    plain.resize(windowSize);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowExposed(&plain)) return 2;
    app = &window;
    plainWindow = &plain;
    return bench::runWithRatios(argc, argv,
                                {{"BM_OpenPlayers/process_time", "BM_OpenPlainListScreen/process_time", 3.0},
                                 {"BM_OpenPlayerList/process_time", "BM_OpenPlainList/process_time", 3.0},
                                 {"BM_OpenPlayers/process_time", "BM_OpenPlainList/process_time", 0},
                                 {"BM_SearchKeystroke/process_time", "BM_PlainListKeystroke/process_time", 3.0}});
}
