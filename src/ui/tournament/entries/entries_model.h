#pragma once
// The starting list of a running tournament as a table: every participant
// in the tournament's order with the strength class and a disqualification
// (one cell), the paid mark when the tournament has an entry fee, and the
// statistics: three numbers and the first bingo for darts, three free texts
// for other sports. Statistics are typed values of the session and show what
// was typed until it is stored; paid marks and the first bingo are clicks.

#include <variant>
#include <vector>

#include "ui/tournament/entries/statistic.h"
#include "ui/widgets/rows_model.h"

namespace arvelo {

class TournamentSession;
struct TournamentChange;

class EntriesModel : public RowsModel {
    Q_OBJECT
public:
    enum class Mark { name, paid, firstBingo };
    using Column = std::variant<Mark, Statistic>;
    // The second line of the name cell: the strength class.
    static constexpr int strengthRole = Qt::UserRole + 1;
    // True when the participant is disqualified (the reason is the tooltip).
    static constexpr int disqualifiedRole = Qt::UserRole + 2;

    EntriesModel(TournamentSession& session, QObject* parent = nullptr);

    const Column& column(int section) const { return columns_.at(static_cast<std::size_t>(section)); }
    // The column of the statistic, -1 when this tournament has none.
    int columnOf(const Column& column) const;

    // The session stored a change: the rows of the participants it touched.
    void refresh(const TournamentChange& change);
    // The session became busy or free: the marks that can be clicked.
    void busyChanged();
    // The language has changed.
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A typed text was not taken; the message is in the current language.
    void refused(const QString& message);

private:
    std::vector<Column> columnsFor(const Tournament& t) const;
    const Participant& participant(int row) const;
    void setMark(const std::string& participantId, Mark mark, bool on);

    TournamentSession& session_;
    std::vector<Column> columns_;
    std::vector<std::string> ids_;
};

}  // namespace arvelo
