#pragma once
// Packing of one group's tiles: columns two cells wide, filled top to bottom; a new column
// starts when the next tile does not fit in the rows left. Regular tiles share a row in
// pairs; a wide tile after a lone regular one starts a new row (the hole stays).

#include <QList>
#include <QRect>

struct TileLayout
{
    enum class Span
    {
        Cell,
        Wide,
        Square
    }; // 1x1, 2x1, 2x2 cells

    QList<QRect> rects; // one per tile, relative to the group's first cell
    int width = 0;      // of all columns used; one column when there are no tiles

    static TileLayout pack(const QList<Span> &spans, int rows, int cell, int gap);
};
