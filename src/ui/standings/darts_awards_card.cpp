/*
 * Shows the side awards of a finished darts tournament and lets the organiser settle ties. refresh
 * computes the rows from the session's tournament and gives them to the model; the model's signals
 * then make placeButtons match the buttons to the rows that can be decided. A press leads through
 * choose to a change of the tournament in the session. The card does not refresh itself after that
 * change, so refresh has to be called from outside.
 */
#include "ui/standings/darts_awards_card.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/app/text.h"
#include "ui/session/tournament_session.h"
#include "ui/standings/darts_awards_model.h"
#include "ui/standings/fitted_table.h"
#include "ui/widgets/acting_cells.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {
namespace {

constexpr int rowHeight = 46;

}  // namespace

// The sport is compared in lower case, so "Šipky" counts as well.
bool showsDartsAwards(const Tournament& t) { return t.completed && qs(t.sport).toLower() == QStringLiteral("šipky"); }

DartsAwardsCard::DartsAwardsCard(TournamentSession& session, QWidget* parent)
    : Card(false, parent), session_(session), model_(new DartsAwardsModel(this)) {
    setObjectName(QStringLiteral("dartsAwards"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 18);
    layout->setSpacing(10);
    layout->addWidget(heading("Šipkové doprovodné výsledky", 17));
    table_ = new FittedTable(model_, "Šipkové doprovodné výsledky", rowHeight);
    table_->setObjectName(QStringLiteral("awardsTable"));
    // Screen readers press "Rozhodnout shodu" on its cell, keys on the current row.
    actingCells(table_);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(DartsAwardsModel::awardColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(DartsAwardsModel::resultColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(DartsAwardsModel::actionColumn, QHeaderView::ResizeToContents);
    layout->addWidget(table_);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &DartsAwardsCard::placeButtons);
    connect(model_, &QAbstractItemModel::dataChanged, this, &DartsAwardsCard::placeButtons);
    // Covers the buttons already in place; placeButtons gives new ones the right state itself.
    connect(&session_, &TournamentSession::busyChanged, this, [this](bool busy) {
        for (int row = 0; row < model_->rowCount(); ++row)
            if (QPushButton* button = decisionButton(row)) button->setEnabled(!busy);
    });
    // Comes after the connections, so that the first rows get their buttons too.
    refresh();
}

void DartsAwardsCard::refresh() {
    const Tournament& t = session_.tournament();
    std::vector<DartsAwardRow> rows = showsDartsAwards(t) ? dartsAwardRows(t) : std::vector<DartsAwardRow>{};
    // Without rows the whole card disappears, heading included.
    setVisible(!rows.empty());
    model_->show(std::move(rows));
}

QPushButton* DartsAwardsCard::decisionButton(int row) const {
    // Null for a row without a button, which callers must test.
    return qobject_cast<QPushButton*>(table_->indexWidget(model_->index(row, DartsAwardsModel::actionColumn)));
}

void DartsAwardsCard::placeButtons() {
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex cell = model_->index(row, DartsAwardsModel::actionColumn);
        const bool needed = model_->row(row).decidable();
        // Leaves a cell alone when it already has what it needs, so a button keeps its focus
        // through updates of the data.
        if (needed == (table_->indexWidget(cell) != nullptr)) continue;
        if (!needed) {
            // Setting a null widget removes the button from the cell.
            table_->setIndexWidget(cell, nullptr);
            continue;
        }
        // The button finds its row when pressed: rows below may come and go meanwhile.
        QPushButton* button = textButton("Rozhodnout shodu");
        button->setObjectName(QStringLiteral("decideTie"));
        button->setEnabled(!session_.busy());
        // A persistent index follows its row: if a row is inserted above row 2, it points to row
        // 3. It turns invalid when the row is removed, and the press then does nothing.
        connect(button, &QPushButton::clicked, this, [this, cell = QPersistentModelIndex(cell)] {
            if (cell.isValid()) choose(cell.row());
        });
        table_->setIndexWidget(cell, button);
    }
}

void DartsAwardsCard::choose(int row) {
    // A copy, because the model may get other rows while the dialog is open.
    const DartsAwardRow award = model_->row(row);
    QStringList names;
    for (const DartsAwardCandidate& c : award.tied) names << qs(c.name);
    chooseOne(this, "Rozhodnutí pořadatele při shodě", names, [this, award](int chosen) {
        const std::string key = award.key;
        // The names were listed in the order of the tied candidates, so the chosen position is
        // valid for both: 1 means the second name and tied[1].
        const std::string id = award.tied.at(static_cast<std::size_t>(chosen)).id;
        // Stored under the award's key, so a later decision replaces the earlier one.
        session_.mutate([key, id](Tournament& t) { t.statisticWinners[key] = id; });
    });
}

}  // namespace arvelo
