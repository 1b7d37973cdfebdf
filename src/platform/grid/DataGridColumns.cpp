// The grid's columns by field name: captions, widths, positions, formats, styles.

#include "DataGrid.h"

#include "FooterBar.h"
#include "GridHeader.h"
#include "GridView.h"
#include "GroupModel.h"

// ---------------------------------------------------------------- columns

int DataGrid::columnCount() const
{
    int n = 0;
    for (int c = 0; c < m_columns.count(); ++c)
        n += m_columns.at(c).removed ? 0 : 1;
    return n;
}

QStringList DataGrid::fields() const
{
    QStringList out;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (logical < m_columns.count() && !m_columns.at(logical).removed)
            out << m_columns.at(logical).field;
    }
    return out;
}

int DataGrid::firstColumn(const QString &field) const
{
    // "First" in column order, as the header shows them.
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (logical < m_columns.count() && !m_columns.at(logical).removed &&
            m_columns.at(logical).field == field)
            return logical;
    }
    return -1;
}

int DataGrid::column(const QString &field) const
{
    return firstColumn(field);
}

void DataGrid::headerChanged(int column)
{
    emit m_model->headerDataChanged(Qt::Horizontal, column, column);
    m_view->viewport()->update();
    m_footer->update();
}

void DataGrid::setCaption(const QString &field, const QString &caption)
{
    const int c = column(field);
    if (c < 0)
        return;
    m_columns.at(c).caption = caption;
    headerChanged(c);
    applyGroups();
}

QString DataGrid::caption(const QString &field) const
{
    const int c = column(field);
    return c < 0 ? QString() : m_columns.at(c).caption;
}

void DataGrid::setColumnWidth(const QString &field, int width)
{
    const int c = column(field);
    if (c < 0 || width < 0)
        return;
    if (m_header->isSectionHidden(c))
        m_hiddenWidths[c] = width;
    m_header->resizeSection(c, width);
}

int DataGrid::columnWidth(const QString &field) const
{
    const int c = column(field);
    if (c < 0)
        return -1;
    if (m_header->isSectionHidden(c))
        return m_hiddenWidths.value(c, m_defaultWidth);
    return m_header->sectionSize(c);
}

void DataGrid::setColumnVisible(const QString &field, bool visible)
{
    const int c = column(field);
    if (c < 0 || m_header->isSectionHidden(c) == !visible)
        return;
    if (!visible)
        m_hiddenWidths[c] = m_header->sectionSize(c);
    m_header->setSectionHidden(c, !visible);
    if (visible && m_hiddenWidths.contains(c))
        m_header->resizeSection(c, m_hiddenWidths.take(c));
    m_footer->update();
}

bool DataGrid::isColumnVisible(const QString &field) const
{
    const int c = column(field);
    return c >= 0 && !m_header->isSectionHidden(c);
}

void DataGrid::setColumnReadOnly(const QString &field, bool readOnly)
{
    const int c = column(field);
    if (c >= 0)
        m_columns.at(c).readOnly = readOnly;
}

bool DataGrid::isColumnReadOnly(const QString &field) const
{
    const int c = column(field);
    return c >= 0 && m_columns.at(c).readOnly;
}

void DataGrid::removeColumn(const QString &field)
{
    const int c = column(field);
    if (c < 0)
        return;
    m_columns.at(c).removed = true;
    m_header->setSectionHidden(c, true);
    // Removed columns wait at the end, so positions count only the live ones.
    m_header->moveSection(m_header->visualIndex(c), m_header->count() - 1);
    m_filters.remove(c);
    if (m_model->groupColumns().contains(c))
        removeGroup(field);
    scheduleTotals();
}

int DataGrid::visualPosition(const QString &field) const
{
    const int c = column(field);
    return c < 0 ? -1 : m_header->visualIndex(c);
}

bool DataGrid::moveColumn(const QString &field, int position)
{
    const int c = column(field);
    if (c < 0 || position < 0 || position >= columnCount())
        return false;
    m_header->moveSection(m_header->visualIndex(c), position);
    return true;
}

void DataGrid::setDisplayFormat(const QString &field, const QString &format)
{
    const int c = column(field);
    if (c < 0)
        return;
    m_columns.at(c).format = NumberFormat(format);
    m_view->viewport()->update();
    m_footer->update();
}

QString DataGrid::displayFormat(const QString &field) const
{
    const int c = column(field);
    return c < 0 ? QString() : m_columns.at(c).format.pattern();
}

void DataGrid::setMask(const QString &field, const QString &mask)
{
    const int c = column(field);
    if (c < 0)
        return;
    m_columns.at(c).mask = TextMask(mask);
    m_view->viewport()->update();
}

void DataGrid::setSummaries(const QString &field, const QList<SummaryItem> &items)
{
    const int c = column(field);
    if (c < 0)
        return;
    m_columns.at(c).summaries = items;
    scheduleTotals();
}

void DataGrid::addSummary(const QString &field, const SummaryItem &item)
{
    const int c = column(field);
    if (c < 0)
        return;
    m_columns.at(c).summaries.append(item);
    scheduleTotals();
}

QList<SummaryItem> DataGrid::summaries(const QString &field) const
{
    const int c = column(field);
    return c < 0 ? QList<SummaryItem>() : m_columns.at(c).summaries;
}

void DataGrid::setHeaderStyle(const QString &field, const CellStyle &style)
{
    const int c = column(field);
    if (c < 0)
        return;
    m_columns.at(c).headerStyle = style;
    headerChanged(c);
}

void DataGrid::setContentStyle(const QString &field, const CellStyle &style)
{
    const int c = column(field);
    if (c < 0)
        return;
    m_columns.at(c).contentStyle = style;
    m_view->viewport()->update();
}

CellStyle DataGrid::headerStyle(const QString &field) const
{
    const int c = column(field);
    return c < 0 ? CellStyle() : m_columns.at(c).headerStyle;
}

CellStyle DataGrid::contentStyle(const QString &field) const
{
    const int c = column(field);
    return c < 0 ? CellStyle() : m_columns.at(c).contentStyle;
}

void DataGrid::setRowHeight(int height)
{
    m_view->setRowHeight(height);
}

int DataGrid::rowHeight() const
{
    return m_view->rowHeight();
}

void DataGrid::setTitleHeight(int height)
{
    m_header->setTitleHeight(height);
    m_view->doItemsLayout();
}

int DataGrid::titleHeight() const
{
    return m_header->titleHeight() > 0 ? m_header->titleHeight() : m_header->sizeHint().height();
}

void DataGrid::setTitleBold(bool bold)
{
    QFont font = m_header->font();
    font.setBold(bold);
    m_header->setFont(font);
}
