#pragma once
// Draws one report object; shared by the rendered pages and the designer's canvas.
// Coordinates are mm, scaled by unitsPerMm onto the painter's device. Texts are laid out at
// one resolution whatever the device (see layoutUnitsPerMm), so the screen breaks a long
// text into the same lines as the PDF and the printer.

#include "ReportTemplate.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QPen>
#include <QRawFont>
#include <QTransform>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPaintDevice;
class QPainter;

namespace ReportPainter {

// Inner space between a text object's frame and its text, in mm.
constexpr double kTextPaddingX = 0.6;
constexpr double kTextPaddingY = 0.3;

// The units per mm every page is laid out in; a device of another resolution is painted
// through a scale.
double layoutUnitsPerMm();

// Scales the painter from its device's units per mm to the layout's until destroyed.
class LayoutScale
{
public:
    LayoutScale(QPainter &painter, double unitsPerMm);
    ~LayoutScale();
    LayoutScale(const LayoutScale &) = delete;
    LayoutScale &operator=(const LayoutScale &) = delete;

private:
    QPainter &m_painter;
    QTransform m_before;
};

QFont font(const ReportFont &font);
// The font of a text painted with `unitsPerMm` on a device of the given vertical resolution.
QFont paintFont(const ReportFont &font, double unitsPerMm, int deviceDpiY);
int textFlags(const ReportObject &object);
// Height in mm the text needs inside the object's width (padding included).
double textHeight(const ReportObject &object, const QString &text);
void paint(QPainter &painter, const ReportObject &object, const QRectF &rectMm, const QString &text,
           double unitsPerMm, const QImage *picture = nullptr);

// Texts of one line laid out once and drawn again from their glyphs: report pages repeat the
// same names, dates and amounts, and laying text out is most of what painting a page costs.
// Belongs to one painter's thread; a copy starts empty.
class TextCache
{
public:
    TextCache() = default;
    TextCache(const TextCache &) {}
    TextCache &operator=(const TextCache &)
    {
        clear();
        return *this;
    }

    struct Shaped
    {
        QList<QGlyphRun> runs; // from the layout's top-left
        double width = 0;      // natural width
        double advance = 0;
        double height = 0;
    };
    // The layout of `text` in `font` on the painter's device; nullptr when the text is not one
    // plain line (wrapping, line breaks, tabs, mnemonics, blanks at an end).
    const Shaped *shaped(QPainter &painter, const QFont &font, int flags, const QString &text);
    // This thread's face of `font` on the painter's device: the font of glyphs laid out by
    // another thread (see referenceFont).
    QRawFont rawFont(QPainter &painter, const QFont &font);
    void clear();

private:
    int fontIndex(QPainter &painter, const QFont &font);

    std::array<qintptr, 4> m_device = {}; // address, type and resolution of the device

    std::vector<QFont> m_fonts;
    std::vector<std::optional<QRawFont>> m_rawFonts; // by font index
    QHash<QPair<int, QString>, Shaped> m_shaped;
};

// Lays `text` out as QPainter lays out one line in a rectangle; false when it is not one plain
// line (wrapping, line breaks, tabs, mnemonics, blanks at an end, decorations, right to left).
bool layOutLine(const QFont &font, const QPaintDevice *device, Qt::LayoutDirection direction,
                int flags, const QString &text, TextCache::Shaped &out);
// The face a digit of `font` is drawn in on `device`. Threads keep fonts of their own; a line
// whose glyphs all come from this face in one thread is drawn with this face in another.
QRawFont referenceFont(const QFont &font, const QPaintDevice *device);

// One line laid out ahead of painting, maybe by another thread: glyph numbers and positions
// (from the line's top-left) only, as fonts belong to the thread that loaded them.
struct LaidOutLine
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    double width = 0;
    double advance = 0;
    double height = 0;
};
// Horizontal and vertical lines that continue one another (touch or overlap on one line) become
// one: a row of framed cells is then a line per edge, not one per cell. For lines of one pen
// with flat caps; the order of the lines changes.
void joinLines(std::vector<QLineF> &lines);

// Per item of a page; null where the painter lays the text out itself.
using LaidOutLines = std::vector<std::shared_ptr<const LaidOutLine>>;

// Paints the items of a page: a run of items is given as shapes (fills, frames, lines,
// rectangles, pictures) and then as texts, so that the painter's pen and font change only
// when they must, neighbouring lines of one pen go out as one path and neighbouring texts of
// one face and colour as one glyph run (a PDF then states font and colour once for them).
// Fonts are made once per object. Within a run every shape lies under every text.
class Batch
{
public:
    // unitsPerMm: the device's; the painter is scaled to the layout's while the batch lives.
    Batch(QPainter &painter, double unitsPerMm, TextCache *cache = nullptr);
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    void shape(const ReportObject &object, const QRectF &rectMm, const QImage *picture);
    // `line`, when given, is `text` laid out ahead in the object's font on this device.
    void text(const ReportObject &object, const QRectF &rectMm, const QString &text,
              const LaidOutLine *line = nullptr);
    // Lines waiting for their pen and glyphs waiting for their run go out.
    void flush();

private:
    void drawText(const ReportObject &object, const QRectF &rect, const QString &text,
                  const LaidOutLine *line);
    void addGlyphs(const QRawFont &font, const QList<quint32> &glyphs,
                   const QList<QPointF> &positions, const QPointF &origin);
    void flushGlyphs();
    void flushLines();

    QPainter &m_painter;
    LayoutScale m_scale;
    TextCache *m_cache;
    double m_unitsPerMm; // the layout's
    int m_deviceDpiY;
    std::vector<QLineF> m_lines;
    QPen m_linePen;
    QHash<const ReportObject *, QFont> m_fonts;
    const ReportObject *m_fontOf = nullptr;
    QColor m_textColor;
    bool m_penIsText = false;
    // Glyphs waiting for the next change of face, colour or kind of item; positions are the
    // painter's.
    QRawFont m_glyphFont;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};

} // namespace ReportPainter
