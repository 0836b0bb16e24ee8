/*
 * Serves stored players to views as flat rows: setPlayers replaces the whole list, and data turns
 * one player into the text a role asks for. details and badgeText derive their text anew at each
 * request, so nothing has to be kept in step with players_.
 */
#include "ui/players/players_model.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include "ui/app/text.h"

namespace arvelo {

namespace {

QString details(const Player& player) {
    QStringList parts;
    for (const std::string* part : {&player.nickname, &player.club})
        if (!part->empty()) parts << qs(*part);
    return parts.join(QStringLiteral(" • "));
}

}  // namespace

QString badgeText(const QString& displayName) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, displayName);
    // The boundary is counted in UTF-16 units, so an e followed by a combining accent ends at 2
    // and stays whole. An empty name gives -1 and thus no badge.
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? displayName.left(end).toUpper() : QString();
}

void PlayersModel::setPlayers(std::vector<Player> players) {
    beginResetModel();
    players_ = std::move(players);
    endResetModel();
}

int PlayersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(players_.size());
}

QVariant PlayersModel::data(const QModelIndex& index, int role) const {
    // player() does not check its row, so a foreign or out-of-range index has to stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const Player& p = player(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return qs(p.displayName);
        case detailsRole:
            return details(p);
        case badgeRole:
            return badgeText(qs(p.displayName));
        case Qt::AccessibleTextRole: {
            const QString more = details(p);
            return more.isEmpty() ? qs(p.displayName) : qs(p.displayName) + QStringLiteral(", ") + more;
        }
        // The keys do what the card's painted buttons do, for those who cannot see them.
        case Qt::AccessibleDescriptionRole:
            return trq("Enter: otevřít hráče, F2: náhled a úprava, Delete: odstranit");
        default:
            return {};
    }
}

}  // namespace arvelo
