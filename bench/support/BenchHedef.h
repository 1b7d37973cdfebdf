#pragma once
// Where a benchmark's rows are: an SQLite file of the program folder, a database of a given
// PostgreSQL server, or one of a throwaway server started for the run. Made with senet-gen
// when missing (the throwaway server's on every run); SQLite files and the given server's
// databases are kept for the next run.

#include "Connection.h"

#include <QList>
#include <QString>
#include <QTextStream>

namespace bench {

struct Hedef
{
    DbEngine engine = DbEngine::SQLite;
    QString name;
    QString file;   // SQLite: the file in the program folder's Database folder
    QString server; // PostgreSQL: host or socket folder
    QString user;
};

// The target of that engine: SQLite in the program folder (SENET_HOME); PostgreSQL on the
// given server (server empty: a throwaway server, started here).
// False, with the reason printed, when the server cannot be started or the data not made.
bool hedefiHazirla(Hedef &hedef, const QString &folder, const QString &server, const QString &user,
                   int customers, qint64 movements, QTextStream &out);

} // namespace bench
