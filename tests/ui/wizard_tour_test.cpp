// The wizard's tour: opens by itself on the first visit, explains the sport
// chosen at the moment, and is remembered once closed.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "i18n/localization.h"
#include "ui/guide/guide_tour.h"
#include "wizard_fixture.h"

namespace arvelo::test {
namespace {

// Drives the tour with simulated clicks and keys and reads each step from the labels on its card.
// The helpers look up the overlay from the page on top at every call, so the wizard must be there,
// and a reopened page is found anew. After its click, next() settles before anything is read. The
// tests cover a full run with its stored flag, Escape, and the sport step in English.
class WizardTourTest : public WizardTest {
protected:
    GuideOverlay* overlay() { return top<NewTournamentPage>()->tour().overlay(); }
    QString title() { return find<QLabel>(overlay(), "guideTitle")->text(); }
    // The step's text inside the card's line-height markup.
    QString text() { return find<QLabel>(overlay(), "guideText")->text(); }
    void next() {
        QTest::mouseClick(find<QPushButton>(overlay(), "guideNext"), Qt::LeftButton);
        settle();
    }
};

TEST_F(WizardTourTest, OpensOnTheFirstVisitFollowsTheSportAndIsRememberedWhenFinished) {
    NewTournamentPage* page = openWizard(true);
    ASSERT_TRUE(page->tour().isVisible());
    EXPECT_EQ(find<QLabel>(overlay(), "guideCounter")->text(), "KROK 1 Z 5");
    EXPECT_EQ(title(), "Nejdříve nastavte turnaj");

    choose("sport", "Badminton");
    next();
    EXPECT_EQ(title(), "Pravidla pro sport: Badminton");
    EXPECT_TRUE(text().contains("Přednastaveny jsou dva vítězné sety do 21, výhra rozdílem dvou a maximum 30 bodů."));
    // Step 2 is showing, so three clicks lead through 3 and 4 to 5; one more click there finishes
    // the tour.
    for (int step = 3; step <= 5; ++step) next();
    EXPECT_EQ(title(), "Kontrola a rozlosování");
    next();
    EXPECT_FALSE(page->tour().isVisible());
    EXPECT_TRUE(sync([](AppDatabase& db) { return db.settingFlag(Setting::tournamentTourSeen); }));

    app_->navigator().pop();
    settle();
    page = reopenWizard();
    EXPECT_FALSE(page->tour().isVisible()) << "seen tours do not open again";
    QTest::mouseClick(find<QToolButton>(page, "tourButton"), Qt::LeftButton);
    EXPECT_TRUE(page->tour().isVisible()) << "the title-bar button restarts it";
}

TEST_F(WizardTourTest, EscapeClosesTheCardAndTheKeysGoBackToTheName) {
    NewTournamentPage* page = openWizard(true);
    ASSERT_TRUE(page->tour().isVisible());
    // The Escape below goes to whichever widget has the focus, so that must lie inside the overlay
    // for the key to reach the tour.
    ASSERT_TRUE(overlay()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(page->tour().isVisible());
    EXPECT_EQ(top<NewTournamentPage>(), page) << "Escape closed the card, not the wizard";
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr) << "typing goes on into a field, not onto the back button";
    QTest::keyClicks(focused, "Patecni sipky");
    EXPECT_EQ(top<NewTournamentPage>(), page);
    EXPECT_EQ(focused->text(), "Patecni sipky");
}

TEST_F(WizardTourTest, SportStepInEnglishAndForASportOfItsOwn) {
    // The draft is stored before the wizard opens; it holds the Czech name, yet the English title
    // says Darts.
    seed().saveDraft(StoredObject::newTournament, {{"sport", "Šipky"}});
    AppLocale::setLanguage(AppLanguage::english);
    NewTournamentPage* page = openWizard(true);
    ASSERT_TRUE(page->tour().isVisible());
    next();
    EXPECT_EQ(title(), "Rules for the sport: Darts");
    // The leading > is the end of a markup tag, so the sentence must follow it directly.
    EXPECT_TRUE(text().contains(">Winning legs are preselected."));

    choose("sport", "Other");
    // Going from step 2 back to 1 and forward again enters the sport step anew after the change.
    QTest::mouseClick(find<QPushButton>(overlay(), "guideBack"), Qt::LeftButton);
    next();
    EXPECT_EQ(title(), "Rules for the sport: Other");
    EXPECT_TRUE(text().contains(">For another sport"));
}

}  // namespace
}  // namespace arvelo::test
