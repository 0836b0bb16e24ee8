#pragma once
// The left column of the starting list: registry players that are not on
// the list and that the search finds (display name, first name, last name or
// nickname containing the trimmed search text, ignoring letter case).

#include <QSortFilterProxyModel>

namespace arvelo {

class RegistryModel;
struct WizardState;

class AvailablePlayersFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    AvailablePlayersFilter(RegistryModel* registry, const WizardState& state, QObject* parent = nullptr);

    void setSearchText(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    RegistryModel* registry_;
    const WizardState& state_;
    QString needle_;
};

}  // namespace arvelo
