/*
 * Presents the guest names held in the wizard state as a two-column table, the name with its kind
 * below it and a close icon beside it. Names are read from the state whenever a view asks, but the
 * row count is a copy taken by refresh(), so refresh() has to run after each change to the list.
 */
#include "ui/wizard/guests_model.h"

#include "setup/wizard_state.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/widgets/icons.h"
#include "ui/wizard/registry_model.h"

namespace arvelo {

GuestsModel::GuestsModel(const WizardState& state, QObject* parent) : QAbstractTableModel(parent), state_(state) {}

// The count starts at 0, so the table stays empty until the first call. The reset makes attached
// views drop their old indexes.
void GuestsModel::refresh() {
    beginResetModel();
    rows_ = static_cast<int>(state_.list.guests.size());
    endResetModel();
}

int GuestsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GuestsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QVariant GuestsModel::data(const QModelIndex& index, int role) const {
    // The check compares the row with rows_, not with the guest list itself.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const QString name = qs(state_.list.guests[static_cast<std::size_t>(index.row())]);
    const QString kind = trq(state_.settings.type == ParticipantType::team ? "Tým" : "Host");
    if (index.column() == nameColumn) {
        switch (role) {
            case Qt::DisplayRole:
                return name;
            case secondLineRole:
                return kind;
            case Qt::AccessibleTextRole:
                return name + QStringLiteral(", ") + kind;
            default:
                return {};
        }
    }
    switch (role) {
        case Qt::DecorationRole:
            return icons::icon(icons::close, theme::darkGrey);
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return trq("Odebrat");
        default:
            return {};
    }
}

}  // namespace arvelo
