#pragma once
// Small building blocks of the wizard's two steps.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "setup/wizard_state.h"

class QLabel;

namespace arvelo {

class ChoiceBox;
class Field;
class ToggleSwitch;
class TrLabel;

// One change of the wizard's state, applied by the wizard's change routine.
using WizardEdit = std::function<void(WizardState&)>;
using ChangeRoutine = std::function<void(WizardEdit)>;

// A caption above a control; the control's accessible name follows the caption.
class Labelled : public QWidget {
    Q_OBJECT
public:
    Labelled(std::string czechCaption, QWidget* control, QWidget* parent = nullptr);
    TrLabel* caption() const { return caption_; }

private:
    TrLabel* caption_;
};

// A switch with its title and explaining line.
class SwitchRow : public QWidget {
    Q_OBJECT
public:
    SwitchRow(std::string czechTitle, std::string czechLine, QWidget* parent = nullptr);
    ToggleSwitch* toggle() const { return toggle_; }
    TrLabel* line() const { return line_; }

private:
    ToggleSwitch* toggle_;
    TrLabel* line_;
};

// Gives the widget the Czech name, translated, for screen readers.
void nameForReaders(QWidget* widget, std::string czech);

// A smaller grey explaining line.
TrLabel* helpLine(std::string czech);
// A red line under a field, hidden until there is something to say.
TrLabel* errorLine();

// A number field for a seed: any integer, checked as it is typed. Calls
// `accepted` with each integer typed; other text shows the reason under it.
class SeedField : public QWidget {
    Q_OBJECT
public:
    SeedField(std::string czechLabel, std::function<void(std::int64_t)> accepted, QWidget* parent = nullptr);
    // Shows the seed without calling `accepted`.
    void setSeed(std::int64_t seed);
    bool valid() const { return valid_; }
    Field* field() const { return field_; }

private:
    Field* field_;
    TrLabel* error_;
    bool valid_ = true;
};

inline constexpr const char* seedNotNumberMessage = "Číslo losování musí být celé číslo.";

}  // namespace arvelo
