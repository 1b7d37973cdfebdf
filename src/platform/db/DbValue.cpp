#include "DbValue.h"

#include <QRegularExpression>

namespace {
const QString storedFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
}

QString DbValue::dateTimeText(const QDateTime &dateTime)
{
    return dateTime.toString(storedFormat);
}

namespace {

// Digits at [from, from + count) as a number; -1 when any is not a digit.
int digitsAt(const QString &t, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// A date of years 1 to 9999 and a time of day, checked as QDate and QTime check them (a
// negative part: not read), made from the day's number and the milliseconds: building them
// from their parts costs several times as much, once for every date of a large result.
Q_ALWAYS_INLINE bool validParts(int year, int month, int day, int hour, int minute, int second,
                                int ms, QDate &date, QTime &time)
{
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || ms < 0 || ms > 999)
        return false;
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > days[month - 1] + (month == 2 && leap ? 1 : 0))
        return false;
    // The Julian day of a Gregorian date.
    const int a = (14 - month) / 12;
    const qint64 y = qint64(year) + 4800 - a;
    const int m = month + 12 * a - 3;
    date =
        QDate::fromJulianDay(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
    time = QTime::fromMSecsSinceStartOfDay(((hour * 60 + minute) * 60 + second) * 1000 + ms);
    return true;
}

// The stored form "yyyy-MM-dd HH:mm:ss.zzz" read by position: every date of a large
// result goes through here, and QDateTime::fromString costs about thirty times as much.
bool storedFormParts(const QString &t, QDate &date, QTime &time)
{
    if (t.size() != 23 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' ||
        t[16] != u':' || t[19] != u'.')
        return false;
    const int year = digitsAt(t, 0, 4), month = digitsAt(t, 5, 2), day = digitsAt(t, 8, 2);
    const int hour = digitsAt(t, 11, 2), minute = digitsAt(t, 14, 2), second = digitsAt(t, 17, 2);
    const int ms = digitsAt(t, 20, 3);
    return validParts(year, month, day, hour, minute, second, ms, date, time);
}

QDateTime storedFormFast(const QString &t)
{
    QDate date;
    QTime time;
    return storedFormParts(t, date, time) ? QDateTime(date, time) : QDateTime();
}

} // namespace

QDateTime DbValue::dateTimeFromText(const QString &text)
{
    if (const QDateTime fast = storedFormFast(text); fast.isValid())
        return fast;
    static const QStringList formats = {
        storedFormat,
        QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
        QStringLiteral("yyyy-MM-dd HH:mm"),
    };
    const QString t = text.trimmed();
    for (const QString &f : formats) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid())
            return d;
    }
    const QDate date = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        return date.startOfDay();
    return {};
}

bool DbValue::storedDateTimeParts(const QString &text, QDate &date, QTime &time)
{
    return storedFormParts(text, date, time);
}

bool DbValue::dateTimeBytesParts(QByteArrayView text, QDate &date, QTime &time)
{
    const qsizetype size = text.size();
    const char *t = text.data();
    if (size < 19 || size == 20 || size > 23 || t[4] != '-' || t[7] != '-' || t[10] != ' ' ||
        t[13] != ':' || t[16] != ':' || (size > 19 && t[19] != '.'))
        return false;
    // Each byte's digit, read by position (a byte that is no digit gives one above 9).
    const auto digit = [t](int i) { return unsigned(quint8(t[i])) - unsigned('0'); };
    const unsigned y0 = digit(0), y1 = digit(1), y2 = digit(2), y3 = digit(3);
    const unsigned mo0 = digit(5), mo1 = digit(6), d0 = digit(8), d1 = digit(9);
    const unsigned h0 = digit(11), h1 = digit(12), mi0 = digit(14), mi1 = digit(15);
    const unsigned s0 = digit(17), s1 = digit(18);
    // Milliseconds of one, two or three digits (a missing one counts as 0).
    const unsigned f0 = size > 20 ? digit(20) : 0, f1 = size > 21 ? digit(21) : 0,
                   f2 = size > 22 ? digit(22) : 0;
    const auto bad = [](unsigned d) { return d > 9 ? 1u : 0u; };
    if (bad(y0) | bad(y1) | bad(y2) | bad(y3) | bad(mo0) | bad(mo1) | bad(d0) | bad(d1) | bad(h0) |
        bad(h1) | bad(mi0) | bad(mi1) | bad(s0) | bad(s1) | bad(f0) | bad(f1) | bad(f2))
        return false;
    return validParts(int(y0 * 1000 + y1 * 100 + y2 * 10 + y3), int(mo0 * 10 + mo1),
                      int(d0 * 10 + d1), int(h0 * 10 + h1), int(mi0 * 10 + mi1), int(s0 * 10 + s1),
                      int(f0 * 100 + f1 * 10 + f2), date, time);
}

bool DbValue::looksLikeDateTime(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    return text.size() == 23 && form.match(text).hasMatch();
}

QVariant DbValue::toBind(const QVariant &value)
{
    if (value.isNull())
        return QVariant(); // typeless NULL: both drivers write NULL
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return dateTimeText(value.toDate().startOfDay());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QString: {
        // A text is a text, empty or not: only a Null value (an invalid QVariant) is NULL.
        const QString text = value.toString();
        return text.isNull() ? QString(QLatin1String("")) : text;
    }
    default:
        return value;
    }
}

QVariant DbValue::fromDriver(const QVariant &value, FieldType type)
{
    if (value.isNull())
        return QVariant();
    switch (type) {
    case FieldType::Integer:
        return value.toInt();
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString();
    case FieldType::DateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        return dateTimeFromText(value.toString());
    case FieldType::Unknown:
        break;
    }
    if (value.typeId() == QMetaType::QString && looksLikeDateTime(value.toString()))
        return dateTimeFromText(value.toString());
    if (value.typeId() == QMetaType::LongLong) {
        const qlonglong v = value.toLongLong();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return int(v);
    }
    return value;
}
