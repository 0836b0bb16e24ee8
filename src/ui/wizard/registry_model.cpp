/*
 * Presents the registered players as a two-column table, the name with the gender below it and an
 * arrow for adding. The players and the wizard state are held by reference and nothing is cached,
 * so the owner has to report changes: reload() when the players were replaced, refresh() when only
 * the state moved on.
 */
#include "ui/wizard/registry_model.h"

#include "setup/wizard_state.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/widgets/icons.h"

namespace arvelo {

QString genderLine(Gender gender) {
    switch (gender) {
        case Gender::female:
            return trq("Žena");
        case Gender::male:
            return trq("Muž");
        case Gender::unspecified:
            break;
    }
    return trq("Pohlaví neuvedeno");
}

RegistryModel::RegistryModel(const std::vector<Player>& players, const WizardState& state, QObject* parent)
    : QAbstractTableModel(parent), players_(players), state_(state) {}

// The vector already has its new contents here; the reset makes views drop old indexes and count
// the rows again.
void RegistryModel::reload() {
    beginResetModel();
    endResetModel();
}

// Makes views ask for the flags again while keeping selection and scroll position. Three players
// give the range (0, 0) to (2, 1); with none there is no valid index to report.
void RegistryModel::refresh() {
    if (!players_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount_ - 1));
}

int RegistryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(players_.size());
}

int RegistryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QVariant RegistryModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const Player& p = player(index.row());
    if (index.column() == nameColumn) {
        switch (role) {
            case Qt::DisplayRole:
                return qs(p.displayName);
            case secondLineRole:
                return genderLine(p.gender);
            case Qt::AccessibleTextRole:
                return qs(p.displayName) + QStringLiteral(", ") + genderLine(p.gender);
            default:
                return {};
        }
    }
    switch (role) {
        case Qt::DecorationRole:
            return icons::icon(icons::chevronRight, theme::primary);
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return trq("Přidat na startovní listinu");
        default:
            return {};
    }
}

Qt::ItemFlags RegistryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // The arrow is off while the counter is at the limit.
    if (index.column() == addColumn && !state_.roomForMore()) return Qt::ItemIsSelectable;
    // Name cells stay enabled even at the limit.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace arvelo
