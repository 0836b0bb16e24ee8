// The player registry screens: list, search, dialog, limit, details, delete.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>

#include "model/random.h"
#include "ui/players/player_card.h"
#include "ui/players/player_details_page.h"
#include "ui/players/player_dialog.h"
#include "ui/players/players_page.h"
#include "ui/widgets/field.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/tr_label.h"
#include "i18n/localization.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

class PlayersTest : public UiTest {
protected:
    PlayersPage* openPlayers() {
        seed().saveDraft("guide_settings", {{"enabled", false}});
        start();
        app_->navigator().push(new PlayersPage(app_->context()));
        sync([](AppDatabase&) {});
        return top<PlayersPage>();
    }

    QString title(PlayersPage* page) { return find<TrLabel>(page, "title")->text(); }

    PlayerDialog* openAddDialog(PlayersPage* page) {
        QTest::mouseClick(find<QPushButton>(page, "addPlayer"), Qt::LeftButton);
        return page->findChild<PlayerDialog*>();
    }

    // Key presses that carry the text, so that letters with diacritics can be typed too.
    static void type(Field* field, const QString& text) {
        field->input()->setFocus();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field->input(), &press);
            QApplication::sendEvent(field->input(), &release);
        }
    }

    QStringList shownNames(PlayersPage* page) {
        QStringList names;
        for (PlayerCard* card : page->findChildren<PlayerCard*>())
            if (card->isVisibleTo(page))
                names << card->findChild<TrLabel*>("name")->text();
        return names;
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
    QSignalSpy reloaded(page, &PlayersPage::reloaded);
    QTest::mouseClick(find<QPushButton>(dialog, "save"), Qt::LeftButton);
    ASSERT_TRUE(reloaded.wait(5000));
    settle();

    const std::vector<Player> stored = sync([](AppDatabase& db) { return db.players(); });
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].displayName, "Šimon");
    EXPECT_EQ(stored[0].nickname, "Šíp");
    EXPECT_EQ(stored[0].gender, Gender::male);
    EXPECT_EQ(stored[0].id.size(), 36u);
    EXPECT_EQ(title(page), "Databáze hráčů (1/100)");
    PlayerCard* card = page->findChild<PlayerCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<QLabel*>("badge")->text(), "Š");
    EXPECT_EQ(card->findChild<QLabel*>("details")->text(), "Šíp • DC Brno");
}

TEST_F(PlayersTest, BlankDisplayNameKeepsTheDialogOpenAndSavesNothing) {
    PlayersPage* page = openPlayers();
    PlayerDialog* dialog = openAddDialog(page);
    type(dialog->displayName(), "   ");
    type(find<Field>(dialog, "firstName"), "Jan");
    QTest::mouseClick(find<QPushButton>(dialog, "save"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), Player{});
    EXPECT_TRUE(sync([](AppDatabase& db) { return db.players(); }).empty());
    QTest::mouseClick(find<QPushButton>(dialog, "cancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PlayersTest, The101stPlayerShowsTheLimitAndTheListStaysAt100) {
    for (int i = 0; i < 100; ++i)
        seed().addPlayer(player("Hráč " + std::to_string(i)));
    PlayersPage* page = openPlayers();
    EXPECT_EQ(title(page), "Databáze hráčů (100/100)");
    PlayerDialog* dialog = openAddDialog(page);
    type(dialog->displayName(), "Nový");
    QTest::mouseClick(find<QPushButton>(dialog, "save"), Qt::LeftButton);
    sync([](AppDatabase&) {});

    Snackbar& bar = Snackbar::of(page);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.kind(), Snackbar::Kind::error);
    EXPECT_EQ(bar.text(), "Databáze může obsahovat nejvýše 100 hráčů.");
    EXPECT_EQ(title(page), "Databáze hráčů (100/100)");
    EXPECT_EQ(page->players().size(), 100u);
}

TEST_F(PlayersTest, SearchMatchesPartsOfNamesAndNicknamesInAnyCase) {
    seed().addPlayer(player("Petr", "Novák"));
    seed().addPlayer(player("Karel", "Dvořák", "Nováček"));
    seed().addPlayer(player("Olga", "Malá"));
    PlayersPage* page = openPlayers();
    auto* search = find<Field>(page, "search");
    const struct {
        QString text;
        QStringList names;
    } cases[] = {
        {"nov", {"Karel", "Petr"}},
        {"NOVÁ", {"Karel", "Petr"}},
        {"   ", {"Karel", "Olga", "Petr"}},
        {" olg ", {"Olga"}},
        {"šimon", {}},
    };
    for (const auto& c : cases) {
        search->setText(QString());
        type(search, c.text);
        settle();
        QStringList names = shownNames(page);
        names.sort();
        EXPECT_EQ(names, c.names) << c.text.toStdString();
        EXPECT_EQ(find<TrLabel>(page, "noMatch")->isVisibleTo(page), c.names.isEmpty()) << c.text.toStdString();
    }
}

TEST_F(PlayersTest, DetailsShowTheSuccessRateOrADashWithoutMatches) {
    const Player me = player("Eva");
    seed().addPlayer(me);
    seed().createTournament(tournamentWith(me, "Tenis", 0, 0));
    seed().createTournament(tournamentWith(me, "Šipky", 3, 1));
    seed().saveDraft("guide_settings", {{"enabled", false}});
    start();
    app_->navigator().push(new PlayerDetailsPage(app_->context(), me));
    sync([](AppDatabase&) {});
    auto* page = top<PlayerDetailsPage>();
    QTableWidget* table = page->table();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    auto cell = [table](int row, int column) { return static_cast<QLabel*>(table->cellWidget(row, column))->text(); };
    // Sorted by the sport's UTF-16 code units: Š comes after T.
    EXPECT_EQ(cell(0, 0), "Tenis");
    EXPECT_EQ(cell(0, 2), "1");
    EXPECT_EQ(cell(0, 3), "0");
    EXPECT_EQ(cell(0, 7), "–");
    EXPECT_EQ(cell(1, 0), "Šipky");
    EXPECT_EQ(cell(1, 3), "4");
    EXPECT_EQ(cell(1, 4), "3");
    EXPECT_EQ(cell(1, 6), "1");
    EXPECT_EQ(cell(1, 7), "75.0 %");
    EXPECT_EQ(find<QLabel>(page, "gender")->text(), "Pohlaví: neuvedeno");

    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(cell(1, 0), "Darts");
    EXPECT_EQ(cell(1, 1), "Individuals");
    EXPECT_EQ(table->horizontalHeaderItem(7)->text(), "Success rate");
    EXPECT_EQ(find<QLabel>(page, "gender")->text(), "Gender: not specified");
}

TEST_F(PlayersTest, DeletingAPlayerLeavesStoredTournamentsUnchanged) {
    const Player me = player("Eva");
    seed().addPlayer(me);
    seed().addPlayer(player("Jana"));
    seed().createTournament(tournamentWith(me, "Šipky", 2, 0));
    const std::vector<Tournament> before = seed().tournaments();
    PlayersPage* page = openPlayers();
    PlayerCard* eva = page->findChild<PlayerCard*>(QStringLiteral("player:") + QString::fromStdString(me.id));
    ASSERT_NE(eva, nullptr);
    QSignalSpy reloaded(page, &PlayersPage::reloaded);
    QTest::mouseClick(eva->findChild<QToolButton*>("delete"), Qt::LeftButton);
    ASSERT_TRUE(reloaded.wait(5000));
    settle();
    EXPECT_EQ(shownNames(page), QStringList{"Jana"});
    EXPECT_EQ(title(page), "Databáze hráčů (1/100)");
    EXPECT_EQ(sync([](AppDatabase& db) { return db.tournaments(); }), before);
}

TEST(BadgeText, IsTheFirstUserPerceivedCharacterInUpperCase) {
    EXPECT_EQ(badgeText("šimon"), "Š");
    EXPECT_EQ(badgeText(QString::fromUtf8("e\u0301va")), QString::fromUtf8("E\u0301"));
    EXPECT_EQ(badgeText(QString::fromUtf8("\U0001F3AF Terč")), QString::fromUtf8("\U0001F3AF"));
    EXPECT_EQ(badgeText(QString()), QString());
}

}  // namespace
}  // namespace arvelo::test
