#pragma once
// The rows of the darts awards card: award, result, and an empty third
// column where the card puts the tie-decision button.

#include <vector>

#include "engine/darts_awards.h"
#include "ui/widgets/rows_model.h"

namespace arvelo {

class DartsAwardsModel : public RowsModel {
    Q_OBJECT
public:
    enum Column { awardColumn, resultColumn, actionColumn };

    explicit DartsAwardsModel(QObject* parent = nullptr);

    // Rows kept at the same place are updated in place, so that what the
    // view holds for them (a focused button) stays.
    void show(std::vector<DartsAwardRow> rows);
    const DartsAwardRow& row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<DartsAwardRow> rows_;
};

// The award's name in the current language.
QString dartsAwardLabel(const DartsAwardRow& row);

}  // namespace arvelo
