#include "NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace NumberText {

Pattern Pattern::parse(const QString &text)
{
    Pattern p;
    const QString pattern = text.section(u';', 0, 0);
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'0' || c == u'#' || c == u',' || c == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        p.prefix = QString(pattern).remove(u'"');
        return p;
    }
    p.prefix = pattern.left(first).remove(u'"');
    p.suffix = pattern.mid(last + 1).remove(u'"');
    const QString body = pattern.mid(first, last - first + 1);
    const qsizetype dot = body.indexOf(u'.');
    const QString integer = dot < 0 ? body : body.left(dot);
    const QString decimals = dot < 0 ? QString() : body.mid(dot + 1);
    p.grouping = integer.contains(u',');
    p.minIntegerDigits = int(integer.count(u'0'));
    p.minDecimals = int(decimals.count(u'0'));
    p.maxDecimals = int(decimals.count(u'0') + decimals.count(u'#'));
    return p;
}

namespace {

// Decimal digits of |value| rounded half away from zero to the given decimals.
void roundedDigits(double value, int decimals, QString *integer, QString *fraction)
{
    // Fast path for the common case, as a grid formats a million cells: the scaled value is
    // well inside the exact integer range and not near a half, so plain rounding agrees
    // with rounding the shortest decimal form.
    static constexpr double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimals >= 0 && decimals <= 8) {
        const double scaled = std::abs(value) * powers[decimals];
        const double frac = scaled - std::floor(scaled);
        if (scaled < 1e15 && std::fabs(frac - 0.5) > 1e-6) {
            QString digits = QString::number(qint64(std::floor(scaled + 0.5)));
            if (digits.size() <= decimals)
                digits.prepend(QString(decimals - digits.size() + 1, u'0'));
            *integer = digits.left(digits.size() - decimals);
            *fraction = digits.right(decimals);
            return;
        }
    }
    // Shortest round-trip form, never with an exponent.
    QString text = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    QString ip = point < 0 ? text : text.left(point);
    QString fp = point < 0 ? QString() : text.mid(point + 1);
    if (fp.size() > decimals) {
        const bool up = fp[decimals] >= u'5';
        fp.truncate(decimals);
        if (up) {
            QString digits = ip + fp;
            qsizetype i = digits.size() - 1;
            for (; i >= 0; --i) {
                if (digits[i] == u'9') {
                    digits[i] = u'0';
                } else {
                    digits[i] = QChar(digits[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0)
                digits.prepend(u'1');
            ip = digits.left(digits.size() - decimals);
            fp = digits.right(decimals);
        }
    }
    *integer = ip;
    *fraction = fp;
}

} // namespace

QString format(double value, const Pattern &pattern)
{
    if (!std::isfinite(value))
        return {};
    QString integer;
    QString fraction;
    roundedDigits(value, pattern.maxDecimals, &integer, &fraction);
    while (fraction.size() > pattern.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    while (fraction.size() < pattern.minDecimals)
        fraction.append(u'0');
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer.remove(0, 1);
    if (integer == QLatin1String("0") && pattern.minIntegerDigits == 0 && !fraction.isEmpty())
        integer.clear();
    while (integer.size() < pattern.minIntegerDigits)
        integer.prepend(u'0');
    if (pattern.grouping) {
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u'.');
    }
    const bool zero = !std::any_of(integer.cbegin(), integer.cend(), [](QChar c) {
        return c.isDigit() && c != u'0';
    }) && !std::any_of(fraction.cbegin(), fraction.cend(), [](QChar c) { return c != u'0'; });
    QString number = pattern.prefix + integer;
    if (!fraction.isEmpty())
        number += u',' + fraction;
    if (value < 0 && !zero) // the sign leads any literal prefix ("-%3,50"); no "-0,00"
        number.prepend(u'-');
    return number + pattern.suffix;
}

double rounded(double value, const Pattern &pattern)
{
    if (!std::isfinite(value))
        return value;
    QString integer;
    QString fraction;
    roundedDigits(value, pattern.maxDecimals, &integer, &fraction);
    QString text = integer;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    const double magnitude = text.toDouble();
    return value < 0 && magnitude != 0 ? -magnitude : magnitude;
}

double plainRounded(double value)
{
    if (!std::isfinite(value))
        return value;
    return QString::number(value, 'g', 15).toDouble();
}

QString plain(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', u',');
    return text;
}

QString spreadsheetFormat(const Pattern &pattern)
{
    auto quoted = [](const QString &literal) {
        return literal.isEmpty() ? QString() : u'"' + literal + u'"';
    };
    QString number = pattern.grouping ? QStringLiteral("#,##") : QString();
    number += QString(qMax(1, pattern.minIntegerDigits), u'0');
    if (pattern.grouping && pattern.minIntegerDigits > 1)
        number = QStringLiteral("#,") + QString(pattern.minIntegerDigits, u'0');
    if (pattern.maxDecimals > 0)
        number += u'.' + QString(pattern.minDecimals, u'0') +
                  QString(pattern.maxDecimals - pattern.minDecimals, u'#');
    return quoted(pattern.prefix) + number + quoted(pattern.suffix);
}

namespace {

bool allDigits(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "1.234.567" or "1234567": the integer part without separators, or a null string.
QString integerDigits(QStringView text)
{
    if (!text.contains(u'.'))
        return allDigits(text) ? text.toString() : QString();
    const QList<QStringView> groups = text.split(u'.');
    if (groups.first().isEmpty() || groups.first().size() > 3 || !allDigits(groups.first()))
        return {};
    QString digits = groups.first().toString();
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups[i].size() != 3 || !allDigits(groups[i]))
            return {};
        digits += groups[i];
    }
    return digits;
}

} // namespace

ParseResult parse(const QString &text, const Pattern &pattern)
{
    QString t = text.trimmed();
    if (!pattern.prefix.trimmed().isEmpty() && t.startsWith(pattern.prefix.trimmed()))
        t = t.mid(pattern.prefix.trimmed().size()).trimmed();
    if (!pattern.suffix.trimmed().isEmpty() && t.endsWith(pattern.suffix.trimmed()))
        t.chop(pattern.suffix.trimmed().size());
    t = t.trimmed();
    if (t.isEmpty())
        return {};

    const ParseResult invalid{ParseStatus::Invalid, 0};
    const bool negative = t.startsWith(u'-');
    if (negative)
        t.remove(0, 1);
    const qsizetype comma = t.indexOf(u',');
    const QStringView whole = comma < 0 ? QStringView(t) : QStringView(t).left(comma);
    const QStringView fraction = comma < 0 ? QStringView() : QStringView(t).mid(comma + 1);
    if (!allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return invalid;
    QString digits = whole.isEmpty() ? QStringLiteral("0") : integerDigits(whole);
    if (digits.isNull())
        return invalid;
    if (!fraction.isEmpty())
        digits += u'.' + fraction.toString();
    bool ok = false;
    const double value = digits.toDouble(&ok); // QString::toDouble is locale-free
    if (!ok)
        return invalid;
    return {ParseStatus::Valid, negative ? -value : value};
}

} // namespace NumberText
