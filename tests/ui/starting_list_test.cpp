// The starting list of a running tournament: typed statistics stored once
// typing pauses and whenever the dialog closes, wrong numbers refused without
// losing the stored one, paid marks and the first bingo as changes of the
// session, and no undo step that changes nothing.

#include <sqlite3.h>
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>

#include "i18n/localization.h"
#include "tournament_page_fixture.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/entries/entries_model.h"
#include "ui/tournament/entries/entries_view.h"
#include "ui/tournament/entries/starting_list_dialog.h"

namespace arvelo::test {
namespace {

// Drives the real dialog over a real page and checks the result in the database file, not only on
// the screen. Most tests follow one path: openList(), type(), pause() or closing, then
// storedParticipant() for the value and history() for the number of undo steps.
class StartingListTest : public TournamentPageTest {
protected:
    // A darts tournament with an entry fee; the first participant has a
    // highest checkout of 50 and a highest score of 100.
    static Tournament darts() {
        Tournament t = createdTournament(TournamentSystem::singleElimination, 4);
        // The paid column exists only for a tournament with a fee; without it columnOf() gives -1
        // for the mark.
        t.hasEntryFee = true;
        t.participants[0].highestCheckout = 50;
        t.participants[0].highestScore = 100;
        return t;
    }

    StartingListDialog* openList(const Tournament& t) {
        page_ = open(t);
        openStartingList(page_, page_->session());
        auto* dialog = page_->findChild<StartingListDialog*>();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. The wait matters for the key presses that follow, which need a window on the
        // screen.
        EXPECT_TRUE(dialog && QTest::qWaitForWindowExposed(dialog));
        if (dialog) checkModel(dialog->model());
        return dialog;
    }

    // Looks the column up by its meaning, as the columns depend on the sport and the fee and have
    // no fixed numbers.
    QModelIndex cell(StartingListDialog* dialog, int row, EntriesModel::Column column) {
        return dialog->model()->index(row, dialog->model()->columnOf(column));
    }

    // Opens the cell for typing, clears it and types the text key by key, as fast as keys come.
    void type(StartingListDialog* dialog, const QModelIndex& index, const QString& text) {
        // The editor exists only once the cell has been opened for editing, so this order is
        // needed before indexWidget() can return it.
        dialog->view()->setCurrentIndex(index);
        dialog->view()->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(dialog->view()->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        // Backspace on the selected text empties the cell even if no text follows. The case that
        // clears a stored value types nothing more than that.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }

    // The typing pause that starts the delayed save, and the save itself.
    void pause() {
        // The 100 ms on top let the timer run out for certain before the save is waited for.
        // Draining twice covers work that starts only when the first result has come back.
        QTest::qWait(TournamentSession::typingPauseMs + 100);
        drain();
        drain();
    }

    // A missing tournament or a wrong index throws here, so the test fails instead of reading a
    // participant that is not there.
    Participant storedParticipant(const std::string& tournamentId, std::size_t index) {
        return stored(tournamentId).value().participants.at(index);
    }

    // The undo steps kept for the tournament.
    int history(const std::string& tournamentId) {
        // The count is read over a connection of its own, which sees only what has been committed.
        // Work still queued has to finish first, or the count would come out too low.
        drain();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(folder_.filePath("test.db").toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM tournament_changes WHERE tournament_id = ?", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, tournamentId.c_str(), -1, SQLITE_TRANSIENT);
        // A query that fails gives -1, which no test expects, so it cannot pass for an empty
        // history.
        const int count = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
        sqlite3_finalize(query);
        sqlite3_close(db);
        return count;
    }

    TournamentPage* page_ = nullptr;
};

using Column = EntriesModel::Column;
using Mark = EntriesModel::Mark;

TEST_F(StartingListTest, ABurstOfTypingIsOneStoredChange) {
    const Tournament t = darts();
    StartingListDialog* dialog = openList(t);
    type(dialog, cell(dialog, 1, Statistic::highestCheckout), QStringLiteral("12"));
    // A quarter of the pause is too short for the delayed save to start. The editor is still open,
    // so the next key is added to its text: 12 becomes 120.
    QTest::qWait(TournamentSession::typingPauseMs / 4);
    QTest::keyClicks(qobject_cast<QLineEdit*>(dialog->view()->indexWidget(cell(dialog, 1, Statistic::highestCheckout))),
                     QStringLiteral("0"));
    drain();
    EXPECT_FALSE(storedParticipant(t.id, 1).highestCheckout) << "nothing stored while typing goes on";
    // The model already shows the typed 120 while the database has no value yet.
    EXPECT_EQ(cell(dialog, 1, Statistic::highestCheckout).data().toString(), QStringLiteral("120"));

    pause();
    EXPECT_EQ(storedParticipant(t.id, 1).highestCheckout, 120);
    // The cell was typed into in two goes, yet there is one undo step: the burst is stored as a
    // whole once it is over.
    EXPECT_EQ(history(t.id), 1);
    // Typing the same value again stores nothing.
    type(dialog, cell(dialog, 1, Statistic::highestCheckout), QStringLiteral("120"));
    pause();
    EXPECT_EQ(history(t.id), 1);
}

TEST_F(StartingListTest, ClosingInAnyWayStoresWhatWasTypedAtOnce) {
    const Tournament t = darts();
    // Each way of closing gets both the dialog and the page, though it uses one at most. The last
    // one takes the page away and never touches the dialog itself.
    const std::vector<std::pair<const char*, std::function<void(StartingListDialog*, TournamentPage*)>>> closings = {
        {"Escape", [](StartingListDialog* d, TournamentPage*) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"close event", [](StartingListDialog* d, TournamentPage*) { d->close(); }},
        {"Done", [](StartingListDialog* d, TournamentPage*) { d->findChild<QPushButton*>("done")->click(); }},
        {"the screen going away", [this](StartingListDialog*, TournamentPage*) { app_->navigator().pop(); }},
    };
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        // The same tournament is used in each round, and the count of 1 below holds only if the
        // round before has left no history.
        restart();
        StartingListDialog* dialog = openList(t);
        // The dialog is closed right after the last key, before the typing pause has passed, so
        // the value must not depend on the delayed save.
        type(dialog, cell(dialog, 2, Statistic::bullScore), QStringLiteral("7"));
        // The dialog may be gone after this call, so the checks below read only the database.
        close(dialog, page_);
        settle();
        drain();
        drain();
        EXPECT_EQ(storedParticipant(t.id, 2).bullScore, 7);
        EXPECT_EQ(history(t.id), 1);
    }
}

TEST_F(StartingListTest, WhatIsTypedWhileTheSessionIsBusyIsStoredOnceItIsFree) {
    const Tournament t = darts();
    // The typing pauses while the paid mark is being stored, or the dialog closes then.
    for (const bool closeAtOnce : {false, true}) {
        SCOPED_TRACE(closeAtOnce ? "closed" : "pause");
        restart();
        StartingListDialog* dialog = openList(t);
        // The worker is held up, so the paid mark's save keeps the session busy.
        std::atomic<bool> release = false;
        // The job naps in steps of 5 ms until release is set. Saves queued behind it wait that
        // long, which keeps the session busy for as long as the test needs.
        app_->database().run(app_.get(), [&release](AppDatabase&) {
            while (!release) QThread::msleep(5);
        });
        ASSERT_TRUE(dialog->model()->setData(cell(dialog, 0, Mark::paid), Qt::Checked, Qt::CheckStateRole));
        // Makes sure the session really is busy before typing; otherwise the test would check an
        // ordinary save.
        ASSERT_TRUE(page_->session().busy());
        type(dialog, cell(dialog, 0, Statistic::bullScore), QStringLiteral("3"));
        if (closeAtOnce)
            dialog->findChild<QPushButton*>("done")->click();
        else
            QTest::qWait(TournamentSession::typingPauseMs + 150);
        // Only now can the paid mark be stored, and the typed 3 after it. They are two separate
        // changes, which gives the 2 undo steps expected below.
        release = true;
        settle();
        drain();
        drain();
        EXPECT_EQ(storedParticipant(t.id, 0).bullScore, 3);
        EXPECT_TRUE(storedParticipant(t.id, 0).entryFeePaid);
        EXPECT_EQ(history(t.id), 2);
    }
}

TEST_F(StartingListTest, AWrongNumberIsRefusedAndTheStoredOneStays) {
    // A null message stands for a number that is accepted. The last field is what the database
    // must hold after the pause: the old value for a refused number, the new one otherwise.
    struct Case {
        const char* typed;
        Statistic statistic;
        const char* message;
        OptInt stored;
    };
    // The cases lie on both sides of the limits: 179 is accepted as a highest score and 180 is
    // not, and ten digits exceed 999999999. The minus sign is refused like a letter, since only
    // digits count. An empty cell is valid and removes the stored 100.
    const Case cases[] = {
        {"12a", Statistic::highestCheckout, "Zadejte celé číslo, jen číslice.", 50},
        {"-5", Statistic::highestCheckout, "Zadejte celé číslo, jen číslice.", 50},
        {"180", Statistic::highestScore, "Hodnota může být nejvýše 179.", 100},
        {"1234567890", Statistic::highestCheckout, "Hodnota může být nejvýše 999999999.", 50},
        {"179", Statistic::highestScore, nullptr, 179},
        {"", Statistic::highestScore, nullptr, std::nullopt},
    };
    const Tournament t = darts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        restart();
        StartingListDialog* dialog = openList(t);
        const QModelIndex index = cell(dialog, 0, c.statistic);
        type(dialog, index, QString::fromUtf8(c.typed));
        // Checked before the pause: the refusal appears while typing and does not wait for a save.
        EXPECT_EQ(message(dialog), c.message ? QString::fromUtf8(c.message) : QString());
        pause();
        const Participant p = storedParticipant(t.id, 0);
        EXPECT_EQ(c.statistic == Statistic::highestScore ? p.highestScore : p.highestCheckout, c.stored);
        // A refused number must not leave a step that undoes nothing, while clearing a value is a
        // change like any other.
        EXPECT_EQ(history(t.id), c.message ? 0 : 1);
        // Looked up again after the pause, so the check also fails if the editor was closed in the
        // meantime.
        auto* editor = qobject_cast<QLineEdit*>(dialog->view()->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed)) << "the typed text stays to be corrected";
    }
}

TEST_F(StartingListTest, TheRefusalIsShownInEnglish) {
    AppLocale::setLanguage(AppLanguage::english);
    StartingListDialog* dialog = openList(darts());
    type(dialog, cell(dialog, 0, Statistic::highestScore), QStringLiteral("180"));
    EXPECT_EQ(message(dialog), QStringLiteral("The value can be at most 179."));
}

TEST_F(StartingListTest, OneParticipantAtMostHoldsTheFirstBingo) {
    const Tournament t = darts();
    StartingListDialog* dialog = openList(t);
    EntriesModel* model = dialog->model();
    // Waits until the change is stored before returning, because the marks cannot be clicked while
    // the session is saving.
    const auto toggle = [&](int row, bool on) {
        ASSERT_TRUE(
            model->setData(cell(dialog, row, Mark::firstBingo), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
        drain();
    };
    // Collects every holder from the database, so that two participants with the mark at once
    // would show up as two ids.
    const auto holders = [&] {
        std::vector<std::string> ids;
        const Tournament now = stored(t.id).value();
        for (const Participant& p : now.participants)
            if (p.firstBingo) ids.push_back(p.id);
        return ids;
    };
    toggle(0, true);
    EXPECT_EQ(holders(), std::vector<std::string>{t.participants[0].id});
    // Giving the mark to row 2 takes it from row 0 within the same change. Three toggles therefore
    // make 3 undo steps, not 4.
    toggle(2, true);
    EXPECT_EQ(holders(), std::vector<std::string>{t.participants[2].id});
    EXPECT_EQ(cell(dialog, 0, Mark::firstBingo).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(cell(dialog, 2, Mark::firstBingo).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    toggle(2, false);
    EXPECT_TRUE(holders().empty());
    EXPECT_EQ(history(t.id), 3);
}

TEST_F(StartingListTest, PaidMarksAreChangesOfTheSessionThatUndoReverts) {
    const Tournament t = darts();
    StartingListDialog* dialog = openList(t);
    const QModelIndex paid = cell(dialog, 1, Mark::paid);
    ASSERT_TRUE(dialog->model()->setData(paid, Qt::Checked, Qt::CheckStateRole));
    // Read before drain(), while the save is still under way.
    EXPECT_FALSE(paid.flags().testFlag(Qt::ItemIsEnabled)) << "no second change while the first is stored";
    drain();
    EXPECT_TRUE(storedParticipant(t.id, 1).entryFeePaid);
    // The session's own copy is checked beside the database, as the page works with that copy.
    EXPECT_TRUE(page_->session().tournament().participants[1].entryFeePaid);
    EXPECT_EQ(paid.data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // Undo from the dialog first stores what was typed, then undoes that, the last change.
    type(dialog, cell(dialog, 1, Statistic::highestScore), QStringLiteral("140"));
    dialog->findChild<QPushButton*>("undo")->click();
    drain();
    drain();
    EXPECT_FALSE(storedParticipant(t.id, 1).highestScore);
    EXPECT_TRUE(storedParticipant(t.id, 1).entryFeePaid);
    // The typed score is undone by now, so the last change left is the paid mark, and this click
    // reverts it.
    dialog->findChild<QPushButton*>("undo")->click();
    drain();
    drain();
    EXPECT_FALSE(storedParticipant(t.id, 1).entryFeePaid);
    EXPECT_EQ(paid.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

// The paid box is a cell that screen readers toggle, and Space toggles the current one.
TEST_F(StartingListTest, ThePaidBoxTogglesThroughTheAccessibilityInterfaceAndBySpace) {
    const Tournament t = darts();
    StartingListDialog* dialog = openList(t);
    const QModelIndex paid = cell(dialog, 1, Mark::paid);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(dialog->view());
    ASSERT_NE(table->tableInterface(), nullptr);
    // The cell is reached by row and column through the table interface, the way a screen reader
    // finds it.
    QAccessibleInterface* box = table->tableInterface()->cellAt(1, paid.column());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), "Zaplaceno");
    EXPECT_TRUE(box->state().checkable);
    // Toggling is the only action offered, so assistive tools have no second one that does
    // something else.
    ASSERT_EQ(box->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    drain();
    EXPECT_TRUE(storedParticipant(t.id, 1).entryFeePaid);
    EXPECT_TRUE(box->state().checked);

    // Space goes to the view and acts on its current cell, so both the focus and the cell are set
    // first. The box was ticked above, so the key clears it.
    dialog->view()->setFocus();
    dialog->view()->setCurrentIndex(paid);
    QTest::keyClick(dialog->view(), Qt::Key_Space);
    drain();
    EXPECT_FALSE(storedParticipant(t.id, 1).entryFeePaid);
}

TEST_F(StartingListTest, AChangeRedrawsOnlyTheRowOfItsParticipant) {
    const Tournament t = darts();
    StartingListDialog* dialog = openList(t);
    EntriesModel* model = dialog->model();
    const int paid = model->columnOf(Mark::paid);
    const int bingo = model->columnOf(Mark::firstBingo);
    // The spies start after the dialog has opened, so they record only what the one change causes.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy rowChanges(model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(model->setData(cell(dialog, 2, Mark::paid), Qt::Checked, Qt::CheckStateRole));
    drain();
    ASSERT_TRUE(storedParticipant(t.id, 2).entryFeePaid);

    // Without this flag the loop would also pass if no change of the row had been announced at
    // all.
    bool rowTwoRedrawn = false;
    for (const QList<QVariant>& args : rowChanges) {
        const auto first = args[0].value<QModelIndex>();
        // A range that covers a single mark column comes from the session turning busy or free,
        // and may span all rows. Anything wider or in another column has to be row 2 alone.
        const auto last = args[1].value<QModelIndex>();
        // Busy and free again: only whether the marks can be clicked changed, in every row.
        const bool marksOnly = first.column() == last.column() && (first.column() == paid || first.column() == bingo);
        if (marksOnly) continue;
        EXPECT_EQ(first.row(), 2);
        EXPECT_EQ(last.row(), 2);
        rowTwoRedrawn = true;
    }
    EXPECT_TRUE(rowTwoRedrawn);
    // A reset makes a view drop its current cell and open editors, which would disturb someone who
    // is typing.
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(StartingListTest, DoneWithNothingTypedAddsNoUndoStep) {
    const Tournament t = darts();
    StartingListDialog* dialog = openList(t);
    dialog->findChild<QPushButton*>("done")->click();
    settle();
    EXPECT_EQ(history(t.id), 0);
    // Compares the whole tournament with the one that was opened, so any field touched by closing
    // would be noticed.
    EXPECT_EQ(stored(t.id), t);
}

TEST_F(StartingListTest, AFailedDelayedSaveIsShown) {
    const Tournament t = darts();
    StartingListDialog* dialog = openList(t);
    // Deleted directly in the database, without the session knowing, so that its next save finds
    // no tournament and fails.
    sync([id = t.id](AppDatabase& db) { db.deleteTournament(id); });
    type(dialog, cell(dialog, 0, Statistic::bullScore), QStringLiteral("4"));
    pause();
    EXPECT_EQ(message(dialog), QStringLiteral("Turnaj nebyl nalezen."));
    // The page shows the failure too, so it can still be read after the dialog has closed.
    EXPECT_EQ(message(page_), QStringLiteral("Turnaj nebyl nalezen."));
    EXPECT_EQ(cell(dialog, 0, Statistic::bullScore).data().toString(), QStringLiteral("4"))
        << "the typed value stays on screen for the next try";
}

TEST_F(StartingListTest, OtherSportsCollectThreeTextsAndNoFeeShowsNoPaidMark) {
    Tournament t = createdTournament(TournamentSystem::roundRobin, 4);
    t.sport = "Stolní tenis";
    StartingListDialog* dialog = openList(t);
    // -1 means that the table has no such column: no fee, no paid mark, and no darts numbers for
    // another sport.
    EXPECT_EQ(dialog->model()->columnOf(Mark::paid), -1);
    EXPECT_EQ(dialog->model()->columnOf(Statistic::highestCheckout), -1);
    type(dialog, cell(dialog, 3, Statistic::custom2), QStringLiteral("  nejdelsi vymena  "));
    QTest::keyClick(dialog, Qt::Key_Escape);
    settle();
    drain();
    // The spaces around the text are removed, those within it stay. The second of the three texts
    // is at index 1, and the two left empty are stored as empty strings, which keeps it in its
    // place.
    EXPECT_EQ(storedParticipant(t.id, 3).customAchievements, (std::vector<std::string>{"", "nejdelsi vymena", ""}));
}

}  // namespace
}  // namespace arvelo::test
