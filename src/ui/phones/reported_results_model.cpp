/*
 * Turns reported results into one line of text each and serves them to a view as a flat list.
 * show() composes all lines anew and hands them to replaceRows, so a changed name or language
 * reaches the rows only through another show(). The look-ups by row answer with an empty id or
 * false outside the range, which lets callers pass the -1 of an invalid index.
 */
#include "ui/phones/reported_results_model.h"

#include "ui/app/text.h"

namespace arvelo {
namespace {

// An id without a participant shows as "?", so the line keeps its shape.
QString nameOf(const Tournament& t, const OptString& id) {
    const Participant* p = t.participant(id);
    return p ? qs(p->name) : QStringLiteral("?");
}

// Returns null when no station has the match's station id; the line then starts with the names.
// The pointer leads into t.stations and is good only while that list is unchanged.
const PlayingStation* stationOf(const Tournament& t, const TournamentMatch& match) {
    for (const PlayingStation& s : t.stations)
        if (match.stationId == s.id) return &s;
    return nullptr;
}

}  // namespace

// An outdated report of 2 : 1 on station S reads "Zastaralé: S: A 2 : 1 B (11:9, 8:11, 11:7) •
// hlásí B", followed by the address in brackets if there is one. If the match is gone, the line
// ends after saying so.
QString reportLine(const ReportedResult& reported, const Tournament& t) {
    const phones::ResultReport& r = reported.report;
    const TournamentMatch* match = t.match(r.matchId);
    QString line;
    if (reported.outdated) line += trq("Zastaralé") + QStringLiteral(": ");
    if (!match) return line + trq("Zápas už neexistuje");
    if (const PlayingStation* station = stationOf(t, *match)) line += qs(station->name) + QStringLiteral(": ");
    // arg() is applied to the score part alone, so a "%1" typed in a player's name stays as it is.
    line += nameOf(t, match->participantAId) + QStringLiteral(" %1 : %2 ").arg(r.scoreA).arg(r.scoreB) +
            nameOf(t, match->participantBId);
    if (!r.setScores.empty()) {
        QStringList sets;
        for (const SetScore& s : r.setScores) sets << QStringLiteral("%1:%2").arg(s.a).arg(s.b);
        line += QStringLiteral(" (") + sets.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Slot 1 means participant B; every other value is taken as A.
    const OptString& reporter = r.reporterSlot == 1 ? match->participantBId : match->participantAId;
    line += QStringLiteral(" • ") + trq("hlásí") + QLatin1Char(' ') + nameOf(t, reporter);
    if (!r.address.empty()) line += QStringLiteral(" (") + qs(r.address) + QLatin1Char(')');
    return line;
}

ReportedResultsModel::ReportedResultsModel(QObject* parent) : RowsModel(parent) {}

void ReportedResultsModel::show(const std::vector<ReportedResult>& reports, const Tournament& tournament) {
    std::vector<Row> next;
    next.reserve(reports.size());
    for (const ReportedResult& r : reports) next.push_back({r.report.reportId, reportLine(r, tournament), r.outdated});
    replaceRows(rows_, std::move(next));
}

std::string ReportedResultsModel::reportId(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].reportId : std::string();
}

bool ReportedResultsModel::outdated(int row) const {
    return row >= 0 && row < rowCount() && rows_[static_cast<std::size_t>(row)].outdated;
}

int ReportedResultsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is one of the rows, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportedResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant ReportedResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            return row.text;
        case reportIdRole:
            return qs(row.reportId);
        case outdatedRole:
            return row.outdated;
        default:
            return {};
    }
}

}  // namespace arvelo
