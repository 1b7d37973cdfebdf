#pragma once
// Number display patterns such as ",0.00", ",0.##" or "%,0.00": "," asks for thousands
// grouping, "0" a digit always shown, "#" a digit shown only when not zero, any other
// character is literal. Output always uses "." for thousands and "," for decimals,
// whatever the system locale.

#include <QString>

class NumberFormat
{
public:
    NumberFormat() = default;
    explicit NumberFormat(const QString &pattern);

    bool isEmpty() const { return m_pattern.isEmpty(); }
    QString pattern() const { return m_pattern; }

    QString format(double value) const;
    // The same pattern in spreadsheet number-format syntax.
    QString spreadsheetFormat() const;

    // A number without pattern: shortest exact form, "," as decimal separator, no grouping.
    static QString plain(double value);
    static QString plain(qlonglong value) { return QString::number(value); }

private:
    QString m_pattern;
    QString m_prefix;
    QString m_suffix;
    bool m_grouping = false;
    int m_minInt = 0;
    int m_minDecimals = 0;
    int m_maxDecimals = 0;
};
