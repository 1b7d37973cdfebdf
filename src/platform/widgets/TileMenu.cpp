#include "TileLayout.h"
#include "TileMenuPrivate.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

namespace {
TileLayout::Span spanOf(TileMenu::TileSize size)
{
    switch (size) {
    case TileMenu::TileSize::Large:
        return TileLayout::Span::Wide;
    case TileMenu::TileSize::ExtraLarge:
        return TileLayout::Span::Square;
    case TileMenu::TileSize::Regular:
        break;
    }
    return TileLayout::Span::Cell;
}
} // namespace

TileMenu::Private::Tile *TileMenu::Private::tile(const QString &name)
{
    auto it =
        std::find_if(tiles.begin(), tiles.end(), [&](const Tile &t) { return t.name == name; });
    return it == tiles.end() ? nullptr : &*it;
}

const TileMenu::Private::Tile *TileMenu::Private::tile(const QString &name) const
{
    return const_cast<Private *>(this)->tile(name);
}

int TileMenu::Private::groupAt(const QString &name) const
{
    for (int i = 0; i < groups.size(); ++i) {
        if (groups[i].name == name)
            return i;
    }
    return -1;
}

bool TileMenu::Private::hasBar(bool top) const
{
    return std::any_of(barItems.begin(), barItems.end(), [top](const BarItem &b) {
        const bool isTop = b.edge == BarEdge::TopLeft || b.edge == BarEdge::TopRight;
        return isTop == top;
    });
}

TileMenu::TileMenu(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    d->captionFont = font();
    d->captionFont.setPixelSize(21);
    d->tileFont = font();
    d->tileFont.setPixelSize(15);
}

TileMenu::~TileMenu() = default;

void TileMenu::setBackgroundGradient(const QColor &top, const QColor &bottom)
{
    d->backgroundTop = top;
    d->backgroundBottom = bottom;
    update();
}

void TileMenu::setTileGradient(const QColor &top, const QColor &bottom)
{
    d->tileTop = top;
    d->tileBottom = bottom;
    update();
}

void TileMenu::setFrameColor(const QColor &color)
{
    d->frameColor = color;
    update();
}

void TileMenu::setGroupCaptionStyle(const QFont &font, const QColor &text, const QColor &background)
{
    d->captionFont = font;
    d->captionText = text;
    d->captionBackground = background;
    invalidateLayout();
}

void TileMenu::setTileFont(const QFont &font)
{
    d->tileFont = font;
    invalidateLayout();
}

void TileMenu::setGroupCaptionHint(const QString &hint)
{
    d->captionHint = hint;
    if (d->editor)
        d->editor->setPlaceholderText(hint);
}

void TileMenu::setTileTextColor(const QColor &color)
{
    d->tileTextColor = color;
    update();
}

void TileMenu::setBarItemFont(const QFont &font)
{
    d->barFont = font;
    d->barFontSet = true;
    invalidateLayout();
}

void TileMenu::addGroup(const QString &name, const QString &caption)
{
    if (name.isEmpty() || hasGroup(name))
        return;
    d->groups.append({name, caption, {}});
    invalidateLayout();
}

void TileMenu::addTile(const QString &group, const QString &name, const QString &text,
                       const QIcon &glyph, TileSize size, bool wordWrap)
{
    const int g = d->groupAt(group);
    if (g < 0 || name.isEmpty() || hasTile(name))
        return;
    d->tiles.append({name, text, group, glyph, size, wordWrap});
    d->groups[g].tiles.append(name);
    invalidateLayout();
}

void TileMenu::addBarItem(const QString &name, const QString &text, BarEdge edge)
{
    if (name.isEmpty())
        return;
    d->barItems.append({name, text, edge});
    invalidateLayout();
}

QStringList TileMenu::groupNames() const
{
    QStringList names;
    for (const auto &g : d->groups)
        names.append(g.name);
    return names;
}

bool TileMenu::hasGroup(const QString &name) const
{
    return d->groupAt(name) >= 0;
}

QString TileMenu::groupCaption(const QString &group) const
{
    const int g = d->groupAt(group);
    return g < 0 ? QString() : d->groups[g].caption;
}

void TileMenu::setGroupCaption(const QString &group, const QString &caption)
{
    const int g = d->groupAt(group);
    if (g < 0)
        return;
    d->groups[g].caption = caption;
    update();
}

int TileMenu::groupIndex(const QString &group) const
{
    return d->groupAt(group);
}

bool TileMenu::setGroupIndex(const QString &group, int index)
{
    const int from = d->groupAt(group);
    if (from < 0)
        return false;
    const int to = std::clamp(index, 0, static_cast<int>(d->groups.size()) - 1);
    d->groups.move(from, to);
    invalidateLayout();
    return true;
}

QStringList TileMenu::tileNames() const
{
    QStringList names;
    for (const auto &t : d->tiles)
        names.append(t.name);
    return names;
}

bool TileMenu::hasTile(const QString &name) const
{
    return d->tile(name) != nullptr;
}

QString TileMenu::tileText(const QString &name) const
{
    const auto *t = d->tile(name);
    return t ? t->text : QString();
}

QString TileMenu::tileGroup(const QString &name) const
{
    const auto *t = d->tile(name);
    return t ? t->group : QString();
}

int TileMenu::tileIndexInGroup(const QString &name) const
{
    const auto *t = d->tile(name);
    return t ? static_cast<int>(d->groups[d->groupAt(t->group)].tiles.indexOf(name)) : -1;
}

QStringList TileMenu::tilesOfGroup(const QString &group) const
{
    const int g = d->groupAt(group);
    return g < 0 ? QStringList() : d->groups[g].tiles;
}

bool TileMenu::moveTile(const QString &name, int groupIndex, int indexInGroup)
{
    auto *t = d->tile(name);
    if (!t || groupIndex < 0 || groupIndex >= d->groups.size())
        return false;
    d->groups[d->groupAt(t->group)].tiles.removeOne(name);
    auto &target = d->groups[groupIndex];
    target.tiles.insert(std::clamp(indexInGroup, 0, static_cast<int>(target.tiles.size())), name);
    t->group = target.name;
    invalidateLayout();
    return true;
}

bool TileMenu::isEditing() const
{
    return d->editing;
}

void TileMenu::setEditing(bool on)
{
    if (d->editing == on)
        return;
    if (!on) {
        if (d->drag != Private::Drag::None) {
            d->drag = Private::Drag::None;
            d->pressedTile.clear();
            unsetCursor();
        }
        d->pressedCaption.clear();
        finishCaptionEdit(true);
    }
    d->editing = on;
    update();
}

QRect TileMenu::tileRect(const QString &name) const
{
    ensureLayout();
    const QRect r = d->tileRects.value(name);
    return r.isNull() ? r : r.translated(-d->offset, 0);
}

QRect TileMenu::groupCaptionRect(const QString &group) const
{
    ensureLayout();
    const QRect r = d->captionRects.value(group);
    return r.isNull() ? r : r.translated(-d->offset, 0);
}

QRect TileMenu::barItemRect(const QString &name) const
{
    ensureLayout();
    return d->barRects.value(name);
}

QString TileMenu::focusedTile() const
{
    return d->focused;
}

QSize TileMenu::sizeHint() const
{
    // Room for three rows of tiles and every group side by side.
    int width = 2 * Private::SideMargin;
    for (const auto &g : d->groups) {
        QList<TileLayout::Span> spans;
        for (const auto &name : g.tiles)
            spans.append(spanOf(d->tile(name)->size));
        width += TileLayout::pack(spans, 3, Private::Cell, Private::Gap).width;
    }
    width += std::max(0, static_cast<int>(d->groups.size()) - 1) * Private::GroupSpacing;
    const int height = tileTop() + 3 * Private::Cell + 2 * Private::Gap +
                       (d->hasBar(false) ? Private::BarHeight : Private::EdgeMargin);
    return {width, height};
}

// Layout.

void TileMenu::invalidateLayout()
{
    d->dirty = true;
    update();
}

int TileMenu::tileTop() const
{
    const int top = d->hasBar(true) ? Private::BarHeight : Private::EdgeMargin;
    const int caption = QFontMetrics(d->captionFont).height() + 10;
    return top + caption + Private::CaptionGap;
}

int TileMenu::rowsFor(int height) const
{
    const int bottom = d->hasBar(false) ? Private::BarHeight : Private::EdgeMargin;
    const int room = height - tileTop() - bottom;
    return std::max(1, (room + Private::Gap) / (Private::Cell + Private::Gap));
}

void TileMenu::ensureLayout() const
{
    if (!d->dirty)
        return;
    d->dirty = false;
    d->tileRects.clear();
    d->captionRects.clear();
    d->groupRects.clear();
    d->barRects.clear();

    const int top = d->hasBar(true) ? Private::BarHeight : Private::EdgeMargin;
    const int captionHeight = QFontMetrics(d->captionFont).height() + 10;
    const int tilesTop = tileTop();
    const int rows = rowsFor(height());
    int x = Private::SideMargin;
    for (const auto &g : d->groups) {
        QList<TileLayout::Span> spans;
        for (const auto &name : g.tiles)
            spans.append(spanOf(d->tile(name)->size));
        const TileLayout packed = TileLayout::pack(spans, rows, Private::Cell, Private::Gap);
        int bottom = tilesTop + Private::Cell;
        for (int i = 0; i < g.tiles.size(); ++i) {
            const QRect r = packed.rects[i].translated(x, tilesTop);
            d->tileRects.insert(g.tiles[i], r);
            bottom = std::max(bottom, r.bottom() + 1);
        }
        d->captionRects.insert(g.name, QRect(x, top, packed.width, captionHeight));
        d->groupRects.insert(g.name, QRect(x, top, packed.width, bottom - top));
        x += packed.width + Private::GroupSpacing;
    }
    d->contentWidth = (d->groups.isEmpty() ? x : x - Private::GroupSpacing) + Private::SideMargin;

    // Bar items: left ones from the left edge rightwards, right ones from the right edge.
    const QFontMetrics fm(d->barItemFont());
    const int itemHeight = fm.height() + 14;
    int left[2] = {Private::SideMargin / 2, Private::SideMargin / 2};
    int right[2] = {width() - Private::SideMargin / 2, width() - Private::SideMargin / 2};
    for (const auto &b : d->barItems) {
        const bool isTop = b.edge == BarEdge::TopLeft || b.edge == BarEdge::TopRight;
        const int y = isTop ? (Private::BarHeight - itemHeight) / 2
                            : height() - Private::BarHeight + (Private::BarHeight - itemHeight) / 2;
        const int w = fm.horizontalAdvance(b.text) + 28;
        const int edge = isTop ? 0 : 1;
        QRect r;
        if (b.edge == BarEdge::TopLeft || b.edge == BarEdge::BottomLeft) {
            r = QRect(left[edge], y, w, itemHeight);
            left[edge] += w + 6;
        } else {
            r = QRect(right[edge] - w, y, w, itemHeight);
            right[edge] -= w + 6;
        }
        d->barRects.insert(b.name, r);
    }
    d->offset = std::clamp(d->offset, 0, std::max(0, d->contentWidth - width()));
    if (d->editor && d->captionRects.contains(d->editorGroup))
        d->editor->setGeometry(d->captionRects[d->editorGroup].translated(-d->offset, 0));
}

void TileMenu::setOffset(int offset)
{
    ensureLayout();
    offset = std::clamp(offset, 0, std::max(0, d->contentWidth - width()));
    if (offset == d->offset)
        return;
    d->offset = offset;
    if (d->editor && d->captionRects.contains(d->editorGroup))
        d->editor->setGeometry(d->captionRects[d->editorGroup].translated(-d->offset, 0));
    update();
}

void TileMenu::ensureVisible(const QRect &contentRect)
{
    const int margin = Private::Gap + Private::FrameOffset;
    if (contentRect.left() - margin < d->offset)
        setOffset(contentRect.left() - margin);
    else if (contentRect.right() + margin >= d->offset + width())
        setOffset(contentRect.right() + margin - width() + 1);
}

QPoint TileMenu::toContent(const QPoint &widgetPos) const
{
    return widgetPos + QPoint(d->offset, 0);
}

QString TileMenu::tileAt(const QPoint &widgetPos) const
{
    ensureLayout();
    if (!barItemAt(widgetPos).isEmpty())
        return {};
    const QPoint p = toContent(widgetPos);
    for (auto it = d->tileRects.cbegin(); it != d->tileRects.cend(); ++it) {
        if (it.value().contains(p))
            return it.key();
    }
    return {};
}

QString TileMenu::captionAt(const QPoint &widgetPos) const
{
    ensureLayout();
    const QPoint p = toContent(widgetPos);
    for (auto it = d->captionRects.cbegin(); it != d->captionRects.cend(); ++it) {
        if (it.value().contains(p))
            return it.key();
    }
    return {};
}

QString TileMenu::barItemAt(const QPoint &widgetPos) const
{
    ensureLayout();
    for (auto it = d->barRects.cbegin(); it != d->barRects.cend(); ++it) {
        if (it.value().contains(widgetPos))
            return it.key();
    }
    return {};
}
