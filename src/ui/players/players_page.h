#pragma once
// The player registry: search, add, edit and delete.

#include <string>

#include "storage/player.h"
#include "ui/nav/page.h"

class QStackedWidget;

namespace arvelo {

class AppDatabase;
class Field;
class PlayerFilter;
class PlayersModel;
class CardListView;
class TrLabel;

class PlayersPage : public Page {
    Q_OBJECT
public:
    explicit PlayersPage(AppContext& context, QWidget* parent = nullptr);

    const PlayersModel& players() const { return *model_; }
    CardListView* view() const { return view_; }
    void returned() override;

signals:
    // The list has been loaded and shown again, or its failure is shown.
    void reloaded();

private:
    void load();
    void showFailure(const std::string& message);
    void updateNoMatch();
    void open(const Player& player);
    void add();
    void edit(const Player& player);
    void remove(const Player& player);
    void askToRemove(const Player& player);
    void store(void (AppDatabase::*operation)(const Player&), const Player& player);

    PlayersModel* model_;
    PlayerFilter* filter_;
    QStackedWidget* body_;
    QWidget* list_;
    TrLabel* empty_;
    QWidget* failure_ = nullptr;
    Field* search_;
    TrLabel* noMatch_;
    CardListView* view_;
};

}  // namespace arvelo
