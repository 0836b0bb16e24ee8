// The message after an export: where the file is, with the button that opens
// the export folder.

#include <QCoreApplication>
#include <QDir>

#include "screenshots.h"
#include "ui/export/export_file.h"
#include "ui/nav/navigator.h"
#include "ui/nav/page.h"
#include "ui/shell/arvelo_app.h"
#include "ui/widgets/snackbar.h"

namespace arvelo::test {

void visitExportScreens(ArveloApp& app, const ScreenVisitor& visit) {
    QCoreApplication::processEvents();
    QWidget* screen = app.navigator().top();
    reportExportSaved(screen, "PDF uloženo: ",
                      QDir::homePath() + "/Documents/ARVELO Turnaje/Export/Spring cup_poradi_2025-03-14_18-05.pdf");
    QCoreApplication::processEvents();
    visit(&app, QStringLiteral("60_export_saved"));
    Snackbar::of(screen).hide();
}

}  // namespace arvelo::test
