#include "ui/export/background_exports.h"

#include <QThreadPool>

namespace arvelo {

namespace {

// Owned by the program rather than by a screen: an export goes on when its
// screen closes, and only the main window decides when waiting is due.
QThreadPool& exportThreads() {
    static QThreadPool pool;
    return pool;
}

}  // namespace

void startBackgroundExport(std::function<void()> work) { exportThreads().start(std::move(work)); }

void finishBackgroundExports() { exportThreads().waitForDone(); }

}  // namespace arvelo
