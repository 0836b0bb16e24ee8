#pragma once
// Every screen and dialog of the program, opened one after another on a
// fixture database (the list is in screenshots.cpp).

#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "i18n/localization.h"

class QWidget;

namespace arvelo {
class ArveloApp;
}

namespace arvelo::test {

// Receives each screen or dialog while it is shown, with its name ("04_home").
using ScreenVisitor = std::function<void(QWidget* shown, const QString& name)>;

// The dialog of type T under `parent` that is shown, once the window is exposed.
template <class T>
T* shownDialog(QWidget* parent) {
    for (T* found : parent->findChildren<T*>()) {
        if (!found->isVisible()) continue;
        if (!QTest::qWaitForWindowExposed(found)) std::fprintf(stderr, "a dialog was not shown\n");
        QCoreApplication::processEvents();
        return found;
    }
    std::fprintf(stderr, "a dialog did not open\n");
    return nullptr;
}

// Opens them all in the language and hands each to the visitor.
void visitScreens(AppLanguage language, const ScreenVisitor& visit);

// The screens of one area, each group in a screens_*.cpp of its own; called
// by visitScreens with the main window open on the fixture database.
void visitFlowScreens(ArveloApp& app, const ScreenVisitor& visit);
void visitStandingsScreens(ArveloApp& app, const ScreenVisitor& visit);
void visitBracketScreens(ArveloApp& app, const ScreenVisitor& visit);
void visitStartingListScreens(ArveloApp& app, const ScreenVisitor& visit);
void visitBoardScreens(ArveloApp& app, const ScreenVisitor& visit);
void visitExportScreens(ArveloApp& app, const ScreenVisitor& visit);
void visitPhoneScreens(ArveloApp& app, const ScreenVisitor& visit);

}  // namespace arvelo::test
