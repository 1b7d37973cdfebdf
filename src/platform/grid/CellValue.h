#pragma once
// Typing of the raw values a source model gives: what counts as a number, a date or a text,
// the default display text of a value, and the typed comparison used by sorting and grouping.

#include "GridTypes.h"

#include <QVariant>

namespace CellValue {

enum class Kind
{
    Null,
    Number,
    Date,
    Bool,
    Text
};

Kind kindOf(const QVariant &value);
double toNumber(const QVariant &value);
// Milliseconds since the epoch of a date or date-time (naive local time).
qint64 toDateKey(const QVariant &value);

// Display text of a value without a column format: dates "dd.MM.yyyy" (with " HH:mm:ss"
// unless the time is midnight), numbers with "," decimals and no grouping.
QString defaultText(const QVariant &value);

// Nulls first, then numbers as numbers, dates as dates; texts (and mixed kinds) by the
// collation.
int compare(const QVariant &a, const QVariant &b, const TextCollation &collation);

} // namespace CellValue
