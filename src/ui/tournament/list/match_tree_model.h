#pragma once
// The sections of a round list and their match rows as a two-level model:
// sections at the top, matches below them. setSections() updates in place
// the rows of the matches that the session's change touched and reports only
// those, so that the view keeps its expanded sections, scroll position and
// focus.

#include <QAbstractItemModel>
#include <vector>

#include "ui/session/tournament_change.h"
#include "ui/tournament/list/match_sections.h"

namespace arvelo {

class MatchTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        kindRole = Qt::UserRole + 1,  // Kind
        keyRole,                      // section key (QString)
        expandedByDefaultRole,        // bool, sections only
        badgeRole,                    // qint64
        statusRole,                   // int (MatchStatus)
        subtitleRole,                 // QString
        scoreRole,                    // QString
        matchIdRole,                  // QString
    };
    enum class Kind { section, match };

    explicit MatchTreeModel(QObject* parent = nullptr);

    void setSections(std::vector<MatchSection> sections, const TournamentChange& change);
    const std::vector<MatchSection>& sections() const { return sections_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    static constexpr quintptr sectionId = ~quintptr(0);
    bool sameStructure(const std::vector<MatchSection>& next) const;
    bool appendOnly(const std::vector<MatchSection>& next) const;
    void updateRows(std::vector<MatchSection>& next, const TournamentChange& change);

    std::vector<MatchSection> sections_;
};

}  // namespace arvelo
