/*
 * Draws and drives the grid's tree view. GridDelegate fixes every row's height and marks
 * find-panel terms in cell text. GridView paints group rows with their totals and keeps keyboard
 * movement and type-to-find on visible data cells. RowIndicator is a strip beside the view that
 * draws row lines and the current-row arrow, and resizes rows when a row's lower edge is dragged.
 * The strip repaints on each viewportPainted signal and draws through paintIndicator in viewport
 * coordinates.
 */
#include "GridView.h"

#include "GridRoles.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>

QSize GridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Every row gets the same height, whatever its content.
    size.setHeight(m_rowHeight);
    return size;
}

void GridDelegate::setHighlight(const QStringList &foldedTerms, UpperCase fold)
{
    // Terms must already be folded with fold; an empty list turns marking off.
    m_terms = foldedTerms;
    m_fold = std::move(fold);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    if (m_terms.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // Without a fold hook, Qt's upper case stands in for it.
    const QString folded = m_fold ? m_fold(text) : text.toUpper();
    const QFontMetrics metrics(opt.font);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                               .adjusted(3, 0, -3, 0); // the style's text margin
    QList<QPair<qsizetype, qsizetype>> ranges;
    // Marks need one folded character per character; other texts are drawn plain.
    if (folded.size() == text.size() && metrics.horizontalAdvance(text) <= textRect.width()) {
        // The text must also fit without eliding, because marks are placed by measuring the full
        // text. Each term marks all of its non-overlapping occurrences: with text "ABCABC" and
        // term "BC" the ranges are (1,2) and (4,2). An empty term marks nothing.
        for (const QString &term : m_terms) {
            for (qsizetype at = folded.indexOf(term); at >= 0 && !term.isEmpty();
                 at = folded.indexOf(term, at + term.size()))
                ranges.append({at, term.size()});
        }
    }
    if (ranges.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background and selection first, then the marks, then the text over them.
    QStyleOptionViewItem plain = opt;
    plain.text.clear();
    // Draws background, selection and focus with the text left out, so the text is drawn only
    // once, below.
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
    const int width = metrics.horizontalAdvance(text);
    // Right-aligned cells start the text so that it ends at the text rectangle's right edge; all
    // others start at its left edge.
    const int start =
        (opt.displayAlignment & Qt::AlignRight) ? textRect.right() - width + 1 : textRect.left();
    painter->save();
    // Ranges of different terms may overlap; each is filled in turn before the text is drawn once.
    for (const auto &[at, length] : std::as_const(ranges)) {
        const int x = start + metrics.horizontalAdvance(text.left(at));
        const int w = metrics.horizontalAdvance(text.mid(at, length));
        painter->fillRect(QRect(x, textRect.top() + 2, w, textRect.height() - 4),
                          QColor(255, 210, 60));
    }
    painter->setFont(opt.font);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRect(start, textRect.top(), width + 1, textRect.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

GridView::GridView(QWidget *parent) : QTreeView(parent), m_delegate(new GridDelegate(this))
{
    setItemDelegate(m_delegate);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setAllColumnsShowFocus(false); // the focus frame marks the focused cell in its row
    setExpandsOnDoubleClick(false);
    setIndentation(14);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

RowIndicator::RowIndicator(GridView *view, QWidget *parent) : QWidget(parent), m_view(view)
{
    setMouseTracking(true);
    setFixedWidth(sizeHint().width());
    // Repaints on each viewport paint, so the lines and arrow follow scrolling and row changes.
    connect(view, &GridView::viewportPainted, this, qOverload<>(&QWidget::update));
}

int RowIndicator::rowTopAtEdge(int y) const
{
    // Converts by the viewport's offset inside the view, which is right only while the strip's top
    // lines up with the view's top.
    const int viewportY = y - m_view->viewport()->geometry().top();
    // Probes 3 px above the point and accepts a row when the point is within 3 px of its bottom:
    // with 20 px rows, y 17 and y 21 both hit row 0 (bottom 19) and return its top, 0.
    const QModelIndex row = m_view->indexAt(QPoint(1, viewportY - 3));
    if (!row.isValid())
        return -1;
    const QRect rect = m_view->visualRect(row);
    return qAbs(rect.bottom() - viewportY) <= 3 ? rect.top() : -1;
}

void RowIndicator::mousePressEvent(QMouseEvent *event)
{
    // A press counts as a resize only with the left button on a row edge; any other press goes to
    // QWidget.
    m_dragTop =
        event->button() == Qt::LeftButton ? rowTopAtEdge(event->position().toPoint().y()) : -1;
    if (m_dragTop < 0)
        QWidget::mousePressEvent(event);
}

void RowIndicator::mouseMoveEvent(QMouseEvent *event)
{
    const int y = event->position().toPoint().y();
    if (m_dragTop < 0) {
        setCursor(rowTopAtEdge(y) >= 0 ? Qt::SplitVCursor : Qt::ArrowCursor);
        return;
    }
    const int viewportY = y - m_view->viewport()->geometry().top();
    // The new height reaches the pointer but is at least a font line plus 2: a row topped at 0 and
    // dragged to y 29 becomes 30 px high, and so do all other rows.
    m_view->setRowHeight(qMax(fontMetrics().height() + 2, viewportY - m_dragTop + 1));
}

void RowIndicator::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragTop = -1;
    QWidget::mouseReleaseEvent(event);
}

void RowIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect viewport = m_view->viewport()->geometry();
    // Clips and shifts to the viewport's span so paintIndicator can draw in viewport coordinates.
    painter.setClipRect(QRect(0, viewport.top(), width(), viewport.height()));
    painter.translate(0, viewport.top());
    m_view->paintIndicator(&painter, width());
}

bool GridView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Paint)
        emit viewportPainted();
    return QTreeView::viewportEvent(event);
}

void GridView::paintIndicator(QPainter *painter, int width) const
{
    const QPalette &pal = palette();
    painter->fillRect(QRect(0, 0, width, viewport()->height()), pal.button());
    painter->setPen(pal.mid().color());
    const QModelIndex current = currentIndex();
    // Walks the shown rows from the one at the viewport top until one starts below the viewport.
    for (QModelIndex row = indexAt(QPoint(1, 1)); row.isValid(); row = indexBelow(row)) {
        const QRect rect = visualRect(row);
        if (rect.top() > viewport()->height())
            break;
        painter->drawLine(0, rect.bottom(), width, rect.bottom());
        // Compares row and parent only, so the arrow marks the current row whichever column holds
        // focus.
        if (current.isValid() && row.row() == current.row() && row.parent() == current.parent()) {
            QStyleOption arrow;
            arrow.initFrom(this);
            arrow.rect = QRect(2, rect.top() + rect.height() / 2 - 5, width - 4, 10);
            style()->drawPrimitive(QStyle::PE_IndicatorArrowRight, &arrow, painter, this);
        }
    }
    painter->drawLine(width - 1, 0, width - 1, viewport()->height());
}

void GridView::setRowHeight(int height)
{
    if (height <= 0 || height == m_delegate->rowHeight())
        return;
    m_delegate->setRowHeight(height);
    // Lays out again so the view picks up the delegate's new height.
    doItemsLayout();
}

void GridView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const
{
    // Group rows are painted whole here; data rows go to the tree view.
    if (!index.data(GridRole::IsGroup).toBool()) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    painter->save();
    const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    const QPalette &pal = palette();
    painter->fillRect(row, selected ? pal.highlight() : pal.window());
    painter->setPen(pal.mid().color());
    painter->drawLine(row.bottomLeft(), row.bottomRight());

    const int level = index.data(GridRole::GroupLevel).toInt();
    // The indent follows the group's depth and shifts with horizontal scrolling.
    const int indent = level * indentation() - header()->offset();
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(indent + 2, row.y(), indentation(), row.height());
    arrow.palette.setColor(QPalette::ButtonText,
                           selected ? pal.highlightedText().color() : pal.windowText().color());
    style()->drawPrimitive(isExpanded(index) ? QStyle::PE_IndicatorArrowDown
                                             : QStyle::PE_IndicatorArrowRight,
                           &arrow, painter, this);

    QFont bold = font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(selected ? pal.highlightedText().color() : pal.windowText().color());
    const QString text = index.data(GridRole::GroupText).toString();
    const QRect textRect = row.adjusted(indent + indentation() + 6, 0, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    int occupied = textRect.left() + painter->fontMetrics().horizontalAdvance(text) + 12;

    // Totals sit at their column's right edge and may use free room to the left of it.
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        if (header()->isSectionHidden(logical))
            continue;
        const QString total =
            model()->index(index.row(), logical, index.parent()).data().toString();
        // A cell that repeats the caption is not drawn as a total.
        if (total.isEmpty() || total == text)
            continue;
        const int right =
            header()->sectionViewportPosition(logical) + header()->sectionSize(logical) - 4;
        const int wanted = painter->fontMetrics().horizontalAdvance(total);
        // A total grows left from its column's right edge less 4 px, to fit its width plus 6 px.
        // It never reaches into the caption's room or a previous total. If less room than "0…"
        // remains, the total is skipped; otherwise it is elided to fit.
        const int left = qMax(occupied, right - wanted - 6);
        if (right - left < painter->fontMetrics().horizontalAdvance(QStringLiteral("0…")))
            continue;
        const QString shown =
            painter->fontMetrics().elidedText(total, Qt::ElideRight, right - left);
        painter->drawText(QRect(left, row.y(), right - left, row.height()),
                          Qt::AlignRight | Qt::AlignVCenter, shown);
        // The next total starts at least 8 px right of this column's edge.
        occupied = right + 8;
    }
    painter->restore();
}

void GridView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // Group rows leave their branch area alone, since drawRow painted the full width.
    if (index.data(GridRole::IsGroup).toBool())
        return;
    // Rows under groups: the indent takes the row's own colour, not a white strip.
    const QVariant background = index.data(Qt::BackgroundRole);
    // Fills the indent with the selection colour if the row is selected. Otherwise it uses the
    // row's BackgroundRole brush, or the alternate colour on odd row positions, counted as the
    // row's y divided by the row height.
    if (selectionModel() && selectionModel()->isSelected(index))
        painter->fillRect(rect, palette().highlight());
    else if (background.canConvert<QBrush>())
        painter->fillRect(rect, background.value<QBrush>());
    else if (alternatingRowColors() && visualRect(index).top() / qMax(1, rowHeight()) % 2)
        painter->fillRect(rect, palette().alternateBase());
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a plain left press toggles a group; with modifiers the base handles the press, so
    // selection can still be extended.
    if (event->button() == Qt::LeftButton && index.isValid() &&
        index.data(GridRole::IsGroup).toBool() && event->modifiers() == Qt::NoModifier) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        setExpanded(index, !isExpanded(index));
        emit groupToggled();
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Emitted for every double click, with an invalid index on empty space. Group rows stop here,
    // so the base does nothing with them.
    emit viewDoubleClicked(index);
    if (index.isValid() && index.data(GridRole::IsGroup).toBool()) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    // Backspace shortens the typed text and searches again from the current row, which stays
    // selected if it still matches. Once the text is empty, no search runs.
    if (event->key() == Qt::Key_Backspace && !m_searchText.isEmpty()) {
        m_searchText.chop(1);
        // Restarting the timer keeps the next typed key appending instead of starting a new text.
        m_lastKey.restart();
        if (!m_searchText.isEmpty())
            findFrom(currentIndex(), true);
        event->accept();
        return;
    }
    // Ctrl+Down and Ctrl+Up go to the next and previous row that matches the typed text.
    if (!m_searchText.isEmpty() && (event->modifiers() & Qt::ControlModifier) &&
        (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        m_lastKey.restart();
        findFrom(currentIndex(), false, event->key() == Qt::Key_Down);
        event->accept();
        return;
    }
    // Escape clears the typed text only while there is some; otherwise it reaches the base.
    if (event->key() == Qt::Key_Escape && !m_searchText.isEmpty()) {
        m_searchText.clear();
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.data(GridRole::IsGroup).toBool() &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        setExpanded(current, !isExpanded(current));
        emit groupToggled();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

int GridView::adjacentColumn(int logical, int step) const
{
    const QHeaderView *h = header();
    // Steps through visual positions from the column's own, skipping hidden sections. With visual
    // order 2, 0, 1 and column 0 hidden, stepping right from 2 gives 1.
    for (int visual = h->visualIndex(logical) + step; visual >= 0 && visual < h->count();
         visual += step) {
        const int candidate = h->logicalIndex(visual);
        if (!h->isSectionHidden(candidate))
            return candidate;
    }
    return -1;
}

QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    // Left and Right on a data row move to the next shown column in visual order and stay put at
    // either end. Group rows and all other moves use the tree view's own behaviour.
    if ((cursorAction == MoveLeft || cursorAction == MoveRight) && current.isValid() &&
        !current.data(GridRole::IsGroup).toBool()) {
        const int column = adjacentColumn(current.column(), cursorAction == MoveLeft ? -1 : 1);
        if (column < 0)
            return current;
        const QModelIndex next = current.sibling(current.row(), column);
        scrollTo(next);
        return next;
    }
    return QTreeView::moveCursor(cursorAction, modifiers);
}

void GridView::selectAll()
{
    QAbstractItemModel *m = model();
    if (!m || selectionMode() != ExtendedSelection)
        return;
    const int last = m->columnCount() - 1;
    QItemSelection all;
    // Walks the model depth-first, so rows inside collapsed groups are selected as well.
    std::vector<QModelIndex> stack{QModelIndex()};
    while (!stack.empty()) {
        const QModelIndex parent = stack.back();
        stack.pop_back();
        const int rows = m->rowCount(parent);
        if (rows == 0)
            continue;
        const QModelIndex first = m->index(0, 0, parent);
        // A level whose first row is not a group is taken as all data rows and selected as one
        // range over every column. Group rows themselves are never selected.
        if (!first.data(GridRole::IsGroup).toBool()) {
            all.append(QItemSelectionRange(first, m->index(rows - 1, last, parent)));
            continue;
        }
        for (int r = 0; r < rows; ++r)
            stack.push_back(m->index(r, 0, parent));
    }
    selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
}

void GridView::keyboardSearch(const QString &search)
{
    if (!m_compare) {
        QTreeView::keyboardSearch(search);
        return;
    }
    // An empty search resets the typed text.
    if (search.isEmpty()) {
        m_searchText.clear();
        return;
    }
    incrementalSearch(search);
}

bool GridView::incrementalSearch(const QString &typed)
{
    // A pause longer than the platform's key interval starts a new text.
    if (!m_lastKey.isValid() || m_lastKey.elapsed() > QApplication::keyboardInputInterval())
        m_searchText.clear();
    m_lastKey.restart();
    m_searchText += typed;
    QModelIndex start = currentIndex();
    if (!start.isValid())
        start = model() ? model()->index(0, 0) : QModelIndex();
    if (findFrom(start, true))
        return true;
    // On no match the new characters are removed, so the text stays at its last matching prefix:
    // with "ab" found, typing "x" leaves "ab".
    m_searchText.chop(typed.size());
    return false;
}

bool GridView::findFrom(const QModelIndex &start, bool includeStart, bool forward)
{
    if (!start.isValid() || !m_compare || m_searchText.isEmpty())
        return false;
    int column = start.column();
    // A hidden start column gives way to the next shown column to its right; if there is none, no
    // search runs.
    if (header()->isSectionHidden(column))
        column = adjacentColumn(column, 1);
    if (column < 0)
        return false;
    auto matches = [&](const QModelIndex &row) {
        if (row.data(GridRole::IsGroup).toBool())
            return false;
        // Compares the shown text as a partial match through the caller's hook; group rows never
        // match.
        return m_compare(row.sibling(row.row(), column).data().toString(), m_searchText, true);
    };
    auto select = [&](const QModelIndex &row) {
        const QModelIndex target = row.sibling(row.row(), column);
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
        scrollTo(target);
        return true;
    };
    const int direction = forward ? 1 : -1;
    // Treated as flat when the start is top-level and the first top row has no children.
    const bool flat = !start.parent().isValid() && !model()->hasChildren(model()->index(0, 0));
    if (flat) {
        // Flat rows: walk the model directly, much cheaper than the view's row walk.
        const int count = model()->rowCount();
        for (int step = includeStart ? 0 : 1; step < count + (includeStart ? 0 : 1); ++step) {
            // Wraps modulo the row count, and when the start is excluded it is visited last. With
            // 5 rows and start 3, forward visits 4, 0, 1, 2, 3 and backward visits 2, 1, 0, 4, 3.
            const int row = ((start.row() + direction * step) % count + count) % count;
            const QModelIndex candidate = model()->index(row, column);
            if (matches(candidate))
                return select(candidate);
        }
        return false;
    }
    // Under groups: the rows as shown, wrapping around at either end.
    auto next = [&](const QModelIndex &index) {
        return forward ? indexBelow(index) : indexAbove(index);
    };
    // Used for the wrap: going forward it is the first top row; going backward it is the last row
    // shown, found by descending through expanded last children.
    auto firstShown = [&] {
        if (forward)
            return model()->index(0, 0);
        QModelIndex last = model()->index(model()->rowCount() - 1, 0);
        while (last.isValid() && isExpanded(last) && model()->rowCount(last) > 0)
            last = model()->index(model()->rowCount(last) - 1, 0, last);
        return last;
    };
    auto isStart = [&](const QModelIndex &index) {
        // Compares row and parent only, so the start is recognized whichever column it was in.
        return index.row() == start.row() && index.parent() == start.parent();
    };
    QModelIndex candidate = includeStart ? start : next(start);
    bool wrapped = false;
    while (true) {
        if (!candidate.isValid()) {
            if (wrapped)
                return false;
            wrapped = true;
            candidate = firstShown();
            continue;
        }
        // Coming back to the start after wrapping ends the walk. The start itself is tried here
        // only when it was skipped at the beginning.
        if (wrapped && isStart(candidate))
            return !includeStart && matches(candidate) && select(candidate);
        if (matches(candidate))
            return select(candidate);
        candidate = next(candidate);
    }
}

void GridView::doItemsLayout()
{
    m_layingOut = true;
    const auto done = qScopeGuard([this] { m_layingOut = false; });
    QTreeView::doItemsLayout();
}

bool GridView::wantsMoreRows() const
{
    // Outside a layout this is always true. During one it is true only while the top-level rows
    // fit the viewport: at 400 px and 20 px rows, up to 20.
    if (!m_layingOut || !model())
        return true;
    return model()->rowCount() <= viewport()->height() / std::max(1, rowHeight());
}
