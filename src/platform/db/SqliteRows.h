#pragma once
// The rows of one SELECT on SQLite read through the C API straight into a RowStore, without
// Qt's driver in between: a text goes over as the UTF-8 the file holds (the driver turns it
// into UTF-16 and the store back into UTF-8), a stored date-time by its parts, numbers as
// they are. Every value comes out exactly as the driver and the dataset's conversions made
// it; what the fast ways do not cover goes through the same QVariant the driver would give.

#include "NativeRows.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

class SqliteRows : public NativeRows
{
public:
    // Prepares the statement ("?" placeholders) and binds the values in order, as the
    // driver binds them. Throws what fail() makes of SQLite's code and text.
    using Failure = std::function<void(const QString &code, const QString &text)>;
    SqliteRows(sqlite3 *db, const QString &positional, const QVariantList &values,
               const Failure &fail);
    ~SqliteRows() override;
    SqliteRows(const SqliteRows &) = delete;
    SqliteRows &operator=(const SqliteRows &) = delete;

    // The result's columns named and typed as the driver types them (by declared type, or by
    // the first row's values for expressions).
    QSqlRecord record();
    // Steps to the next row; false at the end. Throws through fail() when the engine fails.
    bool next() override;
    // The current row's value as the driver would give it.
    QVariant value(int column) const override;
    // Stores the current row's value of a column, typed as the schema types it (Unknown: a
    // column it does not type); false when the value is not of a kind stored here (the
    // caller converts value()).
    bool store(RowStore &rows, int row, int column, FieldType type) const override;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    Failure m_fail;
    bool m_stepped = false; // record() stepped to the first row already
    bool m_pending = false; // that row is not handed out yet
    bool m_done = false;
};
