/*
 * Narrows the players model to the rows where one of four names contains the search text, ignoring
 * case and the blanks around it.
 */
#include "ui/players/player_filter.h"

#include "ui/app/text.h"
#include "ui/players/players_model.h"

namespace arvelo {

PlayerFilter::PlayerFilter(PlayersModel* players, QObject* parent) : QSortFilterProxyModel(parent), players_(players) {
    setSourceModel(players);
}

void PlayerFilter::setSearchText(const QString& text) {
    const QString needle = text.trimmed().toLower();
    // Added blanks or a change of case give the same needle, and the rows are not filtered again.
    if (needle == needle_) return;
    needle_ = needle;
    invalidateFilter();
}

bool PlayerFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (needle_.isEmpty()) return true;
    const Player& player = players_->player(sourceRow);
    for (const std::string* text : {&player.displayName, &player.firstName, &player.lastName, &player.nickname})
        if (qs(*text).toLower().contains(needle_)) return true;
    return false;
}

}  // namespace arvelo
