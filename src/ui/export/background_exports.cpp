#include "ui/export/background_exports.h"

#include <QThread>
#include <algorithm>
#include <vector>

namespace arvelo {

namespace {

// Owned by the program rather than by a screen: an export goes on when its
// screen closes, and only the main window decides when waiting is due. Used
// on the user interface thread only.
std::vector<QThread*>& runningExports() {
    static std::vector<QThread*> threads;
    return threads;
}

}  // namespace

void startBackgroundExport(std::function<void()> work) {
    QThread* thread = QThread::create(std::move(work));
    // The system shows the name, so that a thread left behind would be told apart.
    thread->setObjectName(QStringLiteral("Export"));
    runningExports().push_back(thread);
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        std::erase(runningExports(), thread);
        thread->deleteLater();
    });
    thread->start();
}

void finishBackgroundExports() {
    for (QThread* thread : runningExports()) {
        thread->wait();
        delete thread;
    }
    runningExports().clear();
}

}  // namespace arvelo
