#pragma once
// The rows of one SELECT read by the engine's own client library straight into a dataset's
// RowStore (SqliteRows, PgRows): the values go over without a QVariant; every value comes
// out as Qt's driver and the dataset's conversions made it.

#include "SchemaMap.h"

#include <QVariant>

class RowStore;

class NativeRows
{
public:
    virtual ~NativeRows() = default;
    // The next row; false at the end. Throws DbError when the engine fails.
    virtual bool next() = 0;
    // The current row's value as the driver would give it.
    virtual QVariant value(int column) const = 0;
    // Stores the current row's value of a column into the store, typed as the schema types it
    // (Unknown: a column it does not type); false when the value is not of a kind stored here
    // (the caller converts value()).
    virtual bool store(RowStore &rows, int row, int column, FieldType type) const = 0;
};
