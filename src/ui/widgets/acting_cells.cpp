/*
 * Makes the cells of a QTableView work from the keyboard and for screen readers. A CellHandler,
 * kept as a child of the view, decides what a cell does and carries it out; both its key filter
 * and the accessible cell objects go through it, so the two routes agree. The table interface
 * makes cell objects on demand, registers them with Qt's accessibility cache and drops them when
 * the model is replaced or its layout changes. The handler must exist before Qt asks for the
 * view's interface, because the factory takes on only views that have one.
 */
#include "ui/widgets/acting_cells.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>
#include <utility>

namespace arvelo {

namespace {

constexpr char handlerName[] = "arveloActingCells";

// press runs the caller's function, while button, toggle and edit act on what the cell itself
// holds. none marks a cell with nothing to do.
enum class Use { none, press, button, toggle, edit };

// What the cells of one view do; a child of the view.
class CellHandler final : public QObject {
public:
    // The view owns the handler, so the raw view_ pointer stays good for the handler's working
    // life. `acts` may be empty, and then `press` is never called; otherwise `press` must be
    // callable.
    CellHandler(QTableView* view, std::function<bool(const QModelIndex&)> acts,
                std::function<void(const QModelIndex&)> press)
        : QObject(view), view_(view), acts_(std::move(acts)), press_(std::move(press)) {
        setObjectName(QString::fromLatin1(handlerName));
        view->installEventFilter(this);
    }

    // The first match wins, so the caller's `acts` takes precedence over a button, a check box or
    // an editor in the same cell. A disabled button ends the search with none instead of falling
    // through to the item flags; a shown widget that is not a button, such as an open editor, does
    // fall through.
    Use use(const QModelIndex& index) const {
        if (!index.isValid() || !index.flags().testFlag(Qt::ItemIsEnabled)) return Use::none;
        if (acts_ && acts_(index)) return Use::press;
        if (const auto* button = qobject_cast<QAbstractButton*>(view_->indexWidget(index)))
            return button->isEnabled() ? Use::button : Use::none;
        if (index.flags().testFlag(Qt::ItemIsUserCheckable)) return Use::toggle;
        if (index.flags().testFlag(Qt::ItemIsEditable)) return Use::edit;
        return Use::none;
    }

    // `how` must come from use(index) for the same cell just before: the button case casts the
    // cell's widget without checking it.
    void use(const QModelIndex& index, Use how) const {
        switch (how) {
            case Use::press:
                press_(index);
                break;
            case Use::button:
                static_cast<QAbstractButton*>(view_->indexWidget(index))->click();
                break;
            case Use::toggle: {
                // Anything but Checked becomes Checked, so a partially checked cell turns Checked
                // first and Unchecked on the next press.
                const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                view_->model()->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
                break;
            }
            case Use::edit:
                // A screen reader may act on a cell that is not the current one, so the current
                // index is moved to it before the editor opens.
                view_->setCurrentIndex(index);
                view_->edit(index);
                break;
            case Use::none:
                break;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false here and below passes the event on to the view's usual handling.
        if (watched != view_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored so that Enter on the keypad counts too. With Ctrl, Shift or
        // Alt held, the key stays with the view, which uses such combinations for selection.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        if (key->key() != Qt::Key_Space && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        const QModelIndex current = view_->currentIndex();
        // An open editor has the keys.
        if (QWidget* shown = view_->indexWidget(current); shown && !qobject_cast<QAbstractButton*>(shown)) return false;
        const Use how = use(current);
        if (how == Use::none) return false;
        use(current, how);
        // Keeps the key from the view. Qt's standard delegate also toggles a check box on Space,
        // which would undo the toggle just made.
        return true;
    }

private:
    QTableView* view_;
    std::function<bool(const QModelIndex&)> acts_;
    std::function<void(const QModelIndex&)> press_;
};

// Null for a view that was not passed to actingCells(). The name does the matching, as CellHandler
// has no Q_OBJECT to tell its type apart.
const CellHandler* handlerOf(const QTableView* view) {
    return view->findChild<const CellHandler*>(QString::fromLatin1(handlerName), Qt::FindDirectChildrenOnly);
}

// One cell, or a header cell where the row or the column is -1, as Qt's own
// tables number them (the focus events of the view name cells so).
class CellInterface final : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
public:
    // The model is remembered as it is now; once the view shows another one, isValid() turns false
    // for this cell.
    CellInterface(QTableView* view, int row, int column)
        : view_(view), model_(view->model()), row_(row), column_(column) {}

    // Checks only the upper bounds, so header cells with -1 count as valid. Client programs can
    // hold a cell after its row is gone, which is why the counts are read afresh.
    bool isValid() const override {
        return view_ && model_ && view_->model() == model_ && row_ < model_->rowCount(view_->rootIndex()) &&
               column_ < model_->columnCount(view_->rootIndex());
    }
    // No QObject stands behind a cell; Qt knows it by the id it gets when registered.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    // A button shown in the cell, or the cell's open editor.
    int childCount() const override { return shown() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        QWidget* widget = shown();
        return index == 0 && widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && shown() && child->object() == shown() ? 0 : -1;
    }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        // Header cells have a name and no other text.
        if (row_ < 0 || column_ < 0) {
            if (kind != QAccessible::Name) return {};
            return row_ < 0 ? model_->headerData(column_, Qt::Horizontal).toString()
                            : model_->headerData(row_, Qt::Vertical).toString();
        }
        const QModelIndex cell = index();
        switch (kind) {
            // Falls back step by step: the model's accessible text, the displayed text, the text
            // of a button in the cell, and last the column's heading. A check box cell without
            // text under "Active" is thus read as "Active".
            case QAccessible::Name: {
                QString name = cell.data(Qt::AccessibleTextRole).toString();
                if (name.isEmpty()) name = cell.data(Qt::DisplayRole).toString();
                if (name.isEmpty())
                    if (const auto* button = qobject_cast<QAbstractButton*>(view_->indexWidget(cell)))
                        name = button->text();
                if (name.isEmpty()) name = model_->headerData(column_, Qt::Horizontal).toString();
                return name;
            }
            case QAccessible::Description:
                return cell.data(Qt::AccessibleDescriptionRole).toString();
            default:
                return {};
        }
    }

    // Screen readers expect screen coordinates, so both the section position and the cell
    // rectangle, which are relative to a viewport, are mapped to global ones. Row headers and the
    // corner give an empty rectangle.
    QRect rect() const override {
        QRect area;
        if (row_ < 0 && column_ >= 0) {
            const QHeaderView* header = view_->horizontalHeader();
            area = QRect(header->sectionViewportPosition(column_), 0, header->sectionSize(column_), header->height());
            return QRect(header->viewport()->mapToGlobal(area.topLeft()), area.size());
        }
        if (row_ < 0 || column_ < 0) return {};
        area = view_->visualRect(index());
        return QRect(view_->viewport()->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::Role role() const override {
        if (row_ < 0) return column_ < 0 ? QAccessible::Cell : QAccessible::ColumnHeader;
        return column_ < 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        // Headers report only whether they are hidden; the corner, with both numbers -1, is always
        // invisible.
        if (row_ < 0 || column_ < 0) {
            state.invisible = (row_ < 0 && view_->horizontalHeader()->isHidden()) ||
                              (column_ < 0 && view_->verticalHeader()->isHidden()) || (row_ < 0 && column_ < 0);
            return state;
        }
        const QModelIndex cell = index();
        const Use how = use();
        state.invisible = view_->isRowHidden(row_) || view_->isColumnHidden(column_);
        // Scrolled out of view is offscreen, which is different from invisible: scrolling can
        // bring the cell back, but not a hidden row or column.
        state.offscreen = !view_->viewport()->rect().intersects(view_->visualRect(cell));
        state.disabled = !cell.flags().testFlag(Qt::ItemIsEnabled);
        state.selectable = cell.flags().testFlag(Qt::ItemIsSelectable);
        state.selected = isSelected();
        // Cells that do nothing are not focusable, even if the view can make them current.
        state.focusable = how != Use::none;
        state.focused = view_->hasFocus() && view_->currentIndex() == cell;
        if (cell.flags().testFlag(Qt::ItemIsUserCheckable)) {
            state.checkable = true;
            state.checked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        if (how == Use::edit) state.editable = true;
        return state;
    }

    // The result is a void pointer, so each static_cast is needed: with several base classes the
    // subobjects lie at different addresses, and a bare `this` would be read as the wrong type.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override {
        return row_ >= 0 && column_ >= 0 && view_->selectionModel() && view_->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    // Each cell is reported as covering one row and one column.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override {
        switch (use()) {
            case Use::toggle:
                return {toggleAction()};
            case Use::none:
                return {};
            default:
                return {pressAction()};
        }
    }
    // The use is worked out again here, so an action name read before the cell changed does
    // nothing if it no longer fits. A use other than none also proves that handlerOf() finds a
    // handler.
    void doAction(const QString& action) override {
        const Use how = use();
        if ((how == Use::toggle && action == toggleAction()) ||
            (how != Use::toggle && how != Use::none && action == pressAction()))
            handlerOf(view_)->use(index(), how);
    }
    // Names a key only for an action the cell offers at the moment. Return and Enter work as well,
    // through the handler's event filter.
    QStringList keyBindingsForAction(const QString& action) const override {
        return actionNames().contains(action) ? QStringList{QStringLiteral("Space")} : QStringList();
    }

private:
    // Built anew on each call, since a stored QModelIndex can go stale when the model changes.
    // Meant for real cells: callers rule out -1 first.
    QModelIndex index() const { return model_->index(row_, column_, view_->rootIndex()); }
    Use use() const {
        const CellHandler* handler = handlerOf(view_);
        return handler && row_ >= 0 && column_ >= 0 ? handler->use(index()) : Use::none;
    }
    // isValid() comes before the lookup, as the view, the model or the row may be gone by now.
    QWidget* shown() const { return row_ >= 0 && column_ >= 0 && isValid() ? view_->indexWidget(index()) : nullptr; }

    QPointer<QTableView> view_;
    QPointer<QAbstractItemModel> model_;
    int row_;
    int column_;
};

// The view with its cells, each made once and kept until the rows change.
class TableInterface final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableInterface(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // The links made in follow() hold a raw pointer to this object, so they must be cut if it goes
    // before the view does. When the view itself is being destroyed the cast gives null, and the
    // links end with the handler, its child.
    ~TableInterface() override {
        if (const auto* view = qobject_cast<QTableView*>(object()); view && watched_)
            if (const CellHandler* handler = handlerOf(view)) QObject::disconnect(watched_, nullptr, handler, nullptr);
        forget();
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Counts a header row and a header column on top of the data: 3 rows and 2 columns make 4 * 3
    // = 12 children.
    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        const int width = columnCount() + 1;
        // Children run row by row from the corner at index 0. With 2 columns the width is 3, so
        // index 5 gives row 5 / 3 - 1 = 0 and column 5 % 3 - 1 = 1.
        return cell(index / width - 1, index % width - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        // Turns away anything that is not a cell and cells of other tables. The formula below
        // reverses child(): row 0, column 1 of 2 columns gives 1 * 3 + 1 + 1 = 5.
        if (!cell || child->parent() != this) return -1;
        return (cell->rowIndex() + 1) * (columnCount() + 1) + cell->columnIndex() + 1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // indexAt() expects viewport coordinates. Points outside the cells, on a header for
        // instance, go to the base class.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cell(index.row(), index.column()) : QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        // The view keeps the keyboard focus itself, so its current cell is reported as the focused
        // child.
        if (view()->hasFocus() && current.isValid()) return cell(current.row(), current.column());
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Takes data cells only; header cells are reached through child().
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        return cell(row, column);
    }
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedIndexes()) cells << cell(index.row(), index.column());
        return cells;
    }
    QString columnDescription(int column) const override {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override {
        return model() ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return model() ? model()->columnCount(view()->rootIndex()) : 0; }
    int rowCount() const override { return model() ? model()->rowCount(view()->rootIndex()) : 0; }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        // Qt's selectedColumns() lists only columns selected in every row, so single selected
        // cells do not count. The same goes for selectedRows() the other way round.
        if (view()->selectionModel())
            for (const QModelIndex& index : view()->selectionModel()->selectedColumns()) columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (view()->selectionModel())
            for (const QModelIndex& index : view()->selectionModel()->selectedRows()) rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return view()->selectionModel() && view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override {
        view()->selectRow(row);
        return true;
    }
    bool selectColumn(int column) override {
        view()->selectColumn(column);
        return true;
    }
    // One cell is enough to name the row, as the Rows flag widens the deselection to all of it. A
    // row out of range gives an invalid index, and deselect() returns false.
    bool unselectRow(int row) override { return deselect(model()->index(row, 0), QItemSelectionModel::Rows); }
    bool unselectColumn(int column) override {
        return deselect(model()->index(0, column), QItemSelectionModel::Columns);
    }
    void modelChange(QAccessibleTableModelChangeEvent*) override { forget(); }

private:
    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    // Null while the view has no model; the row and column counts are then 0.
    QAbstractItemModel* model() const { return view()->model(); }

    QModelIndexList selectedIndexes() const {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }
    bool deselect(const QModelIndex& index, QItemSelectionModel::SelectionFlag what) {
        if (!view()->selectionModel() || !index.isValid()) return false;
        view()->selectionModel()->select(index, QItemSelectionModel::Deselect | what);
        return true;
    }

    QAccessibleInterface* cell(int row, int column) const {
        // Must run before the lookup, or a cell made for an earlier model could be returned.
        follow();
        const auto key = qMakePair(row, column);
        if (const auto found = cells_.constFind(key); found != cells_.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* made = new CellInterface(view(), row, column);
        // Registering hands ownership to Qt's accessibility cache; cells_ keeps just the id and
        // looks the object up by it. Asking twice for a position gives the same object, so a
        // client sees a stable cell.
        cells_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Cells of another model, or of rows that have moved, are made anew.
    void follow() const {
        if (watched_ == model()) return;
        forget();
        // The handler is the context of these links only, so that undoing them
        // leaves the view's own links to its model alone.
        auto* context = const_cast<CellHandler*>(handlerOf(view()));
        // Cuts every link from the old model to the handler. A null context would cut the links of
        // all receivers, the view's included.
        if (watched_) QObject::disconnect(watched_, nullptr, context, nullptr);
        watched_ = model();
        if (!watched_) return;
        auto* self = const_cast<TableInterface*>(this);
        const auto drop = [self] { self->forget(); };
        // Positions may mean other cells after any of these signals, so all cells are dropped and
        // made again when next asked for. Changed data needs no link, because cells read the model
        // each time.
        QObject::connect(watched_, &QAbstractItemModel::modelReset, context, drop);
        QObject::connect(watched_, &QAbstractItemModel::layoutChanged, context, drop);
        QObject::connect(watched_, &QAbstractItemModel::rowsInserted, context, drop);
        QObject::connect(watched_, &QAbstractItemModel::rowsRemoved, context, drop);
        QObject::connect(watched_, &QAbstractItemModel::columnsInserted, context, drop);
        QObject::connect(watched_, &QAbstractItemModel::columnsRemoved, context, drop);
    }

    void forget() const {
        // The table is emptied before the first deletion, so cells_ at no point holds the id of a
        // deleted cell.
        const auto cells = std::exchange(cells_, {});
        for (const QAccessible::Id id : cells) QAccessible::deleteAccessibleInterface(id);
    }

    // Mutable because Qt's query methods are const, yet cells are made and the model is followed
    // during those queries.
    mutable QHash<QPair<int, int>, QAccessible::Id> cells_;
    mutable QPointer<QAbstractItemModel> watched_;
};

// Views without a handler get nullptr, which leaves them to other factories and Qt's own table
// interface.
QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* view = qobject_cast<QTableView*>(object);
    return view && handlerOf(view) ? new TableInterface(view) : nullptr;
}

}  // namespace

void actingCells(QTableView* view, std::function<bool(const QModelIndex&)> acts,
                 std::function<void(const QModelIndex&)> press) {
    // Runs on the first call only; the one factory serves every view.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    // Must come before the query below, since the factory looks for the handler to decide whether
    // the view is ours. The view owns it.
    new CellHandler(view, std::move(acts), std::move(press));
    // With a screen reader running, the view may have been given Qt's own
    // interface while it was being made; the next question gets ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(view); !dynamic_cast<TableInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace arvelo
