#pragma once
// The PostgreSQL client tools for backup and restore: pg_dump in its custom format, and
// pg_restore to list, read and load such a file. This file builds the calls (program,
// argument list, environment) and reads the tools' output; running them is the caller's.
//
// Every value goes in its own "--option=value" argument, so no value can be taken for an
// option; the password travels in the child's environment (PGPASSWORD), never in the
// arguments. Calls with a value a tool could misread throw BackupError (RelativePath,
// NameRefused).

#include "Connection.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct PgToolCall
{
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
};

namespace PgBackup {

// The connection values of the open connection as the engine resolved them: host (a socket
// folder included), port, user and database read back from the live session, so a tool,
// which runs without the environment's PG* variables, reaches the very same server even when
// the connection followed such a variable. The settings as they are for a closed connection.
ConnectionSettings resolvedSettings(const Connection &connection);

// The tool in the server's binaries folder (LocalServer::findBinaries), else by name on PATH.
QString toolPath(const QString &tool);

// pg_dump -Fc of server.database into file (an absolute path).
PgToolCall dump(const ConnectionSettings &server, const QString &file);
// pg_restore --list: succeeds only for a readable custom-format archive.
PgToolCall list(const QString &file);
// The SQL text of the archive's definitions (no data) on standard output.
PgToolCall schema(const QString &file);
// The SQL text of one table's data (its COPY block) on standard output.
PgToolCall tableData(const QString &file, const QString &table);
// Loads the archive into the existing, empty database server.database: stops at the first
// error, no owners or privileges of the source server. One job loads in one transaction; more
// load tables and build indexes side by side over as many connections, not in one transaction,
// so a failed load leaves a part behind in that database.
PgToolCall restore(const ConnectionSettings &server, const QString &file, int jobs = 1);

// Whether the listing of pg_restore --list names a table (names compared case-insensitively,
// as unquoted identifiers fold to lower case).
bool listingHasTable(const QByteArray &listing, const QString &table);

// The tables of pg_restore's definition text and their columns in order, names as the
// server knows them (unquoted names in lower case).
QHash<QString, QStringList> tableColumns(const QByteArray &sql);

// The rows of the table's COPY block in pg_restore's SQL text, each as column name (lower
// case) -> text value; a null value is a null QString.
QList<QHash<QString, QString>> copyRows(const QByteArray &sql, const QString &table);

} // namespace PgBackup
