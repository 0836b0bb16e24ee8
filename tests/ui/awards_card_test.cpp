// The darts awards card of the standings screen as its users reach it: a
// message after an export leaves its rows in sight, and "Rozhodnout shodu"
// is pressed through the accessibility interface too.

#include <QAccessible>
#include <QDir>
#include <QScrollBar>

#include "engine/tournament_engine.h"
#include "tournament_page_fixture.h"
#include "ui/export/export_file.h"
#include "ui/standings/darts_awards_card.h"
#include "ui/standings/darts_awards_model.h"
#include "ui/standings/fitted_table.h"
#include "ui/standings/standings_page.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/column.h"
#include "ui/widgets/snackbar.h"

namespace arvelo::test {
namespace {

// A finished darts tournament of eight with two ties for the organiser to decide.
Tournament finishedWithTies() {
    // Plays the tournament through the engine: each pass takes the first playable match, gives it
    // the first station, starts it and enters 2:0 with 11:5 and 11:7. The ties come afterwards,
    // from figures written straight onto the participants.
    Tournament t = createdTournament(TournamentSystem::singleElimination, 8);
    // The bound of 100 ends the loop even if the tournament never completes; a knockout of eight
    // needs seven matches to find its winner.
    for (int i = 0; i < 100 && !t.completed; ++i) {
        const auto playable = TournamentEngine::playableMatches(t);
        if (playable.empty()) break;
        const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0], playable.front());
        TournamentEngine::confirmMatchStarted(t, called);
        TournamentEngine::enterResult(t, called, 2, 0, {{11, 5}, {11, 7}});
    }
    // 121 and 5 each occur twice and make the two ties; 171 belongs to one participant alone, so
    // its award has nothing to decide.
    t.participants[2].highestCheckout = 121;
    t.participants[5].highestCheckout = 121;
    t.participants[0].highestScore = 171;
    t.participants[1].bullScore = 5;
    t.participants[4].bullScore = 5;
    return t;
}

class AwardsCardTest : public TournamentPageTest {
protected:
    // Opens the tournament page first because the standings page is built on that page's session,
    // so both pages work with the same one.
    StandingsPage* openStandings(const Tournament& t) {
        TournamentPage* page = open(t);
        app_->navigator().push(new StandingsPage(app_->context(), page->session()));
        checkModels(top<StandingsPage>());
        return top<StandingsPage>();
    }
};

// The rows of the awards table that can be seen, in window coordinates.
QList<QRect> shownRows(FittedTable* table, QWidget* window) {
    QList<QRect> rows;
    // The visible region is already clipped by the widgets around the table, so rows scrolled out
    // of the page do not count although the table still has them.
    const QRect seen = table->viewport()->visibleRegion().boundingRect();
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        // The first cell joined with the action cell spans the row. A row counts as soon as part
        // of that span is in sight.
        const QRect cells = table->visualRect(table->model()->index(row, 0))
                                .united(table->visualRect(table->model()->index(row, DartsAwardsModel::actionColumn)))
                                .intersected(seen);
        // Cell rectangles are relative to the viewport; mapping them to the window lets them be
        // compared with the message's geometry.
        if (!cells.isEmpty()) rows << QRect(table->viewport()->mapTo(window, cells.topLeft()), cells.size());
    }
    return rows;
}

// For each window size a new standings page is scrolled to its end, and the visible awards rows
// are measured before and after the message appears. The same number of rows must remain, and none
// may lie under the message.
TEST_F(AwardsCardTest, TheExportMessageLeavesTheAwardsRowsInSightAtEverySize) {
    TournamentPage* tournament = open(finishedWithTies());
    for (const QSize size : {QSize(1024, 600), QSize(1366, 768), QSize(800, 600)}) {
        app_->navigator().push(new StandingsPage(app_->context(), tournament->session()));
        auto* page = top<StandingsPage>();
        app_->resize(size);
        settle();
        // Scrolled to its end, where the awards are.
        QScrollBar* bar = page->findChild<CentredColumn*>()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        FittedTable* table = page->awards()->table();
        const QList<QRect> before = shownRows(table, app_.get());
        // Without this the later comparison could pass on too few rows, or on none.
        ASSERT_EQ(before.size(), table->model()->rowCount()) << "all rows are in sight before the message";

        reportExportSaved(page, "CSV uloženo: ",
                          QDir::homePath() + "/Documents/ARVELO Turnaje/Export/Spring cup_2025-03-14_18-05.csv");
        QCoreApplication::processEvents();
        Snackbar& message = Snackbar::of(page);
        ASSERT_TRUE(message.isVisible());
        ASSERT_NE(message.actionButton(), nullptr);
        const QList<QRect> after = shownRows(table, app_.get());
        EXPECT_EQ(after.size(), before.size()) << size.width() << "x" << size.height();
        for (const QRect& row : after)
            EXPECT_FALSE(row.intersects(message.geometry())) << size.width() << "x" << size.height();
        EXPECT_TRUE(app_->rect().contains(message.geometry()));

        // The room it made goes with it.
        message.hide();
        // Hiding the message changes the layout, so pending events run before the scroll bar is
        // read again.
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->maximum(), bar->value()) << "nothing left to scroll beyond the awards";
        // Each size starts from a page of its own, so no scroll position or message is carried
        // over to the next.
        app_->navigator().pop();
        settle();
    }
}

TEST_F(AwardsCardTest, TheTieDecisionIsPressedOnItsCell) {
    StandingsPage* page = openStandings(finishedWithTies());
    FittedTable* table = page->awards()->table();
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(view->tableInterface(), nullptr);
    int decidable = -1;
    // Stops at the first row that has a decision button; -1 remains when there is none, and the
    // assertion below ends the test before it is used as a row.
    for (int row = 0; row < table->model()->rowCount() && decidable < 0; ++row)
        if (page->awards()->decisionButton(row)) decidable = row;
    ASSERT_GE(decidable, 0);

    QAccessibleInterface* cell = view->tableInterface()->cellAt(decidable, DartsAwardsModel::actionColumn);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "Rozhodnout shodu");
    ASSERT_EQ(cell->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    ASSERT_EQ(cell->childCount(), 1) << "the button is the cell's child";
    EXPECT_EQ(cell->child(0)->role(), QAccessible::Button);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The dialog is looked up after the press returns, so the press has to leave it open without
    // waiting for an answer.
    auto* dialog = page->findChild<ChoiceDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Rejecting closes the dialog without choosing a winner.
    dialog->reject();

    // A row without a tie offers nothing to press.
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (page->awards()->decisionButton(row)) continue;
        QAccessibleInterface* plain = view->tableInterface()->cellAt(row, DartsAwardsModel::actionColumn);
        EXPECT_TRUE(plain->actionInterface()->actionNames().isEmpty()) << row;
    }
}

}  // namespace
}  // namespace arvelo::test
