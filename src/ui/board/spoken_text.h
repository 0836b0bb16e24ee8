#pragma once
// Board widgets paint their texts themselves; screen readers see each as
// static text named by what it shows. The text is asked for only when a
// screen reader listens, so a board that changes every second costs nothing.

#include <QString>

class QWidget;

namespace arvelo::board {

class SpokenText {
public:
    virtual ~SpokenText() = default;
    virtual QString spokenText() const = 0;
};

// In the constructor of a widget that is also a SpokenText.
void speaksText();
// After its text changed.
void spokenTextChanged(QWidget* widget);

}  // namespace arvelo::board
