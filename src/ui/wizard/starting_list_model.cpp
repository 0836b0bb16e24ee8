/*
 * Presents the selected players as table rows and turns edits in the cells into signals. The rows
 * are cached pointers into a registry vector owned elsewhere, so reload must follow when that
 * vector is replaced, while refresh is enough after a change of the state. An edit writes nothing
 * here: setData checks the value and emits it, and the cell shows the new value once the owner has
 * changed the state and called refresh.
 */
#include "ui/wizard/starting_list_model.h"

#include "setup/wizard_state.h"
#include "ui/app/strength_text.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/widgets/icons.h"
#include "ui/wizard/registry_model.h"

namespace arvelo {

StartingListModel::StartingListModel(const std::vector<Player>& players, const WizardState& state, QObject* parent)
    : QAbstractTableModel(parent), players_(players), state_(state) {}

// Walks the registry and not the selection, so the order in which players were chosen has no
// effect on the rows.
std::vector<const Player*> StartingListModel::selectedRows() const {
    std::vector<const Player*> rows;
    for (const Player& player : players_)
        if (state_.list.isSelected(player.id)) rows.push_back(&player);
    return rows;
}

// Resets without comparing: the old pointers may dangle after a reload, and equal addresses would
// not prove that the players are the same.
void StartingListModel::reload() {
    beginResetModel();
    rows_ = selectedRows();
    endResetModel();
}

void StartingListModel::refresh() {
    std::vector<const Player*> rows = selectedRows();
    // Compares addresses, in order. The emptiness test below matters because an empty list has no
    // last row for the dataChanged range.
    if (rows == rows_) {
        // Same rows: only their data changed, and an open editor stays put.
        if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount_ - 1));
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int StartingListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StartingListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QVariant StartingListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const Player& p = player(index.row());
    const StrengthClass strength = state_.list.strengthOf(p.id);
    switch (index.column()) {
        case removeColumn:
            if (role == Qt::DecorationRole) return icons::icon(icons::arrowBack, theme::primary);
            if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) return trq("Odebrat ze startovní listiny");
            return {};
        case nameColumn:
            if (role == Qt::DisplayRole) return qs(p.displayName);
            if (role == secondLineRole) return genderLine(p.gender);
            if (role == Qt::AccessibleTextRole) return qs(p.displayName) + QStringLiteral(", ") + genderLine(p.gender);
            return {};
        case strengthColumn:
            if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
                return strengthText(strength);
            // The editor gets the class as a number, so d is handed over as 3; the display roles
            // above give its text.
            if (role == strengthRole || role == Qt::EditRole) return static_cast<int>(strength);
            return {};
        case paidColumn:
            if (role == Qt::CheckStateRole) return state_.list.paid.count(p.id) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
                return trq("Zaplaceno");
            return {};
        default:
            return {};
    }
}

bool StartingListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    const std::string& id = player(index.row()).id;
    if (index.column() == strengthColumn && (role == Qt::EditRole || role == strengthRole)) {
        const int chosen = value.toInt();
        // Accepts only 0 to 3, so that the cast below yields an existing class: 2 becomes c, while
        // 4 is refused and no signal is sent.
        if (chosen < 0 || chosen > static_cast<int>(StrengthClass::d)) return false;
        emit strengthChosen(id, static_cast<StrengthClass>(chosen));
        return true;
    }
    if (index.column() == paidColumn && role == Qt::CheckStateRole) {
        // Only a full check counts as paid; Qt::PartiallyChecked would be reported as unpaid.
        emit paidChosen(id, value.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

Qt::ItemFlags StartingListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The strength opens an editor, while the paid mark is toggled in place and needs only the
    // checkable flag.
    if (index.column() == strengthColumn) flags |= Qt::ItemIsEditable;
    if (index.column() == paidColumn) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

}  // namespace arvelo
