// The UI tests need one QApplication with the application's look; they run
// on the offscreen platform unless another one is chosen.

#include <gtest/gtest.h>
#include <QApplication>

#include "ui/app/theme.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    arvelo::theme::apply(application);
    arvelo::theme::loadFonts(application);
    return RUN_ALL_TESTS();
}
