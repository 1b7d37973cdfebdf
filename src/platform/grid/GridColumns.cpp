/*
 * Keeps one settings record per source column and turns raw values and summaries into shown text.
 * Removed columns keep their index, so lookup by field and the summary list skip them, while
 * fields() still lists every column.
 */
#include "GridColumns.h"

#include "CellValue.h"

void GridColumns::reset(const QStringList &fields)
{
    m_columns.clear();
    m_columns.reserve(size_t(fields.size()));
    // Each field gets a column whose caption starts as the field name; every other setting keeps
    // its default.
    for (const QString &field : fields) {
        ColumnSettings column;
        column.field = field;
        column.caption = field;
        m_columns.push_back(std::move(column));
    }
}

int GridColumns::indexOf(const QString &field) const
{
    for (int i = 0; i < count(); ++i) {
        if (!m_columns[size_t(i)].removed && m_columns[size_t(i)].field == field)
            return i;
    }
    return -1;
}

QStringList GridColumns::fields() const
{
    QStringList out;
    for (const ColumnSettings &column : m_columns)
        out << column.field;
    return out;
}

QString GridColumns::displayText(int column, const QVariant &value) const
{
    if (column < 0 || column >= count())
        return CellValue::defaultText(value);
    const ColumnSettings &settings = m_columns[size_t(column)];
    // Null shows as empty text. Numbers use the column's format and texts its mask when one is
    // set; anything else falls back to the default text.
    switch (CellValue::kindOf(value)) {
    case CellValue::Kind::Null:
        return QString();
    case CellValue::Kind::Number:
        if (!settings.format.isEmpty())
            return settings.format.format(value.toDouble());
        break;
    case CellValue::Kind::Text:
        if (!settings.mask.isEmpty())
            return settings.mask.apply(value.toString());
        break;
    case CellValue::Kind::Date:
    case CellValue::Kind::Bool:
        break;
    }
    return CellValue::defaultText(value);
}

NumberFormat GridColumns::summaryFormat(int column, const SummaryItem &item) const
{
    if (!item.format.isEmpty())
        return NumberFormat(item.format);
    // Counts ignore the column's display format unless the item sets its own.
    if (item.kind == SummaryKind::Count)
        return NumberFormat();
    return at(column).format;
}

QList<int> GridColumns::summaryColumns() const
{
    QList<int> out;
    for (int i = 0; i < count(); ++i) {
        if (!m_columns[size_t(i)].removed && !m_columns[size_t(i)].summaries.isEmpty())
            out << i;
    }
    return out;
}
