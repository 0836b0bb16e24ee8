// What dictation, switch access and automation tools do goes through the
// accessibility interfaces: the program's state follows the control's value
// however it was changed, and values the program shows itself change nothing.

#include <gtest/gtest.h>
#include <QAccessible>
#include <QTest>

#include "ui/guide/guide_settings.h"
#include "ui/settings/settings_page.h"
#include "ui/widgets/toggle_switch.h"
#include "wizard_fixture.h"

namespace arvelo::test {
namespace {

QAccessibleInterface* accessibleOf(QWidget* widget) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(found, nullptr);
    return found;
}

// Dictation replaces the whole text through the editable-text interface.
void dictate(QWidget* input, const QString& text) {
    QAccessibleInterface* field = accessibleOf(input);
    QAccessibleEditableTextInterface* editable = field->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    const int length = field->textInterface()->characterCount();
    editable->replaceText(0, length, text);
}

// Switch access flips a switch by its toggle action.
void toggleByAction(QWidget* control) {
    QAccessibleActionInterface* actions = accessibleOf(control)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()))
        << actions->actionNames().join(", ").toStdString();
    actions->doAction(QAccessibleActionInterface::toggleAction());
}

class AssistiveInputTest : public WizardTest {};

TEST_F(AssistiveInputTest, ANameGivenThroughAccessibilityIsTheTournamentsName) {
    NewTournamentPage* page = openWizard();
    dictate(input("name"), QStringLiteral("Jarní turnaj"));
    EXPECT_EQ(page->state().settings.name, "Jarní turnaj");
    click("continue");
    EXPECT_EQ(message(), QString());
    EXPECT_EQ(page->state().settings.wizardStep, 1);

    // Automation tools set the value directly.
    accessibleOf(input("pairSeed"))->setText(QAccessible::Value, QStringLiteral("4242"));
    EXPECT_EQ(page->state().settings.pairSeed, 4242);
}

TEST_F(AssistiveInputTest, SwitchesFlippedByTheirActionChangeTheSettings) {
    NewTournamentPage* page = openWizard();
    auto* waiting = find<ToggleSwitch>(page, "waitingPeriod");
    ASSERT_FALSE(waiting->isChecked());
    toggleByAction(waiting);
    EXPECT_TRUE(page->state().settings.hasWaitingPeriod);
    EXPECT_TRUE(find<QWidget>(page, "waitingMinutes")->isVisibleTo(page)) << "Délka čekací doby is offered";

    auto* bestWoman = find<ToggleSwitch>(page, "bestWoman");
    toggleByAction(bestWoman);
    EXPECT_TRUE(page->state().settings.bestWomanAward);
    // Showing it off for pairs is the program's doing and keeps the choice.
    choose("type", "Dvojice");
    EXPECT_FALSE(bestWoman->isChecked());
    EXPECT_TRUE(page->state().settings.bestWomanAward);
    choose("type", "Jednotlivci");
    EXPECT_TRUE(bestWoman->isChecked());

    choose("sport", "Stolní tenis");
    toggleByAction(find<ToggleSwitch>(page, "winByTwo"));
    EXPECT_FALSE(page->state().settings.winByTwo);
    toggleByAction(find<ToggleSwitch>(page, "setsSwitch"));
    EXPECT_EQ(page->state().settings.scoreDetailMode, ScoreDetailMode::none);
}

TEST_F(AssistiveInputTest, AChoiceMadeWithoutTheMouseIsTheSetting) {
    NewTournamentPage* page = openWizard();
    auto* system = find<ChoiceBox>(page, "system");
    system->setCurrentIndex(system->findData(static_cast<qlonglong>(TournamentSystem::swiss)));
    EXPECT_EQ(page->state().settings.system, TournamentSystem::swiss);
    EXPECT_TRUE(find<QWidget>(page, "swissRounds")->isVisibleTo(page));
}

TEST_F(AssistiveInputTest, TheGuideSwitchFlippedByItsActionIsStored) {
    start();
    app_->navigator().push(new SettingsPage(app_->context()));
    drain();
    auto* guides = find<ToggleSwitch>(page(), "guideSwitch");
    ASSERT_TRUE(guides->isChecked());
    toggleByAction(guides);
    EXPECT_FALSE(sync([](AppDatabase& db) { return db.settingFlag(Setting::guidesEnabled); }));
}

}  // namespace
}  // namespace arvelo::test
