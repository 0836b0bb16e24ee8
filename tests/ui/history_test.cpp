// The tournament history: the list, opening a tournament, deleting one after
// the question, a list that cannot be read, and the home screen's entries
// that lead to it and to the active tournament.

#include <sqlite3.h>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <cstddef>
#include <optional>

#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/history/history_card_delegate.h"
#include "ui/history/history_delete_dialog.h"
#include "ui/history/history_model.h"
#include "ui/history/history_page.h"
#include "ui/home/home_entry_card.h"
#include "ui/home/home_page.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/tournament_page.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/tr_label.h"
#include "ui_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC installs no header for the allocator's statistics; the sanitizer runtime has them.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace arvelo::test {
namespace {

// Bytes the process has allocated and not freed, where the platform tells.
std::optional<std::size_t> heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    // This branch has to come before the glibc one: with the sanitizer on, malloc is replaced, and
    // the statistics of glibc's own allocator no longer describe the program's blocks.
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    // The two fields add up to the whole: uordblks counts bytes in use inside the arenas, hblkhd
    // the bytes in blocks mapped directly. Large allocations bypass the arenas, so without the
    // second term a big buffer would go unnoticed.
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    // An empty value makes the memory comparison drop out on such platforms instead of failing.
    return std::nullopt;
#endif
}

// Fixture for tests that fill the database first, open the history on top of the home screen and
// then drive it with real mouse and key events. Tests look at both sides: shownNames reads the
// page's model, storedIds asks the database. Work on the database is answered later, so a test
// passes an empty job through sync, or waits on a signal, before it looks at the result.
class HistoryTest : public UiTest {
protected:
    void SetUp() override {
        // The base set-up runs first because seed() is used right after it. Guides are switched
        // off since the home tour would otherwise open by itself on the first start.
        UiTest::SetUp();
        seed().setSetting(Setting::guidesEnabled, false);
    }

    // A stored tournament changed at the given hour of 14 March 2025.
    Tournament store(const std::string& id, const std::string& name, int hour, bool completed = false) {
        Tournament t = createdTournament(TournamentSystem::singleElimination, 4);
        t.id = id;
        t.name = name;
        t.completed = completed;
        // The hour is the only part of the time that varies, so it alone decides the order:
        // tournaments stored with hours 9, 11 and 10 are listed as 11, 10, 9.
        t.updatedAt = DateTime::fromParts(2025, 3, 14, hour);
        seed().createTournament(t);
        return t;
    }

    HistoryPage* openHistory() {
        start();
        app_->navigator().push(new HistoryPage(app_->context()));
        // The page asks for its list when it opens; without this wait the model could still be
        // empty when the caller reads it.
        sync([](AppDatabase&) {});
        checkModels(top<HistoryPage>());
        return top<HistoryPage>();
    }

    // Goes by the model's display role in row order, so it covers the rows loaded so far, whether
    // or not they are scrolled into view.
    QStringList shownNames(HistoryPage* page) {
        QStringList names;
        for (int row = 0; row < page->model().rowCount(); ++row) names << page->model().index(row).data().toString();
        return names;
    }

    // Cards are painted by a delegate, not built from widgets, so there is no button to find. The
    // point is taken from the delegate's geometry for the row's rectangle: the centre of the first
    // button to delete, the centre of the name to open. The row has to lie inside the viewport for
    // the click to reach it.
    void clickRow(HistoryPage* page, int row, HistoryAction action) {
        CardListView* view = page->view();
        const QRect rect = view->visualRect(page->model().index(row));
        const CardGeometry g = view->cardDelegate()->geometry(rect);
        const QPoint point = action == HistoryAction::remove ? g.buttons.at(0).center() : g.name.center();
        // Confirms that the delegate maps the point to the wanted action before clicking. A failed
        // assertion leaves this helper only; the calling test runs on without a click.
        ASSERT_EQ(view->cardDelegate()->actionAt(rect, point), static_cast<int>(action));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    }

    // Returns null when no dialog appeared, so callers assert on the result. The checks in here
    // are EXPECT because ASSERT needs a function returning void.
    HistoryDeleteDialog* askToDelete(HistoryPage* page, int row) {
        clickRow(page, row, HistoryAction::remove);
        // findChild takes any matching child, so a dialog closed earlier must be gone from the
        // page before the next question is asked.
        auto* dialog = page->findChild<HistoryDeleteDialog*>();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    // SQL on the test's database file through a connection of its own.
    void execute(const std::string& sql) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(folder_.filePath("test.db").toUtf8().constData(), &other), SQLITE_OK);
        // The error text belongs to the connection and has to be read before it is closed.
        EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        sqlite3_close(other);
    }

    // Tournaments "bulk-<from>" to "bulk-<to>" written straight into the file
    // in one transaction, each changed a minute after the one before: a long
    // history made in a moment. Lists never read their documents.
    void storeMany(int from, int to) {
        // The recursive part counts from one bound to the other, both included. Minutes come from
        // integer division and remainder: number 1000 gets 16:40, as 1000 / 60 is 16 and 1000 % 60
        // is 40. Numbers must stay below 1440 to fit into the day. All fall on 15 March, hence
        // after anything from store(). The second insert skips ids that already have a summary, so
        // a further call with a new range does not collide with the first.
        const std::string sql =
            "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(from) + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(to) +
            ") INSERT INTO tournaments(id, name, sport, tournament_date, completed, state_json, previous_state_json, "
            "updated_at) SELECT 'bulk-' || i, 'Turnaj ' || i, 'Šipky', '2025-03-14T18:00:00.000', i % 2, '{}', NULL, "
            "printf('2025-03-15T%02d:%02d:00.000', i / 60, i % 60) FROM n;"
            "INSERT INTO tournament_summaries SELECT id, name, sport, 'individual', tournament_date, completed, "
            "updated_at FROM tournaments WHERE id LIKE 'bulk-%' AND id NOT IN (SELECT tournament_id FROM "
            "tournament_summaries)";
        // sqlite3_exec stops at the first failing statement, so after an error COMMIT is not
        // reached and closing the connection rolls everything back.
        execute("BEGIN;" + sql + ";COMMIT");
    }

    // Reads the database and not the page, so that a row merely taken off the screen is told apart
    // from a tournament really deleted.
    std::vector<std::string> storedIds() {
        std::vector<std::string> ids;
        for (const TournamentSummary& t : sync([](AppDatabase& db) { return db.tournaments(100); }))
            ids.push_back(t.id);
        return ids;
    }
};

TEST_F(HistoryTest, ListsFinishedAndUnfinishedTournamentsNewestChangeFirstWithNamesAsTyped) {
    store("old", "Zimní liga", 9, true);
    store("new", "P", 11);  // "P" is a Czech text with an English row; as a name it stays
    store("mid", "<b>Pohár</b>", 10);
    HistoryPage* page = openHistory();
    EXPECT_TRUE(page->view()->isVisible());
    EXPECT_EQ(shownNames(page), (QStringList{"P", "<b>Pohár</b>", "Zimní liga"}));
    const HistoryModel& model = page->model();
    EXPECT_EQ(model.index(0).data(HistoryModel::lineRole).toString(), "Šipky • 14. 3. 2025 • Rozehráno");
    EXPECT_EQ(model.index(2).data(HistoryModel::lineRole).toString(), "Šipky • 14. 3. 2025 • Dokončeno");
    EXPECT_FALSE(model.index(0).data(HistoryModel::completedRole).toBool());
    EXPECT_TRUE(model.index(2).data(HistoryModel::completedRole).toBool());

    // One signal is expected for all three rows together. The lines are put together when asked
    // for, so a language change needs a repaint but no new read.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(changed.count(), 1) << "the rows are painted again in the new language";
    EXPECT_EQ(model.index(0).data().toString(), "P");
    EXPECT_EQ(model.index(0).data(HistoryModel::lineRole).toString(), "Darts • 14. 3. 2025 • In progress");
    EXPECT_EQ(model.index(2).data(HistoryModel::lineRole).toString(), "Darts • 14. 3. 2025 • Completed");
    EXPECT_EQ(find<TrLabel>(page, "title")->text(), "Tournament history");
}

TEST_F(HistoryTest, WithoutTournamentsOnlyTheEmptyTextShows) {
    HistoryPage* page = openHistory();
    EXPECT_TRUE(find<TrLabel>(page, "empty")->isVisible());
    EXPECT_EQ(find<TrLabel>(page, "empty")->text(), "Zatím není uložen žádný turnaj.");
    // The list, the empty text and the failure exclude one another, so the two others are checked
    // to be hidden.
    EXPECT_FALSE(page->view()->isVisible());
    EXPECT_FALSE(find<QWidget>(page, "loadFailed")->isVisible());
}

TEST_F(HistoryTest, AListThatCannotBeReadShowsTheFailureInsteadOfAnEmptyList) {
    store("good", "Jarní turnaj", 10);
    store("bad", "Letní turnaj", 11);
    // The text is no date, so this summary cannot be read. It is damaged before the page opens
    // because the list is read on opening.
    execute("UPDATE tournament_summaries SET updated_at = 'včera' WHERE tournament_id = 'bad'");
    HistoryPage* page = openHistory();
    EXPECT_TRUE(find<QWidget>(page, "loadFailed")->isVisible());
    EXPECT_EQ(find<TrLabel>(page, "loadFailure")->text(),
              "Uložený turnaj je poškozený a nelze ho načíst. Identifikátor turnaje: bad");
    EXPECT_FALSE(find<TrLabel>(page, "empty")->isVisible());
    EXPECT_FALSE(page->view()->isVisible());
    // One unreadable summary fails the whole list: "good" is intact, yet it is not shown either.
    EXPECT_EQ(page->model().rowCount(), 0);
}

TEST_F(HistoryTest, DeletingAfterYesRemovesTheRowAndSaysSo) {
    store("keep", "Zimní liga", 9, true);
    store("gone", "Jarní turnaj", 10);
    HistoryPage* page = openHistory();
    // Row 0 is "gone", whose hour 10 is later than the 9 of "keep".
    HistoryDeleteDialog* dialog = askToDelete(page, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Odstranit turnaj z historie?");
    EXPECT_EQ(find<QLabel>(dialog, "name")->text(), "Jarní turnaj");
    EXPECT_TRUE(find<TrLabel>(dialog, "loss")->text().startsWith("Pozor:")) << "the tournament is not finished";
    EXPECT_EQ(find<TrLabel>(dialog, "kept")->text(), "Databáze hráčů ani jiné turnaje se nesmažou.");
    EXPECT_EQ(dialog->noButton()->text(), "Ponechat turnaj");
    EXPECT_EQ(dialog->yesButton()->text(), "Trvale odstranit");

    // The spy is set up before the click that starts the deletion. wait() runs the event loop
    // until the signal comes, and the same spy serves the second deletion below.
    QSignalSpy finished(page, &HistoryPage::deleteFinished);
    QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(shownNames(page), QStringList{"Zimní liga"});
    EXPECT_EQ(storedIds(), std::vector<std::string>{"keep"});
    EXPECT_EQ(Snackbar::of(page).text(), "Turnaj „Jarní turnaj“ byl odstraněn.");
    EXPECT_EQ(Snackbar::of(page).kind(), Snackbar::Kind::success);

    // A finished tournament gets the plain warning; deleting the last row leaves the empty text.
    AppLocale::setLanguage(AppLanguage::english);
    // With "gone" deleted, row 0 is now the finished "Zimní liga".
    dialog = askToDelete(page, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(find<TrLabel>(dialog, "loss")->text(),
              "The tournament and all its saved results will be permanently deleted.");
    QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(find<TrLabel>(page, "empty")->isVisible());
    EXPECT_EQ(Snackbar::of(page).text(), "Tournament “Zimní liga” was deleted.");
}

TEST_F(HistoryTest, KeepingOrEscapeDeletesNothing) {
    store("t", "Jarní turnaj", 10);
    HistoryPage* page = openHistory();
    for (const bool escape : {true, false}) {
        HistoryDeleteDialog* dialog = askToDelete(page, 0);
        ASSERT_NE(dialog, nullptr);
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->noButton(), Qt::LeftButton);
        // The dialog closes at once in both cases; the steps after it give a deletion started by
        // mistake the time to reach the database and the list before both are checked.
        EXPECT_FALSE(dialog->isVisible());
        settle();
        sync([](AppDatabase&) {});
        EXPECT_EQ(shownNames(page), QStringList{"Jarní turnaj"});
        EXPECT_EQ(storedIds(), std::vector<std::string>{"t"});
    }
}

TEST_F(HistoryTest, AFailedDeletionShowsItsMessageAndTheRowStays) {
    store("t", "Jarní turnaj", 10);
    HistoryPage* page = openHistory();
    HistoryDeleteDialog* dialog = askToDelete(page, 0);
    ASSERT_NE(dialog, nullptr);
    // Gone behind the screen's back, as when another window deleted it first.
    sync([](AppDatabase& db) { db.deleteTournament("t"); });
    // deleteFinished is sent for a failed deletion as well, so the test can wait for it here too.
    QSignalSpy finished(page, &HistoryPage::deleteFinished);
    QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(Snackbar::of(page).text(), "Turnaj nebyl nalezen.");
    EXPECT_EQ(Snackbar::of(page).kind(), Snackbar::Kind::error);
    // The tournament is already missing from the database, so a row still shown proves that a
    // failed deletion neither removes it nor reloads the list.
    EXPECT_EQ(shownNames(page), QStringList{"Jarní turnaj"});
    EXPECT_TRUE(page->view()->isVisible());
}

TEST_F(HistoryTest, ATournamentOpensOnTheTournamentScreenAndTheListReloadsOnReturn) {
    store("old", "Zimní liga", 9, true);
    store("new", "Jarní turnaj", 10);
    HistoryPage* page = openHistory();
    // Row 1 is "old", as hour 9 comes after hour 10 in a list with the newest first.
    clickRow(page, 1, HistoryAction::open);
    clickRow(page, 1, HistoryAction::open);  // a second click while it is read opens nothing more
    sync([](AppDatabase&) {});
    auto* opened = top<TournamentPage>();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->session().tournament().id, "old");
    // Home, history and one tournament make three; a second opening would make it four.
    EXPECT_EQ(app_->navigator().depth(), 3);

    // Meanwhile the other tournament is finished.
    Tournament finished = *sync([](AppDatabase& db) { return db.tournament("new"); });
    finished.completed = true;
    sync([finished](AppDatabase& db) { db.saveTournament(finished); });
    // Coming back starts the reload, so the spy has to exist before the pop.
    QSignalSpy reloaded(page, &HistoryPage::reloaded);
    app_->navigator().pop();
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_EQ(top<HistoryPage>(), page);
    // The change was made past the page, so the model can show it only after a fresh read.
    EXPECT_TRUE(page->model().index(0).data(HistoryModel::completedRole).toBool());

    // The keyboard opens the current row too.
    page->view()->setFocus();
    // Return acts on the view's current row, which has to be set as no click has chosen it here.
    page->view()->setCurrentIndex(page->model().index(0));
    QTest::keyClick(page->view(), Qt::Key_Return);
    sync([](AppDatabase&) {});
    ASSERT_NE(top<TournamentPage>(), nullptr);
    EXPECT_EQ(top<TournamentPage>()->session().tournament().id, page->model().tournament(0).id);
}

TEST_F(HistoryTest, WithAThousandTournamentsTheFirstCardsShowAndMoreFollowOnScrolling) {
    // The screen's own first costs (fonts, icons) are paid before measuring.
    store("t0", "Nultý turnaj", 8);
    openHistory();
    app_->navigator().pop();
    settle();

    // Opens a history page and returns by how much the heap grew, leaving the page open. The sizes
    // are unsigned, so both are converted before subtracting: a heap that shrank gives a negative
    // number and not a huge one.
    const auto measureOpening = [this] {
        const auto before = heapInUse();
        app_->navigator().push(new HistoryPage(app_->context()));
        sync([](AppDatabase&) {});
        settle();
        const auto after = heapInUse();
        return before && after
                   ? std::optional<std::int64_t>(static_cast<std::int64_t>(*after) - static_cast<std::int64_t>(*before))
                   : std::nullopt;
    };
    storeMany(1, 10);
    const auto withTen = measureOpening();
    app_->navigator().pop();
    // Lets the closed page really go away, so that its memory is not counted in the next starting
    // value.
    settle();
    // Ids 1 to 10 exist already, so the range starts at 11. Together with "t0" there are now 1001
    // tournaments.
    storeMany(11, 1000);
    const auto withThousand = measureOpening();

    HistoryPage* page = top<HistoryPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->view()->isVisible());
    // Whole pages, each but the last needed to fill the view.
    const int rows = page->model().rowCount();
    EXPECT_GE(rows, HistoryPage::pageSize);
    // A remainder would mean that the shorter last page had been loaded, that is, the whole
    // history.
    EXPECT_EQ(rows % HistoryPage::pageSize, 0);
    // A further page is justified only if the earlier ones left room. With a page size of 20 and
    // 40 rows loaded, the row looked at would be 40 - 20 - 1 = 19, the last of the first page, and
    // it has to end above the lower edge of the view.
    if (rows > HistoryPage::pageSize) {
        const QRect lastOfEarlierPages =
            page->view()->visualRect(page->model().index(rows - HistoryPage::pageSize - 1));
        EXPECT_LT(lastOfEarlierPages.bottom(), page->view()->viewport()->height());
    }
    // Number 1000 carries the latest time, 16:40 on 15 March.
    EXPECT_EQ(page->model().index(0).data().toString(), "Turnaj 1000");
    EXPECT_TRUE(page->view()->viewport()->rect().intersects(page->view()->visualRect(page->model().index(0))));
    if (withTen && withThousand) {
        // The bound is on the difference, so what a page costs anyway cancels out. 990 more stored
        // tournaments may add less than 262144 bytes.
        EXPECT_LT(*withThousand - *withTen, 256 * 1024)
            << "opening with 10 stored took " << *withTen << " bytes, with 1000 " << *withThousand;
    }

    // Scrolling to the end brings the next page, and so on to the oldest.
    for (int pages = 0; pages < 1001 / HistoryPage::pageSize + 2 && page->model().rowCount() < 1001; ++pages) {
        page->view()->scrollToBottom();
        page->view()->verticalScrollBar()->setValue(page->view()->verticalScrollBar()->maximum());
        sync([](AppDatabase&) {});
        settle();
    }
    // The loop above has a limit on its rounds, so paging that stops advancing ends in a failure
    // here and not in an endless test.
    ASSERT_EQ(page->model().rowCount(), 1001);
    // The model tester asks for more rows itself, so it looks only at the whole list.
    checkModels(page);
    // The thousand written in bulk fill rows 0 to 999, number 1 at 00:01 on 15 March being the
    // oldest of them. "t0" from 14 March follows at row 1000.
    EXPECT_EQ(page->model().index(999).data().toString(), "Turnaj 1");
    EXPECT_EQ(page->model().index(1000).data().toString(), "Nultý turnaj");
}

TEST_F(HistoryTest, ATournamentThatCannotBeReadIsNamedWhenOpenedAndTheListStays) {
    store("good", "Jarní turnaj", 10);
    store("bad", "Letní turnaj", 11);
    // Only the stored document is broken, not the summary, so the list still shows the tournament
    // and the failure comes on opening it.
    execute("UPDATE tournaments SET state_json = '{' WHERE id = 'bad'");
    HistoryPage* page = openHistory();
    EXPECT_EQ(shownNames(page), (QStringList{"Letní turnaj", "Jarní turnaj"}));
    clickRow(page, 0, HistoryAction::open);
    sync([](AppDatabase&) {});
    EXPECT_EQ(top<HistoryPage>(), page);
    EXPECT_EQ(Snackbar::of(page).text(), "Uložený turnaj je poškozený a nelze ho načíst. Identifikátor turnaje: bad");
    // A failed opening must not leave the page blocked: the next click has to open the other
    // tournament.
    clickRow(page, 1, HistoryAction::open);
    sync([](AppDatabase&) {});
    ASSERT_NE(top<TournamentPage>(), nullptr);
    EXPECT_EQ(top<TournamentPage>()->session().tournament().id, "good");
}

// Adds the home screen's side: the same stored tournaments and delete question, reached through
// the menu cards instead of a page pushed by the test.
class HomeEntriesTest : public HistoryTest {
protected:
    HomePage* openHome() {
        start();
        sync([](AppDatabase&) {});
        return top<HomePage>();
    }
    // The menu is drawn anew on every reload; the cards it replaced are gone once events have run.
    HomeEntryCard* entry(HomePage* home, const char* title) {
        settle();
        // Cards are found by object name, which stays the Czech title in either language. Null
        // means that the menu has no such entry, and tests rely on that.
        return home->findChild<HomeEntryCard*>(title);
    }
};

TEST_F(HomeEntriesTest, TheActiveTournamentOpensFromHomeAndItsEntryGoesWhenItIsDeleted) {
    store("t", "Jarní turnaj", 10);
    HomePage* home = openHome();
    HomeEntryCard* resume = entry(home, "Pokračovat v turnaji");
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(find<QLabel>(resume, "entrySubtitle")->text(), "Jarní turnaj • Šipky");
    AppLocale::setLanguage(AppLanguage::english);
    // The language change redraws the menu, so the card is looked up again; the earlier pointer
    // may be dangling.
    resume = entry(home, "Pokračovat v turnaji");
    EXPECT_EQ(find<QLabel>(resume, "entrySubtitle")->text(), "Jarní turnaj • Darts");
    QTest::mouseClick(resume, Qt::LeftButton);
    sync([](AppDatabase&) {});
    ASSERT_NE(top<TournamentPage>(), nullptr);
    EXPECT_EQ(top<TournamentPage>()->session().tournament().id, "t");

    // Set up before the pop, as returning home is what reloads the menu. The spy is used again for
    // the second return.
    QSignalSpy menu(home, &HomePage::menuReloaded);
    app_->navigator().pop();
    ASSERT_TRUE(menu.wait(5000));
    QTest::mouseClick(entry(home, "Historie turnajů"), Qt::LeftButton);
    auto* page = top<HistoryPage>();
    ASSERT_NE(page, nullptr);
    sync([](AppDatabase&) {});
    HistoryDeleteDialog* dialog = askToDelete(page, 0);
    ASSERT_NE(dialog, nullptr);
    QSignalSpy deleted(page, &HistoryPage::deleteFinished);
    QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
    ASSERT_TRUE(deleted.wait(5000));
    app_->navigator().pop();
    ASSERT_TRUE(menu.wait(5000));
    // The deleted tournament was the only one, so nothing is left to continue, while the history
    // entry remains.
    EXPECT_EQ(entry(home, "Pokračovat v turnaji"), nullptr);
    EXPECT_NE(entry(home, "Historie turnajů"), nullptr);
}

TEST_F(HomeEntriesTest, NoContinueEntryWhenTheNewestTournamentIsFinished) {
    store("older", "Zimní liga", 9);
    store("newest", "Jarní turnaj", 10, true);
    HomePage* home = openHome();
    // The unfinished "older" does not bring the entry back: only the tournament changed last
    // counts.
    EXPECT_EQ(entry(home, "Pokračovat v turnaji"), nullptr);
    EXPECT_NE(entry(home, "Historie turnajů"), nullptr);
}

}  // namespace
}  // namespace arvelo::test
