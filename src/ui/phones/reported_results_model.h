#pragma once
// The reported results as rows of one line each: the station, the two names
// with the reported score (and sets), who reported it from which address, and
// whether it is outdated. Remade after every change of the reports or the
// tournament; rows that stay the same are not reported as changed.

#include <string>
#include <vector>

#include "model/records.h"
#include "ui/phones/reported_result.h"
#include "ui/widgets/rows_model.h"

namespace arvelo {

class ReportedResultsModel : public RowsModel {
    Q_OBJECT
public:
    static constexpr int reportIdRole = Qt::UserRole;
    static constexpr int outdatedRole = Qt::UserRole + 1;

    explicit ReportedResultsModel(QObject* parent = nullptr);

    void show(const std::vector<ReportedResult>& reports, const Tournament& tournament);
    std::string reportId(int row) const;
    bool outdated(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        std::string reportId;
        QString text;
        bool outdated = false;
        friend bool operator==(const Row&, const Row&) = default;
    };
    std::vector<Row> rows_;
};

// The line of one report in the current language; names as typed.
QString reportLine(const ReportedResult& reported, const Tournament& tournament);

}  // namespace arvelo
