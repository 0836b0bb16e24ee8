#pragma once
// Rows of a form shared by the set-up screens and the dialogs of a running
// tournament: a captioned control, a switch with its explaining line, and the
// small grey and red lines under a field.

#include <QWidget>
#include <string>

namespace arvelo {

class ToggleSwitch;
class TrLabel;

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

}  // namespace arvelo
