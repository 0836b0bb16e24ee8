#include "ui/shell/arvelo_app.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

#include "i18n/localization.h"
#include "ui/app/assets.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/db/database_worker.h"
#include "ui/export/background_exports.h"
#include "ui/home/home_page.h"
#include "ui/nav/navigator.h"
#include "ui/splash/splash_page.h"
#include "ui/tournament/tournament_page.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/error_display.h"
#include "ui/widgets/screen_room.h"
#include "ui/widgets/wheel_guard.h"

namespace arvelo {

namespace {
constexpr int windowX = 10;
constexpr int windowY = 10;
constexpr int windowWidth = 1280;
constexpr int windowHeight = 720;
}  // namespace

ArveloApp::ArveloApp(AppDatabase database, FirstScreen first, QWidget* parent)
    : QWidget(parent),
      database_(std::make_unique<DatabaseWorker>(std::move(database))),
      navigator_(new Navigator),
      context_{*database_, *navigator_, [](AppContext& context, Tournament tournament) -> Page* {
                   return new TournamentPage(context, std::move(tournament));
               }} {
    database_->setFailureDisplay(showFailureFor);
    setWindowTitle(QStringLiteral("ARVELO Turnaje"));
    guardWheelOverFields();
    // A plain widget would be a mere filler to screen readers.
    accessibleRole(this, QAccessible::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
    resize(windowWidth, windowHeight);
    move(windowX, windowY);
    // A small or strongly scaled screen gets the whole of its available area,
    // and the window fits it even where nothing maximises windows.
    const QSize room = screenRoom(this);
    if (room.width() < windowX + windowWidth || room.height() < windowY + windowHeight) {
        resize(QSize(windowWidth, windowHeight).boundedTo(room));
        move(screen()->availableGeometry().topLeft());
        setWindowState(Qt::WindowMaximized);
    }

    connect(&LanguageBridge::instance(), &LanguageBridge::changed, this, &ArveloApp::applyLocale);
    applyLocale();

    if (first == FirstScreen::splash)
        navigator_->push(new SplashPage(context_));
    else
        navigator_->push(new HomePage(context_));
}

ArveloApp::~ArveloApp() {
    // Screens may still hold queued database results; they go first, then
    // the worker finishes what was queued and closes the connection.
    delete navigator_;
    // An export still drawing or writing its file finishes first: its thread
    // uses the toolkit, which goes with the program.
    finishBackgroundExports();
}

void ArveloApp::applyLocale() {
    const QString locale = qs(AppLocale::locale());
    QLocale::setDefault(QLocale(locale));
    QCoreApplication::removeTranslator(&toolkitTexts_);
    if (AppLocale::isEnglish()) return;
    const QString shipped = assetPath(QStringLiteral("translations"));
    if (toolkitTexts_.load(QStringLiteral("qtbase_cs"), shipped) ||
        toolkitTexts_.load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitTexts_);
}

}  // namespace arvelo
