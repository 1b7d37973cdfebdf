#pragma once
// A column's number display pattern (",0.00", ",0.##", "%,0.00"), kept with its text so a
// layout can be written back. The formatting itself is the program-wide one of NumberText.

#include "NumberText.h"

#include <QString>

class NumberFormat
{
public:
    NumberFormat() = default;
    explicit NumberFormat(const QString &pattern);

    bool isEmpty() const { return m_pattern.isEmpty(); }
    QString pattern() const { return m_pattern; }

    QString format(double value) const;
    // The value as format() shows it, as a number.
    double rounded(double value) const;
    // The same pattern in spreadsheet number-format syntax.
    QString spreadsheetFormat() const;

    static QString plain(double value) { return NumberText::plain(value); }
    static QString plain(qlonglong value) { return QString::number(value); }

private:
    QString m_pattern;
    NumberText::Pattern m_parsed;
};
