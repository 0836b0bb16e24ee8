#pragma once
// The list view of the tournament screen, one scrolling column: key figures,
// the station cards, the points tables, the round lists and the winner. Every
// part is made once and updated in place from the session's tournament, so a
// change or a countdown tick keeps the scroll position, the opened sections,
// the focus and any open pop-up.

#include <QPointer>
#include <vector>

#include "model/records.h"
#include "ui/tournament/list/match_sections.h"
#include "ui/widgets/column.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace arvelo {

class Card;
class KeyFigures;
class MatchCalling;
class MatchTreeView;
class RoundRobinTable;
class StationCard;
class TournamentSession;
struct TournamentChange;
class TrLabel;

class TournamentListView : public CentredColumn {
    Q_OBJECT
public:
    TournamentListView(TournamentSession& session, MatchCalling& calling, QWidget* parent = nullptr);

    // Shows the session's tournament as it is now; the match rows that the
    // change touched are the only ones compared with what they show.
    void refresh(const TournamentChange& change);
    // Only the countdown labels.
    void tick();
    void setBusy(bool busy);
    // Brings the station cards into view.
    void showStations();

    KeyFigures* keyFigures() const { return figures_; }
    const std::vector<StationCard*>& stationCards() const { return stations_; }
    // The first list of matches (the rounds, or the groups).
    QWidget* firstList() const;

signals:
    void forfeitRequested(const std::string& matchId);
    void seedingRequested();
    void bestWomanRequested();

private:
    void buildStations(const Tournament& tournament);
    void buildTables(const Tournament& tournament);
    void showWinner(const Tournament& tournament);

    TournamentSession& session_;
    MatchCalling& calling_;
    Card* banner_;
    QLabel* bannerText_;
    KeyFigures* figures_;
    QLabel* venueHeading_;
    QGridLayout* stationGrid_;
    std::vector<StationCard*> stations_;
    QVBoxLayout* tablesBox_;
    std::vector<RoundRobinTable*> tables_;
    QWidget* seedingNotice_ = nullptr;
    QPushButton* seedButton_ = nullptr;
    TrLabel* roundsHeading_;
    MatchTreeView* rounds_ = nullptr;
    MatchTreeView* groups_ = nullptr;
    TrLabel* playoffHeading_ = nullptr;
    MatchTreeView* playoff_ = nullptr;
    MatchRowCache rows_;
    Card* winner_;
    QLabel* winnerText_;
    QPushButton* decideBestWoman_;
    bool busy_ = false;
    QPointer<StationCard> focusedCard_;
};

}  // namespace arvelo
