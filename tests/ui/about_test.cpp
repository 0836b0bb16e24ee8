// The about dialog shows the name, the version and the legal notice whole,
// with a plain close button; the window carries the program's icon.

#include <QLabel>
#include <QPushButton>

#include "i18n/localization.h"
#include "ui/home/about_dialog.h"
#include "ui/widgets/dialog.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

class AboutTest : public UiTest {};

TEST_F(AboutTest, TextsFitUncutAndTheCloseButtonHasNoIcon) {
    // Set before the program starts, as the button's text is compared in English below.
    AppLocale::setLanguage(AppLanguage::english);
    start();
    // QPointer turns null when the dialog is deleted, which the last check relies on.
    QPointer<Dialog> about = showAboutDialog(app_.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));

    auto* title = find<QLabel>(about, "dialogTitle");
    EXPECT_EQ(title->text(), "ARVELO Turnaje");
    // One and a half line spacings leave room for one line but not two: at a spacing of 20 the
    // limit is 30, and two lines need about 40.
    EXPECT_LE(title->height(), title->fontMetrics().lineSpacing() * 3 / 2) << "the title breaks into lines";
    auto* version = find<QLabel>(about, "aboutVersion");
    EXPECT_TRUE(version->text().endsWith("test version")) << version->text().toStdString();
    EXPECT_GE(version->width(), version->sizeHint().width());
    EXPECT_GE(find<QLabel>(about, "aboutNotice")->width(), 300);

    auto* close = find<QPushButton>(about, "close");
    EXPECT_EQ(close->text(), "Close");
    EXPECT_TRUE(close->icon().isNull());
    // The key goes to the dialog, not to the button, so Return has to close it from there.
    QTest::keyClick(about, Qt::Key_Return);
    settle();
    EXPECT_TRUE(about.isNull());
}

TEST_F(AboutTest, TheWindowHasTheProgramsIcon) {
    start();
    EXPECT_FALSE(app_->windowIcon().isNull());
    // An icon made from a missing file is not null in Qt but has no sizes, so both are checked.
    EXPECT_FALSE(app_->windowIcon().availableSizes().isEmpty());
}

}  // namespace
}  // namespace arvelo::test
