#pragma once
// Running totals of one column for footer and group summaries, filled in one pass.

#include "GridTypes.h"
#include "NumberFormat.h"

#include <QVariant>
#include <limits>

class SummaryAccumulator
{
public:
    void add(const QVariant &value);
    void addRow() { ++m_rows; }

    qint64 rows() const { return m_rows; }
    qint64 values() const { return m_values; }
    // Nothing to show: an average, minimum or maximum without any value.
    bool isEmpty(SummaryKind kind) const;
    double result(SummaryKind kind) const;
    // Count as a whole number; the rest through the format (plain when it is empty).
    QString text(SummaryKind kind, const NumberFormat &format) const;

private:
    void take(double v)
    {
        ++m_values;
        m_sum += v;
        m_min = qMin(m_min, v);
        m_max = qMax(m_max, v);
    }

    qint64 m_rows = 0;
    qint64 m_values = 0;
    double m_sum = 0;
    double m_min = std::numeric_limits<double>::infinity();
    double m_max = -std::numeric_limits<double>::infinity();
};
