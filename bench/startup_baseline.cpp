// The smallest Qt Widgets program: one window with one label. The start-up
// benchmark compares the program's launch time and memory with it.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Baseline"));
    window.setWindowTitle(QStringLiteral("Startup baseline"));
    window.resize(1280, 720);
    window.move(10, 10);
    window.show();
    return QApplication::exec();
}
