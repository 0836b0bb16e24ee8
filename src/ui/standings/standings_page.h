#pragma once
// The order of a tournament, pushed over its tournament screen: the places of
// an elimination tournament (those already certain while it runs), the points
// table of a round robin or Swiss tournament, or the places of groups with a
// playoff above the tables of the groups; titled final or live as the PDF is;
// for a finished darts tournament also the side results, where the organiser
// decides ties. Always shows the session's tournament as it is now, and
// exports it as PDF or CSV.

#include <vector>

#include "ui/nav/page.h"

class QLabel;
class QStackedWidget;

namespace arvelo {

class CentredColumn;
class DartsAwardsCard;
class FittedTable;
class RoundRobinTable;
class StandingsModel;
class TournamentSession;
class TrLabel;

class StandingsPage : public Page {
    Q_OBJECT
public:
    StandingsPage(AppContext& context, TournamentSession& session);

    DartsAwardsCard* awards() const { return awards_; }
    // The places of an elimination tournament or of groups with a playoff;
    // nullptr for the table systems.
    StandingsModel* standings() const { return standings_; }
    const std::vector<RoundRobinTable*>& pointsTables() const { return tables_; }

private:
    void buildActions();
    void buildPlaces(QVBoxLayout* column);
    void buildTables(QVBoxLayout* column);
    void refresh();

    TournamentSession& session_;
    QStackedWidget* body_;
    CentredColumn* content_;
    QLabel* name_;
    TrLabel* partialNote_ = nullptr;
    StandingsModel* standings_ = nullptr;
    FittedTable* places_ = nullptr;
    std::vector<RoundRobinTable*> tables_;
    DartsAwardsCard* awards_;
};

}  // namespace arvelo
