#pragma once
// The base of the flat tables that are made anew from the tournament after a
// change. A row that stays where it was is updated in place, so that a view
// keeps its editor, focus and scroll position; rows are only ever added or
// taken away at the end.

#include <QAbstractTableModel>
#include <algorithm>
#include <iterator>
#include <vector>

namespace arvelo {

class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

protected:
    // Makes `shown` (what rowCount() counts) equal to `next`: each kept row
    // that differs is reported, the rest are removed or inserted at the end.
    template <class Row>
    void replaceRows(std::vector<Row>& shown, std::vector<Row> next);
    // Reports the rows (ascending) as changed in every column, neighbours as one range.
    void rowsChanged(const std::vector<int>& rows);
    void allRowsChanged();
};

template <class Row>
void RowsModel::replaceRows(std::vector<Row>& shown, std::vector<Row> next) {
    const int kept = static_cast<int>(std::min(shown.size(), next.size()));
    if (static_cast<int>(shown.size()) > kept) {
        beginRemoveRows({}, kept, static_cast<int>(shown.size()) - 1);
        shown.erase(shown.begin() + kept, shown.end());
        endRemoveRows();
    }
    std::vector<int> differing;
    for (int r = 0; r < kept; ++r) {
        auto& row = shown[static_cast<std::size_t>(r)];
        auto& wanted = next[static_cast<std::size_t>(r)];
        if (row == wanted) continue;
        row = std::move(wanted);
        differing.push_back(r);
    }
    rowsChanged(differing);
    if (static_cast<int>(next.size()) > kept) {
        beginInsertRows({}, kept, static_cast<int>(next.size()) - 1);
        shown.insert(shown.end(), std::make_move_iterator(next.begin() + kept), std::make_move_iterator(next.end()));
        endInsertRows();
    }
}

}  // namespace arvelo
