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
#include "ui/export/standings_pdf.h"
#include "ui/nav/navigator.h"
#include "ui/session/tournament_session.h"
#include "ui/session/undone_change.h"
#include "ui/standings/standings_page.h"
#include "ui/tournament/calling/call_state.h"
#include "ui/tournament/calling/match_calling.h"
#include "ui/tournament/classic_view.h"
#include "ui/tournament/entries/starting_list_dialog.h"
#include "ui/tournament/flows/flows.h"
#include "ui/tournament/list/station_card.h"
#include "ui/tournament/list/tournament_list_view.h"
#include "ui/tournament/tool_set.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/error_display.h"
#include "ui/widgets/snackbar.h"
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

using Reason = std::function<std::optional<std::string>()>;

// Why a tool cannot act now, asked of `why` once for each state of the
// tournament: the tools ask on every update, each for its state and its
// tooltip, and the reasons sort the playable matches.
Reason perState(const TournamentSession& session, std::optional<std::string> (*why)(const Tournament&)) {
    struct Known {
        std::shared_ptr<const Tournament> state;
        std::optional<std::string> reason;
    };
    return [&session, why, known = std::make_shared<Known>()] {
        std::shared_ptr<const Tournament> now = session.sharedTournament();
        if (known->state != now) {
            known->reason = why(*now);
            known->state = std::move(now);
        }
        return known->reason;
    };
}

// "Vráceno: výsledek 6:3 Novák – Svoboda": `prefix` is "Vráceno: " or "Obnoveno: ".
// The names are data; the translation keeps them as they are.
std::string stepMessage(const std::string& prefix, const UndoneChange& change) {
    switch (change.kind) {
        case UndoneChange::Kind::result:
            return prefix + "výsledek " + change.score + " " + change.pairing;
        case UndoneChange::Kind::call:
            return prefix + "nasazení " + change.pairing;
        case UndoneChange::Kind::other:
            break;
    }
    return prefix + "poslední změna";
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
    connect(session_, &TournamentSession::undone, this, [this](const Tournament& before) {
        Snackbar::of(this).showMessage(stepMessage("Vráceno: ", undoneChange(before, session_->tournament())),
                                       Snackbar::Kind::success, "Znovu", [this] { session_->redo(); });
    });
    connect(session_, &TournamentSession::redone, this, [this](const Tournament& before) {
        Snackbar::of(this).showMessage(stepMessage("Obnoveno: ", undoneChange(session_->tournament(), before)),
                                       Snackbar::Kind::success);
    });
    keepFocusOnTheNextStep();

    // A child by name, so that a test can deliver a tick itself instead of waiting a second.
    refresh_.setParent(this);
    refresh_.setObjectName(QStringLiteral("countdownTick"));
    refresh_.setInterval(1000);
    connect(&refresh_, &QTimer::timeout, this, &TournamentPage::tick);
    refresh_.start();
}

void TournamentPage::keepFocusOnTheNextStep() {
    // After a result (or the starting list an unpaid fee led to) the focus goes
    // to the next step, not to whatever follows the button the change took away.
    connect(calling_, &MatchCalling::stepDialogClosed, this, [this](const std::string& stationId, bool changing) {
        focusStation_ = stationId;
        if (!changing && !session_->busy()) focusNextAction();
    });
    connect(session_, &TournamentSession::changed, this, [this] {
        if (session_->busy()) return;
        // A change made by a key leaves the focus where it was, which may be nowhere.
        QWidget* focus = window()->focusWidget();
        if (focusStation_ || !focus || focus == this || !focus->isVisible() || !focus->isEnabled()) focusNextAction();
    });
    connect(session_, &TournamentSession::failed, this, [this] {
        if (focusStation_) focusNextAction();
    });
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
    // The same calls work from the keyboard in the list view, where the station cards offer them.
    // A finished tournament offers no call; a running one says why a call cannot be made now.
    const auto inRunningClassicView = [this] { return classicShown_ && !session_->tournament().completed; };
    const Reason callReason = perState(*session_, callUnavailableReason);
    const Reason resultReason = perState(*session_, resultUnavailableReason);
    struct Calling {
        const char* czech;
        const char* objectName;
        Qt::Key key;
        void (MatchCalling::*action)();
        Reason reason;
    };
    for (const Calling& c :
         {Calling{"Nasadit", "assign", Qt::Key_N, &MatchCalling::assignNextToFreeStation, callReason},
          Calling{"Ručně", "manual", Qt::Key_M, &MatchCalling::manualToFreeStation, callReason},
          Calling{"Výsledek", "result", Qt::Key_R, &MatchCalling::resultOfRunningMatch, resultReason}}) {
        // The flow object itself is captured: GCC 12 compiles a pointer-to-member call on a member
        // reached through a captured `this` to read the caller's `this` instead (the toolbar's, when
        // a key is pressed), which the sanitizers report and which works only by chance otherwise.
        const auto action = [calling = calling_, a = c.action] { std::invoke(a, calling); };
        textTool(c.czech, c.objectName, action)
            .shownWhen(inRunningClassicView)
            .enabledWhen([reason = c.reason] { return !reason(); })
            .keys(QKeySequence(c.key))
            .keysWhileHidden()
            .toolTipText([reason = c.reason, czech = std::string(c.czech)] {
                const auto why = reason();
                return trq(why ? *why : czech);
            });
    }

    if (session_->tournament().waitingPeriodMinutes > 0) {
        Tool& waiting = textTool("Čekání", "waiting", [this] {
            setClassicView(false);
            list_->showStations();
        });
        // Nobody waits for a finished tournament.
        waiting.whileBusy().shownWhen([this] { return !session_->tournament().completed; });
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
        icons::leaderboard, "standings", [this] { return trq(standingsTitle(session_->tournament())); },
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
    // Ctrl+P prints the drawing from the list view too, which it shows first.
    iconTool(icons::print, "printBracket", fixed("Tisk pavouka"),
             [this] {
                 if (!classicShown_) setClassicView(true);
                 printOrSaveBracket();
             })
        .shownWhen([this] { return classicShown_; })
        .enabledWhen([this] { return classicShown_ || offersClassicView(session_->tournament()); })
        .whileBusy()
        .keys(QKeySequence(Qt::CTRL | Qt::Key_P))
        .keysWhileHidden();
    iconTool(
        icons::tv, "board", [this] { return trq(boardOpen() ? "Zavřít tabuli pro hráče" : "Tabule pro hráče"); },
        [this] { boardOpen() ? closeBoard() : openBoard(); })
        .whileBusy();
    iconTool(icons::undo, "undo", fixed("Vrátit poslední změnu"), [this] {
        session_->undo();
    }).keys(QKeySequence(QKeySequence::Undo));
    // Until the next change, what an undo took back can be brought again.
    iconTool(icons::redo, "redo", fixed("Znovu"), [this] {
        session_->redo();
    }).shownWhen([this] {
          return session_->canRedo();
      }).keys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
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
    if (!board_) {
        board_ = new CallBoard(*session_);
        // The toolbar's button closes the board while it is shown, however it was shown or closed.
        connect(board_, &CallBoard::shownChanged, tools_, &ToolSet::update);
    }
    showPhoneState();
    board_->showOnPlayersScreen(window());
    board_->raise();
}

bool TournamentPage::boardOpen() const { return board_ && board_->isVisible(); }

void TournamentPage::closeBoard() {
    if (board_) board_->close();
}

void TournamentPage::focusNextAction(bool keepScroll) {
    const std::string stationId = focusStation_.value_or(std::string());
    focusStation_.reset();
    QWidget* target = nullptr;
    if (classicShown_) {
        for (const char* name : {"assign", "result"})
            if (auto* tool = titleBar()->findChild<QAbstractButton*>(QLatin1String(name));
                tool && tool->isVisible() && tool->isEnabled() && !target)
                target = tool;
        if (!target) target = classic_;
        if (target) target->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The station the result came from first, then any station with a step to take.
    const auto usable = [keepScroll](const StationCard* card) {
        QWidget* next = card->nextAction();
        return next && (!keepScroll || !next->visibleRegion().isEmpty());
    };
    StationCard* station = nullptr;
    for (StationCard* card : list_->stationCards())
        if (card->stationId() == stationId && usable(card)) station = card;
    for (StationCard* card : list_->stationCards())
        if (!station && usable(card)) station = card;
    target = station ? station->nextAction() : list_->firstList();
    if (!target) return;
    target->setFocus(Qt::OtherFocusReason);
    // The whole station in view, not just its button; the list of a finished
    // tournament stays where it is, with its winner on top.
    if (station && !keepScroll) list_->ensureWidgetVisible(station);
}

void TournamentPage::tick() {
    if (isVisible() && !classicShown_ && countdownRunning(session_->tournament())) list_->tick();
}

void TournamentPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    list_->tick();
}

void TournamentPage::focusInEvent(QFocusEvent* event) {
    Page::focusInEvent(event);
    // The screen itself takes the focus when it opens or is returned to: it
    // hands it on to the next step, where a key acts, without moving the list.
    focusNextAction(true);
}

}  // namespace arvelo
