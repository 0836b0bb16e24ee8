// Messages at the bottom of the window never cover the buttons there, so the
// user can act (and retry) while a message is shown.

#include <QPushButton>

#include "ui/players/players_page.h"
#include "ui/widgets/error_display.h"
#include "ui/widgets/snackbar.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

class SnackbarTest : public UiTest {};

TEST_F(SnackbarTest, AnErrorLeavesTheAddButtonOfThePlayersFreeAtEveryWindowSize) {
    seed().setSetting(Setting::guidesEnabled, false);
    start();
    app_->setWindowState(Qt::WindowNoState);
    app_->navigator().push(new PlayersPage(app_->context()));
    sync([](AppDatabase&) {});
    auto* add = find<QPushButton>(top<PlayersPage>(), "addPlayer");
    Snackbar& message = Snackbar::of(add);
    for (const QSize size : {QSize(1280, 720), QSize(1024, 600), QSize(640, 480), QSize(420, 600)}) {
        app_->resize(size);
        settle();
        showError(add, "Databáze může obsahovat nejvýše 100 hráčů.");
        ASSERT_TRUE(message.isVisible());
        const QRect button(add->mapTo(app_.get(), QPoint(0, 0)), add->size());
        EXPECT_FALSE(message.geometry().intersects(button)) << size.width() << "x" << size.height();
        EXPECT_TRUE(app_->rect().contains(message.geometry())) << size.width() << "x" << size.height();
    }
}

}  // namespace
}  // namespace arvelo::test
