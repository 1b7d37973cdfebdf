#pragma once
// Lays out the texts of report pages on the thread that renders them, for a device another
// thread paints on; that thread then only draws glyphs. Lines are kept by font and text, as
// pages repeat the same names, dates and amounts.

#include "ReportPainter.h"
#include "ReportTemplate.h"

#include <QHash>
#include <QImage>
#include <memory>
#include <vector>

namespace ReportPainter {

class LineShaper
{
public:
    // Lines are laid out in the layout's units (layoutUnitsPerMm) for a device of this
    // resolution, as the painter lays them out there.
    LineShaper(int deviceDpiX, int deviceDpiY, Qt::LayoutDirection direction);

    // `text` of `object` laid out on the device; null where the painter lays it out itself:
    // not one plain line, or glyphs from another face than the font's own (see referenceFont).
    std::shared_ptr<const LaidOutLine> line(const ReportObject &object, const QString &text);

private:
    struct Font
    {
        QFont font;
        QRawFont face;
    };
    int fontIndex(const ReportObject &object);

    Qt::LayoutDirection m_direction;
    QImage m_device; // stands for the painted device: only its resolution is read
    std::vector<Font> m_fonts;
    QHash<const ReportObject *, int> m_fontOf;
    QHash<QPair<int, QString>, std::shared_ptr<const LaidOutLine>> m_lines;
};

} // namespace ReportPainter
