#pragma once
// The player registry: search, add, edit and delete.

#include <vector>

#include "storage/player.h"
#include "ui/nav/page.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace arvelo {

class AppDatabase;
class Field;
class TrLabel;

class PlayersPage : public Page {
    Q_OBJECT
public:
    explicit PlayersPage(AppContext& context, QWidget* parent = nullptr);

    const std::vector<Player>& players() const { return players_; }
    // The players that the search text lets through, in list order.
    std::vector<Player> shownPlayers() const;
    void returned() override;

signals:
    // The list has been loaded and drawn again.
    void reloaded();

private:
    void load();
    void showList();
    void add();
    void edit(const Player& player);
    void remove(const Player& player);
    void store(void (AppDatabase::*operation)(const Player&), const Player& player);

    std::vector<Player> players_;
    QStackedWidget* body_;
    Field* search_;
    QVBoxLayout* list_;
    TrLabel* noMatch_;
};

}  // namespace arvelo
