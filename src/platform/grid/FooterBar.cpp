/*
 * Paints the footer strip of column summaries and keeps each column's boxes under that column's
 * header section. Texts come from the group model's footer accumulator and are formatted by the
 * column settings. Any header resize, move or section-count change repaints the strip; refresh
 * also asks for a new height, since the number of stacked lines can change.
 */
#include "FooterBar.h"

#include "GridColumns.h"
#include "GroupModel.h"

#include <QPainter>

FooterBar::FooterBar(QHeaderView *header, const GroupModel *model, const GridColumns *columns,
                     QWidget *parent)
    : QWidget(parent), m_header(header), m_model(model), m_columns(columns)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(header, &QHeaderView::sectionResized, this, [this] { update(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { update(); });
    connect(header, &QHeaderView::sectionCountChanged, this, [this] { update(); });
}

QStringList FooterBar::texts(int column) const
{
    QStringList out;
    // With no accumulator, or a column past the settings, the list is empty and nothing is drawn
    // for that column.
    const SummaryAccumulator *total = m_model->footerTotal(column);
    if (!total || column >= m_columns->count())
        return out;
    for (const SummaryItem &item : m_columns->at(column).summaries)
        out << total->text(item.kind, m_columns->summaryFormat(column, item));
    return out;
}

int FooterBar::lines() const
{
    // Starts at 1 so the strip keeps one line of height even when no column has summaries.
    int most = 1;
    for (const int column : m_model->summaryColumns())
        most = qMax(most, int(m_columns->at(column).summaries.size()));
    return most;
}

void FooterBar::refresh()
{
    updateGeometry();
    update();
}

QSize FooterBar::sizeHint() const
{
    const int line = fontMetrics().height() + 6;
    return QSize(100, lines() * line + 4);
}

void FooterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Columns start where the header's viewport starts, wherever the view sits.
    const int leftOffset =
        m_header->viewport()->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
    const QPalette &pal = palette();
    painter.fillRect(rect(), pal.window());
    painter.setPen(pal.mid().color());
    painter.drawLine(rect().topLeft(), rect().topRight());
    // Clips away everything left of where the columns start, so a box that widens leftward never
    // reaches past that point.
    painter.setClipRect(QRect(leftOffset, 0, width() - leftOffset, height()));
    const int line = fontMetrics().height() + 6;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    // Boxes sit under their columns and widen to the left into free room when a total
    // needs more than the column's width.
    QList<int> occupied(lines(), leftOffset);
    const QFontMetrics metrics(bold);
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int column = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(column) || !m_model->summaryColumns().contains(column))
            continue;
        const int right = leftOffset + m_header->sectionViewportPosition(column) +
                          m_header->sectionSize(column) - 2;
        const QStringList values = texts(column);
        for (int i = 0; i < values.size() && i < occupied.size(); ++i) {
            const int natural = right - (m_header->sectionSize(column) - 4);
            // A box normally spans the column less 2 px on each side. It grows left to fit its
            // text plus 8 px, but never over the previous box on the same line. Example: a column
            // at 100 with width 60 has right 158 and natural left 102; an 80 px text wants left
            // 70, which holds unless an earlier box on that line ends past 70.
            const int left = qMax(
                occupied[i], qMin(natural, right - metrics.horizontalAdvance(values.at(i)) - 8));
            const QRect box(left, 3 + i * line, right - left, line - 2);
            painter.setPen(pal.mid().color());
            painter.fillRect(box, pal.base());
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.setPen(pal.text().color());
            painter.drawText(box.adjusted(3, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                             metrics.elidedText(values.at(i), Qt::ElideRight, box.width() - 7));
            occupied[i] = right + 2;
        }
    }
}
