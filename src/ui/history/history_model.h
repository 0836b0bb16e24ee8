#pragma once
// The stored tournaments as list rows, most recently changed first. The name
// is data and is shown exactly as typed; the line under it (sport, date,
// state) is in the current language and follows a language switch. Rows come
// a page at a time: the view asks for more as it scrolls to the end, so a
// long history costs no more to open than a short one.

#include <QAbstractListModel>
#include <string>
#include <vector>

#include "storage/tournament_summary.h"
#include "ui/widgets/card_list.h"

namespace arvelo {

class HistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        lineRole = cardLineRole,  // translated sport • d. M. yyyy • Dokončeno / Rozehráno
        completedRole,
    };

    explicit HistoryModel(QObject* parent = nullptr);

    // The first rows; `complete` when there are no more.
    void setTournaments(std::vector<TournamentSummary> tournaments, bool complete);
    // The rows that follow the row with the id `after`; ignored when the list
    // no longer ends with it (it was loaded again meanwhile).
    void append(const std::string& after, std::vector<TournamentSummary> tournaments, bool complete);
    const TournamentSummary& tournament(int row) const { return tournaments_[static_cast<std::size_t>(row)]; }
    // Removes the tournament with that id, wherever it is in the list now.
    void remove(const std::string& tournamentId);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The rows after the last one are wanted; answer with append().
    void moreWanted(const TournamentSummary& last);

private:
    std::vector<TournamentSummary> tournaments_;
    bool complete_ = true;
    bool fetching_ = false;
};

// "Šipky • 14. 3. 2025 • Rozehráno" in the current language.
QString historyLine(const TournamentSummary& tournament);

}  // namespace arvelo
