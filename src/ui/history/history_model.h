#pragma once
// The stored tournaments as list rows, most recently changed first. The name
// is data and is shown exactly as typed; the line under it (sport, date,
// state) is in the current language and follows a language switch.

#include <QAbstractListModel>
#include <string>
#include <vector>

#include "model/records.h"

namespace arvelo {

class HistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        lineRole = Qt::UserRole,  // translated sport • d. M. yyyy • Dokončeno / Rozehráno
        completedRole,
    };

    explicit HistoryModel(QObject* parent = nullptr);

    void setTournaments(std::vector<Tournament> tournaments);
    const std::vector<Tournament>& tournaments() const { return tournaments_; }
    const Tournament& tournament(int row) const { return tournaments_[static_cast<std::size_t>(row)]; }
    // Removes the tournament with that id, wherever it is in the list now.
    void remove(const std::string& tournamentId);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<Tournament> tournaments_;
};

// "Šipky • 14. 3. 2025 • Rozehráno" in the current language.
QString historyLine(const Tournament& tournament);

}  // namespace arvelo
