/*
 * Extends the horizontal header in three ways: a section click becomes a sort request carrying the
 * modifiers held at press, a strip at each section's right edge opens a filter, and a column
 * pulled vertically out of the header starts a drag carrying its logical index. Press, move and
 * release share m_pressPos and m_pressed. m_ignoreClick swallows the click the header reports
 * after a drag it has ended itself.
 */
#include "GridHeader.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStretchLastSection(false);
    // Saved layouts may hold narrow widths; the style's minimum would round them up.
    setMinimumSectionSize(8);
    connect(this, &QHeaderView::sectionClicked, this, [this](int logical) {
        // Set only around the synthetic release that ends a group drag; clearing it here swallows
        // just that one click.
        if (m_ignoreClick) {
            m_ignoreClick = false;
            return;
        }
        emit sortClicked(logical, m_pressModifiers);
    });
}

void GridHeader::setFilterButtonsShown(bool shown)
{
    m_filterButtons = shown;
    viewport()->update();
}

void GridHeader::setFilterActive(int logical, bool active)
{
    if (active)
        m_activeFilters.insert(logical);
    else
        m_activeFilters.remove(logical);
    viewport()->update();
}

void GridHeader::clearActiveFilters()
{
    m_activeFilters.clear();
    viewport()->update();
}

void GridHeader::setTitleHeight(int height)
{
    // Negative heights count as 0; updateGeometry makes the layout ask for the size hint again.
    m_titleHeight = qMax(0, height);
    updateGeometry();
}

QSize GridHeader::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    if (m_titleHeight > 0)
        hint.setHeight(m_titleHeight);
    return hint;
}

QRect GridHeader::filterButtonRect(int logical) const
{
    // Empty when buttons are off or the section is hidden, so no point hits it; otherwise it is
    // the last 16 px of the section in viewport coordinates.
    if (!m_filterButtons || isSectionHidden(logical))
        return {};
    const int x = sectionViewportPosition(logical) + sectionSize(logical) - buttonWidth;
    return QRect(x, 0, buttonWidth, height());
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Sections no wider than two buttons are drawn without one.
    if (!m_filterButtons || rect.width() <= buttonWidth * 2) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The style leaves the clip region behind; keep it away from the button.
    painter->save();
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, -buttonWidth, 0), logicalIndex);
    painter->restore();
    QStyleOptionHeader button;
    initStyleOption(&button);
    button.rect = QRect(rect.right() - buttonWidth + 1, rect.top(), buttonWidth, rect.height());
    button.section = logicalIndex;
    button.position = QStyleOptionHeader::Middle;
    const bool active = m_activeFilters.contains(logicalIndex);
    if (active)
        button.palette.setBrush(QPalette::Button, palette().highlight());
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &button, painter, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    // Insets the arrow 3 px at each side and keeps it 8 px high, centred: a 24 px button gives
    // rows 8 to 15.
    arrow.rect =
        button.rect.adjusted(3, button.rect.height() / 2 - 4, -3, -(button.rect.height() / 2 - 4));
    if (active)
        arrow.palette.setColor(QPalette::ButtonText, palette().highlightedText().color());
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, this);
    painter->restore();
}

void GridHeader::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int logical = logicalIndexAt(pos);
    // Stored before the filter check, so a later sortClicked reports the modifiers of this press.
    m_pressModifiers = event->modifiers();
    if (event->button() == Qt::LeftButton && logical >= 0 &&
        filterButtonRect(logical).contains(pos)) {
        const QRect section(sectionViewportPosition(logical), 0, sectionSize(logical), height());
        // Reports the section's lower-left corner on screen. The press is not passed on, so it
        // neither sorts nor starts a column move.
        emit filterClicked(logical, viewport()->mapToGlobal(section.bottomLeft()));
        event->accept();
        return;
    }
    m_pressPos = pos;
    // Only a left press on a section can turn into a group drag.
    m_pressed = event->button() == Qt::LeftButton ? logical : -1;
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint delta = pos - m_pressPos;
    // Once the header moves the section sideways, the drag stays a column move.
    if (qAbs(delta.x()) >= QApplication::startDragDistance())
        m_pressed = -1;
    // With a 24 px header and a 10 px drag distance, the pointer must be more than 22 px above or
    // below the press point, and further vertically than sideways.
    if (m_groupDrag && m_pressed >= 0 && (event->buttons() & Qt::LeftButton) &&
        qAbs(delta.y()) > height() / 2 + QApplication::startDragDistance() &&
        qAbs(delta.y()) > qAbs(delta.x())) {
        // A column pulled down or up out of the header goes to the group-by box.
        const int column = m_pressed;
        m_pressed = -1;
        auto *mime = new QMimeData;
        mime->setData(columnMimeType, QByteArray::number(column));
        QDrag drag(this);
        drag.setMimeData(mime);
        drag.setPixmap(
            grab(QRect(sectionViewportPosition(column), 0, sectionSize(column), height())));
        // Blocks until the drop ends.
        drag.exec(Qt::MoveAction);
        // End the header's own press at the pressed point, so it neither moves nor sorts.
        m_ignoreClick = true;
        QMouseEvent release(QEvent::MouseButtonRelease, m_pressPos,
                            viewport()->mapToGlobal(m_pressPos), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QHeaderView::mouseReleaseEvent(&release);
        // Cleared again in case the release reported no click.
        m_ignoreClick = false;
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = -1;
    QHeaderView::mouseReleaseEvent(event);
}

void GridHeader::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting keeps the event from propagating; showing a menu is left to whoever handles the
    // signal.
    emit menuRequested(event->globalPos());
    event->accept();
}
