#pragma once
// The registry players as list rows, in the order the registry returns them.
// Every text is data typed by the organiser and is shown exactly as stored.

#include <QAbstractListModel>
#include <vector>

#include "storage/player.h"
#include "ui/widgets/card_list.h"

namespace arvelo {

class PlayersModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        detailsRole = cardLineRole,  // nickname and club, leaving out empty ones, joined by " • "
        badgeRole,                   // the first user-perceived character of the name, upper case
    };

    using QAbstractListModel::QAbstractListModel;

    void setPlayers(std::vector<Player> players);
    const std::vector<Player>& players() const { return players_; }
    const Player& player(int row) const { return players_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<Player> players_;
};

// The first user-perceived character of the name, in upper case.
QString badgeText(const QString& displayName);

}  // namespace arvelo
