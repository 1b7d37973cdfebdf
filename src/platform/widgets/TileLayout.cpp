#include "TileLayout.h"

#include <algorithm>

TileLayout TileLayout::pack(const QList<Span> &spans, int rows, int cell, int gap)
{
    TileLayout out;
    rows = std::max(1, rows);
    const int step = cell + gap;
    const int columnWidth = 2 * cell + gap;
    int column = 0;
    int row = 0;
    bool rightFree = false; // a lone regular tile holds the left half of `row`

    for (const Span span : spans) {
        if (span == Span::Cell && rightFree) {
            out.rects.append(QRect(column * (columnWidth + gap) + step, row * step, cell, cell));
            rightFree = false;
            ++row;
            continue;
        }
        if (rightFree) {
            rightFree = false;
            ++row;
        }
        const int height = span == Span::Square ? 2 : 1;
        // A tile taller than the column still goes into an empty column.
        if (row > 0 && row + height > rows) {
            ++column;
            row = 0;
        }
        const int x = column * (columnWidth + gap);
        switch (span) {
        case Span::Cell:
            out.rects.append(QRect(x, row * step, cell, cell));
            rightFree = true;
            break;
        case Span::Wide:
            out.rects.append(QRect(x, row * step, columnWidth, cell));
            ++row;
            break;
        case Span::Square:
            out.rects.append(QRect(x, row * step, columnWidth, columnWidth));
            row += 2;
            break;
        }
    }
    out.width = (column + 1) * columnWidth + column * gap;
    return out;
}
