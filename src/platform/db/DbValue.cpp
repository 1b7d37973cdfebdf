#include "DbValue.h"

#include <QRegularExpression>

namespace {
const QString storedFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
}

QString DbValue::dateTimeText(const QDateTime &dateTime)
{
    return dateTime.toString(storedFormat);
}

QDateTime DbValue::dateTimeFromText(const QString &text)
{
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
