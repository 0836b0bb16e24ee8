#include "ui/export/csv_export.h"

#include <QDir>
#include <QSaveFile>

#include "export/tournament_csv.h"
#include "i18n/localization.h"
#include "ui/error_display.h"
#include "ui/export/export_directory.h"
#include "ui/widgets/snackbar.h"

namespace arvelo {

namespace {

// The reason is the system's own text and the path, so the organiser sees
// which folder to fix.
void _failed(QWidget* context, const QString& path, const QString& reason) {
    _error(context, tr("CSV se nepodařilo uložit: ") + reason.toStdString() + " (" +
                        QDir::toNativeSeparators(path).toStdString() + ")");
}

}  // namespace

void exportTournamentCsv(QWidget* context, const Tournament& tournament) {
    const QString folder = tournamentExportDirectory(tournament);
    const QString path =
        QDir(folder).filePath(QString::fromStdString(tournamentCsvFileName(tournament, DateTime::now())));
    if (!QDir().mkpath(folder)) {
        _failed(context, folder, QString::fromStdString(tr("Složku nelze vytvořit")));
        return;
    }
    const std::string bytes = tournamentCsv(tournament);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
        !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        _failed(context, path, reason);
        return;
    }
    Snackbar::of(context).showMessage("CSV uloženo: " + QDir::toNativeSeparators(path).toStdString(),
                                      Snackbar::Kind::success);
}

}  // namespace arvelo
