#include "DisplayFormat.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace DisplayFormat {

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return !value.isNull();
    default:
        return false;
    }
}

bool isDateLike(const QVariant &value)
{
    const int t = value.typeId();
    return !value.isNull() && (t == QMetaType::QDate || t == QMetaType::QDateTime);
}

bool isDateFormat(const QString &format)
{
    for (QChar c : format) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('y') || l == QLatin1Char('h') ||
            l == QLatin1Char('n'))
            return true;
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return false;
    }
    return false;
}

namespace {

struct NumberPattern
{
    QString prefix;
    QString suffix;
    int minDecimals = 0;
    int maxDecimals = 0;
    int minInteger = 0;
    bool grouping = false;
};

NumberPattern parseNumberPattern(const QString &format)
{
    NumberPattern p;
    int i = 0;
    const int n = int(format.size());
    const auto isPatternChar = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
               c == QLatin1Char('.');
    };
    while (i < n && !isPatternChar(format.at(i)))
        p.prefix += format.at(i++);
    bool decimals = false;
    while (i < n && isPatternChar(format.at(i))) {
        const QChar c = format.at(i++);
        if (c == QLatin1Char('.')) {
            decimals = true;
        } else if (c == QLatin1Char(',')) {
            p.grouping = p.grouping || !decimals;
        } else if (decimals) {
            ++p.maxDecimals;
            if (c == QLatin1Char('0'))
                p.minDecimals = p.maxDecimals;
        } else if (c == QLatin1Char('0')) {
            ++p.minInteger;
        }
    }
    p.suffix = format.mid(i);
    p.prefix.remove(QLatin1Char('"'));
    p.suffix.remove(QLatin1Char('"'));
    return p;
}

QString groupDigits(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

} // namespace

namespace {

bool hasDigitPlaceholder(const QString &format)
{
    return format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'));
}

QString literal(QString section)
{
    return section.remove(QLatin1Char('"'));
}

} // namespace

bool isChoiceFormat(const QString &format)
{
    return format.contains(QLatin1Char(';')) && !hasDigitPlaceholder(format);
}

QString formatNumber(double value, const QString &format)
{
    if (format.contains(QLatin1Char(';'))) {
        // Sections for positive; negative; zero values, an empty one falling back to the first.
        const QStringList sections = format.split(QLatin1Char(';'));
        const QString positive = sections.at(0);
        const QString negative = sections.value(1);
        const QString zero = sections.value(2);
        const int decimals = parseNumberPattern(positive).maxDecimals;
        const bool isZero = std::abs(value) * std::pow(10.0, decimals) < 0.5;
        if (isZero && !zero.isEmpty())
            return hasDigitPlaceholder(zero) ? formatNumber(0, zero) : literal(zero);
        if (value < 0 && !isZero && !negative.isEmpty())
            return hasDigitPlaceholder(negative) ? formatNumber(-value, negative)
                                                 : literal(negative);
        return formatNumber(value, positive);
    }
    if (format.isEmpty()) {
        if (value == std::floor(value) && std::abs(value) < 1e15)
            return QString::number(qint64(value));
        QString text = QString::number(value, 'g', 15);
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    }
    const NumberPattern p = parseNumberPattern(format);
    QString text = QString::number(std::abs(value), 'f', p.maxDecimals);
    QString integer = text;
    QString fraction;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        integer = text.left(dot);
        fraction = text.mid(dot + 1);
        while (fraction.size() > p.minDecimals && fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
    }
    if (integer == QLatin1String("0") && p.minInteger == 0 && !fraction.isEmpty())
        integer.clear();
    while (integer.size() < p.minInteger)
        integer.prepend(QLatin1Char('0'));
    if (p.grouping)
        integer = groupDigits(integer);
    QString result = integer;
    if (!fraction.isEmpty())
        result += QLatin1Char(',') + fraction;
    const bool zero = result.count(QLatin1Char('0')) + result.count(QLatin1Char('.')) +
                          result.count(QLatin1Char(',')) ==
                      result.size();
    if (value < 0 && !zero)
        result.prepend(QLatin1Char('-'));
    return p.prefix + result + p.suffix;
}

QString formatDateTime(const QDateTime &value, const QString &format)
{
    // Format letters to Qt letters; "mm" right after an hour means minutes.
    QString out;
    bool afterHour = false;
    const int n = int(format.size());
    for (int i = 0; i < n;) {
        const QChar c = format.at(i);
        const QChar l = c.toLower();
        int run = 1;
        while (i + run < n && format.at(i + run).toLower() == l)
            ++run;
        if (l == QLatin1Char('d')) {
            out += QString(run, QLatin1Char('d'));
        } else if (l == QLatin1Char('m')) {
            out += QString(run, afterHour && run <= 2 ? QLatin1Char('m') : QLatin1Char('M'));
        } else if (l == QLatin1Char('n')) {
            out += QString(run, QLatin1Char('m'));
        } else if (l == QLatin1Char('y')) {
            out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (l == QLatin1Char('h')) {
            out += QString(qMin(run, 2), QLatin1Char('H'));
            afterHour = true;
        } else if (l == QLatin1Char('s')) {
            out += QString(qMin(run, 2), QLatin1Char('s'));
        } else if (c == QLatin1Char('/')) {
            out += QString(run, QLatin1Char('.')); // the date separator, "." in Turkish
        } else if (c.isLetter()) {
            out += QLatin1Char('\'') + QString(run, c) + QLatin1Char('\'');
        } else {
            out += QString(run, c);
        }
        if (c.isLetter())
            afterHour = l == QLatin1Char('h');
        i += run;
    }
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toString(value, out);
}

QString toText(const QVariant &value, const QString &format, const QString &booleanTexts)
{
    if (value.typeId() == QMetaType::Bool && !isChoiceFormat(format) && !value.isNull()) {
        const QString texts = booleanTexts.isEmpty() ? QStringLiteral("True;False") : booleanTexts;
        return toText(value, texts);
    }
    if (value.isNull() || !value.isValid())
        return {};
    if (isChoiceFormat(format) && (isNumber(value) || value.typeId() == QMetaType::Bool)) {
        // "Yes;No" style: the first text for true (or not zero), the second otherwise.
        const QStringList choices = format.split(QLatin1Char(';'));
        const bool yes = value.typeId() == QMetaType::Bool ? value.toBool() : value.toDouble() != 0;
        return literal(yes ? choices.at(0) : choices.value(1));
    }
    if (isNumber(value)) {
        const bool dateFormat = isDateFormat(format);
        if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float &&
            (format.isEmpty() || dateFormat))
            return value.toString();
        return formatNumber(value.toDouble(), dateFormat ? QString() : format);
    }
    if (value.typeId() == QMetaType::QDate) {
        const QString f = isDateFormat(format) ? format : QStringLiteral("dd.mm.yyyy");
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)), f);
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        QString f = format;
        if (!isDateFormat(f)) {
            f = dt.time() == QTime(0, 0) ? QStringLiteral("dd.mm.yyyy")
                                         : QStringLiteral("dd.mm.yyyy hh:nn");
        }
        return formatDateTime(dt, f);
    }
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    return value.toString();
}

QString spreadsheetFormat(const QString &format, bool dateValue)
{
    if (dateValue) {
        if (!isDateFormat(format))
            return QStringLiteral("dd.mm.yyyy");
        QString f = format;
        f.replace(QLatin1String("nn"), QLatin1String("mm"));
        return f;
    }
    if (format.isEmpty() || isDateFormat(format) || isChoiceFormat(format))
        return QStringLiteral("General");
    if (format.contains(QLatin1Char(';'))) {
        QStringList sections = format.split(QLatin1Char(';'));
        for (QString &section : sections) {
            section = hasDigitPlaceholder(section)
                          ? spreadsheetFormat(section, false)
                          : QLatin1Char('"') + literal(section) + QLatin1Char('"');
        }
        return sections.join(QLatin1Char(';'));
    }
    const NumberPattern p = parseNumberPattern(format);
    QString body = p.grouping ? QStringLiteral("#,##") : QString();
    body += QString(qMax(1, p.minInteger), QLatin1Char('0'));
    if (p.maxDecimals > 0) {
        body += QLatin1Char('.') + QString(p.minDecimals, QLatin1Char('0')) +
                QString(p.maxDecimals - p.minDecimals, QLatin1Char('#'));
    }
    const auto quoted = [](const QString &s) {
        return s.isEmpty() ? s : QLatin1Char('"') + s + QLatin1Char('"');
    };
    return quoted(p.prefix) + body + quoted(p.suffix);
}

} // namespace DisplayFormat
