#include "ui/tournament/tournament_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "engine/tournament_engine.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/board/call_board.h"
#include "ui/export/bracket_print.h"
#include "ui/export/csv_export.h"
#include "ui/nav/navigator.h"
#include "ui/standings/standings_page.h"
#include "ui/tournament/calling/match_calling.h"
#include "ui/tournament/classic_view.h"
#include "ui/tournament/entries/starting_list_dialog.h"
#include "ui/tournament/flows/flows.h"
#include "ui/tournament/list/tournament_list_view.h"
#include "ui/tournament/session/tournament_session.h"
#include "ui/tournament/tool_set.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/error_display.h"
#include "ui/widgets/title_bar.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {
namespace {

bool countdownRunning(const Tournament& t) {
    for (const TournamentMatch& m : t.matches)
        if (m.arrivalDeadline && !m.startedAt) return true;
    return false;
}

std::function<QString()> fixed(std::string czech) {
    return [czech = std::move(czech)] { return trq(czech); };
}

}  // namespace

TournamentPage::TournamentPage(AppContext& context, Tournament tournament) : Page(context) {
    setObjectName(QStringLiteral("tournamentPage"));
    session_ = new TournamentSession(database(), std::move(tournament), this);
    calling_ = new MatchCalling(this, *session_);

    QVBoxLayout* body = scaffold("");
    views_ = new QStackedWidget;
    list_ = new TournamentListView(*session_, *calling_);
    views_->addWidget(list_);
    body->addWidget(views_);
    buildToolbar();

    connect(list_, &TournamentListView::forfeitRequested, this,
            [this](const std::string& matchId) { forfeitNoShow(this, *session_, matchId); });
    connect(list_, &TournamentListView::seedingRequested, this, [this] { seedPlayoffManually(this, *session_); });
    connect(list_, &TournamentListView::bestWomanRequested, this, [this] { chooseBestWoman(this, *session_); });
    connect(session_, &TournamentSession::busyChanged, list_, &TournamentListView::setBusy);
    connect(session_, &TournamentSession::changed, this, [this] {
        // The playoff's first match brings the drawing of groups; an undo may take it away.
        if (classicShown_ && !offersClassicView(session_->tournament())) setClassicView(false);
    });
    connect(session_, &TournamentSession::failed, this,
            [this](const ErrorValue& failure) { showError(this, failure); });

    refresh_.setInterval(1000);
    connect(&refresh_, &QTimer::timeout, this, &TournamentPage::tick);
    refresh_.start();
}

TournamentPage::~TournamentPage() {
    // The board is a window of its own; it goes with its screen.
    delete board_.data();
}

void TournamentPage::buildToolbar() {
    // The tournament's name is data: shown as typed, never translated.
    titleBar()->title()->hide();
    auto* name = new QLabel(qs(session_->tournament().name));
    name->setObjectName(QStringLiteral("tournamentName"));
    name->setTextFormat(Qt::PlainText);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleBar()->setLeading(name);
    static_cast<QBoxLayout*>(titleBar()->layout())->setStretchFactor(name, 1);

    tools_ = new ToolSet(this, *session_);
    addTextTools();
    addPhoneTools();
    addIconTools();
    tools_->update();
}

void TournamentPage::addTextTools() {
    const auto inClassicView = [this] { return classicShown_; };
    struct Calling {
        const char* czech;
        const char* objectName;
        Qt::Key key;
        void (MatchCalling::*action)();
    };
    // The same calls work from the keyboard in the list view, where the station cards offer them.
    for (const Calling& c : {Calling{"Nasadit", "assign", Qt::Key_N, &MatchCalling::assignNextToFreeStation},
                             Calling{"Ručně", "manual", Qt::Key_M, &MatchCalling::manualToFreeStation},
                             Calling{"Výsledek", "result", Qt::Key_R, &MatchCalling::resultOfRunningMatch}}) {
        // The flow object itself is captured: GCC 12 compiles a pointer-to-member call on a member
        // reached through a captured `this` to read the caller's `this` instead (the toolbar's, when
        // a key is pressed), which the sanitizers report and which works only by chance otherwise.
        const auto action = [calling = calling_, a = c.action] { std::invoke(a, calling); };
        textTool(c.czech, c.objectName, action)
            .shownWhen(inClassicView)
            .keys(QKeySequence(c.key))
            .keysWhileHidden()
            .toolTipText(fixed(c.czech));
    }

    if (session_->tournament().waitingPeriodMinutes > 0) {
        Tool& waiting = textTool("Čekání", "waiting", [this] {
            setClassicView(false);
            list_->showStations();
        });
        waiting.whileBusy();
        waiting.button()->setIcon(icons::icon(icons::timer, theme::primary));
    }

    textTool("Export CSV", "exportCsv", [this] { exportTournamentCsv(this, session_->tournament()); })
        .whileBusy()
        .keys(QKeySequence(Qt::CTRL | Qt::Key_E))
        .toolTipText(fixed("Export CSV"));

    const auto lateReason = [this] { return TournamentEngine::lateEntryUnavailableReason(session_->tournament()); };
    textTool("Opožděný účastník", "lateParticipant", [this] { addLateParticipant(this, *session_); })
        .enabledWhen([lateReason] { return !lateReason(); })
        .keys(QKeySequence(Qt::Key_L))
        .toolTipText([lateReason] {
            const auto reason = lateReason();
            return trq(reason ? *reason : "Přidat účastníka do volného losu 1. kola");
        });
}

void TournamentPage::addIconTools() {
    const auto running = [this] { return !session_->tournament().completed; };

    iconTool(icons::assignmentInd, "startingList", fixed("Startovní listina, startovné a turnajové statistiky"),
             [this] { openStartingList(this, *session_); });
    iconTool(icons::personRemove, "disqualify", fixed("Diskvalifikovat účastníka"), [this] {
        disqualifyParticipant(this, *session_);
    }).enabledWhen(running);
    const auto candidates = [this] { return TournamentEngine::bestWomanCandidates(session_->tournament()); };
    iconTool(
        icons::woman, "bestWoman",
        [candidates] {
            const auto all = candidates();
            return all.size() == 1 ? trq("Nejlepší žena: ") + qs(all.front().name)
                                   : trq("Rozhodnout nejlepší ženu při shodě");
        },
        [this] { chooseBestWoman(this, *session_); })
        .shownWhen([this, candidates] { return session_->tournament().completed && !candidates().empty(); });
    iconTool(icons::eventAvailable, "availability", fixed("Dostupnost účastníků"),
             [this] { editAvailability(this, *session_); });
    iconTool(
        icons::leaderboard, "standings",
        [this] {
            const TournamentSystem system = session_->tournament().system;
            return trq(system == TournamentSystem::roundRobin || system == TournamentSystem::swiss ? "Průběžná tabulka"
                                                                                                   : "Konečné pořadí");
        },
        [this] { openStandings(); })
        .whileBusy()
        .keys(QKeySequence(Qt::Key_S));
    Tool& toggle = iconTool(
        icons::accountTree, "viewToggle",
        [this] { return trq(classicShown_ ? "Zobrazit seznam kol" : "Klasický pavouk"); },
        [this] { setClassicView(!classicShown_); });
    toggle.shownWhen([this] { return offersClassicView(session_->tournament()); })
        .whileBusy()
        .keys(QKeySequence(Qt::Key_B));
    toggle_ = toggle.button();
    iconTool(icons::print, "printBracket", fixed("Tisk pavouka"), [this] { printOrSaveBracket(); })
        .shownWhen([this] { return classicShown_; })
        .whileBusy()
        .keys(QKeySequence(Qt::CTRL | Qt::Key_P));
    iconTool(icons::tv, "board", fixed("Tabule pro hráče"), [this] { openBoard(); }).whileBusy();
    iconTool(icons::undo, "undo", fixed("Vrátit poslední změnu"), [this] {
        session_->undo();
    }).keys(QKeySequence(QKeySequence::Undo));
}

Tool& TournamentPage::textTool(const char* czech, const char* objectName, std::function<void()> run) {
    QPushButton* button = textButton(czech);
    button->setObjectName(QLatin1String(objectName));
    titleBar()->addAction(button);
    return tools_->add(button, fixed(czech), std::move(run));
}

Tool& TournamentPage::iconTool(icons::Glyph glyph, const char* objectName, std::function<QString()> name,
                               std::function<void()> run) {
    QToolButton* button = iconButton(glyph, theme::text, "");
    button->setObjectName(QLatin1String(objectName));
    titleBar()->addAction(button);
    // An icon button has no text: its tooltip is its name.
    return tools_->add(button, name, std::move(run)).toolTipText(name);
}

void TournamentPage::setClassicView(bool shown) {
    if (shown && !classic_) {
        classic_ = new ClassicView(*session_);
        views_->addWidget(classic_);
    }
    classicShown_ = shown;
    views_->setCurrentWidget(shown ? static_cast<QWidget*>(classic_) : list_);
    toggle_->setIcon(icons::icon(shown ? icons::list : icons::accountTree, theme::text));
    tools_->update();
}

void TournamentPage::printOrSaveBracket() {
    // The lines are composed here in the current language; the choice shows them as they are.
    chooseOne(this, "Tisk pavouka", {trq("Vytisknout"), trq("Uložit do PDF")}, [this](int choice) {
        if (choice == 0)
            printBracket(this, session_->tournament());
        else
            exportBracketPdf(this, session_->tournament());
    });
}

void TournamentPage::openStandings() { navigator().push(new StandingsPage(context(), *session_)); }

void TournamentPage::openBoard() {
    if (!board_) board_ = new CallBoard(*session_);
    showPhoneState();
    board_->showOnPlayersScreen(window());
    board_->raise();
}

void TournamentPage::tick() {
    if (isVisible() && !classicShown_ && countdownRunning(session_->tournament())) list_->tick();
}

void TournamentPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    list_->tick();
}

}  // namespace arvelo
