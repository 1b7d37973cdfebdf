#pragma once
// Values between the program and the engines. Date-times are naive local time, bound and
// stored as one text form on both engines ("yyyy-MM-dd HH:mm:ss.zzz"), so comparisons and
// day bounds agree.

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "SchemaMap.h"

namespace DbValue {

QString dateTimeText(const QDateTime &dateTime);
// Reads the stored form (also without milliseconds, with "T", or a bare date); invalid when
// the text is none of them.
QDateTime dateTimeFromText(const QString &text);
// The stored form "yyyy-MM-dd HH:mm:ss.zzz" split into its parts without building a
// QDateTime (which asks the system for the local offset); false for any other text.
bool storedDateTimeParts(const QString &text, QDate &date, QTime &time);
// "yyyy-MM-dd HH:mm:ss" with no fraction of a second or one of up to three digits, from
// the bytes an engine hands over, into its parts; false for any other text.
bool dateTimeBytesParts(QByteArrayView text, QDate &date, QTime &time);
// Whether a text is exactly in the stored date-time form.
bool looksLikeDateTime(const QString &text);

// The value handed to the driver for a program value. Null (an invalid or null QVariant) is
// NULL; a null QString is the empty text.
QVariant toBind(const QVariant &value);
// A value read from the driver, typed as the schema says (Unknown: as the driver gave it,
// date-time texts read back as date-times).
QVariant fromDriver(const QVariant &value, FieldType type);

} // namespace DbValue
