#include "ui/tournament/list/station_card.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/arrival_time.h"
#include "engine/tournament_engine.h"
#include "i18n/localization.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/tournament/calling/match_calling.h"
#include "ui/tournament/list/one_line_label.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {
namespace {

QString participantName(const Tournament& t, const OptString& id) {
    const Participant* p = t.participant(id);
    return p ? qs(p->name) : trq("BYE / čeká");
}

QPushButton* action(const char* objectName, std::string czech, ButtonKind kind) {
    auto* button = textButton(std::move(czech), kind);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

// A page of the buttons of one step, right-aligned in a row.
QHBoxLayout* page(QStackedWidget* pages, QWidget*& widget) {
    widget = new QWidget;
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    pages->addWidget(widget);
    return row;
}

}  // namespace

StationCard::StationCard(MatchCalling& calling, QWidget* parent) : Fenced(false, parent), calling_(calling) {
    setObjectName(QStringLiteral("stationCard"));
    // The cards share their row evenly, whatever each of them shows.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    icon_ = new QLabel;
    icon_->setFixedSize(30, 30);
    top->addWidget(icon_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = new OneLineLabel;
    name_->setObjectName(QStringLiteral("stationName"));
    detail_ = new OneLineLabel;
    detail_->setObjectName(QStringLiteral("stationDetail"));
    texts->addWidget(name_);
    texts->addWidget(detail_);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    addReportedMark(texts);
    addPages(layout);

    connect(assign_, &QPushButton::clicked, this, [this] { calling_.assignNext(stationId_); });
    connect(manual_, &QPushButton::clicked, this, [this] { calling_.manual(stationId_); });
    connect(startWaiting_, &QPushButton::clicked, this, [this] { calling_.startWaiting(matchId_); });
    connect(startMatch_, &QPushButton::clicked, this, [this] { calling_.startMatch(matchId_); });
    connect(result_, &QPushButton::clicked, this, [this] { calling_.result(matchId_); });
    connect(forfeit_, &QPushButton::clicked, this, [this] { emit forfeitRequested(matchId_); });
}

// One page for each step; the stack is as tall as its tallest page, so
// turning to another one moves nothing around the card.
void StationCard::addPages(QVBoxLayout* layout) {
    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("stationSteps"));

    QHBoxLayout* free = page(pages_, freePage_);
    free->addStretch(1);
    manual_ = action("manual", "Ručně zvolit", ButtonKind::text);
    assign_ = action("assignNext", "Nasadit další zápas", ButtonKind::filled);
    free->addWidget(manual_);
    free->addWidget(assign_);

    QHBoxLayout* called = page(pages_, calledPage_);
    countdown_ = new QLabel;
    countdown_->setObjectName(QStringLiteral("countdown"));
    countdown_->setTextFormat(Qt::PlainText);
    // The label paints its own background (the occupied card's colour), so a
    // tick repaints the label alone, not the card behind it.
    countdown_->setAutoFillBackground(true);
    QPalette background = countdown_->palette();
    background.setColor(QPalette::Window, theme::color(theme::highlightedCard));
    countdown_->setPalette(background);
    // Hidden until the waiting period starts, its place kept.
    QSizePolicy kept = countdown_->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    countdown_->setSizePolicy(kept);
    called->addWidget(countdown_);
    called->addStretch(1);
    // Starting the waiting period and the no-show after it are never offered
    // together: they share one place, as wide as the wider of them.
    waitOrForfeit_ = new QStackedWidget;
    startWaiting_ = action("startWaiting", "Spustit čekání", ButtonKind::outlined);
    startWaiting_->setIcon(icons::icon(icons::timer, theme::primary));
    forfeit_ = action("forfeit", "Kontumace", ButtonKind::outlined);
    forfeit_->setIcon(icons::icon(icons::gavel, theme::primary));
    waitOrForfeit_->addWidget(startWaiting_);
    waitOrForfeit_->addWidget(forfeit_);
    waitOrForfeit_->hide();
    called->addWidget(waitOrForfeit_);
    startMatch_ = action("startMatch", "Zahájit zápas", ButtonKind::filled);
    called->addWidget(startMatch_);

    QHBoxLayout* playing = page(pages_, playingPage_);
    playing->addStretch(1);
    result_ = action("enterResult", "Zadat výsledek", ButtonKind::filled);
    playing->addWidget(result_);

    layout->addWidget(pages_);
}

// Quiet on purpose: a mark in the accent colour, no sound and no focus taken.
void StationCard::addReportedMark(QVBoxLayout* texts) {
    reported_ = new QWidget;
    reported_->setObjectName(QStringLiteral("reportedMark"));
    auto* row = new QHBoxLayout(reported_);
    row->setContentsMargins(0, 2, 0, 0);
    row->setSpacing(6);
    row->addWidget(icons::label(icons::pending, theme::accent, 18));
    auto* text = new TrLabel("Hlášený výsledek čeká na potvrzení");
    QPalette accent = text->palette();
    accent.setColor(QPalette::WindowText, theme::color(theme::accent));
    text->setPalette(accent);
    row->addWidget(text, 1);
    reported_->hide();
    texts->addWidget(reported_);
}

void StationCard::setReported(bool reported) {
    if (reported_->isHidden() == reported) reported_->setVisible(reported);
}

void StationCard::show(const Tournament& t, std::size_t index, const std::optional<std::string>& reason) {
    const PlayingStation& station = t.stations[index];
    stationId_ = station.id;
    const TournamentMatch* m = t.match(station.matchId);
    matchId_ = m ? m->id : std::string();

    Shown next;
    next.name = qs(station.name);
    next.detail = m ? participantName(t, m->participantAId) + QStringLiteral(" vs. ") +
                          participantName(t, m->participantBId) + QStringLiteral(" • ") +
                          qs(TournamentEngine::matchRoundName(t, *m))
                    : trq("VOLNÉ");
    const bool called = m && !m->startedAt;
    next.step = m ? (called ? Step::called : Step::playing) : (t.completed ? Step::closed : Step::free);
    next.counting = called && m->arrivalDeadline;
    next.waitingButton = called && !next.counting && t.waitingPeriodMinutes > 0;
    next.expired = next.counting && TournamentEngine::arrivalTimeExpired(*m);
    next.callReason = reason ? trq(*reason) : QString();
    next.language = AppLocale::language();
    // A finished tournament calls nothing; a running one says why it cannot call now.
    callable_ = !reason;
    if (shown_ != next) apply(next);
    if (next.counting) tick(t);
}

void StationCard::apply(const Shown& shown) {
    const bool occupied = shown.step == Step::called || shown.step == Step::playing;
    if (occupied != occupied_ || icon_->pixmap().isNull()) {
        occupied_ = occupied;
        setHighlighted(occupied);
        // Drawn once for every card: each change of a station would draw its glyph again.
        static const QPixmap busy = icons::icon(icons::scoreboard, theme::accent).pixmap(30, 30);
        static const QPixmap free = icons::icon(icons::checkCircle, theme::stationFree).pixmap(30, 30);
        icon_->setPixmap(occupied ? busy : free);
    }
    name_->setText(shown.name);
    detail_->setText(shown.detail);
    for (QPushButton* call : {assign_, manual_}) call->setToolTip(shown.callReason);
    showWaitOrForfeit(shown.waitingButton ? startWaiting_ : shown.expired ? forfeit_ : nullptr);
    countdown_->setVisible(shown.counting);
    // A finished tournament calls nothing: its free cards have no row of
    // buttons, which changes the layout once, when it ends.
    pages_->setVisible(shown.step != Step::closed);
    switch (shown.step) {
        case Step::free:
        case Step::closed:
            pages_->setCurrentWidget(freePage_);
            break;
        case Step::called:
            pages_->setCurrentWidget(calledPage_);
            break;
        case Step::playing:
            pages_->setCurrentWidget(playingPage_);
            break;
    }
    // Every card keeps the countdown's place, counting or not, so that all
    // of them ask for the same width and share the row evenly.
    if (!shown_ || shown_->language != shown.language) fitCountdown();
    shown_ = shown;
}

// Neither of the two takes no room: the start of the match keeps its place.
void StationCard::showWaitOrForfeit(QPushButton* button) {
    if (button) waitOrForfeit_->setCurrentWidget(button);
    waitOrForfeit_->setVisible(button != nullptr);
}

// A label of fixed size changes its text without laying out the card again,
// which keeps the one-second tick cheap.
void StationCard::fitCountdown() {
    countdown_->ensurePolished();
    const QFontMetrics metrics(countdown_->font());
    int width = 0;
    for (const char* text : {"Zbývá 00:00", "Čekací doba vypršela", "Čekání nebylo spuštěno"})
        width = std::max(width, metrics.horizontalAdvance(trq(text)));
    countdown_->setFixedSize(width + 4, metrics.height() + 4);
}

void StationCard::tick(const Tournament& t) {
    if (matchId_.empty() || !countdown_->isVisibleTo(this)) return;
    const TournamentMatch* m = t.match(matchId_);
    if (!m) return;
    countdown_->setText(trq(arrivalTimeLabel(*m)));
    const bool expired = TournamentEngine::arrivalTimeExpired(*m);
    setCountdownState(expired ? "expired" : "running");
    // The moment the waiting period runs out offers the no-show.
    if (shown_ && shown_->expired != expired) {
        shown_->expired = expired;
        showWaitOrForfeit(expired ? forfeit_ : nullptr);
    }
}

void StationCard::setBusy(bool busy) {
    for (QPushButton* b : {startWaiting_, startMatch_, forfeit_, result_}) b->setEnabled(!busy);
    for (QPushButton* b : {manual_, assign_}) b->setEnabled(!busy && callable_);
}

QPushButton* StationCard::nextAction() const {
    for (QPushButton* b : {result_, startMatch_, assign_})
        if (b->isVisibleTo(this) && b->isEnabled()) return b;
    return nullptr;
}

void StationCard::setCountdownState(const char* state) {
    if (countdown_->property("countdown").toString() == QLatin1String(state)) return;
    countdown_->setProperty("countdown", QString::fromLatin1(state));
    countdown_->style()->unpolish(countdown_);
    countdown_->style()->polish(countdown_);
}

}  // namespace arvelo
