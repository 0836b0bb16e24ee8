#include "ui/shell/damaged_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

namespace arvelo {

namespace {
// SQLite's write-ahead log and shared-memory index belong to the file: a log
// left under the old name would be replayed into the new database.
const char* const companions[] = {"", "-wal", "-shm"};
}  // namespace

QString setAsideName(const QString& path, const QDateTime& when) {
    const QFileInfo file(path);
    const QString suffix = file.suffix().isEmpty() ? QString() : QStringLiteral(".") + file.suffix();
    return file.dir().filePath(file.completeBaseName() + QStringLiteral("_damaged_") +
                               when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + suffix);
}

bool setAside(const QString& path, const QString& newPath) {
    QList<QPair<QString, QString>> done;
    for (const char* companion : companions) {
        const QString from = path + QLatin1String(companion);
        const QString to = newPath + QLatin1String(companion);
        if (!QFile::exists(from)) continue;
        if (QFile::exists(to) || !QFile::rename(from, to)) {
            for (const auto& [renamedFrom, renamedTo] : done) QFile::rename(renamedTo, renamedFrom);
            return false;
        }
        done.append({from, to});
    }
    return true;
}

}  // namespace arvelo
