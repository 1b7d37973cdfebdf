#pragma once
// The rows of one SELECT on PostgreSQL read through libpq straight into a RowStore, a row at a
// time (single-row mode, as Qt's driver reads a forward-only query), without the driver's
// QVariant per cell: a text goes over as the UTF-8 the server sends, a timestamp by its parts,
// numbers parsed from their text. Every value comes out as the driver and the dataset's
// conversions made it. A result with a column of a type not read here is not for this reader
// (suits() false); the statement is then run through the driver.

#include "NativeRows.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

class PgRows : public NativeRows
{
public:
    using Failure = std::function<void(const QString &code, const QString &text)>;
    // Sends the statement ("$1" ... placeholders) with its values as texts of unknown type
    // and reads its first row. Throws what fail() makes of the server's code and text.
    PgRows(PGconn *pg, const QString &numbered, const QVariantList &values, const Failure &fail);
    // Cancels what is left of the result, so the connection is free again.
    ~PgRows() override;
    PgRows(const PgRows &) = delete;
    PgRows &operator=(const PgRows &) = delete;

    // Whether every column is of a type read here.
    bool suits() const { return m_suits; }
    // The columns named and typed as the driver types them.
    QSqlRecord record() const;
    // The next row; false at the end. Throws through fail() when the server fails.
    bool next() override;
    QVariant value(int column) const override;
    // Stores the current row's value of a column, typed as the schema types it (Unknown: a
    // column it does not type); false when the value is not of a kind stored here (the
    // caller converts value()).
    bool store(RowStore &rows, int row, int column, FieldType type) const override;

private:
    bool fetch();
    void finish();

    PGconn *m_pg;
    Failure m_fail;
    PGresult *m_row = nullptr;   // the current row
    PGresult *m_first = nullptr; // the first row, kept until next() hands it out
    bool m_suits = true;
    bool m_done = false;
};
