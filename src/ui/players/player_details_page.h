#pragma once
// One registry player with the per-sport statistics of the stored tournaments.

#include <optional>
#include <vector>

#include "storage/player.h"
#include "storage/player_sport_stats.h"
#include "ui/nav/page.h"

class QStackedWidget;
class QTableWidget;
class QVBoxLayout;

namespace arvelo {

class PlayerDetailsPage : public Page {
    Q_OBJECT
public:
    PlayerDetailsPage(AppContext& context, Player player, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }

signals:
    void statisticsLoaded();

private:
    void showStatistics();

    Player player_;
    std::optional<std::vector<PlayerSportStats>> statistics_;
    QStackedWidget* body_;
    QVBoxLayout* statisticsArea_;
    QTableWidget* table_ = nullptr;
};

// "75.0 %", or "–" when no match has been played.
std::string successRate(const PlayerSportStats& statistics);

}  // namespace arvelo
