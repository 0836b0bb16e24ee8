// The QR codes of the players' phones decode to the address they stand for:
// on the players' board and in the dialog shown when the phones start.
// Decoded from a picture with zbarimg, as a phone's camera would read it.

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "phones_fixture.h"
#include "ui/board/call_board.h"
#include "ui/phones/phone_link_dialog.h"
#include "ui/phones/qr_code_view.h"

namespace arvelo::test {
namespace {

// What zbarimg reads in the picture of `widget`.
QString decoded(QWidget* widget, const QString& file) {
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty()) return {};
    EXPECT_TRUE(widget->grab().save(file));
    QProcess reader;
    reader.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    EXPECT_TRUE(reader.waitForFinished(20000));
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

class PhonesQrTest : public PhonesTest {
protected:
    void SetUp() override {
        PhonesTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            GTEST_SKIP() << "zbarimg (zbar-tools, installed by scripts/install-deps) is missing";
    }
};

TEST_F(PhonesQrTest, TheBoardsCodeDecodesToTheAddressAndGoesWhenThePhonesStop) {
    TournamentPage* page = openWithPhones();
    page->openBoard();
    CallBoard* board = page->board();
    board->resize(1280, 720);
    QCoreApplication::processEvents();
    ASSERT_TRUE(board->phoneCode()->isVisible());
    EXPECT_EQ(decoded(board, folder_.filePath("board.png")), page->phones().url());

    // A new link is on the board at once.
    page->phones().newLink();
    EXPECT_EQ(decoded(board, folder_.filePath("board-new.png")), page->phones().url());

    phonesTool(page)->trigger();
    EXPECT_FALSE(board->phoneCode()->isVisible());
}

TEST_F(PhonesQrTest, TheDialogsCodeDecodesToTheShownAddress) {
    TournamentPage* page = openWithPhones();
    auto* dialog = page->findChild<PhoneLinkDialog*>();
    ASSERT_NE(dialog, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 5000);
    EXPECT_EQ(dialog->address()->text(), page->phones().url());
    EXPECT_EQ(decoded(dialog->code(), folder_.filePath("dialog.png")), page->phones().url());
}

}  // namespace
}  // namespace arvelo::test
