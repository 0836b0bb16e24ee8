#include "ui/shell/startup_upgrade.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressBar>
#include <QVBoxLayout>
#include <exception>
#include <thread>

#include "storage/app_database.h"
#include "ui/app/theme.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int textWidth = 480;

// Cannot be dismissed: the upgrade goes on whatever the user does, and the
// window goes when it is done.
class UpgradeDialog : public Dialog {
public:
    UpgradeDialog() : Dialog(nullptr, "Převod databáze"), bar_(new QProgressBar) {
        setObjectName(QStringLiteral("databaseUpgrade"));
        auto* text = paragraph(
            "Databáze se převádí na novou verzi programu. U velké databáze to může chvíli trvat, program prosím "
            "nezavírejte.");
        text->setMinimumWidth(textWidth);
        body()->addWidget(text);
        bar_->setObjectName(QStringLiteral("upgradeProgress"));
        bar_->setRange(0, 0);  // moving until the first step is done
        arvelo::accessibleName(bar_, "Převod databáze");
        body()->addWidget(bar_);
    }

    void progress(std::int64_t done, std::int64_t total) {
        bar_->setRange(0, static_cast<int>(total));
        bar_->setValue(static_cast<int>(done));
    }

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }

private:
    QProgressBar* bar_;
};

}  // namespace

void upgradeWithProgress(const std::string& path) {
    if (!AppDatabase::needsUpgrade(path)) return;
    // The window comes before the main window, whose first frame would load the fonts.
    theme::loadFonts(*qApp);
    UpgradeDialog dialog;
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread upgrade([&] {
        try {
            AppDatabase::openAt(path, [&dialog](std::int64_t done, std::int64_t total) {
                QMetaObject::invokeMethod(
                    &dialog, [&dialog, done, total] { dialog.progress(done, total); }, Qt::QueuedConnection);
            });
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    dialog.show();
    loop.exec();
    upgrade.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace arvelo
