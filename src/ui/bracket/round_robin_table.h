#pragma once
// The points table of a round robin, a Swiss tournament or one group: a model
// over the engine's table rows and a view as tall as its rows.

#include <QTableView>
#include <optional>
#include <string>
#include <vector>

#include "model/records.h"
#include "ui/widgets/rows_model.h"

namespace arvelo {

class RoundRobinTableModel : public RowsModel {
    Q_OBJECT
public:
    explicit RoundRobinTableModel(QObject* parent = nullptr);

    // The table of the whole tournament, or of one group; only rows whose
    // numbers changed are reported.
    void show(const Tournament& tournament, const std::optional<std::string>& groupId);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        RoundRobinStanding standing;
        QString name;
        friend bool operator==(const Row&, const Row&) = default;
    };

    std::vector<Row> rows_;
    bool buchholz_ = false;
};

class RoundRobinTable : public QTableView {
    Q_OBJECT
public:
    explicit RoundRobinTable(std::optional<std::string> groupId = std::nullopt, QWidget* parent = nullptr);

    void show(const Tournament& tournament);
    RoundRobinTableModel* tableModel() const { return model_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void fitHeight();

    std::optional<std::string> groupId_;
    RoundRobinTableModel* model_;
};

}  // namespace arvelo
