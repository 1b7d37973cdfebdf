#include "Summary.h"

#include "CellValue.h"

void SummaryAccumulator::add(const QVariant &value)
{
    // Amounts, the usual values of a summed column, without the general conversions: a total
    // of a million rows adds them a million times.
    if (value.typeId() == QMetaType::Double) {
        if (!value.isNull())
            take(value.value<double>());
        return;
    }
    const CellValue::Kind kind = CellValue::kindOf(value);
    if (kind == CellValue::Kind::Null)
        return;
    bool ok = true;
    const double v = kind == CellValue::Kind::Number ? value.toDouble() : value.toDouble(&ok);
    if (ok)
        take(v);
}

bool SummaryAccumulator::isEmpty(SummaryKind kind) const
{
    switch (kind) {
    case SummaryKind::Average:
    case SummaryKind::Min:
    case SummaryKind::Max:
        return m_values == 0;
    case SummaryKind::Sum:
    case SummaryKind::Count:
        break;
    }
    return false;
}

double SummaryAccumulator::result(SummaryKind kind) const
{
    switch (kind) {
    case SummaryKind::Sum:
        return m_sum;
    case SummaryKind::Average:
        return m_values ? m_sum / double(m_values) : 0.0;
    case SummaryKind::Count:
        return double(m_rows);
    case SummaryKind::Min:
        return m_values ? m_min : 0.0;
    case SummaryKind::Max:
        return m_values ? m_max : 0.0;
    }
    return 0.0;
}

QString SummaryAccumulator::text(SummaryKind kind, const NumberFormat &format) const
{
    if (isEmpty(kind))
        return QString();
    if (kind == SummaryKind::Count)
        return format.isEmpty() ? QString::number(m_rows) : format.format(double(m_rows));
    return format.format(result(kind));
}
