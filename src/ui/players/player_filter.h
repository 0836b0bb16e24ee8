#pragma once
// Lets through the players that the search text finds: all of them for a
// blank search, otherwise those whose display name, first name, last name or
// nickname contains the trimmed search text, ignoring letter case.

#include <QSortFilterProxyModel>

namespace arvelo {

class PlayersModel;

class PlayerFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit PlayerFilter(PlayersModel* players, QObject* parent = nullptr);

    void setSearchText(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    PlayersModel* players_;
    QString needle_;
};

}  // namespace arvelo
