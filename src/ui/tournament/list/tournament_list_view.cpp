/*
 * Builds the column's widgets once, in the shape the tournament's system asks for, and afterwards
 * only refills them. The constructor creates the parts, fills them with a first refresh() and then
 * connects it to the session's changes and to a switch of language. refresh() hands the session's
 * tournament to the cards, tables and match lists, while tick() reaches the station cards alone.
 * setBusy() disables buttons during a change and remembers the card that had the focus; the next
 * refresh() that finds the view idle gives the focus back.
 */
#include "ui/tournament/list/tournament_list_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "engine/tournament_engine.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/bracket/round_robin_table.h"
#include "ui/export/csv_export.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/calling/call_state.h"
#include "ui/tournament/list/key_figures.h"
#include "ui/tournament/list/match_tree_model.h"
#include "ui/tournament/list/match_tree_view.h"
#include "ui/tournament/list/station_card.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/card.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {
namespace {

constexpr int columnWidth = 1100;
constexpr int headingSize = 18;

bool tableSystem(const Tournament& t) {
    return t.system == TournamentSystem::roundRobin || t.system == TournamentSystem::swiss;
}

bool hasPlayoff(const Tournament& t) {
    for (const TournamentMatch& m : t.matches)
        if (m.stage == TournamentStage::playoff) return true;
    return false;
}

// True only between the two stages: every group match is completed and no play-off match exists
// yet. With 11 of 12 group matches completed it is false; it turns true with the twelfth and false
// again once the first play-off match is in the list.
bool manualSeedingWaiting(const Tournament& t) {
    if (t.system != TournamentSystem::groupsPlayoff || !t.manualPlayoffSeeding || hasPlayoff(t)) return false;
    for (const TournamentMatch& m : t.matches)
        if (m.stage == TournamentStage::group && m.status != MatchStatus::completed) return false;
    return true;
}

// "Vítěz: …" and, when that award is on, the best woman on the next line.
QString winnerLines(const Tournament& t) {
    // The first row of the standings is the champion. Empty standings, or an id that finds no
    // participant, give a dash instead of a name.
    const auto standings = TournamentEngine::standings(t);
    const Participant* champion = standings.empty() ? nullptr : t.participant(standings.front().participantId);
    QString text = trq("Vítěz") + QStringLiteral(": ") + (champion ? qs(champion->name) : QStringLiteral("-"));
    if (const auto bestWoman = TournamentEngine::bestWomanText(t, TournamentEngine::TieTextForm::inSentence))
        text += QStringLiteral("\n") + trq("Nejlepší žena") + QStringLiteral(": ") + qs(*bestWoman);
    return text;
}

QLabel* plainHeading() {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(headingSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

TournamentListView::TournamentListView(TournamentSession& session, MatchCalling& calling, QWidget* parent)
    : CentredColumn(columnWidth, parent), session_(session), calling_(calling) {
    setObjectName(QStringLiteral("tournamentList"));
    const Tournament& t = session_.tournament();
    // The column only scrolls; the controls inside it take the focus.
    setFocusPolicy(Qt::NoFocus);
    QVBoxLayout* column = this->column();

    // A finished tournament names its winner first, above everything a long list holds.
    banner_ = new Card;
    banner_->setObjectName(QStringLiteral("winnerBanner"));
    auto* bannerLayout = new QHBoxLayout(banner_);
    bannerLayout->setContentsMargins(18, 12, 18, 12);
    bannerLayout->setSpacing(12);
    bannerLayout->addWidget(icons::label(icons::trophy, theme::accent, 30), 0, Qt::AlignTop);
    bannerText_ = new QLabel;
    bannerText_->setObjectName(QStringLiteral("winnerBannerText"));
    bannerText_->setTextFormat(Qt::PlainText);
    bannerText_->setWordWrap(true);
    bannerLayout->addWidget(bannerText_, 1);
    column->addWidget(banner_);

    figures_ = new KeyFigures;
    column->addWidget(figures_);

    venueHeading_ = plainHeading();
    venueHeading_->setObjectName(QStringLiteral("venueHeading"));
    column->addWidget(venueHeading_);
    stationGrid_ = new QGridLayout;
    stationGrid_->setSpacing(10);
    stationGrid_->setColumnStretch(0, 1);
    stationGrid_->setColumnStretch(1, 1);
    column->addLayout(stationGrid_);
    buildStations(t);

    tablesBox_ = new QVBoxLayout;
    tablesBox_->setSpacing(10);
    column->addLayout(tablesBox_);
    buildTables(t);

    roundsHeading_ = heading(tableSystem(t) ? "Rozpis kol" : "Pavouk", headingSize);
    column->addWidget(roundsHeading_);
    // Groups with a play-off need two lists, the other systems one. Either rounds_ is set, or
    // groups_ and playoff_ together, and refresh() and firstList() test these pointers instead of
    // the system.
    if (t.system == TournamentSystem::groupsPlayoff) {
        groups_ = new MatchTreeView(new MatchTreeModel, "Skupiny");
        column->addWidget(groups_);
        playoffHeading_ = heading("Play-off", headingSize);
        column->addWidget(playoffHeading_);
        playoff_ = new MatchTreeView(new MatchTreeModel, "Play-off");
        column->addWidget(playoff_);
    } else {
        rounds_ = new MatchTreeView(new MatchTreeModel, tableSystem(t) ? "Rozpis kol" : "Pavouk");
        column->addWidget(rounds_);
    }

    winner_ = new Card;
    winner_->setObjectName(QStringLiteral("winnerBox"));
    auto* winnerLayout = new QVBoxLayout(winner_);
    winnerLayout->setContentsMargins(18, 14, 18, 14);
    winnerText_ = new QLabel;
    winnerText_->setObjectName(QStringLiteral("winnerText"));
    winnerText_->setTextFormat(Qt::PlainText);
    winnerText_->setWordWrap(true);
    winnerLayout->addWidget(winnerText_);
    decideBestWoman_ = textButton("Rozhodnout shodu", ButtonKind::outlined);
    decideBestWoman_->setObjectName(QStringLiteral("decideBestWoman"));
    connect(decideBestWoman_, &QPushButton::clicked, this, &TournamentListView::bestWomanRequested);
    winnerLayout->addWidget(decideBestWoman_, 0, Qt::AlignLeft);
    column->addWidget(winner_);
    column->addStretch(1);

    // Has to follow the creation of the last part: it fills the empty ones and hides those that do
    // not apply yet, such as the banner of a running tournament.
    refresh(TournamentChange::all());
    connect(&session_, &TournamentSession::changed, this, &TournamentListView::refresh);
    // Texts composed in the current language follow a switch without a rebuild.
    connect(&LanguageBridge::instance(), &LanguageBridge::changed, this, [this] {
        // The cached rows go first, or the sections would be put together from rows in the
        // previous language. No match has changed, so the change passed on has to cover all of
        // them.
        rows_.clear();
        refresh(TournamentChange::all());
    });
}

// Two cards to a row: the station with index 3 lands in row 1, column 1. stations_ keeps the order
// of t.stations, which refresh() relies on when it passes the same index to show().
void TournamentListView::buildStations(const Tournament& t) {
    for (std::size_t i = 0; i < t.stations.size(); ++i) {
        auto* card = new StationCard(calling_);
        connect(card, &StationCard::forfeitRequested, this, &TournamentListView::forfeitRequested);
        stationGrid_->addWidget(card, static_cast<int>(i / 2), static_cast<int>(i % 2));
        stations_.push_back(card);
    }
}

// Runs once, from the constructor. refresh() refills these tables but adds and removes none, so
// the groups shown are those known at construction. A system with neither a table nor groups
// leaves the box empty.
void TournamentListView::buildTables(const Tournament& t) {
    if (tableSystem(t)) {
        tablesBox_->addWidget(heading("Průběžná tabulka", headingSize));
        tables_.push_back(new RoundRobinTable);
        tablesBox_->addWidget(tables_.back());
        auto* csv = textButton("Exportovat tabulku a zápasy do CSV", ButtonKind::outlined);
        csv->setObjectName(QStringLiteral("tableCsv"));
        connect(csv, &QPushButton::clicked, this, [this] { exportTournamentCsv(this, session_.tournament()); });
        tablesBox_->addWidget(csv, 0, Qt::AlignLeft);
        return;
    }
    if (t.system != TournamentSystem::groupsPlayoff) return;
    tablesBox_->addWidget(heading("Průběžné tabulky skupin", headingSize));
    for (const std::string& group : TournamentEngine::groupIds(t)) {
        auto* box = new Card;
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(14, 10, 14, 14);
        auto* title = new TrLabel("Skupina " + group);
        title->setObjectName(QStringLiteral("groupTitle"));
        layout->addWidget(title);
        tables_.push_back(new RoundRobinTable(group));
        layout->addWidget(tables_.back());
        tablesBox_->addWidget(box);
    }
    auto* notice = new QFrame;
    notice->setObjectName(QStringLiteral("notice"));
    auto* layout = new QVBoxLayout(notice);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* done = new TrLabel("Skupiny jsou dohrané");
    QFont bold = done->font();
    bold.setBold(true);
    done->setFont(bold);
    layout->addWidget(done);
    layout->addWidget(paragraph("Rozmístěte postupující do prvního kola play-off."));
    seedButton_ = textButton("Ručně nasadit play-off", ButtonKind::filled);
    seedButton_->setObjectName(QStringLiteral("seedPlayoff"));
    connect(seedButton_, &QPushButton::clicked, this, &TournamentListView::seedingRequested);
    layout->addWidget(seedButton_, 0, Qt::AlignLeft);
    tablesBox_->addWidget(notice);
    seedingNotice_ = notice;
}

void TournamentListView::refresh(const TournamentChange& change) {
    const Tournament& t = session_.tournament();
    figures_->show(t);
    venueHeading_->setText(qs(venuePlural(t.sport)));
    // Only a different number of stations needs new cards; other changes are left to show().
    // Deleting a card also takes it out of the grid and clears focusedCard_ if it pointed there,
    // so the focus step below never meets a deleted card.
    if (stations_.size() != t.stations.size()) {
        for (StationCard* card : stations_) delete card;
        stations_.clear();
        buildStations(t);
    }
    const auto callReason = callUnavailableReason(t);
    for (std::size_t i = 0; i < stations_.size(); ++i) {
        stations_[i]->show(t, i, callReason);
        // Must follow show(), which settles whether a match can be called; setBusy() turns that
        // into enabled or disabled buttons. Newly built cards also get the current busy state
        // here.
        stations_[i]->setBusy(busy_);
    }
    // Comes after the loop, when the cards show their new step and their buttons are enabled
    // again: the focus can go from starting a match to entering its result. Without a button to
    // press the focus stays where it is. The card is forgotten either way, so a later refresh does
    // not pull the focus back.
    if (!busy_ && focusedCard_) {
        if (QPushButton* next = focusedCard_->nextAction()) next->setFocus(Qt::OtherFocusReason);
        focusedCard_.clear();
    }
    for (RoundRobinTable* table : tables_) table->show(t);
    if (seedingNotice_) seedingNotice_->setVisible(manualSeedingWaiting(t));
    if (rounds_) rounds_->matchModel()->setSections(roundSections(t, rows_), change);
    if (groups_) {
        groups_->matchModel()->setSections(groupSections(t, rows_), change);
        playoff_->matchModel()->setSections(playoffSections(t, rows_), change);
        playoffHeading_->setVisible(hasPlayoff(t));
        playoff_->setVisible(hasPlayoff(t));
    }
    showWinner(t);
}

// The banner is for each finished tournament, the box at the end of the column only for systems
// without a table. A running tournament returns before winnerLines(), so no standings are computed
// for it here.
void TournamentListView::showWinner(const Tournament& t) {
    banner_->setVisible(t.completed);
    const bool shown = t.completed && !tableSystem(t);
    winner_->setVisible(shown);
    if (!t.completed) return;
    const QString text = winnerLines(t);
    bannerText_->setText(text);
    if (!shown) return;
    winnerText_->setText(text);
    decideBestWoman_->setVisible(TournamentEngine::bestWomanCandidates(t).size() > 1);
}

void TournamentListView::tick() {
    const Tournament& t = session_.tournament();
    for (StationCard* card : stations_) card->tick(t);
}

void TournamentListView::setBusy(bool busy) {
    // A focused button disabled while the change is stored would pass the
    // focus on to some other control; the station it was on takes it back
    // for its next step once the change is shown.
    if (busy) {
        // Read before the loop below disables the buttons, while the focus is still in place. If
        // it is on none of the cards, nothing new is remembered.
        QWidget* focus = window()->focusWidget();
        for (StationCard* card : stations_)
            if (focus && card->isAncestorOf(focus)) focusedCard_ = card;
    }
    busy_ = busy;
    for (StationCard* card : stations_) card->setBusy(busy);
    if (seedButton_) seedButton_->setEnabled(!busy);
    decideBestWoman_->setEnabled(!busy);
}

QWidget* TournamentListView::firstList() const {
    return rounds_ ? static_cast<QWidget*>(rounds_) : static_cast<QWidget*>(groups_);
}

void TournamentListView::showStations() {
    // The heading's position is measured within the scrolled content, so it does not depend on how
    // far the column is scrolled now. The scroll bar limits the value when too little content
    // follows to bring the heading to the top.
    verticalScrollBar()->setValue(venueHeading_->mapTo(widget(), QPoint(0, 0)).y());
}

}  // namespace arvelo
