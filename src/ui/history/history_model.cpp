/*
 * Keeps the loaded part of the history in one vector and serves it to the view as a flat list.
 * When the view wants more, fetchMore() raises a flag and emits moreWanted, and the owner answers
 * with append(). A full reload goes through setTournaments() instead and replaces all rows and
 * flags. Both flags together decide whether another page may be asked for.
 */
#include "ui/history/history_model.h"

#include <algorithm>
#include <iterator>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"

namespace arvelo {

QString historyLine(const TournamentSummary& tournament) {
    const DateTime& date = tournament.date;
    const QString day = QStringLiteral("%1. %2. %3").arg(date.day()).arg(date.month()).arg(date.year());
    return trq(tournament.sport) + QStringLiteral(" • ") + day + QStringLiteral(" • ") +
           trq(tournament.completed ? "Dokončeno" : "Rozehráno");
}

HistoryModel::HistoryModel(QObject* parent) : QAbstractListModel(parent) {
    connect(&LanguageBridge::instance(), &LanguageBridge::changed, this, [this] {
        // Naming no roles tells the views that all of them may have changed, the accessible texts
        // included. An empty list has no first or last index to report.
        if (!tournaments_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
    });
}

void HistoryModel::setTournaments(std::vector<TournamentSummary> tournaments, bool complete) {
    beginResetModel();
    tournaments_ = std::move(tournaments);
    complete_ = complete;
    fetching_ = false;
    endResetModel();
}

void HistoryModel::append(const std::string& after, std::vector<TournamentSummary> tournaments, bool complete) {
    // The id ties an answer to the end of the list it was asked for. If two answers for the same
    // id arrive, the first one that adds rows changes the last id and the second is dropped.
    if (tournaments_.empty() || tournaments_.back().id != after) return;
    // The flags are set before the check for an empty page, since an empty answer must also end
    // the fetch and may say that the list is complete.
    fetching_ = false;
    complete_ = complete;
    if (tournaments.empty()) return;
    const int first = rowCount();
    // Qt wants the first and last new row, both inclusive, before the vector changes: 20 rows
    // added to 50 are announced as 50 to 69.
    beginInsertRows({}, first, first + static_cast<int>(tournaments.size()) - 1);
    tournaments_.insert(tournaments_.end(), std::make_move_iterator(tournaments.begin()),
                        std::make_move_iterator(tournaments.end()));
    endInsertRows();
}

bool HistoryModel::canFetchMore(const QModelIndex& parent) const {
    // An empty list asks for nothing, because a request needs a last row to continue from.
    return !parent.isValid() && !complete_ && !fetching_ && !tournaments_.empty();
}

void HistoryModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // Raised before the signal, so that a view asking again while the answer is on its way sends
    // no second request.
    fetching_ = true;
    emit moreWanted(tournaments_.back());
}

void HistoryModel::remove(const std::string& tournamentId) {
    const auto found = std::find_if(tournaments_.begin(), tournaments_.end(),
                                    [&tournamentId](const TournamentSummary& t) { return t.id == tournamentId; });
    if (found == tournaments_.end()) return;
    const int row = static_cast<int>(found - tournaments_.begin());
    beginRemoveRows({}, row, row);
    tournaments_.erase(found);
    endRemoveRows();
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(tournaments_.size());
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TournamentSummary& t = tournament(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return qs(t.name);
        case lineRole:
            return historyLine(t);
        case completedRole:
            return t.completed;
        case Qt::AccessibleTextRole:
            return qs(t.name) + QStringLiteral(", ") + historyLine(t);
        // The keys do what the card's painted button does, for those who cannot see it.
        case Qt::AccessibleDescriptionRole:
            return trq("Enter: otevřít turnaj, Delete: odstranit");
        default:
            return {};
    }
}

}  // namespace arvelo
