/*
 * Paints the tile menu in layers: a vertical gradient background, then groups, hover and focus
 * frames in content coordinates shifted by the scroll offset, then the dragged picture, drop
 * indicator, bar items and scroll thumb in widget coordinates. paintGroup draws each caption and
 * hands its tiles to paintTile. paintTile fits the tile's text through fitTileText, then places
 * the glyph above that text. All rectangles come from the layout cache, which ensureLayout fills
 * first.
 */
#include "TileMenuPrivate.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
// A frame of whole pixels: pen width 2 centred on integer edges covers two pixel rows.
void drawOuterFrame(QPainter &p, const QRect &r, int offset, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The rect grows by offset on every side; FrameOffset keeps hover and focus frames clear of
    // the tile.
    p.drawRect(QRectF(r).adjusted(-offset, -offset, offset, offset));
    p.restore();
}
// Text, font and flags chosen by fitTileText; by default bottom-centred on one line.
struct TileText
{
    QString text;
    QFont font;
    int flags = Qt::AlignHCenter | Qt::AlignBottom;
};

// Fonts differ in width from system to system: a text that does not fit on one line is
// set a little smaller, then wrapped, and only then elided.
TileText fitTileText(const QString &text, const QFont &font, int width, bool wordWrap)
{
    TileText out{text, font};
    if (wordWrap) {
        out.flags |= Qt::TextWordWrap;
        return out;
    }
    // Text that fits at full size is returned unchanged.
    if (QFontMetrics(font).horizontalAdvance(text) <= width)
        return out;
    // pixelSize is -1 for a font set in points, so the real pixel size comes from QFontInfo.
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // Shrinks one pixel at a time down to four fifths of the size. Example: 15 px tries 14, 13 and
    // 12.
    for (int px = size - 1; px >= size * 4 / 5; --px) {
        out.font.setPixelSize(px);
        if (QFontMetrics(out.font).horizontalAdvance(text) <= width)
            return out;
    }
    // Still too wide: text with a space wraps at full size, and a single word is set at four
    // fifths and elided at the right.
    out.font = font;
    if (text.contains(QLatin1Char(' '))) {
        out.flags |= Qt::TextWordWrap;
        return out;
    }
    out.font.setPixelSize(size * 4 / 5);
    out.text = QFontMetrics(out.font).elidedText(text, Qt::ElideRight, width);
    return out;
}
} // namespace

void TileMenu::paintEvent(QPaintEvent *)
{
    ensureLayout();
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);

    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, d->backgroundTop);
    background.setColorAt(1, d->backgroundBottom);
    p.fillRect(rect(), background);

    p.save();
    // Groups and frames are drawn in content coordinates.
    p.translate(-d->offset, 0);
    for (int g = 0; g < d->groups.size(); ++g)
        paintGroup(p, g);
    // No hover frame during a drag. The focus frame shows only while the widget has focus, and is
    // skipped when the hover frame already marks that tile.
    if (d->drag == Private::Drag::None && !d->hotTile.isEmpty())
        drawOuterFrame(p, d->tileRects.value(d->hotTile), Private::FrameOffset, d->frameColor);
    if (hasFocus() && !d->focused.isEmpty() && d->focused != d->hotTile &&
        d->drag == Private::Drag::None)
        drawOuterFrame(p, d->tileRects.value(d->focused), Private::FrameOffset, d->frameColor);
    p.restore();

    // The dragged tile or caption follows the cursor.
    if (d->drag == Private::Drag::Tile) {
        QRect r = d->tileRects.value(d->dragName);
        // The picture is placed in widget coordinates with the grab point under the cursor, over a
        // translucent shadow 5 px down and right.
        r.moveTopLeft(d->dragPos - d->dragGrab);
        p.fillRect(r.translated(5, 5), QColor(0, 0, 0, 60));
        p.setOpacity(0.8);
        paintTile(p, r, d->dragName, true, false);
        p.setOpacity(1);
    } else if (d->drag == Private::Drag::Group) {
        QRect r = d->captionRects.value(d->dragName);
        // A dragged caption moves only horizontally and keeps its row.
        r.moveTopLeft(QPoint(d->dragPos.x() - d->dragGrab.x(), r.top()));
        p.setOpacity(0.85);
        p.fillRect(r, d->captionBackground);
        p.setPen(d->captionText);
        p.setFont(d->captionFont);
        p.drawText(r, Qt::AlignCenter, groupCaption(d->dragName));
        drawOuterFrame(p, r, 0, d->frameColor);
        p.setOpacity(1);
    }
    // The drop indicator stays visible over the dragged picture.
    if (d->drag != Private::Drag::None && !d->dropIndicator.isNull()) {
        p.setPen(QPen(QColor(0, 0, 0, 70), 1));
        p.setBrush(d->frameColor);
        // The indicator is stored in content coordinates, so it is shifted here, where the painter
        // is untranslated.
        p.drawRoundedRect(QRectF(d->dropIndicator.translated(-d->offset, 0)), 2, 2);
    }
    // Bars and the scroll thumb come last, over the content.
    paintBarItems(p);
    paintScrollIndicator(p);
}

void TileMenu::paintGroup(QPainter &p, int group) const
{
    const auto &g = d->groups[group];
    const QRect caption = d->captionRects.value(g.name);

    if (d->editing) {
        // The drop zone of the group, so empty groups stay visible targets.
        QRect zone = d->groupRects.value(g.name);
        // The zone runs from below the caption to the bottom of the group area, grown 6 px on each
        // side.
        zone.setTop(caption.bottom() + 1 + Private::CaptionGap);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 22));
        p.drawRoundedRect(QRectF(zone).adjusted(-6, -6, 6, 6), 4, 4);
    }

    // A caption is drawn when it has text or in editing mode, but never under its open editor. An
    // empty caption shows the hint at alpha 130.
    if ((!g.caption.isEmpty() || d->editing) && !(d->editor && d->editorGroup == g.name)) {
        p.fillRect(caption, d->captionBackground);
        p.setFont(d->captionFont);
        const QFontMetrics fm(d->captionFont);
        const QRect textRect = caption.adjusted(8, 0, -8, 0);
        if (g.caption.isEmpty()) {
            QColor hint = d->captionText;
            hint.setAlpha(130);
            p.setPen(hint);
            p.drawText(textRect, Qt::AlignCenter,
                       fm.elidedText(d->captionHint, Qt::ElideRight, textRect.width()));
        } else {
            p.setPen(d->captionText);
            p.drawText(textRect, Qt::AlignCenter,
                       fm.elidedText(g.caption, Qt::ElideRight, textRect.width()));
        }
        if (d->editing) {
            QColor c = d->frameColor;
            c.setAlpha(170);
            p.save();
            p.setPen(QPen(c, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(caption).adjusted(0.5, 0.5, -0.5, -0.5));
            p.restore();
        }
    }

    for (const auto &name : g.tiles) {
        const QRect r = d->tileRects.value(name);
        // The dragged tile stays at its old place at 0.3 opacity.
        if (d->drag == Private::Drag::Tile && name == d->dragName) {
            p.setOpacity(0.3);
            paintTile(p, r, name, false, false);
            p.setOpacity(1);
            continue;
        }
        const bool idle = d->drag == Private::Drag::None;
        const bool hot = idle && name == d->hotTile;
        // A tile looks pressed only while still hot, so it looks released once the cursor leaves
        // it, matching a release that then emits nothing.
        const bool pressed = hot && name == d->pressedTile && d->pressButton == Qt::LeftButton;
        paintTile(p, r, name, hot, pressed);
    }
}

void TileMenu::paintTile(QPainter &p, const QRectF &rect, const QString &name, bool hot,
                         bool pressed) const
{
    const auto *t = d->tile(name);
    if (!t)
        return;
    // A pressed tile shrinks 2 px on each side.
    const QRectF r = pressed ? rect.adjusted(2, 2, -2, -2) : rect;

    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, d->tileTop);
    fill.setColorAt(1, d->tileBottom);
    p.fillRect(r, fill);
    if (hot)
        p.fillRect(r, QColor(255, 255, 255, pressed ? 12 : 28));

    p.save();
    p.setPen(QPen(d->frameColor, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1 px pen on whole pixels.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();

    // Text at the bottom centre; a faint shadow keeps it legible on the light end.
    const QRect textRect = r.adjusted(8, 6, -8, -9).toRect();
    const TileText fitted = fitTileText(t->text, d->tileFont, textRect.width(), t->wordWrap);
    const QString &text = fitted.text;
    const int flags = fitted.flags;
    p.setFont(fitted.font);
    // Measured with the fitted font and flags, so wrapped text counts all its lines and lifts the
    // glyph further.
    const int textHeight = QFontMetrics(fitted.font).boundingRect(textRect, flags, text).height();
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(textRect.translated(0, 1), flags, text);
    p.setPen(d->tileTextColor);
    p.drawText(textRect, flags, text);

    // Glyph centred on the tile, lifted when it would touch the text. Its size is fixed by
    // the tile size (the caller's picture lists are made for it), smaller only for lack of room.
    if (!t->glyph.isNull()) {
        const int room = static_cast<int>(r.height()) - textHeight - 24;
        // Example: a 120 px tile with 18 px of text leaves room 78, so a regular glyph stays 50
        // px; ExtraLarge asks for 100 and gets at most the room.
        const int side = std::min(t->size == TileSize::ExtraLarge ? 100 : 50, room);
        QRectF glyph(0, 0, side, side);
        glyph.moveCenter(r.center());
        const qreal limit = textRect.bottom() - textHeight - 6;
        // The glyph's bottom stays 6 px above the text, and its corner is then rounded to whole
        // pixels.
        if (glyph.bottom() > limit)
            glyph.moveBottom(limit);
        glyph.moveTopLeft(QPointF(qRound(glyph.left()), qRound(glyph.top())));
        t->glyph.paint(&p, glyph.toRect());
    }
}

void TileMenu::paintBarItems(QPainter &p) const
{
    p.setFont(d->barItemFont());
    for (const auto &b : d->barItems) {
        // Bar rects are in widget coordinates and the painter is untranslated here, so bars do not
        // scroll.
        const QRectF r = QRectF(d->barRects.value(b.name)).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool hot = b.name == d->hotBar;
        // Pressed only while hot, as with tiles.
        const bool pressed = hot && b.name == d->pressedBar;
        p.setPen(QPen(QColor(255, 255, 255, hot ? 160 : 90), 1));
        p.setBrush(pressed ? QColor(255, 255, 255, 70)
                   : hot   ? QColor(255, 255, 255, 40)
                           : QColor(0, 0, 0, 50));
        p.drawRoundedRect(r, 4, 4);
        p.setPen(d->tileTextColor);
        p.drawText(r, Qt::AlignCenter, b.text);
    }
}

void TileMenu::paintScrollIndicator(QPainter &p) const
{
    if (d->contentWidth <= width())
        return;
    // Example: width 800 and contentWidth 1600 give scale 0.5; offset 400 puts the thumb at x 202,
    // 396 px wide, 7 px above the bottom.
    const qreal scale = qreal(width()) / d->contentWidth;
    const QRectF thumb(d->offset * scale + 2, height() - 7, width() * scale - 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawRoundedRect(thumb, 2, 2);
}
