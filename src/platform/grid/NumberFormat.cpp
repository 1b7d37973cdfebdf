#include "NumberFormat.h"

#include <cmath>

namespace {

bool isDigitPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

QString groupThousands(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += digits.at(i);
    }
    return out;
}

// The value's 15 significant decimal digits rounded half away from zero at the given
// number of decimals, so 2.675 shows as 2,68 as the user typed it, not as its binary value.
void roundedDigits(double value, int decimals, QString &intPart, QString &fraction)
{
    // Fast path: scaled value well inside the exact integer range and not near a half.
    static constexpr double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimals >= 0 && decimals <= 8) {
        const double scaled = value * powers[decimals];
        const double frac = scaled - std::floor(scaled);
        if (scaled < 1e15 && std::fabs(frac - 0.5) > 1e-6) {
            const qint64 whole = qint64(std::floor(scaled + 0.5));
            QString digits = QString::number(whole);
            if (digits.size() <= decimals)
                digits.prepend(QString(decimals - digits.size() + 1, u'0'));
            intPart = digits.left(digits.size() - decimals);
            fraction = digits.right(decimals);
            return;
        }
    }
    const QString sci = QString::number(value, 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = sci.indexOf(u'e');
    QString digits = sci.left(1) + sci.mid(2, e - 2);
    int point = sci.mid(e + 1).toInt() + 1;
    if (value == 0.0)
        point = 1;
    if (point <= 0) {
        digits.prepend(QString(-point, u'0'));
        point = 0;
    }
    if (digits.size() < point)
        digits.append(QString(point - digits.size(), u'0'));
    QString all = digits.left(point) + digits.mid(point).leftJustified(decimals + 1, u'0');
    const bool up = all.at(point + decimals) >= u'5';
    all.truncate(point + decimals);
    if (up) {
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all.at(i) == u'9') {
                all[i] = u'0';
                continue;
            }
            all[i] = QChar(all.at(i).unicode() + 1);
            break;
        }
        if (i < 0) {
            all.prepend(u'1');
            ++point;
        }
    }
    intPart = all.left(point);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    fraction = all.mid(point);
}

} // namespace

NumberFormat::NumberFormat(const QString &pattern) : m_pattern(pattern)
{
    // Only the first section counts; the program never uses negative or zero sections.
    const QString section = pattern.section(u';', 0, 0);
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (section.at(i) == u'0' || section.at(i) == u'#') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        m_prefix = section;
        return;
    }
    // A grouping comma may stand before the first digit placeholder (",0.00").
    while (first > 0 && isDigitPlaceholder(section.at(first - 1)))
        --first;
    m_prefix = section.left(first);
    m_suffix = section.mid(last + 1);
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = section.at(i);
        if (c == u',') {
            m_grouping = true;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u'0') {
            if (afterPoint) {
                ++m_minDecimals;
                ++m_maxDecimals;
            } else {
                ++m_minInt;
            }
        } else if (c == u'#' && afterPoint) {
            ++m_maxDecimals;
        }
    }
}

QString NumberFormat::format(double value) const
{
    if (!std::isfinite(value))
        return QString();
    if (m_pattern.isEmpty())
        return plain(value);
    QString intPart;
    QString decimals;
    roundedDigits(std::fabs(value), m_maxDecimals, intPart, decimals);
    while (decimals.size() > m_minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    while (intPart.size() > m_minInt && intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    while (intPart.size() < m_minInt)
        intPart.prepend(u'0');
    const bool allZero =
        QString(intPart + decimals).count(u'0') == intPart.size() + decimals.size();
    QString out;
    if (value < 0 && !allZero)
        out += u'-';
    out += m_prefix;
    out += m_grouping ? groupThousands(intPart) : intPart;
    if (!decimals.isEmpty()) {
        out += u',';
        out += decimals;
    }
    out += m_suffix;
    return out;
}

QString NumberFormat::spreadsheetFormat() const
{
    if (m_pattern.isEmpty())
        return QStringLiteral("General");
    auto quoted = [](const QString &literal) {
        return literal.isEmpty() ? QString() : u'"' + literal + u'"';
    };
    QString number = m_grouping ? QStringLiteral("#,##") : QString();
    number += QString(qMax(1, m_minInt), u'0');
    if (m_grouping && m_minInt > 1)
        number = QStringLiteral("#,") + QString(m_minInt, u'0');
    if (m_maxDecimals > 0)
        number +=
            u'.' + QString(m_minDecimals, u'0') + QString(m_maxDecimals - m_minDecimals, u'#');
    return quoted(m_prefix) + number + quoted(m_suffix);
}

QString NumberFormat::plain(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', u',');
    return text;
}
