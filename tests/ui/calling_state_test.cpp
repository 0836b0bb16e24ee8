// What the tournament screen offers to call: nothing once the tournament is
// finished (which names its winner first), a reason while nothing can be
// called, and, when only unpaid entry fees hold the call back, who has not
// paid with the way to the starting list.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include "i18n/localization.h"
#include "tournament_page_fixture.h"
#include "ui/app/text.h"
#include "ui/tournament/calling/match_calling.h"
#include "ui/tournament/classic_view.h"
#include "ui/tournament/entries/starting_list_dialog.h"
#include "ui/tournament/list/key_figures.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/dialog.h"

namespace arvelo::test {
namespace {

class CallingStateTest : public TournamentPageTest {
protected:
    QAction* action(TournamentPage* page, const char* name) {
        for (QAction* a : page->actions())
            if (a->objectName() == QLatin1String(name)) return a;
        ADD_FAILURE() << "no action " << name;
        return nullptr;
    }

    // The controls a screen reader could press under one of the names.
    static void pressable(QAccessibleInterface* node, const QStringList& names, QStringList& found) {
        if (!node || node->state().invisible) return;
        if (names.contains(node->text(QAccessible::Name)) && !node->state().disabled)
            found << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i) pressable(node->child(i), names, found);
    }
    QStringList pressableCalls(QWidget* page) {
        QStringList found;
        pressable(QAccessible::queryAccessibleInterface(page),
                  {"Nasadit další zápas", "Ručně zvolit", "Nasadit", "Ručně", "Výsledek", "Zadat výsledek"}, found);
        return found;
    }
};

TEST_F(CallingStateTest, AFinishedTournamentOffersNoCallInEitherViewAndNamesItsWinnerFirst) {
    for (const TournamentSystem system : {TournamentSystem::singleElimination, TournamentSystem::roundRobin}) {
        SCOPED_TRACE(std::string(name(system)));
        Tournament t = createdTournament(system, 5, false, 0);
        playResults(t, 1000);
        ASSERT_TRUE(t.completed);
        TournamentPage* page = openActive(t);

        EXPECT_EQ(pressableCalls(page), QStringList()) << "list view";
        for (StationCard* card : page->listView()->stationCards()) {
            EXPECT_FALSE(button(card, "assignNext")->isVisibleTo(card));
            EXPECT_FALSE(button(card, "manual")->isVisibleTo(card));
        }
        for (const char* name : {"assign", "manual", "result"}) EXPECT_FALSE(action(page, name)->isEnabled()) << name;
        if (offersClassicView(t)) {
            page->setClassicView(true);
            EXPECT_EQ(pressableCalls(page), QStringList()) << "drawing";
            page->setClassicView(false);
        }
        // The keys follow the buttons: nothing asks, nothing is stored.
        for (const Qt::Key key : {Qt::Key_N, Qt::Key_M, Qt::Key_R}) QTest::keyClick(page, key);
        EXPECT_EQ(QApplication::activeWindow(), app_.get());
        EXPECT_FALSE(page->session().busy());

        // The winner above the key figures, not only at the end of a long list.
        auto* banner = find<QWidget>(page, "winnerBanner");
        ASSERT_TRUE(banner->isVisibleTo(page));
        EXPECT_LT(banner->mapTo(page, QPoint()).y(), page->listView()->keyFigures()->mapTo(page, QPoint()).y());
        const auto champion = TournamentEngine::standings(t).front().participantId;
        EXPECT_EQ(find<QLabel>(banner, "winnerBannerText")->text(), "Vítěz: " + qs(t.participant(champion)->name));
        restart();
    }
}

TEST_F(CallingStateTest, TheBestWomanShowsWithTheWinnerOnTop) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 5, false, 0);
    t.bestWomanAward = true;
    t.participants[3].gender = Gender::female;
    playResults(t, 1000);
    ASSERT_TRUE(t.completed);
    TournamentPage* page = open(t);
    const QString text = find<QLabel>(page, "winnerBannerText")->text();
    EXPECT_TRUE(text.contains("\nNejlepší žena: " + qs(t.participants[3].name))) << text.toStdString();
}

TEST_F(CallingStateTest, ARunningTournamentSaysWhyNothingCanBeCalled) {
    TournamentPage* page = open(createdTournament(TournamentSystem::singleElimination, 9, false, 0));
    page->setClassicView(true);
    EXPECT_TRUE(action(page, "assign")->isEnabled());
    EXPECT_FALSE(action(page, "result")->isEnabled()) << "no match runs yet";
    for (int i = 0; i < 2; ++i) {
        page->calling().assignNext(page->session().tournament().stations[static_cast<std::size_t>(i)].id);
        drain();
    }
    EXPECT_FALSE(action(page, "assign")->isEnabled());
    EXPECT_EQ(find<QPushButton>(page, "assign")->toolTip(), "Není volné žádné hrací stanoviště. (N)");
    EXPECT_TRUE(action(page, "result")->isEnabled());
    EXPECT_EQ(pressableCalls(page), QStringList({"Výsledek"}));
}

class UnpaidTest : public CallingStateTest {
protected:
    // Everybody paid but the participants of the ready matches: nothing can be called.
    Tournament unpaidFirstMatch() {
        Tournament t = createdTournament(TournamentSystem::singleElimination, 4, false, 0);
        t.hasEntryFee = true;
        for (Participant& p : t.participants) p.entryFeePaid = true;
        for (const TournamentMatch& m : t.matches)
            if (m.status == MatchStatus::ready)
                for (const OptString& id : {m.participantAId, m.participantBId})
                    t.participant(id)->entryFeePaid = false;
        return t;
    }
    QStringList unpaidNames(const Tournament& t) {
        QStringList names;
        for (const TournamentMatch& m : t.matches)
            if (m.status == MatchStatus::ready)
                for (const OptString& id : {m.participantAId, m.participantBId}) names << qs(t.participant(id)->name);
        return names;
    }
};

TEST_F(UnpaidTest, TheMessageNamesWhoHasNotPaidAndOpensTheStartingList) {
    const Tournament t = unpaidFirstMatch();
    TournamentPage* page = open(t);
    StationCard* card = station(page, 0);
    ASSERT_TRUE(button(card, "assignNext")->isEnabled()) << "trying it tells who has not paid";
    click(card, "assignNext");
    auto* dialog = page->findChild<Dialog*>("unpaidDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(find<QLabel>(dialog, "unpaidNames")->text().split('\n'), unpaidNames(t));
    EXPECT_FALSE(page->session().busy()) << "nothing to store";

    // Enter presses the default button, the way to the starting list.
    QTest::keyClick(dialog, Qt::Key_Return);
    auto* list = page->findChild<StartingListDialog*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    list->reject();
    settle();
    // Back on the screen, the focus is where the call was tried, to try it again.
    app_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app_.get()));
    EXPECT_EQ(QApplication::focusWidget(), button(card, "assignNext"));

    // The manual choice tells the same.
    click(card, "manual");
    EXPECT_NE(page->findChild<Dialog*>("unpaidDialog"), nullptr);
    EXPECT_EQ(page->findChild<ChoiceDialog*>(), nullptr);
}

TEST_F(UnpaidTest, EnglishTranslatesTheMessageAndKeepsTheNames) {
    AppLocale::setLanguage(AppLanguage::english);
    const Tournament t = unpaidFirstMatch();
    TournamentPage* page = open(t);
    // The key says it at once: no choice of a station would help.
    QTest::keyClick(page, Qt::Key_N);
    EXPECT_EQ(page->findChild<ChoiceDialog*>(), nullptr);
    auto* dialog = page->findChild<Dialog*>("unpaidDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Unpaid entry fee");
    EXPECT_NE(find<QPushButton>(dialog, "openStartingList")->text(), "Otevřít startovní listinu");
    EXPECT_EQ(find<QLabel>(dialog, "unpaidNames")->text().split('\n'), unpaidNames(t));
}

}  // namespace
}  // namespace arvelo::test
