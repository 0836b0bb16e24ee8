#include "ui/app/theme.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>

#include "ui/app/assets.h"

namespace arvelo::theme {

QString css(QRgb argb) {
    return QColor::fromRgba(argb).name(QColor::HexRgb);
}

namespace {

QPalette palette() {
    QPalette p;
    p.setColor(QPalette::Window, color(screenBackground));
    p.setColor(QPalette::WindowText, color(text));
    p.setColor(QPalette::Base, color(card));
    p.setColor(QPalette::AlternateBase, color(highlightedCard));
    p.setColor(QPalette::Text, color(text));
    p.setColor(QPalette::Button, color(card));
    p.setColor(QPalette::ButtonText, color(primary));
    p.setColor(QPalette::Highlight, color(accent));
    p.setColor(QPalette::HighlightedText, color(card));
    p.setColor(QPalette::ToolTipBase, color(darkGrey));
    p.setColor(QPalette::ToolTipText, color(card));
    p.setColor(QPalette::PlaceholderText, color(grey));
    p.setColor(QPalette::Link, color(primary));
    return p;
}

QString styleSheet() {
    return QStringLiteral(R"(
QWidget#screen { background: %1; }
QScrollArea, QScrollArea > QWidget > QWidget#column { background: transparent; border: none; }
QFrame[card="true"] { background: %2; border-radius: 14px; border: 1px solid #e7e1dc; }
QFrame[card="true"][highlighted="true"] { background: %3; border-color: #f6c9a4; }
QFrame[card="true"]:focus { border: 2px solid %4; }
QFrame#notice { background: %5; border-radius: 14px; border: 1px solid #f6d2b4; }
QFrame#titleBar { background: %4; }
QFrame#titleBar QLabel { color: white; }
QFrame#plainTitleBar { background: %1; border-bottom: 1px solid #e2ddd8; }
QToolButton { border: none; border-radius: 18px; padding: 6px; }
QToolButton:hover { background: rgba(0, 0, 0, 0.08); }
QToolButton:focus { background: rgba(0, 0, 0, 0.12); }
QFrame#titleBar QToolButton:hover { background: rgba(255, 255, 255, 0.22); }
QPushButton { border-radius: 8px; padding: 9px 20px; font-weight: bold; color: %6; background: transparent; border: none; }
QPushButton:hover { background: rgba(154, 76, 19, 0.08); }
QPushButton:focus { background: rgba(154, 76, 19, 0.14); }
QPushButton[filled="true"] { background: %6; color: white; }
QPushButton[filled="true"]:hover { background: #b0591a; }
QPushButton[outlined="true"] { border: 1px solid %7; }
QPushButton:disabled { color: #9e9e9e; }
QLineEdit, QPlainTextEdit, QComboBox { background: white; border: 1px solid %7; border-radius: 6px; padding: 8px 10px; selection-background-color: %4; }
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border: 2px solid %6; padding: 7px 9px; }
QComboBox QAbstractItemView { background: white; selection-background-color: %3; selection-color: %8; }
QTabWidget::pane { border: none; }
QTabBar::tab { padding: 10px 18px; background: transparent; color: %9; border-bottom: 3px solid transparent; font-weight: bold; }
QTabBar::tab:selected { color: %6; border-bottom: 3px solid %6; }
QTableWidget { background: white; gridline-color: %10; border: 1px solid %10; }
QHeaderView::section { background: #f1ece8; padding: 6px 8px; border: none; border-right: 1px solid %10; border-bottom: 1px solid %10; font-weight: bold; }
QToolTip { color: white; background: %11; border: none; padding: 4px 8px; }
QFrame#separator { background: #dcd6d1; max-height: 1px; min-height: 1px; }
QListView[choices="true"] { background: %2; border: 1px solid #e7e1dc; border-radius: 8px; outline: none; }
QListView[choices="true"]::item { padding: 10px 14px; color: %8; border-bottom: 1px solid #f0ebe7; }
QListView[choices="true"]::item:hover, QListView[choices="true"]::item:selected { background: %3; color: %8; }
QListView[choices="true"]:focus::item:selected { background: #fbe0c9; }
QPushButton[danger="true"] { background: %12; color: white; }
QLabel[error="true"] { color: %12; font-weight: bold; }
QPushButton[danger="true"]:hover { background: #b71c1c; }
)")
        .arg(css(screenBackground), css(card), css(highlightedCard), css(accent), css(noticeCard), css(primary),
             css(outline), css(text), css(grey), css(tableGrid), css(darkGrey))
        .arg(css(errorRed));
}

}  // namespace

void apply(QApplication& application) {
    application.setPalette(palette());
    application.setStyleSheet(styleSheet());
}

void loadFonts(QApplication& application) {
    for (const char* file : {"fonts/NotoSans-Regular.ttf", "fonts/NotoSans-Bold.ttf", "fonts/MaterialIcons-Regular.ttf"})
        QFontDatabase::addApplicationFont(assetPath(file));
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(14);
    application.setFont(font);
}

}  // namespace arvelo::theme
