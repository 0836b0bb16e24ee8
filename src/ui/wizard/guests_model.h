#pragma once
// The guests (or team names) of the starting list: the name as typed with
// "Host" or "Tým" below it, and a close icon that removes it.

#include <QAbstractTableModel>

namespace arvelo {

struct WizardState;

class GuestsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { nameColumn, removeColumn, columnCount_ };

    explicit GuestsModel(const WizardState& state, QObject* parent = nullptr);

    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const WizardState& state_;
    int rows_ = 0;
};

}  // namespace arvelo
