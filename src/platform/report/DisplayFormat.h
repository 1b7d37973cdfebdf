#pragma once
// Display formats as templates write them (FormatFloat style), with Turkish separators:
// numbers ",0.00" (thousands "." and decimals ","), "0.0", "#,##0", literal prefixes such as
// "%,0.00"; dates and times "dd.mm.yyyy", "hh:nn" ("mm" right after hours is minutes, "/"
// is the date separator "."). Number formats may have sections "positive;negative;zero" (an
// empty section uses the first; a section without 0 or # is literal text). A format of texts
// only, "Yes;No", shows the first for true (or a number not zero), the second otherwise.
// Without a format numbers show with "," decimals and no grouping, dates as dd.mm.yyyy.

#include <QString>
#include <QVariant>

namespace DisplayFormat {

bool isNumber(const QVariant &value);
bool isDateLike(const QVariant &value);
bool isDateFormat(const QString &format);
bool isChoiceFormat(const QString &format);

QString formatNumber(double value, const QString &format);
QString formatDateTime(const QDateTime &value, const QString &format);
// The value as the report shows it; a format of the wrong kind is ignored.
// Booleans without a choice format show booleanTexts ("True;False" when empty).
QString toText(const QVariant &value, const QString &format, const QString &booleanTexts = {});
// The spreadsheet number format for a display format ("#,##0.00", "dd.mm.yyyy").
QString spreadsheetFormat(const QString &format, bool dateValue);

} // namespace DisplayFormat
