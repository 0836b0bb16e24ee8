#pragma once
// The player registry as rows of the wizard's left column: the name with the
// gender below it, and the arrow that moves the player to the starting list.
// Which rows show is the filter's business (available_players_filter.h).

#include <QAbstractTableModel>
#include <vector>

#include "storage/player.h"

namespace arvelo {

struct WizardState;

// The line under a name in the wizard's lists.
inline constexpr int secondLineRole = Qt::UserRole;

class RegistryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { nameColumn, addColumn, columnCount_ };

    RegistryModel(const std::vector<Player>& players, const WizardState& state, QObject* parent = nullptr);

    // The registry was reloaded.
    void reload();
    // The state has changed: the filter sees the new selection, the arrows the new room.
    void refresh();
    const Player& player(int row) const { return players_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const std::vector<Player>& players_;
    const WizardState& state_;
};

// "Žena", "Muž" or "Pohlaví neuvedeno" in the current language.
QString genderLine(Gender gender);

}  // namespace arvelo
