#pragma once
// The SQL function vk_upper and the collation TURKISH on an open SQLite connection.

#include <QSqlDatabase>

// Returns false when the driver gives no SQLite handle.
bool registerSqliteFunctions(const QSqlDatabase &database);
