/*
 * Turns mouse, keyboard, focus and wheel input into hover, press, focus and drag state in the
 * shared Private record, and into click, check, drag-end and caption-edit signals. A press records
 * what lies under the cursor. Moves then either update hover or, in editing mode, turn the press
 * into a tile or group drag. The release either drops through updateDropTarget and finishDrag, or
 * emits a click when it lands on the pressed item. Caption renaming runs through a child QLineEdit
 * that startCaptionEdit creates and finishCaptionEdit removes.
 */
#include "TileMenuPrivate.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

namespace {
// Distance from a point to a rectangle (0 inside).
int distance(const QRect &r, const QPoint &p)
{
    // Returns the squared distance, which only serves for comparison: a rect spanning x 10..19 and
    // a point at x 25 give dx 6, and any x inside gives 0.
    const int dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
    const int dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
    return dx * dx + dy * dy;
}
} // namespace

void TileMenu::mousePressEvent(QMouseEvent *event)
{
    // Any press first commits an open caption editor, so its text is kept when the click lands
    // elsewhere.
    finishCaptionEdit(true);
    const QPoint pos = event->position().toPoint();
    // Button and position are stored even for middle clicks: the release compares its button with
    // this one, and the drag threshold is measured from this point.
    d->pressButton = event->button();
    d->pressPos = pos;
    d->pressedBar.clear();
    d->pressedTile.clear();
    d->pressedCaption.clear();
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    // Bar items win over tiles and tiles over captions. A right press on a bar item marks nothing,
    // so bar items react to the left button only. A right press on a tile marks it for tileChecked
    // but leaves keyboard focus alone.
    if (const QString bar = barItemAt(pos); !bar.isEmpty()) {
        if (event->button() == Qt::LeftButton)
            d->pressedBar = bar;
    } else if (const QString tile = tileAt(pos); !tile.isEmpty()) {
        d->pressedTile = tile;
        if (event->button() == Qt::LeftButton)
            d->focused = tile;
    } else if (const QString caption = captionAt(pos);
               !caption.isEmpty() && d->editing && event->button() == Qt::LeftButton) {
        // A pressed caption is only a drag source; its release emits nothing.
        d->pressedCaption = caption;
    }
    update();
}

void TileMenu::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (d->drag != Private::Drag::None) {
        d->dragPos = pos;
        // Near an edge the content follows the cursor.
        if (pos.x() < Private::SideMargin / 2)
            setOffset(d->offset - Private::Gap);
        else if (pos.x() > width() - Private::SideMargin / 2)
            setOffset(d->offset + Private::Gap);
        // Autoscroll steps Gap pixels per move event within SideMargin / 2 (20 px) of either edge,
        // so it advances only while the mouse moves. The drop target is recomputed after the
        // scroll because content coordinates have shifted.
        updateDropTarget(pos);
        update();
        return;
    }
    // A drag starts only in editing mode, from a left press on a tile or caption, once the cursor
    // has travelled the platform drag distance (Manhattan length) from the press point. Smaller
    // jitters stay clicks.
    const bool pressedLeft = d->pressButton == Qt::LeftButton &&
                             (!d->pressedTile.isEmpty() || !d->pressedCaption.isEmpty());
    if (d->editing && pressedLeft &&
        (pos - d->pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        startDrag(pos);
        return;
    }
    const QString hotBar = barItemAt(pos);
    // Hover follows the press priority: over a bar item no tile is hot. Repainting only on change
    // avoids a repaint per pixel of motion.
    const QString hotTile = hotBar.isEmpty() ? tileAt(pos) : QString();
    if (hotBar != d->hotBar || hotTile != d->hotTile) {
        d->hotBar = hotBar;
        d->hotTile = hotTile;
        update();
    }
}

void TileMenu::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // While dragging, only a left release drops; other releases leave the drag running.
    if (d->drag != Private::Drag::None) {
        if (event->button() == Qt::LeftButton) {
            d->dragPos = pos;
            updateDropTarget(pos);
            finishDrag(true);
        }
        return;
    }
    // Press state is copied and cleared before anything is emitted, so a handler that re-enters
    // this widget sees no stale press.
    const QString tile = d->pressedTile;
    const QString bar = d->pressedBar;
    const Qt::MouseButton button = d->pressButton;
    d->pressedTile.clear();
    d->pressedBar.clear();
    d->pressedCaption.clear();
    d->pressButton = Qt::NoButton;
    update();
    // A release of another button than the pressed one cancels the click. After a double click the
    // first release has already reset pressButton to NoButton, so the second release also returns
    // here.
    if (event->button() != button)
        return;
    // Signals last: a handler may open a modal window or change this menu.
    if (!bar.isEmpty() && barItemAt(pos) == bar) {
        // A click counts only when the release lands on the same bar item or tile as the press, so
        // moving off before releasing cancels it. On a tile, left clicks and right checks.
        emit barItemClicked(bar);
    } else if (!tile.isEmpty() && tileAt(pos) == tile) {
        if (button == Qt::LeftButton)
            emit tileClicked(tile);
        else
            emit tileChecked(tile);
    }
}

void TileMenu::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first click of the pair has done its work; the second one is not a new click.
    const QString caption = captionAt(event->position().toPoint());
    if (d->editing && event->button() == Qt::LeftButton && !caption.isEmpty())
        startCaptionEdit(caption);
}

void TileMenu::leaveEvent(QEvent *event)
{
    // No further move event arrives after leaving, so hover is cleared here.
    d->hotTile.clear();
    d->hotBar.clear();
    update();
    QWidget::leaveEvent(event);
}

void TileMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Outside a drag Escape is ignored so it reaches the parent; during a drag it cancels
        // without dropping.
        if (d->drag == Private::Drag::None) {
            event->ignore();
            return;
        }
        finishDrag(false);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (d->drag == Private::Drag::None)
            moveFocus(event->key());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Activation keys act like a left click on the focused tile. Without a focused tile, or
        // during a drag, they fall through to QWidget.
        if (!d->focused.isEmpty() && d->drag == Private::Drag::None) {
            const QString tile = d->focused;
            emit tileClicked(tile);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TileMenu::resizeEvent(QResizeEvent *event)
{
    invalidateLayout();
    QWidget::resizeEvent(event);
}

void TileMenu::focusInEvent(QFocusEvent *event)
{
    // Only Tab or Backtab focus selects the first tile when none is focused; mouse focus does not.
    // The repaint shows or hides the focus frame, which is painted only while the widget has
    // focus.
    const bool byKeyboard =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byKeyboard && d->focused.isEmpty() && !d->tiles.isEmpty())
        moveFocus(Qt::Key_Home);
    update();
    QWidget::focusInEvent(event);
}

void TileMenu::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void TileMenu::wheelEvent(QWheelEvent *event)
{
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    int delta = 0;
    // Pixel deltas are used as they are. Angle deltas are scaled so one 120-unit notch scrolls
    // ScrollStep pixels, and the horizontal component wins when present. Example: a vertical notch
    // of -120 gives delta -60, and the offset grows by 60.
    if (!pixels.isNull())
        delta = pixels.x() != 0 ? pixels.x() : pixels.y();
    else
        delta = (angle.x() != 0 ? angle.x() : angle.y()) * Private::ScrollStep / 120;
    const int before = d->offset;
    // The editor's geometry is set once when editing starts, so it is committed before the content
    // moves under it.
    finishCaptionEdit(true);
    setOffset(d->offset - delta);
    // The event is accepted only when the offset changed, so at either end a parent can take the
    // wheel.
    event->setAccepted(d->offset != before);
}

bool TileMenu::event(QEvent *event)
{
    // Escape cancels a drag before any window shortcut sees it.
    if (event->type() == QEvent::ShortcutOverride && d->drag != Private::Drag::None &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Escape as a KeyPress, which keyPressEvent turns
        // into a cancelled drag.
        event->accept();
        return true;
    }
    // In editing mode the caption hint is shown as a tooltip over any caption; elsewhere default
    // tooltip handling applies.
    if (event->type() == QEvent::ToolTip && d->editing && !d->captionHint.isEmpty()) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (!captionAt(help->pos()).isEmpty()) {
            QToolTip::showText(help->globalPos(), d->captionHint, this);
            return true;
        }
    }
    return QWidget::event(event);
}

// Dragging.

void TileMenu::startDrag(const QPoint &widgetPos)
{
    const bool tile = !d->pressedTile.isEmpty();
    d->drag = tile ? Private::Drag::Tile : Private::Drag::Group;
    d->dragName = tile ? d->pressedTile : d->pressedCaption;
    const QRect source =
        tile ? d->tileRects.value(d->dragName) : d->captionRects.value(d->dragName);
    // The grab offset comes from the press point, so the picture keeps the grabbed spot under the
    // cursor. Example: a press at content (130, 90) on a tile whose top-left is (120, 60) gives
    // grab (10, 30).
    d->dragGrab = toContent(d->pressPos) - source.topLeft();
    d->dragPos = widgetPos;
    d->hotTile.clear();
    setCursor(Qt::ClosedHandCursor);
    updateDropTarget(widgetPos);
    update();
}

void TileMenu::updateDropTarget(const QPoint &widgetPos)
{
    ensureLayout();
    d->dropGroup.clear();
    d->dropIndex = -1;
    d->dropIndicator = QRect();
    // With no groups there is no target and dropIndex stays -1, so a drop moves nothing.
    if (d->groups.isEmpty())
        return;
    const QPoint p = toContent(widgetPos);
    const int half = Private::GroupSpacing / 2;

    if (d->drag == Private::Drag::Group) {
        // Slot between groups: the number of other groups whose centre lies left of the cursor.
        int slot = 0;
        // The slot is the dragged group's index among the others. Example: with groups A, B, C and
        // A dragged past B's centre but not C's, slot is 1 and the line sits half a GroupSpacing
        // right of B.
        for (const auto &g : d->groups) {
            if (g.name != d->dragName && d->groupRects.value(g.name).center().x() < p.x())
                ++slot;
        }
        QStringList others = groupNames();
        others.removeOne(d->dragName);
        const QRect area = d->groupRects.value(d->dragName);
        // When the dragged group is the only one, others is empty and the line falls left of the
        // dragged group itself.
        const int x = slot == 0 ? d->groupRects.value(others.value(0, d->dragName)).left() - half
                                : d->groupRects.value(others[slot - 1]).right() + 1 + half;
        d->dropGroup = d->dragName;
        d->dropIndex = slot;
        d->dropIndicator = QRect(x - 2, area.top(), 4, area.height());
        return;
    }

    // The group under the cursor, or the nearest one.
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // Only horizontal distance counts, 0 inside a group's area. On a tie the earlier group wins
    // because the comparison is strict.
    for (int i = 0; i < d->groups.size(); ++i) {
        const QRect r = d->groupRects.value(d->groups[i].name);
        const int dist = p.x() < r.left() ? r.left() - p.x() : std::max(0, p.x() - r.right());
        if (dist < bestDistance) {
            best = i;
            bestDistance = dist;
        }
    }
    const auto &group = d->groups[best];
    QStringList tiles = group.tiles;
    // The dragged tile is removed first, so dropIndex counts positions among the other tiles only.
    tiles.removeOne(d->dragName);
    d->dropGroup = group.name;
    // An empty group, or one holding only the dragged tile, takes index 0, with the line left of
    // its area at tile height.
    if (tiles.isEmpty()) {
        const QRect area = d->groupRects.value(group.name);
        d->dropIndex = 0;
        d->dropIndicator = QRect(area.left() - Private::Gap / 2 - 2, tileTop(), 4, Private::Cell);
        return;
    }
    // Before or after the nearest tile, by the side of its centre the cursor is on.
    int nearest = 0;
    int nearestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < tiles.size(); ++i) {
        const int dist = distance(d->tileRects.value(tiles[i]), p);
        if (dist < nearestDistance) {
            nearest = i;
            nearestDistance = dist;
        }
    }
    const QRect r = d->tileRects.value(tiles[nearest]);
    // Before means the cursor is above the tile, or level with it and left of its centre. Example:
    // nearest tile 2 with the cursor right of its centre gives dropIndex 3.
    const bool before = p.y() < r.top() || (p.y() <= r.bottom() && p.x() < r.center().x());
    d->dropIndex = nearest + (before ? 0 : 1);
    const int x = before ? r.left() - Private::Gap / 2 : r.right() + 1 + Private::Gap / 2;
    d->dropIndicator = QRect(x - 2, r.top(), 4, r.height());
}

void TileMenu::finishDrag(bool drop)
{
    // Drag state is cleared before anything moves, so repaints and signals caused by the move see
    // no drag.
    const Private::Drag kind = d->drag;
    const QString name = d->dragName;
    d->drag = Private::Drag::None;
    d->dragName.clear();
    d->pressedTile.clear();
    d->pressedCaption.clear();
    d->pressButton = Qt::NoButton;
    unsetCursor();
    if (drop && d->dropIndex >= 0) {
        if (kind == Private::Drag::Tile)
            moveTile(name, d->groupAt(d->dropGroup), d->dropIndex);
        else
            setGroupIndex(name, d->dropIndex);
    }
    d->dropIndicator = QRect();
    d->dropIndex = -1;
    // Hover was cleared for the drag and not tracked during it, so it is recomputed from the real
    // cursor position.
    d->hotTile = tileAt(mapFromGlobal(QCursor::pos()));
    update();
    // Only tile drags emit; a group reorder ends silently.
    if (kind == Private::Drag::Tile)
        emit tileDragEnded(name);
}

// Caption renaming.

void TileMenu::startCaptionEdit(const QString &group)
{
    // At most one editor exists; one already open is committed first.
    finishCaptionEdit(true);
    ensureLayout();
    auto *editor = new QLineEdit(this);
    editor->setObjectName(QStringLiteral("groupCaptionEditor"));
    editor->setFont(d->captionFont);
    editor->setAlignment(Qt::AlignCenter);
    editor->setFrame(false);
    editor->setPlaceholderText(d->captionHint);
    editor->setToolTip(d->captionHint);
    editor->setText(groupCaption(group));
    editor->selectAll();
    QPalette pal = editor->palette();
    // Text and base colours are swapped against the painted caption, so the field reads inverted.
    pal.setColor(QPalette::Base, d->captionText);
    pal.setColor(QPalette::Text, d->captionBackground);
    editor->setPalette(pal);
    editor->setGeometry(groupCaptionRect(group));
    editor->installEventFilter(this);
    d->editor = editor;
    d->editorGroup = group;
    // Return and editingFinished, which also fires on focus loss, both commit. The second call
    // finds no editor and returns.
    connect(editor, &QLineEdit::returnPressed, this, [this] { finishCaptionEdit(true); });
    connect(editor, &QLineEdit::editingFinished, this, [this] { finishCaptionEdit(true); });
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    update();
}

void TileMenu::finishCaptionEdit(bool accept)
{
    if (!d->editor)
        return;
    QLineEdit *editor = d->editor;
    const QString group = d->editorGroup;
    const QString text = editor->text();
    // The pointer is cleared before hiding and moving focus, which can emit editingFinished and
    // re-enter here; the re-entry then returns at once.
    d->editor = nullptr;
    d->editorGroup.clear();
    editor->removeEventFilter(this);
    if (editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor->hide();
    // Deleted later because this can run inside one of the editor's own signals.
    editor->deleteLater();
    update();
    // The caption changes only if the edit was accepted, the group still exists and the text
    // differs. Empty text is also accepted and then paints as the hint.
    if (accept && hasGroup(group) && text != groupCaption(group)) {
        setGroupCaption(group, text);
        emit groupCaptionEdited(group, text);
    }
}

bool TileMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Escape belongs to the editor, not to a window shortcut bound to it.
    if (watched == d->editor &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            // Accepting the override makes Escape arrive as a KeyPress, which closes the editor
            // without saving; both are consumed.
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            else
                finishCaptionEdit(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keyboard focus.

void TileMenu::moveFocus(int key)
{
    ensureLayout();
    if (d->tiles.isEmpty())
        return;
    // Visual order: groups left to right, tiles in position order.
    QStringList order;
    for (const auto &g : d->groups)
        order += g.tiles;
    QString next;
    if (key == Qt::Key_End) {
        // End picks the last tile and Home the first. With no valid focused tile, every arrow also
        // starts at the first.
        next = order.value(order.size() - 1);
    } else if (key == Qt::Key_Home || !d->tileRects.contains(d->focused)) {
        next = order.value(0);
    } else {
        // The nearest tile in the direction, favouring tiles in line with the current one.
        const QRect from = d->tileRects.value(d->focused);
        // A candidate must lie strictly beyond the current tile in the key's direction (along >
        // 0). Across is the perpendicular gap, 0 when the tiles overlap on that axis, and the
        // score is along + 4 × across. Example: pressing Right from a tile spanning 0..119, a
        // neighbour at left 130 in the same row scores 11, one also 11 px lower scores 55.
        long long bestScore = std::numeric_limits<long long>::max();
        for (const auto &name : order) {
            const QRect to = d->tileRects.value(name);
            if (name == d->focused)
                continue;
            int along = 0;
            int across = 0;
            switch (key) {
            case Qt::Key_Left:
                along = from.left() - to.right();
                across = std::max({0, to.top() - from.bottom(), from.top() - to.bottom()});
                break;
            case Qt::Key_Right:
                along = to.left() - from.right();
                across = std::max({0, to.top() - from.bottom(), from.top() - to.bottom()});
                break;
            case Qt::Key_Up:
                along = from.top() - to.bottom();
                across = std::max({0, to.left() - from.right(), from.left() - to.right()});
                break;
            case Qt::Key_Down:
                along = to.top() - from.bottom();
                across = std::max({0, to.left() - from.right(), from.left() - to.right()});
                break;
            default:
                return;
            }
            if (along <= 0)
                continue;
            const long long score = static_cast<long long>(along) + 4LL * across;
            if (score < bestScore) {
                bestScore = score;
                next = name;
            }
        }
    }
    // With no tile in that direction, focus stays unchanged.
    if (next.isEmpty())
        return;
    d->focused = next;
    ensureVisible(d->tileRects.value(next));
    update();
}
