// The UI tests need one QApplication with the application's look; they run
// on the offscreen platform unless another one is chosen.

#include <gtest/gtest.h>
#include <QApplication>

#include "ui/app/theme.h"
#include "ui/export/background_exports.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    arvelo::theme::apply(application);
    arvelo::theme::loadFonts(application);
    const int result = RUN_ALL_TESTS();
    // As the main window does when it goes: an export thread that a test left
    // running would be cut off by the end of the process, on Windows holding
    // whatever lock it had (the process then hangs on its way out).
    arvelo::finishBackgroundExports();
    return result;
}
