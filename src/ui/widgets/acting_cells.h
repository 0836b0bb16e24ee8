#pragma once
// Cells of a table that do something when used, for keys and for screen
// readers and UI automation alike:
//
//     actingCells(view);                                // boxes and editors
//     actingCells(view, isArrow, [](const QModelIndex& i) { add(i); });
//
// A box to tick (a user-checkable cell) toggles, an editable cell opens its
// editor, a button the view shows in a cell (setIndexWidget) is pressed, and
// a cell for which `acts` holds runs `press`. Space and Enter on the current
// cell do it; through the accessibility interface each such cell offers its
// toggle or press action, and a cell's button or open editor is its child.
// Other cells are read as text, named by the model's Qt::AccessibleTextRole
// or their shown text.

#include <QModelIndex>
#include <functional>

class QTableView;

namespace arvelo {

void actingCells(QTableView* view, std::function<bool(const QModelIndex&)> acts = {},
                 std::function<void(const QModelIndex&)> press = {});

}  // namespace arvelo
