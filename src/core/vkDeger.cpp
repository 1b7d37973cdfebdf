#include "vkDeger.h"

#include "DbValue.h"
#include "Dispatcher.h"
#include "vkYerel.h"

QString vkDegerMetni(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return vkYerel().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime:
        return vkTarihSaatMetni(value.toDateTime());
    case QMetaType::QDate:
        return vkTarihMetni(value.toDate());
    default:
        return value.toString();
    }
}

std::optional<double> vkSayiDegeri(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        bool ok = false;
        double d = vkYerel().toDouble(text, &ok);
        if (!ok)
            d = text.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    }
}

std::optional<QDateTime> vkTarihDegeri(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        const QDateTime d = value.toDateTime();
        return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    for (const char *format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy"}) {
        const QDateTime d = vkYerel().toDateTime(text, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    const QDateTime d = DbValue::dateTimeFromText(text);
    return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
}

QVariant vkMetindenDeger(const QString &text, FieldType type, const QString &caption)
{
    switch (type) {
    case FieldType::Integer: {
        if (text.trimmed().isEmpty())
            return QVariant();
        const std::optional<double> n = vkSayiDegeri(text);
        if (!n || *n != double(qint64(*n)))
            throw EHata(QStringLiteral("\"%1\" alanına yazılan \"%2\" bir tam sayı değil")
                            .arg(caption, text));
        return qint64(*n);
    }
    case FieldType::Float: {
        if (text.trimmed().isEmpty())
            return QVariant();
        const std::optional<double> n = vkSayiDegeri(text);
        if (!n)
            throw EHata(
                QStringLiteral("\"%1\" alanına yazılan \"%2\" bir sayı değil").arg(caption, text));
        return *n;
    }
    case FieldType::DateTime: {
        if (text.trimmed().isEmpty())
            return QVariant();
        const std::optional<QDateTime> d = vkTarihDegeri(text);
        if (!d)
            throw EHata(
                QStringLiteral("\"%1\" alanına yazılan \"%2\" bir tarih değil").arg(caption, text));
        return *d;
    }
    default:
        return text;
    }
}
