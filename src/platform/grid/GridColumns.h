#pragma once
// Per-column settings of a grid, indexed by the source model's column: field name, caption,
// display format or mask, summaries and styles. Position, width and visibility live in the
// view's header.

#include "GridTypes.h"
#include "NumberFormat.h"
#include "TextMask.h"

#include <QStringList>
#include <QVariant>
#include <vector>

struct ColumnSettings
{
    QString field;
    QString caption;
    NumberFormat format;
    TextMask mask;
    bool readOnly = false;
    bool removed = false;
    QList<SummaryItem> summaries;
    CellStyle headerStyle;
    CellStyle contentStyle;
};

class GridColumns
{
public:
    void reset(const QStringList &fields);

    int count() const { return int(m_columns.size()); }
    ColumnSettings &at(int column) { return m_columns.at(size_t(column)); }
    const ColumnSettings &at(int column) const { return m_columns.at(size_t(column)); }
    // First column whose field name is exactly the given one (letter case counts); -1 if none.
    int indexOf(const QString &field) const;
    QStringList fields() const;

    QString displayText(int column, const QVariant &value) const;
    // The format a summary of the column shows its value in.
    NumberFormat summaryFormat(int column, const SummaryItem &item) const;
    // Columns with at least one summary, in column order.
    QList<int> summaryColumns() const;

private:
    std::vector<ColumnSettings> m_columns;
};
