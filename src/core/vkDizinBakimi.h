#pragma once
// The indexes and planner statistics of a PostgreSQL database follow what the first script
// item makes today, in databases made by an earlier program too: a versioned item never runs
// twice, and the lists' order and name criteria need the current ones. Missing ones are
// made, the ones earlier programs made and the item now replaces are dropped, in one
// transaction. A database that cannot take them (a login without the right) stays as it was
// and the fault goes to the error log: the lists are slower then, never wrong.

#include <QString>
#include <QStringList>

class Connection;

// The CREATE INDEX / CREATE STATISTICS statements of a script, one per object, by name.
struct DizinTanimi
{
    QString ad;    // as written in the script
    QString tablo; // the table it belongs to
    QString komut; // the statement that makes it
    bool istatistik = false;
};
QList<DizinTanimi> vkDizinTanimlari(const QString &script);

// Brings the connection's PostgreSQL database in line with `script` (the first item of the
// engine's list); does nothing on other engines. True when something was changed.
bool vkDizinBakimi(Connection &connection, const QString &script);
