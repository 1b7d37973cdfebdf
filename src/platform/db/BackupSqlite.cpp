#include "BackupSqlite.h"

#include "Connection.h"
#include "DbError.h"

#include <QFileInfo>

namespace {

ConnectionSettings readOnlySettings(const QString &path)
{
    ConnectionSettings s;
    s.engine = DbEngine::SQLite;
    s.database = path;
    s.mustExist = true;
    s.readOnly = true;
    return s;
}

} // namespace

namespace SqliteBackup {

void vacuumInto(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        throw DbError(QStringLiteral("The target file exists: %1").arg(target));
    Connection connection;
    connection.open(readOnlySettings(source));
    // The file name is a bound value, never spliced into the statement.
    connection.execute(QStringLiteral("VACUUM INTO ?"), {target});
    connection.close();
}

FileCheck checkFile(const QString &path, const QStringList &requiredTables)
{
    FileCheck check;
    try {
        Connection connection;
        connection.open(readOnlySettings(path));
        // The first row is "ok" for a sound file; otherwise the rows list the faults.
        const QString integrity =
            connection.scalar(QStringLiteral("PRAGMA integrity_check(20)")).toString();
        if (integrity != QLatin1String("ok")) {
            check.error = integrity;
            return check;
        }
        for (const QString &table : requiredTables) {
            const QVariant found = connection.scalar(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                               "name = ? COLLATE NOCASE"),
                {table});
            if (found.isNull()) {
                check.missingTable = table;
                return check;
            }
        }
        check.ok = true;
    } catch (const DbError &e) {
        check.error = e.message();
    }
    return check;
}

} // namespace SqliteBackup
