#pragma once
// Keeps a damaged database file aside: it and its companion files (-wal,
// -shm) are renamed beside it with a time stamp, so that a new database can
// take the old name while nothing is lost.

#include <QDateTime>
#include <QString>

namespace arvelo {

// "folder/arvelo_turnaje.db" → "folder/arvelo_turnaje_damaged_2024-05-01_18-30-05.db".
QString setAsideName(const QString& path, const QDateTime& when);

// Renames the file and its companions that exist to the set-aside name; all
// or none: when one rename fails, those done are undone and false returned.
bool setAside(const QString& path, const QString& newPath);

}  // namespace arvelo
