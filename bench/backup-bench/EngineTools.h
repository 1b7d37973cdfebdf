#pragma once
// The engine's own tools, each run and timed on its own: the sqlite3 C API (VACUUM INTO,
// integrity check), zip / unzip, and the PostgreSQL client programs. Every call returns its
// time in milliseconds, or -1 with the reason in *why.

#include <QString>
#include <QStringList>

// A program run to its end; standard output goes to outputFile (empty: thrown away).
double runTool(const QString &program, const QStringList &arguments, QString *why,
               const QString &outputFile = QString());

// VACUUM INTO of the sqlite3 C API on a read-only connection of its own. The sqlite3 program
// cannot do it: the indexes use the program's TURKISH collation, which the program registers
// on its connections; the same registration is made here.
double sqliteVacuumInto(const QString &source, const QString &target, QString *why);
// PRAGMA integrity_check on a read-only connection, as before loading a backup. Both use the
// page cache and mapping the program's connections size for the file.
double sqliteIntegrityCheck(const QString &file, QString *why);

// The client program of the PostgreSQL server in use (pg_dump, pg_restore, psql).
QString pgTool(const QString &name);

// Size of a file in MB, for the report.
QString megabytes(const QString &file);
QString megabytes(qint64 bytes);
