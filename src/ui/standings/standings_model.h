#pragma once
// The places of an elimination tournament: place label and participant per
// row, as far as the places are certain.

#include <string>
#include <vector>

#include "model/domain.h"
#include "ui/widgets/rows_model.h"

namespace arvelo {

class StandingsModel : public RowsModel {
    Q_OBJECT
public:
    enum Column { placeColumn, nameColumn };

    explicit StandingsModel(QObject* parent = nullptr);

    // Only rows that changed are reported.
    void show(const Tournament& tournament, const std::vector<StandingEntry>& entries);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        std::string place;  // "3." or "5.–8."
        QString name;       // as typed
        friend bool operator==(const Row&, const Row&) = default;
    };

    std::vector<Row> rows_;
};

}  // namespace arvelo
