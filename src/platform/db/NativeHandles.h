#pragma once
// The engines' own handles under Qt's SQL drivers, for what the drivers do not offer
// (scripts of several statements, backups, functions, cursors). Null when the database
// belongs to the other driver or has no connection.

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace NativeHandles {

template <typename Handle> Handle *of(const QSqlDatabase &database, QSqlDriver::DbmsType type)
{
    const QSqlDriver *driver = database.driver();
    if (!driver || driver->dbmsType() != type)
        return nullptr;
    const QVariant handle = driver->handle();
    return handle.isValid() ? *static_cast<Handle *const *>(handle.data()) : nullptr;
}

inline sqlite3 *sqlite(const QSqlDatabase &database)
{
    return of<sqlite3>(database, QSqlDriver::SQLite);
}

inline PGconn *postgres(const QSqlDatabase &database)
{
    return of<PGconn>(database, QSqlDriver::PostgreSQL);
}

} // namespace NativeHandles
