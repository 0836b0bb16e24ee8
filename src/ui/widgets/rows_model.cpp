/*
 * Turns changed row numbers into as few dataChanged signals as their runs allow.
 */
#include "ui/widgets/rows_model.h"

namespace arvelo {

void RowsModel::rowsChanged(const std::vector<int>& rows) {
    const int lastColumn = columnCount() - 1;
    if (lastColumn < 0) return;
    // Rows 2, 3, 4 and 7 give two signals, for 2 to 4 and for 7; an empty list gives none.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1) ++end;
        emit dataChanged(index(rows[i], 0), index(rows[end - 1], lastColumn));
        i = end;
    }
}

void RowsModel::allRowsChanged() {
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

}  // namespace arvelo
