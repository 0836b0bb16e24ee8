#include "ui/main.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "i18n/localization.h"
#include "storage/app_database.h"
#include "ui/app/theme.h"
#include "ui/shell/arvelo_app.h"
#include "ui/shell/program_channel.h"
#include "ui/shell/startup_database.h"
#include "ui/shell/startup_language.h"

namespace arvelo {

namespace {

constexpr const char* viewFailure = "Failed to create view controller.";

// The toolkit ends the process when it cannot reach the display or create a
// window; tell the user why and end with the host's failure code instead.
void startupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", viewFailure);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

class NativeMessages : public QAbstractNativeEventFilter {
public:
    NativeMessages(void* window, void (*forward)(void*, void*)) : window_(window), forward_(forward) {}
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        forward_(window_, message);
        return false;
    }

private:
    void* window_;
    void (*forward_)(void*, void*);
};

}  // namespace

int runApp(int argc, char** argv, const HostHooks& hooks) {
    QtMessageHandler previous = qInstallMessageHandler(startupMessageHandler);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ARVELO Turnaje"));
    QGuiApplication::setDesktopFileName(QStringLiteral("arvelo-turnaje"));
    theme::apply(application);
    // A question about the database comes before the main window; answering
    // it must not end the program as the last window closing would.
    QApplication::setQuitOnLastWindowClosed(false);

    // A failure to open the database is shown in the current language: until
    // the stored choice can be read, that is the system's.
    AppLocale::setLanguage(AppLocale::systemLanguage());
    // Declared before the window, so that it is released after the database is closed.
    std::optional<ProgramLock> lock;
    std::unique_ptr<ArveloApp> window;
    std::optional<NativeMessages> messages;
    bool looping = false;
    int earlyExit = -1;
    auto end = [&looping, &earlyExit](int code) {
        if (looping)
            QCoreApplication::exit(code);
        else
            earlyExit = code;
    };
    auto start = [&](AppDatabase database, ProgramLock heldLock) {
        lock.emplace(std::move(heldLock));
        const std::string path = database.path();
        std::string storedLanguage;
        try {
            storedLanguage = database.settingText(Setting::language);
        } catch (const StorageError&) {
            // A file that cannot be read now counts as no choice: the system's language is used.
        }
        AppLocale::setLanguage(startupLanguage(storedLanguage));

        window = std::make_unique<ArveloApp>(std::move(database));
        void* nativeWindow = reinterpret_cast<void*>(window->winId());
        if (!nativeWindow) {
            std::fprintf(stderr, "%s\n", viewFailure);
            end(1);
            return;
        }
        qInstallMessageHandler(previous);
        if (hooks.windowCreated) hooks.windowCreated(nativeWindow);
        if (hooks.nativeMessage) {
            messages.emplace(nativeWindow, hooks.nativeMessage);
            application.installNativeEventFilter(&*messages);
        }
        window->show();
        if (lock->state() == ProgramLock::State::held) answerSecondStarts(path, window.get());
        QApplication::setQuitOnLastWindowClosed(true);
        QTimer::singleShot(0, &application, [&application] { theme::loadFonts(application); });
    };
    // A null hook makes an empty function.
    openStartupDatabase(
        &AppDatabase::defaultPath, start, [&end] { end(1); }, hooks.yieldForeground);
    if (earlyExit >= 0) return earlyExit;
    looping = true;
    const int code = QApplication::exec();
    if (messages) application.removeNativeEventFilter(&*messages);
    return code;
}

}  // namespace arvelo
