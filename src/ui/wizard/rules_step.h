#pragma once
// Step 0 of the wizard: the rules of the tournament. Every control shows the
// wizard's state; only the organiser's own choices change it (through the
// change routine), so showing a restored draft or a preset changes nothing.

#include <QWidget>

#include "ui/wizard/choice_box.h"
#include "ui/wizard/wizard_controls.h"

class QPushButton;
class QVBoxLayout;

namespace arvelo {

class RulesStep : public QWidget {
    Q_OBJECT
public:
    RulesStep(ChangeRoutine change, QWidget* parent = nullptr);

    // Shows the state: values, visible controls and composed captions.
    void refresh(const WizardState& state);
    // Shows the name and the seed as stored (on opening and after a restore).
    void showTypedValues(const WizardState& state);

    Field* nameField() const { return name_; }
    const SeedField* seedField() const { return seed_; }

signals:
    // Typed text that changes the state without a redraw.
    void nameEdited(const QString& text);
    void seedEdited(std::int64_t seed);
    void continueRequested();

private:
    ChoiceBox* choice(const char* objectName, std::vector<Choice> choices,
                      std::function<void(WizardState&, std::int64_t)> apply);
    // A drop-down with its caption, added to the column.
    ChoiceBox* labelledChoice(std::string caption, const char* objectName, std::vector<Choice> choices,
                              std::function<void(WizardState&, std::int64_t)> apply);
    SwitchRow* switchRow(const char* objectName, std::string title, std::string line,
                         std::function<void(WizardState&, bool)> apply);

    ChangeRoutine change_;
    QVBoxLayout* column_;
    Field* name_;
    ChoiceBox* sport_;
    ChoiceBox* type_;
    ChoiceBox* system_;
    ChoiceBox* drawMethod_;
    TrLabel* drawNote_;
    ChoiceBox* layout_;
    QWidget* groups_;
    ChoiceBox* groupCount_;
    ChoiceBox* advance_;
    ChoiceBox* seeding_;
    ChoiceBox* grandFinal_;
    ChoiceBox* finalRule_;
    ChoiceBox* finalLimit_;
    ChoiceBox* stations_;
    ChoiceBox* scoringMode_;
    ChoiceBox* scoringValue_;
    ChoiceBox* croquet_;
    SwitchRow* atBoard_;
    ChoiceBox* x01Start_;
    ChoiceBox* x01Out_;
    ChoiceBox* x01In_;
    SwitchRow* sets_;
    QWidget* setDetails_;
    TrLabel* setHeading_;
    ChoiceBox* setTarget_;
    ChoiceBox* decidingSetTarget_;
    ChoiceBox* setScoreCap_;
    SwitchRow* winByTwo_;
    QWidget* tablePoints_;
    SwitchRow* volleyball_;
    ChoiceBox* winPoints_;
    ChoiceBox* drawPoints_;
    ChoiceBox* lossPoints_;
    ChoiceBox* swissRounds_;
    QPushButton* recommendation_;
    SeedField* seed_;
    SwitchRow* entryFee_;
    SwitchRow* waiting_;
    ChoiceBox* waitingMinutes_;
    SwitchRow* bestWoman_;
};

}  // namespace arvelo
