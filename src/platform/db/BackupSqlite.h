#pragma once
// Backup and check of SQLite database files. The copy is made by the engine itself
// (VACUUM INTO), so it is consistent even while other connections use the database.
// Errors are thrown as DbError with the engine's text.

#include <QString>
#include <QStringList>

namespace SqliteBackup {

// Writes a compact copy of the database file `source` to `target`, reading the source through
// a read-only connection of its own. The target must not exist.
void vacuumInto(const QString &source, const QString &target);

// Opens the file read-only and checks it: an SQLite database, the integrity check passes and
// each required table is present. Never throws.
struct FileCheck
{
    bool ok = false;
    QString error;        // engine error or integrity report
    QString missingTable; // the first required table that is absent
};
FileCheck checkFile(const QString &path, const QStringList &requiredTables);

} // namespace SqliteBackup
