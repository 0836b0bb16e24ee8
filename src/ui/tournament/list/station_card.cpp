#include "ui/tournament/list/station_card.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/arrival_time.h"
#include "engine/tournament_engine.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/tournament/calling/match_calling.h"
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

}  // namespace

StationCard::StationCard(MatchCalling& calling, QWidget* parent) : Card(false, parent), calling_(calling) {
    setObjectName(QStringLiteral("stationCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    icon_ = new QLabel;
    icon_->setFixedSize(30, 30);
    top->addWidget(icon_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = new QLabel;
    name_->setTextFormat(Qt::PlainText);
    name_->setObjectName(QStringLiteral("stationName"));
    // The players' names: text, never markup.
    detail_ = new QLabel;
    detail_->setTextFormat(Qt::PlainText);
    detail_->setObjectName(QStringLiteral("stationDetail"));
    detail_->setWordWrap(true);
    texts->addWidget(name_);
    texts->addWidget(detail_);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    addReportedMark(texts);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    countdown_ = new QLabel;
    countdown_->setObjectName(QStringLiteral("countdown"));
    // The label paints its own background (the occupied card's colour), so a
    // tick repaints the label alone, not the card behind it.
    countdown_->setAutoFillBackground(true);
    QPalette background = countdown_->palette();
    background.setColor(QPalette::Window, theme::color(theme::highlightedCard));
    countdown_->setPalette(background);
    actions->addWidget(countdown_);
    actions->addStretch(1);
    manual_ = action("manual", "Ručně zvolit", ButtonKind::text);
    assign_ = action("assignNext", "Nasadit další zápas", ButtonKind::filled);
    startWaiting_ = action("startWaiting", "Spustit čekání", ButtonKind::outlined);
    startWaiting_->setIcon(icons::icon(icons::timer, theme::primary));
    startMatch_ = action("startMatch", "Zahájit zápas", ButtonKind::filled);
    result_ = action("enterResult", "Zadat výsledek", ButtonKind::filled);
    forfeit_ = action("forfeit", "Kontumace", ButtonKind::outlined);
    forfeit_->setIcon(icons::icon(icons::gavel, theme::primary));
    for (QPushButton* b : {manual_, assign_, startWaiting_, startMatch_, forfeit_, result_}) actions->addWidget(b);
    layout->addLayout(actions);

    connect(assign_, &QPushButton::clicked, this, [this] { calling_.assignNext(stationId_); });
    connect(manual_, &QPushButton::clicked, this, [this] { calling_.manual(stationId_); });
    connect(startWaiting_, &QPushButton::clicked, this, [this] { calling_.startWaiting(matchId_); });
    connect(startMatch_, &QPushButton::clicked, this, [this] { calling_.startMatch(matchId_); });
    connect(result_, &QPushButton::clicked, this, [this] { calling_.result(matchId_); });
    connect(forfeit_, &QPushButton::clicked, this, [this] { emit forfeitRequested(matchId_); });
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

    const bool occupied = station.status == StationStatus::occupied;
    if (occupied != occupied_ || icon_->pixmap().isNull()) {
        occupied_ = occupied;
        setHighlighted(occupied);
        icon_->setPixmap(icons::icon(occupied ? icons::scoreboard : icons::checkCircle,
                                     occupied ? theme::accent : theme::stationFree)
                             .pixmap(30, 30));
    }
    name_->setText(qs(station.name));
    detail_->setText(m ? participantName(t, m->participantAId) + QStringLiteral(" vs. ") +
                             participantName(t, m->participantBId) + QStringLiteral(" • ") +
                             qs(TournamentEngine::matchRoundName(t, *m))
                       : trq("VOLNÉ"));

    const bool called = m && !m->startedAt;
    const bool counting = called && m->arrivalDeadline;
    // A finished tournament calls nothing; a running one says why it cannot call now.
    callable_ = !reason;
    for (QPushButton* call : {assign_, manual_}) {
        call->setVisible(!m && !t.completed);
        call->setToolTip(reason ? trq(*reason) : QString());
    }
    result_->setVisible(m && m->startedAt);
    startWaiting_->setVisible(called && !counting && t.waitingPeriodMinutes > 0);
    startMatch_->setVisible(called);
    countdown_->setVisible(counting);
    forfeit_->setVisible(counting && TournamentEngine::arrivalTimeExpired(*m));
    if (counting) fitCountdown();
    tick(t);
}

// A label of fixed size changes its text without laying out the screen
// again, which keeps the one-second tick cheap.
void StationCard::fitCountdown() {
    countdown_->ensurePolished();
    const QFontMetrics metrics(countdown_->font());
    int width = 0;
    for (const char* text : {"Zbývá 00:00", "Čekací doba vypršela", "Čekání nebylo spuštěno"})
        width = std::max(width, metrics.horizontalAdvance(trq(text)));
    countdown_->setFixedSize(width + 4, metrics.height() + 4);
}

void StationCard::tick(const Tournament& t) {
    const TournamentMatch* m = t.match(matchId_.empty() ? OptString() : OptString(matchId_));
    if (!m || !countdown_->isVisibleTo(this)) return;
    countdown_->setText(trq(arrivalTimeLabel(*m)));
    const bool expired = TournamentEngine::arrivalTimeExpired(*m);
    setCountdownState(expired ? "expired" : "running");
    // Only the moment the waiting period runs out changes the layout.
    if (forfeit_->isVisibleTo(this) != expired) forfeit_->setVisible(expired);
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
