#pragma once
// The tour control of a screen: starts by itself while guides are enabled
// and the tour is unseen, by hand at any time, and remembers when it was
// finished, closed or turned off.

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "storage/settings.h"
#include "ui/guide/guide_overlay.h"

namespace arvelo {

class DatabaseWorker;

class GuideTour : public QObject {
    Q_OBJECT
public:
    using Steps = std::function<std::vector<GuideStep>()>;

    // The tour lives as long as its screen; `seen` is the setting that
    // remembers it was seen.
    GuideTour(QWidget* screen, DatabaseWorker& database, Setting seen, Steps steps);

    // Reads the settings and starts at the first step when due.
    void startIfDue();
    // Starts at the first step whatever the settings.
    void start();

    bool isVisible() const { return visible_; }
    int step() const { return step_; }
    GuideOverlay* overlay() const { return overlay_; }

private:
    void back();
    void next();
    void close();
    void disable();
    void redraw();

    QWidget* screen_;
    DatabaseWorker& database_;
    Setting seen_;
    Steps steps_;
    bool visible_ = false;
    int step_ = 0;
    QPointer<GuideOverlay> overlay_;
    // Where the keyboard was before the card took it; it goes back there.
    QPointer<QWidget> focusBefore_;
};

}  // namespace arvelo
