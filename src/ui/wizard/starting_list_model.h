#pragma once
// The right column of the starting list: every selected player in registry
// order, with the arrow that takes the player off the list, the name, the
// strength class (edited in place) and, with an entry fee, the paid mark
// (a check box in place).

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "model/enums.h"
#include "storage/player.h"

namespace arvelo {

struct WizardState;

class StartingListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { removeColumn, nameColumn, strengthColumn, paidColumn, columnCount_ };
    // The class as a number 0 (a) to 3 (d), for the editor.
    static constexpr int strengthRole = Qt::UserRole + 1;

    StartingListModel(const std::vector<Player>& players, const WizardState& state, QObject* parent = nullptr);

    // The registry was loaded again: the rows point into the new one.
    void reload();
    // The state has changed.
    void refresh();
    const Player& player(int row) const { return *rows_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The organiser's edits; the wizard applies them to its state.
    void strengthChosen(const std::string& playerId, StrengthClass strength);
    void paidChosen(const std::string& playerId, bool paid);

private:
    std::vector<const Player*> selectedRows() const;

    const std::vector<Player>& players_;
    const WizardState& state_;
    std::vector<const Player*> rows_;
};

}  // namespace arvelo
