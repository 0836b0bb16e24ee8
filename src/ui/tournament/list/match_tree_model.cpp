/*
 * Presents the sections as a two-level tree and brings in a new list with as little disturbance to
 * the view as it can. setSections() chooses between three ways: the same structure only updates
 * texts, a list that merely grew updates and then inserts, and anything else resets the model. An
 * index carries no pointer: its internal id is sectionId for a section, and for a match the row of
 * its section. Growing the vectors therefore does not spoil indexes already handed out.
 */
#include "ui/tournament/list/match_tree_model.h"

#include <algorithm>

#include "ui/app/text.h"

namespace arvelo {
namespace {

// Both lists must hold at least count rows; the callers compare sizes before they call.
bool sameIds(const std::vector<MatchRow>& a, const std::vector<MatchRow>& b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (a[i].matchId != b[i].matchId) return false;
    return true;
}

}  // namespace

MatchTreeModel::MatchTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

// Structure means keys, row counts and match ids in order. Titles and row texts may differ, since
// updateRows() takes care of those.
bool MatchTreeModel::sameStructure(const std::vector<MatchSection>& next) const {
    if (next.size() != sections_.size()) return false;
    for (std::size_t s = 0; s < next.size(); ++s)
        if (next[s].key != sections_[s].key || next[s].rows.size() != sections_[s].rows.size() ||
            !sameIds(next[s].rows, sections_[s].rows, next[s].rows.size()))
            return false;
    return true;
}

// Later rounds and new matches are appended by the engine; anything else
// (an undo that takes a round back) resets the model.
bool MatchTreeModel::appendOnly(const std::vector<MatchSection>& next) const {
    // The shown sections and rows must be the beginning of the new ones. Going from r1 with 4 rows
    // to r1 with 4 and r2 with 2 passes; r1 with 3 rows, or a new section placed before r1, does
    // not.
    if (next.size() < sections_.size()) return false;
    for (std::size_t s = 0; s < sections_.size(); ++s)
        if (next[s].key != sections_[s].key || next[s].rows.size() < sections_[s].rows.size() ||
            !sameIds(next[s].rows, sections_[s].rows, sections_[s].rows.size()))
            return false;
    return true;
}

// Rows and sections beyond the shown ones are left in `next`.
void MatchTreeModel::updateRows(std::vector<MatchSection>& next, const TournamentChange& change) {
    // The smaller count is used because setSections() also calls this with a list that is longer
    // than the shown one.
    for (std::size_t s = 0; s < std::min(sections_.size(), next.size()); ++s) {
        MatchSection& shown = sections_[s];
        const QModelIndex sectionIndex = index(static_cast<int>(s), 0);
        // Titles are compared without asking the change, because a new playoff round can rename
        // the earlier sections.
        if (shown.title != next[s].title) {
            shown.title = next[s].title;
            emit dataChanged(sectionIndex, sectionIndex);
        }
        for (std::size_t r = 0; r < std::min(shown.rows.size(), next[s].rows.size()); ++r) {
            // A row is replaced only if the change names its match and its content differs. A new
            // text for a match the change does not name is not taken over, so the change has to
            // cover every row that should be refreshed.
            if (!change.touchesMatch(shown.rows[r].matchId) || shown.rows[r] == next[s].rows[r]) continue;
            shown.rows[r] = std::move(next[s].rows[r]);
            const QModelIndex row = index(static_cast<int>(r), 0, sectionIndex);
            emit dataChanged(row, row);
        }
    }
}

void MatchTreeModel::setSections(std::vector<MatchSection> next, const TournamentChange& change) {
    if (sameStructure(next)) {
        updateRows(next, change);
        return;
    }
    // A reset makes the view forget its open sections; MatchTreeView opens them again by key when
    // modelReset arrives.
    if (!appendOnly(next)) {
        beginResetModel();
        sections_ = std::move(next);
        endResetModel();
        return;
    }
    // Must come before the insertions. They move rows out of next, and an update afterwards would
    // compare the new rows with those emptied ones and could overwrite them.
    updateRows(next, change);
    const std::size_t oldCount = sections_.size();
    for (std::size_t s = 0; s < oldCount; ++s) {
        const std::size_t shown = sections_[s].rows.size();
        const std::size_t wanted = next[s].rows.size();
        if (wanted == shown) continue;
        // The range is inclusive: 4 shown and 6 wanted inserts rows 4 to 5. Equal counts are
        // skipped above, as they would give a range ending before it starts. The rows may be added
        // only between the begin and end calls.
        beginInsertRows(index(static_cast<int>(s), 0), static_cast<int>(shown), static_cast<int>(wanted) - 1);
        for (std::size_t r = shown; r < wanted; ++r) sections_[s].rows.push_back(std::move(next[s].rows[r]));
        endInsertRows();
    }
    if (next.size() > oldCount) {
        // The empty parent stands for the top level. A new section arrives with its rows already
        // in it, so they need no signal of their own.
        beginInsertRows({}, static_cast<int>(oldCount), static_cast<int>(next.size()) - 1);
        for (std::size_t s = oldCount; s < next.size(); ++s) sections_.push_back(std::move(next[s]));
        endInsertRows();
    }
}

// The third match of the second section gets row 2 and internal id 1. A match as the parent gives
// an invalid index, since nothing lies below it.
QModelIndex MatchTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid())
        return row < static_cast<int>(sections_.size()) ? createIndex(row, 0, sectionId) : QModelIndex();
    if (parent.internalId() != sectionId) return {};
    const auto& rows = sections_[static_cast<std::size_t>(parent.row())].rows;
    return row < static_cast<int>(rows.size()) ? createIndex(row, 0, static_cast<quintptr>(parent.row()))
                                               : QModelIndex();
}

// The internal id of a match is its section's row, which is all that is needed to rebuild the
// section's index without a search.
QModelIndex MatchTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == sectionId) return {};
    return createIndex(static_cast<int>(child.internalId()), 0, sectionId);
}

int MatchTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(sections_.size());
    if (parent.internalId() != sectionId) return 0;
    return static_cast<int>(sections_[static_cast<std::size_t>(parent.row())].rows.size());
}

int MatchTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant MatchTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == sectionId) {
        const MatchSection& s = sections_[static_cast<std::size_t>(index.row())];
        switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole:
                return s.title;
            case kindRole:
                return static_cast<int>(Kind::section);
            case keyRole:
                return qs(s.key);
            // MatchTreeView uses this only for a section whose key it has no remembered state for.
            case expandedByDefaultRole:
                return s.initiallyExpanded;
            default:
                return {};
        }
    }
    // From here the index is a match: the internal id selects the section and the row selects the
    // match in it.
    const MatchRow& m =
        sections_[static_cast<std::size_t>(index.internalId())].rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return m.title;
        case Qt::AccessibleTextRole:
            // The score is read out between the pairing and the status line, and left out when
            // empty so that no bare comma is spoken.
            return m.score.isEmpty() ? m.title + QStringLiteral(", ") + m.subtitle
                                     : m.title + QStringLiteral(", ") + m.score + QStringLiteral(", ") + m.subtitle;
        case kindRole:
            return static_cast<int>(Kind::match);
        case badgeRole:
            return QVariant::fromValue<qint64>(m.badge);
        case statusRole:
            return static_cast<int>(m.status);
        case subtitleRole:
            return m.subtitle;
        case scoreRole:
            return m.score;
        case matchIdRole:
            return qs(m.matchId);
        default:
            return {};
    }
}

}  // namespace arvelo
