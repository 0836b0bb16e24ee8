#pragma once
// Chief header of the guided tours: the step card that lies over the
// bottom-right corner of its screen. It only draws and calls the actions.

#include <QFrame>
#include <functional>
#include <string>
#include <vector>

namespace arvelo {

struct GuideStep {
    std::string title;  // Czech
    std::string text;   // Czech
};

struct GuideActions {
    std::function<void()> back;  // empty on the first step
    std::function<void()> next;
    std::function<void()> close;
    std::function<void()> disable;
};

class GuideOverlay : public QFrame {
    Q_OBJECT
public:
    GuideOverlay(std::vector<GuideStep> steps, int index, GuideActions actions, QWidget* screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape closes the card, as its close button does, and goes no further:
    // it would otherwise leave the screen under the card.
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void place();

    std::function<void()> close_;
};

}  // namespace arvelo
