// The player registry screens: list, search, dialog, limit, details, delete.

#include <sqlite3.h>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>

#include "i18n/localization.h"
#include "model/random.h"
#include "ui/players/player_card_delegate.h"
#include "ui/players/player_details_page.h"
#include "ui/players/player_dialog.h"
#include "ui/players/players_model.h"
#include "ui/players/players_page.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/field.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/tr_label.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

// Fixture for the player registry tests. Tests that need stored data write it through seed()
// before the program starts, open the list with openPlayers(), act through real widgets and
// events, and then compare the screen with the database read through sync().
class PlayersTest : public UiTest {
protected:
    PlayersPage* openPlayers() {
        seed().setSetting(Setting::guidesEnabled, false);
        start();
        app_->navigator().push(new PlayersPage(app_->context()));
        // The task does nothing with the database; it is run for its wait. The tests read the
        // title and the rows as soon as openPlayers() returns, so the page's first load has to be
        // over by then.
        sync([](AppDatabase&) {});
        checkModels(top<PlayersPage>());
        return top<PlayersPage>();
    }

    QString title(PlayersPage* page) { return find<TrLabel>(page, "title")->text(); }

    // The dialog is looked up as a child of the page, and the result is null when the click opened
    // none. findChild returns the first match, so a test that opens a second dialog runs settle()
    // after closing the first, or it could be handed the old one.
    PlayerDialog* openAddDialog(PlayersPage* page) {
        QTest::mouseClick(find<QPushButton>(page, "addPlayer"), Qt::LeftButton);
        return page->findChild<PlayerDialog*>();
    }

    // Key presses that carry the text, so that letters with diacritics can be typed too.
    static void type(Field* field, const QString& text) {
        // The events below are sent straight to the input and would arrive without the focus.
        // Setting it moves the dialog's focus as a user would, which the blank name test relies
        // on: it types into another field and then expects the focus back on the name.
        field->input()->setFocus();
        // Text is added to what the field already holds, so a caller that wants only the new text
        // clears the field first. Each UTF-16 unit becomes one key press.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field->input(), &press);
            QApplication::sendEvent(field->input(), &release);
        }
    }

    // The names the list shows, in its order, as the filter lets them through.
    static QStringList shownNames(PlayersPage* page) {
        QStringList names;
        // This is the model the view shows, with the search applied; page->players() is read
        // instead where the number of players itself matters.
        const QAbstractItemModel* rows = page->view()->model();
        for (int row = 0; row < rows->rowCount(); ++row) names << rows->index(row, 0).data().toString();
        return names;
    }

    static QModelIndex rowOf(PlayersPage* page, const QString& name) {
        const QAbstractItemModel* rows = page->view()->model();
        // The search runs from the first row to the end and stops at the first hit, so two players
        // with the same name would not be noticed. On an empty list the start index is invalid and
        // nothing is found.
        const QModelIndexList found = rows->match(rows->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        // The expectation above does not stop the test. Without a match, value(0) gives an invalid
        // index instead of reading past the end of the list.
        return found.value(0);
    }

    // The centre of the card's part that carries out the action.
    static QPoint pointOf(PlayersPage* page, const QModelIndex& row, PlayerAction action) {
        // visualRect() is in viewport coordinates, and so is the point returned. Mouse and tooltip
        // events must therefore go to the viewport and not to the view. The geometry comes from
        // the delegate itself, so the tests hold no pixel positions of their own.
        const CardGeometry card = page->view()->cardDelegate()->geometry(page->view()->visualRect(row));
        switch (action) {
            case PlayerAction::edit:
                // The order of the buttons is fixed here: the first one edits and the second one
                // removes. If the delegate swaps them, these two cases must change with it.
                return card.buttons.at(0).center();
            case PlayerAction::remove:
                return card.buttons.at(1).center();
            case PlayerAction::open:
                return card.name.center();
        }
        return {};
    }

    static void click(PlayersPage* page, const QString& name, PlayerAction action) {
        QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, {}, pointOf(page, rowOf(page, name), action));
    }

    // Sends the event that hovering would cause, without waiting for the hover delay, and reads
    // the text now on show. QToolTip::text() is empty when no tip is visible.
    static QString toolTipAt(PlayersPage* page, const QPoint& point) {
        QWidget* viewport = page->view()->viewport();
        QHelpEvent event(QEvent::ToolTip, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &event);
        return QToolTip::text();
    }

    // A stored tournament of the sport in which the player's participant
    // won `wins` of the completed matches, plus one match still waiting.
    Tournament tournamentWith(const Player& player, const std::string& sport, int wins, int losses) {
        Tournament t;
        t.id = uuidV4();
        t.name = sport + " cup";
        t.sport = sport;
        t.date = DateTime::now();
        t.updatedAt = DateTime::now();
        Participant me;
        me.id = "me";
        me.name = player.displayName;
        // The participant is tied to the registry by the player's id; its own id, "me", is used
        // only inside the tournament, by the matches.
        me.playerIds = {player.id};
        Participant other;
        other.id = "other";
        other.name = "Soupeř";
        t.participants = {me, other};
        for (int i = 0; i < wins + losses + 1; ++i) {
            TournamentMatch m;
            m.id = "RR1M" + std::to_string(i + 1);
            m.round = 1;
            m.position = i + 1;
            m.participantAId = "me";
            m.participantBId = "other";
            if (i < wins + losses) {
                m.status = MatchStatus::completed;
                m.scoreA = i < wins ? 3 : 1;
                m.scoreB = i < wins ? 1 : 3;
                m.winnerId = i < wins ? "me" : "other";
            }
            t.matches.push_back(m);
        }
        return t;
    }
};

TEST_F(PlayersTest, EmptyRegistryShowsItsTextAndTheCountInTheTitle) {
    PlayersPage* page = openPlayers();
    EXPECT_EQ(title(page), "Databáze hráčů (0/100)");
    EXPECT_TRUE(find<TrLabel>(page, "empty")->isVisible());
    EXPECT_FALSE(find<Field>(page, "search")->isVisible());
}

TEST_F(PlayersTest, AddingThroughTheDialogStoresTrimmedTextsAndReloads) {
    PlayersPage* page = openPlayers();
    PlayerDialog* dialog = openAddDialog(page);
    ASSERT_NE(dialog, nullptr);
    type(dialog->displayName(), "  Šimon  ");
    type(find<Field>(dialog, "nickname"), " Šíp ");
    type(find<Field>(dialog, "club"), "DC Brno");
    find<QComboBox>(dialog, "gender")->setCurrentIndex(1);
    // The spy has to exist before the click to be connected in time. wait() then counts only a
    // signal that arrives while it is waiting, so it relies on the reload finishing later, from
    // the event loop.
    QSignalSpy reloaded(page, &PlayersPage::reloaded);
    QTest::mouseClick(find<QPushButton>(dialog, "save"), Qt::LeftButton);
    ASSERT_TRUE(reloaded.wait(5000));
    settle();

    const std::vector<Player> stored = sync([](AppDatabase& db) { return db.players(); });
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].displayName, "Šimon");
    EXPECT_EQ(stored[0].nickname, "Šíp");
    EXPECT_EQ(stored[0].gender, Gender::male);
    // A UUID as text has 36 characters: 32 hexadecimal digits and 4 hyphens. The dialog has no
    // part in this test's input for it, so the id is given on the way to the database.
    EXPECT_EQ(stored[0].id.size(), 36u);
    EXPECT_EQ(title(page), "Databáze hráčů (1/100)");
    const QModelIndex row = rowOf(page, "Šimon");
    EXPECT_EQ(row.data(PlayersModel::badgeRole).toString(), "Š");
    // The details line joins the nickname and the club, both already trimmed.
    EXPECT_EQ(row.data(PlayersModel::detailsRole).toString(), "Šíp • DC Brno");
}

TEST_F(PlayersTest, BlankDisplayNameKeepsTheDialogOpenAndSavesNothing) {
    PlayersPage* page = openPlayers();
    PlayerDialog* dialog = openAddDialog(page);
    type(dialog->displayName(), "   ");
    // A filled first name shows that no other field can stand in for the display name. It also
    // moves the focus away, so that its return can be seen below.
    type(find<Field>(dialog, "firstName"), "Jan");
    TrLabel* missing = dialog->displayName()->error();
    EXPECT_FALSE(missing->isVisible());
    QTest::mouseClick(find<QPushButton>(dialog, "save"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    // The result is still a default Player, so a caller reading it after a refused save finds
    // nothing of the half-filled form.
    EXPECT_EQ(dialog->result(), Player{});
    EXPECT_TRUE(sync([](AppDatabase& db) { return db.players(); }).empty());
    // It says why, under the field, and the name field has the focus again.
    EXPECT_TRUE(missing->isVisible());
    EXPECT_EQ(missing->text(), "Zadejte zobrazované jméno.");
    EXPECT_GT(missing->geometry().top(), dialog->displayName()->input()->geometry().top());
    EXPECT_EQ(dialog->focusWidget(), dialog->displayName()->input());
    // The message is already on the screen when the language changes, so its text has to follow
    // without another attempt to save.
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(missing->text(), "Enter a display name.");
    type(dialog->displayName(), "Jan");
    EXPECT_FALSE(missing->isVisible());
    QTest::mouseClick(find<QPushButton>(dialog, "cancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PlayersTest, DialogOpensOnTheNameFieldEnterSavesAndEscapeCancels) {
    PlayersPage* page = openPlayers();
    PlayerDialog* dialog = openAddDialog(page);
    ASSERT_NE(dialog, nullptr);
    // focusWidget() names the widget that has the focus within the dialog, even when the window
    // system has not made the window active. hasFocus() would need an active window.
    EXPECT_EQ(dialog->focusWidget(), dialog->displayName()->input());
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    settle();

    dialog = openAddDialog(page);
    type(dialog->displayName(), "Olga");
    QSignalSpy reloaded(page, &PlayersPage::reloaded);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_EQ(shownNames(page), QStringList{"Olga"});
}

TEST_F(PlayersTest, The101stPlayerShowsTheLimitAndTheListStaysAt100) {
    // Fills the registry exactly to its limit, with numbers 0 to 99, so the next save is the first
    // one to be refused.
    for (int i = 0; i < 100; ++i) seed().addPlayer(player("Hráč " + std::to_string(i)));
    PlayersPage* page = openPlayers();
    EXPECT_EQ(title(page), "Databáze hráčů (100/100)");
    PlayerDialog* dialog = openAddDialog(page);
    type(dialog->displayName(), "Nový");
    QTest::mouseClick(find<QPushButton>(dialog, "save"), Qt::LeftButton);
    // A refused save is not expected to reload the list, so there is no signal to wait for. The
    // empty task lets the attempt reach the database and its answer come back before the message
    // is checked.
    sync([](AppDatabase&) {});

    Snackbar& bar = Snackbar::of(page);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.kind(), Snackbar::Kind::error);
    EXPECT_EQ(bar.text(), "Databáze může obsahovat nejvýše 100 hráčů.");
    EXPECT_EQ(title(page), "Databáze hráčů (100/100)");
    EXPECT_EQ(page->players().rowCount(), 100);
}

TEST_F(PlayersTest, SearchMatchesPartsOfNamesAndNicknamesInAnyCase) {
    seed().addPlayer(player("Petr", "Novák"));
    seed().addPlayer(player("Karel", "Dvořák", "Nováček"));
    seed().addPlayer(player("Olga", "Malá"));
    Player jarda = player("Jarda");
    jarda.firstName = "Jaroslav";
    jarda.club = "Nováci Brno";
    jarda.note = "Olga";
    seed().addPlayer(jarda);
    PlayersPage* page = openPlayers();
    auto* search = find<Field>(page, "search");
    // The club and the note are not searched.
    const struct {
        QString text;
        QStringList names;
    } cases[] = {
        {"nov", {"Karel", "Petr"}},
        {"NOVÁ", {"Karel", "Petr"}},
        {"   ", {"Jarda", "Karel", "Olga", "Petr"}},
        {" olg ", {"Olga"}},
        {"SLAV", {"Jarda"}},
        {"brno", {}},
        {"šimon", {}},
    };
    for (const auto& c : cases) {
        // type() adds to the present text, so without this the second case would search for
        // "novNOVÁ".
        search->setText(QString());
        type(search, c.text);
        settle();
        QStringList names = shownNames(page);
        // Only the set of names matters here, so both sides are compared in sorted order.
        names.sort();
        EXPECT_EQ(names, c.names) << c.text.toStdString();
        EXPECT_EQ(find<TrLabel>(page, "noMatch")->isVisibleTo(page), c.names.isEmpty()) << c.text.toStdString();
    }
}

TEST_F(PlayersTest, DetailsShowTheSuccessRateOrADashWithoutMatches) {
    const Player me = player("Eva");
    seed().addPlayer(me);
    // A tournament with just a waiting match still gives its sport a row, but there is nothing to
    // divide by, which is the case the dash stands for.
    seed().createTournament(tournamentWith(me, "Tenis", 0, 0));
    seed().createTournament(tournamentWith(me, "Šipky", 3, 1));
    seed().setSetting(Setting::guidesEnabled, false);
    start();
    app_->navigator().push(new PlayerDetailsPage(app_->context(), me));
    sync([](AppDatabase&) {});
    auto* page = top<PlayerDetailsPage>();
    QTableWidget* table = page->table();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    // The cells are label widgets and not table items, so their text is read from the widget. The
    // cast is unchecked: a cell asked for here must hold a QLabel.
    auto cell = [table](int row, int column) { return static_cast<QLabel*>(table->cellWidget(row, column))->text(); };
    // Sorted by the sport's UTF-16 code units: Š comes after T.
    EXPECT_EQ(cell(0, 0), "Tenis");
    EXPECT_EQ(cell(0, 2), "1");
    EXPECT_EQ(cell(0, 3), "0");
    EXPECT_EQ(cell(0, 7), "–");
    // Š is U+0160 and T is U+0054, so Šipky comes second, although the Czech alphabet puts Š
    // before T.
    EXPECT_EQ(cell(1, 0), "Šipky");
    // The waiting match is left out: 3 wins and 1 loss make 4, and 3 of 4 is 75.0 %.
    EXPECT_EQ(cell(1, 3), "4");
    EXPECT_EQ(cell(1, 4), "3");
    EXPECT_EQ(cell(1, 6), "1");
    EXPECT_EQ(cell(1, 7), "75.0 %");
    EXPECT_EQ(find<QLabel>(page, "gender")->text(), "Pohlaví: neuvedeno");

    AppLocale::setLanguage(AppLanguage::english);
    // The row keeps its place when the language changes. Darts stays second, although a new sort
    // by the English names would put it first.
    EXPECT_EQ(cell(1, 0), "Darts");
    EXPECT_EQ(cell(1, 1), "Individuals");
    EXPECT_EQ(table->horizontalHeaderItem(7)->text(), "Success rate");
    EXPECT_EQ(find<QLabel>(page, "gender")->text(), "Gender: not specified");
}

// On a low screen the whole form is in sight: nothing scrolls, and no field
// is cut. A 1024 × 600 screen leaves 1008 × 552 below a title bar and within
// thin borders (1920 × 1080 scaled by 1.5 leaves more).
TEST_F(PlayersTest, TheDialogFitsALowScreenWithoutScrolling) {
    PlayersPage* page = openPlayers();
    app_->resize(800, 600);
    PlayerDialog* dialog = openAddDialog(page);
    ASSERT_NE(dialog, nullptr);
    // Visible regions and scroll ranges can be judged only once the dialog is really shown and
    // laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_LE(dialog->sizeHint().height(), 552);
    EXPECT_LE(dialog->sizeHint().width(), 1008);
    auto* body = dialog->findChild<QScrollArea*>("dialogBody");
    EXPECT_EQ(body->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(body->verticalScrollBar()->isVisible());
    for (const char* name : {"displayName", "firstName", "lastName", "nickname", "club", "note"}) {
        QWidget* input = find<Field>(dialog, name)->input();
        // The visible region shrinks when a parent or the scroll area clips the input. Equal
        // rectangles mean the whole input is in sight.
        EXPECT_EQ(input->visibleRegion().boundingRect(), input->rect()) << name;
    }
    auto* gender = find<QComboBox>(dialog, "gender");
    EXPECT_EQ(gender->visibleRegion().boundingRect(), gender->rect());
    dialog->reject();
}

TEST_F(PlayersTest, DeletingAPlayerLeavesStoredTournamentsUnchanged) {
    const Player me = player("Eva");
    seed().addPlayer(me);
    seed().addPlayer(player("Jana"));
    const Tournament stored = tournamentWith(me, "Šipky", 2, 0);
    seed().createTournament(stored);
    PlayersPage* page = openPlayers();
    QSignalSpy reloaded(page, &PlayersPage::reloaded);
    // No question is answered here: a click on the card's remove button deletes at once, and the
    // message with its undo button is the way back. The Delete key, in contrast, asks first.
    click(page, "Eva", PlayerAction::remove);
    ASSERT_TRUE(reloaded.wait(5000));
    settle();
    EXPECT_EQ(shownNames(page), QStringList{"Jana"});
    EXPECT_EQ(title(page), "Databáze hráčů (1/100)");
    // The task captures its own copy of the id. The tournament is compared with the one that was
    // seeded, so a deletion that also changed the participant would show up.
    EXPECT_EQ(sync([id = stored.id](AppDatabase& db) { return db.tournament(id); }), stored);
}

// The message after a deletion brings the player back as stored: the same
// id, every field, the creation time and the statistics.
TEST_F(PlayersTest, UndoAfterDeletingBringsThePlayerBackWithEveryFieldAndStatistic) {
    Player me = player("Eva", "Králová", "Evka");
    me.firstName = "Eva";
    me.club = "SK Lípa";
    me.note = "Levák";
    me.gender = Gender::female;
    seed().addPlayer(me);
    seed().addPlayer(player("Jana"));
    seed().createTournament(tournamentWith(me, "Šipky", 2, 1));
    PlayersPage* page = openPlayers();
    // Both snapshots come from the database and not from the local object, so anything set while
    // storing is part of the comparison.
    const std::vector<Player> before = sync([](AppDatabase& db) { return db.players(); });
    const auto stats = sync([id = me.id](AppDatabase& db) { return db.playerStats(id); });
    // Without this, two empty results would compare as equal and the check after the undo would
    // prove nothing.
    ASSERT_FALSE(stats.empty());

    QSignalSpy reloaded(page, &PlayersPage::reloaded);
    click(page, "Eva", PlayerAction::remove);
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_EQ(shownNames(page), QStringList{"Jana"});
    Snackbar& message = Snackbar::of(page);
    ASSERT_TRUE(message.isVisible());
    EXPECT_EQ(message.text(), "Odstraněno z databáze hráčů.");
    ASSERT_NE(message.actionButton(), nullptr);
    QAccessibleInterface* undo = QAccessible::queryAccessibleInterface(message.actionButton());
    EXPECT_EQ(undo->text(QAccessible::Name), "Vrátit");
    // The button is pressed through its accessibility interface, which shows that assistive tools
    // can name the undo and carry it out.
    undo->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The same spy serves twice, because each wait() needs a new signal; the reload after the
    // deletion does not satisfy this one.
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_FALSE(message.isVisible());
    EXPECT_EQ(shownNames(page), (QStringList{"Eva", "Jana"}));
    EXPECT_EQ(sync([](AppDatabase& db) { return db.players(); }), before);
    EXPECT_EQ(sync([id = me.id](AppDatabase& db) { return db.playerStats(id); }), stats);
}

// Unused, the offer goes with its time or with the screen; the player stays deleted.
TEST_F(PlayersTest, TheUndoOfferGoesWithItsTimeOrItsScreen) {
    seed().addPlayer(player("Eva"));
    seed().addPlayer(player("Jana"));
    PlayersPage* page = openPlayers();
    QSignalSpy reloaded(page, &PlayersPage::reloaded);
    Snackbar& message = Snackbar::of(page);
    QSignalSpy dismissed(&message, &Snackbar::dismissed);

    click(page, "Eva", PlayerAction::remove);
    ASSERT_TRUE(reloaded.wait(5000));
    ASSERT_TRUE(message.isVisible());
    // The time runs out at once.
    message.findChild<QTimer*>("snackbarTimer")->start(0);
    ASSERT_TRUE(dismissed.wait(5000));
    EXPECT_FALSE(message.isVisible());

    click(page, "Jana", PlayerAction::remove);
    ASSERT_TRUE(reloaded.wait(5000));
    ASSERT_TRUE(message.isVisible());
    // Hana is not stored; the details page is pushed only to leave the list while the offer is
    // still open.
    app_->navigator().push(new PlayerDetailsPage(app_->context(), player("Hana")));
    EXPECT_FALSE(message.isVisible());
    // One dismissal came from the timer and one from leaving the screen. The spy was made before
    // both, so it counts them together.
    EXPECT_EQ(dismissed.count(), 2);
    EXPECT_TRUE(sync([](AppDatabase& db) { return db.players(); }).empty());
}

TEST_F(PlayersTest, AListThatCannotBeReadShowsItsErrorInsteadOfAnEmptyRegistry) {
    seed().addPlayer(player("Eva"));
    seed().setSetting(Setting::guidesEnabled, false);
    start();
    // The players table is lost behind the program's back, as a damaged file would lose it.
    sqlite3* other = nullptr;
    // A second connection removes the table after start() and before the page exists, so the
    // page's very first load is the one that fails. openPlayers() leaves no room for this step
    // between the two.
    ASSERT_EQ(sqlite3_open(folder_.filePath("test.db").toUtf8().constData(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "DROP TABLE players", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    app_->navigator().push(new PlayersPage(app_->context()));
    sync([](AppDatabase&) {});
    auto* page = top<PlayersPage>();

    EXPECT_TRUE(find<QWidget>(page, "loadFailed")->isVisible());
    EXPECT_FALSE(find<TrLabel>(page, "loadFailure")->text().isEmpty());
    EXPECT_FALSE(find<TrLabel>(page, "empty")->isVisible());
    EXPECT_FALSE(find<Field>(page, "search")->isVisible());
    // The title drops the count: "(0/100)" would claim an empty registry when the number is in
    // fact unknown.
    EXPECT_EQ(title(page), "Databáze hráčů");
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(title(page), "Player database");
}

TEST_F(PlayersTest, NamesAreShownAsTypedInBothLanguages) {
    // Both names are also Czech texts that the translation table knows.
    Player p = player("P");
    p.club = "Turnaj";
    seed().addPlayer(p);
    seed().addPlayer(player("Turnaj", {}, "V"));
    PlayersPage* page = openPlayers();
    for (AppLanguage language : {AppLanguage::czech, AppLanguage::english}) {
        AppLocale::setLanguage(language);
        const bool czech = language == AppLanguage::czech;
        SCOPED_TRACE(czech ? "czech" : "english");
        EXPECT_EQ(shownNames(page), (QStringList{"P", "Turnaj"}));
        EXPECT_EQ(rowOf(page, "P").data(PlayersModel::detailsRole).toString(), "Turnaj");
        EXPECT_EQ(rowOf(page, "Turnaj").data(PlayersModel::detailsRole).toString(), "V");

        click(page, "P", PlayerAction::open);
        auto* details = top<PlayerDetailsPage>();
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(find<QLabel>(details, "dataTitle")->text(), "P");
        EXPECT_EQ(find<QLabel>(details, "displayName")->text(), "P");
        // Only the caption is translated; the club typed by the user must stay Turnaj in both
        // languages.
        const QString club = czech ? "Klub / tým: Turnaj" : "Club / team: Turnaj";
        bool clubShown = false;
        for (QLabel* label : details->findChildren<QLabel*>()) clubShown = clubShown || label->text() == club;
        EXPECT_TRUE(clubShown) << club.toStdString();
        app_->navigator().pop();
        // The list has to be back on top, and below the closed dialog gone, before the next step
        // looks for a card or a dialog.
        settle();

        click(page, "Turnaj", PlayerAction::edit);
        auto* dialog = page->findChild<PlayerDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->displayName()->text(), "Turnaj");
        EXPECT_EQ(find<Field>(dialog, "nickname")->text(), "V");
        dialog->reject();
        settle();
    }
}

TEST_F(PlayersTest, RowActionsAnswerTheKeyboardAndTellWhatTheyDo) {
    seed().addPlayer(player("Eva"));
    seed().addPlayer(player("Jana"));
    PlayersPage* page = openPlayers();
    CardListView* view = page->view();

    // Tab from the search field lands on the first card.
    app_->activateWindow();
    // hasFocus() is true only in an active window, so the Tab check below would fail without this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app_.get()));
    QWidget* search = find<Field>(page, "search")->input();
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Tab);
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(view->currentIndex().row(), 0);

    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    auto* details = top<PlayerDetailsPage>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(find<QLabel>(details, "displayName")->text(), "Jana");
    app_->navigator().pop();
    settle();

    // The view still has Jana as its current card after the details page is closed, so F2 needs no
    // new selection.
    QTest::keyClick(view, Qt::Key_F2);
    auto* dialog = page->findChild<PlayerDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->displayName()->text(), "Jana");
    dialog->reject();
    settle();

    // Delete asks first; only the yes button deletes.
    QTest::keyClick(view, Qt::Key_Delete);
    auto* question = page->findChild<ConfirmDialog*>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(find<QLabel>(question, "question")->text().startsWith("Jana\n"));
    QSignalSpy reloaded(page, &PlayersPage::reloaded);
    QTest::mouseClick(question->yesButton(), Qt::LeftButton);
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_EQ(shownNames(page), QStringList{"Eva"});
    // The deleted card was the current one, in row 1. The current row moves to the card that is
    // left, so the keyboard can go on from there.
    EXPECT_EQ(view->currentIndex().row(), 0);

    // The index is taken after the reload, as an index from before it may no longer point to the
    // right row.
    const QModelIndex eva = rowOf(page, "Eva");
    EXPECT_EQ(toolTipAt(page, pointOf(page, eva, PlayerAction::edit)), "Náhled a úprava");
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(toolTipAt(page, pointOf(page, eva, PlayerAction::remove)), "Delete");
    EXPECT_EQ(eva.data(Qt::AccessibleTextRole).toString(), "Eva");
}

TEST_F(PlayersTest, ClickingACardOpensItsPlayerAndThePencilEditsIt) {
    seed().addPlayer(player("Eva"));
    PlayersPage* page = openPlayers();
    click(page, "Eva", PlayerAction::edit);
    auto* dialog = page->findChild<PlayerDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
    settle();
    // The list is still on top, so the click on the pencil did not also count as a click on the
    // card, which would have opened the details.
    EXPECT_EQ(top<PlayersPage>(), page);
    click(page, "Eva", PlayerAction::open);
    EXPECT_NE(top<PlayerDetailsPage>(), nullptr);
}

TEST(BadgeText, IsTheFirstUserPerceivedCharacterInUpperCase) {
    EXPECT_EQ(badgeText("šimon"), "Š");
    // The letter and its combining accent are two code units but one character for the reader, so
    // both are kept. The emoji below is a surrogate pair, which taking a single QChar would cut in
    // half.
    EXPECT_EQ(badgeText(QString::fromUtf8("e\u0301va")), QString::fromUtf8("E\u0301"));
    EXPECT_EQ(badgeText(QString::fromUtf8("\U0001F3AF Terč")), QString::fromUtf8("\U0001F3AF"));
    EXPECT_EQ(badgeText(QString()), QString());
}

}  // namespace
}  // namespace arvelo::test
