#include "NumberFormat.h"

NumberFormat::NumberFormat(const QString &pattern)
    : m_pattern(pattern), m_parsed(NumberText::Pattern::parse(pattern))
{
}

QString NumberFormat::format(double value) const
{
    if (m_pattern.isEmpty())
        return plain(value);
    return NumberText::format(value, m_parsed);
}

double NumberFormat::rounded(double value) const
{
    if (m_pattern.isEmpty())
        return NumberText::plainRounded(value);
    return NumberText::rounded(value, m_parsed);
}

QString NumberFormat::spreadsheetFormat() const
{
    if (m_pattern.isEmpty())
        return QStringLiteral("General");
    return NumberText::spreadsheetFormat(m_parsed);
}
