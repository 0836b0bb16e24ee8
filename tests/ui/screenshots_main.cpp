// Renders every screen and dialog of the program, in Czech and in English,
// into PNG files, so that a person can look at each one without clicking
// through. Usage: ui_screenshots <output folder> [<width>x<height>]
// The size is that of the offscreen screen (default 1920x1080); with
// QT_SCALE_FACTOR set, windows are scaled as on such a screen.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <utility>

#include "screenshots.h"
#include "ui/app/theme.h"

namespace {

// The offscreen platform takes its screens from a file.
bool useScreen(const QTemporaryDir& folder, const QString& size) {
    const QStringList parts = size.split(QLatin1Char('x'));
    if (parts.size() != 2 || parts[0].toInt() <= 0 || parts[1].toInt() <= 0) return false;
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(parts[0], parts[1])
                   .toUtf8());
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(path).toLocal8Bit());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    const QString size = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("1920x1080");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !useScreen(config, size)) {
        std::fprintf(stderr, "the screen size must be like 1024x600\n");
        return 2;
    }
    QApplication application(argc, argv);
    arvelo::theme::apply(application);
    arvelo::theme::loadFonts(application);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    bool written = true;
    const std::pair<arvelo::AppLanguage, QString> languages[] = {{arvelo::AppLanguage::czech, QStringLiteral("cs")},
                                                                 {arvelo::AppLanguage::english, QStringLiteral("en")}};
    for (const auto& [language, suffix] : languages) {
        arvelo::test::visitScreens(language, [&](QWidget* shown, const QString& name) {
            const QString file = QDir(folder).filePath(name + QStringLiteral("_") + suffix + QStringLiteral(".png"));
            if (shown->grab().save(file)) {
                std::printf("%s\n", qPrintable(file));
            } else {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                written = false;
            }
        });
    }
    return written ? 0 : 1;
}
