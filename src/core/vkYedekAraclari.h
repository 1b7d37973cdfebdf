#pragma once
// What the backup and the restore share: the server connection the PostgreSQL tools use,
// running a tool, the file of an SQLite database and the texts of failures.

#include "BackupPostgres.h"

#include <QByteArray>
#include <QString>

class Connection;

// The SQLite file of a database of the program's Database folder.
QString vkSqliteDosyasi(const QString &database);

// The maintenance connection of the server; connected with the stored sign-in values when
// closed. On failure a tray balloon with the title and kind, the reason in vkSonHata.
bool vkSunucuBaglantisi(Connection *connection, bool osIdentity, const QString &title, int kind);

// The connection values of the open server connection for another database of that server,
// as the engine resolved them (host, port, user), with the password of the sign-in (the
// connection does not keep it).
ConnectionSettings vkAracAyarlari(const Connection &connection, const QString &database);

// Runs a PostgreSQL tool to its end; false with a Turkish text in error (the tool's own
// message goes to the error log). noSpace: the tool said a disk was full.
bool vkAracCalistir(const PgToolCall &call, QByteArray *output, QString *error,
                    bool *noSpace = nullptr);

// The text of a caught error, as the user reads it (the backup helpers' kinds in Turkish).
QString vkHataMetni(const std::exception &e);
// The same with the engine's or the system's own words, for the error log.
QString vkHataKaydi(const std::exception &e);
