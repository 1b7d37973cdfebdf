#include "ReportPainter.h"

#include "ReportFonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <optional>

namespace ReportPainter {

namespace {

// Text is laid out at one high resolution, the PDF's, on every device: font sizes are whole
// pixels on a device, so a line laid out on the screen at its own resolution grows or shrinks
// against the page and breaks elsewhere than on paper. Other devices are painted at this
// resolution and scaled.
constexpr int kMeasureDpi = 1200;
constexpr double kLayoutUnitsPerMm = kMeasureDpi / 25.4;

const QImage &measureDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dpm = qRound(kMeasureDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

QPen penFor(const ReportObject &o, double unitsPerMm)
{
    QPen pen(o.lineColor);
    pen.setWidthF(qMax(0.0, o.lineWidth * unitsPerMm));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QRectF scaled(const QRectF &r, double k)
{
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

int deviceDpiY(const QPainter &painter)
{
    return painter.device() ? painter.device()->logicalDpiY() : 96;
}

void frameLines(const ReportObject &o, const QRectF &r, std::vector<QLineF> &out)
{
    if (o.frame & FrameLeft)
        out.emplace_back(r.topLeft(), r.bottomLeft());
    if (o.frame & FrameTop)
        out.emplace_back(r.topLeft(), r.topRight());
    if (o.frame & FrameRight)
        out.emplace_back(r.topRight(), r.bottomRight());
    if (o.frame & FrameBottom)
        out.emplace_back(r.bottomLeft(), r.bottomRight());
}

QRectF textRect(const QRectF &r, double unitsPerMm)
{
    return r.adjusted(kTextPaddingX * unitsPerMm, kTextPaddingY * unitsPerMm,
                      -kTextPaddingX * unitsPerMm, -kTextPaddingY * unitsPerMm);
}

// Leaves the pen set to the frame's and no brush.
void drawRectangle(QPainter &painter, const ReportObject &o, const QRectF &r, double unitsPerMm)
{
    painter.setPen(o.lineWidth > 0 ? penFor(o, unitsPerMm) : QPen(Qt::NoPen));
    painter.setBrush(o.fillColor.isValid() ? QBrush(o.fillColor) : QBrush(Qt::NoBrush));
    painter.drawRect(r);
    painter.setBrush(Qt::NoBrush);
}

void drawPicture(QPainter &painter, const ReportObject &o, const QRectF &r, const QImage *picture)
{
    if (!picture || picture->isNull())
        return;
    QRectF target = r;
    if (o.keepAspect) {
        QSizeF size = picture->size();
        size.scale(r.size(), Qt::KeepAspectRatio);
        target = QRectF(r.topLeft(), size);
        target.moveCenter(r.center());
    }
    painter.drawImage(target, *picture);
}

} // namespace

QFont font(const ReportFont &f)
{
    QFont qf(ReportFonts::printFamily(f.family));
    qf.setPointSizeF(f.pointSize > 0 ? f.pointSize : 10);
    qf.setBold(f.bold);
    qf.setItalic(f.italic);
    qf.setUnderline(f.underline);
    qf.setHintingPreference(QFont::PreferNoHinting);
    return qf;
}

QFont paintFont(const ReportFont &f, double unitsPerMm, int deviceDpiY)
{
    // Point sizes follow the device's resolution; this scales them to the page's units instead.
    QFont qf = font(f);
    qf.setPointSizeF(qf.pointSizeF() * unitsPerMm * 25.4 / qMax(1, deviceDpiY));
    return qf;
}

double layoutUnitsPerMm()
{
    return kLayoutUnitsPerMm;
}

LayoutScale::LayoutScale(QPainter &painter, double unitsPerMm)
    : m_painter(painter), m_before(painter.worldTransform())
{
    if (unitsPerMm != kLayoutUnitsPerMm)
        painter.scale(unitsPerMm / kLayoutUnitsPerMm, unitsPerMm / kLayoutUnitsPerMm);
}

LayoutScale::~LayoutScale()
{
    m_painter.setWorldTransform(m_before);
}

int textFlags(const ReportObject &o)
{
    int flags = int(o.alignment);
    if (o.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

double textHeight(const ReportObject &o, const QString &text)
{
    const double unitsPerMm = kLayoutUnitsPerMm;
    const QFontMetricsF metrics(font(o.font), &measureDevice());
    const double width = qMax(0.0, o.rect.width() - 2 * kTextPaddingX) * unitsPerMm;
    const QRectF box =
        metrics.boundingRect(QRectF(0, 0, width, 1e6), textFlags(o) & ~Qt::AlignVertical_Mask,
                             text.isEmpty() ? QStringLiteral(" ") : text);
    return box.height() / unitsPerMm + 2 * kTextPaddingY;
}

void paint(QPainter &painter, const ReportObject &o, const QRectF &rectMm, const QString &text,
           double deviceUnitsPerMm, const QImage *picture)
{
    const LayoutScale scale(painter, deviceUnitsPerMm);
    const double unitsPerMm = kLayoutUnitsPerMm;
    const QRectF r = scaled(rectMm, unitsPerMm);
    switch (o.type) {
    case ObjectType::Text: {
        if (o.fillColor.isValid())
            painter.fillRect(r, o.fillColor);
        if (o.frame && o.lineWidth > 0) {
            std::vector<QLineF> lines;
            frameLines(o, r, lines);
            painter.setPen(penFor(o, unitsPerMm));
            for (const QLineF &line : lines)
                painter.drawLine(line);
        }
        if (text.isEmpty())
            break;
        painter.setFont(paintFont(o.font, unitsPerMm, deviceDpiY(painter)));
        painter.setPen(o.textColor);
        painter.drawText(textRect(r, unitsPerMm), textFlags(o), text);
        break;
    }
    case ObjectType::Line:
        painter.setPen(penFor(o, unitsPerMm));
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
    case ObjectType::Rect:
        drawRectangle(painter, o, r, unitsPerMm);
        break;
    case ObjectType::Picture:
        drawPicture(painter, o, r, picture);
        break;
    }
}

namespace {

// Kept small enough that a long report's unique texts do not pile up.
constexpr int kMaxShaped = 20000;

bool plainLine(int flags, const QString &text)
{
    if (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignJustify) || text.isEmpty() ||
        text.front().isSpace() || text.back().isSpace())
        return false;
    for (QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'&' || c == QChar(0x9c) ||
            c == QChar::LineSeparator)
            return false;
    }
    return true;
}

} // namespace

void TextCache::clear()
{
    m_device = {};
    m_fonts.clear();
    m_rawFonts.clear();
    m_shaped.clear();
}

bool layOutLine(const QFont &font, const QPaintDevice *device, Qt::LayoutDirection direction,
                int flags, const QString &text, TextCache::Shaped &out)
{
    if (!plainLine(flags, text) || font.underline() || font.strikeOut() || font.overline() ||
        direction == Qt::RightToLeft)
        return false;
    // As QPainter lays out a line of text in a rectangle: left-aligned, one line from the top.
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine)
        return false;
    out.runs = layout.glyphRuns();
    out.width = line.naturalTextWidth();
    out.advance = line.horizontalAdvance();
    out.height = line.ascent() + line.descent();
    return true;
}

int TextCache::fontIndex(QPainter &painter, const QFont &font)
{
    // Glyphs are laid out for a device's resolution; a new image may reuse an old address.
    const QPaintDevice *device = painter.device();
    const std::array<qintptr, 4> identity = {qintptr(device), device ? device->devType() : 0,
                                             device ? device->logicalDpiX() : 0,
                                             device ? device->logicalDpiY() : 0};
    if (m_device != identity || m_shaped.size() > kMaxShaped) {
        clear();
        m_device = identity;
    }
    int index = 0;
    while (index < int(m_fonts.size()) && !(m_fonts[size_t(index)] == font))
        ++index;
    if (index == int(m_fonts.size()))
        m_fonts.push_back(font);
    return index;
}

const TextCache::Shaped *TextCache::shaped(QPainter &painter, const QFont &font, int flags,
                                           const QString &text)
{
    if (!plainLine(flags, text))
        return nullptr;
    const QPair<int, QString> key(fontIndex(painter, font), text);
    auto it = m_shaped.find(key);
    if (it != m_shaped.end())
        return &it.value();
    Shaped shaped;
    if (!layOutLine(font, painter.device(), painter.layoutDirection(), flags, text, shaped))
        return nullptr;
    return &m_shaped.insert(key, shaped).value();
}

QRawFont TextCache::rawFont(QPainter &painter, const QFont &font)
{
    const size_t index = size_t(fontIndex(painter, font));
    if (m_rawFonts.size() <= index)
        m_rawFonts.resize(index + 1);
    if (!m_rawFonts[index])
        m_rawFonts[index] = referenceFont(font, painter.device());
    return *m_rawFonts[index];
}

QRawFont referenceFont(const QFont &font, const QPaintDevice *device)
{
    QTextLayout layout(QStringLiteral("0"), font, device);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QRawFont() : runs.first().rawFont();
}

void joinLines(std::vector<QLineF> &lines)
{
    // Cells share edges to within rounding of their millimetres.
    constexpr double kTouch = 1e-6;
    std::vector<QLineF> across; // as (x1, y) - (x2, y) with x1 <= x2
    std::vector<QLineF> down;   // as (x, y1) - (x, y2) with y1 <= y2, stored transposed
    std::vector<QLineF> other;
    for (const QLineF &l : lines) {
        if (l.y1() == l.y2())
            across.emplace_back(qMin(l.x1(), l.x2()), l.y1(), qMax(l.x1(), l.x2()), l.y1());
        else if (l.x1() == l.x2())
            down.emplace_back(qMin(l.y1(), l.y2()), l.x1(), qMax(l.y1(), l.y2()), l.x1());
        else
            other.push_back(l);
    }
    const auto join = [](std::vector<QLineF> &v) {
        std::sort(v.begin(), v.end(), [](const QLineF &a, const QLineF &b) {
            return a.y1() != b.y1() ? a.y1() < b.y1() : a.x1() < b.x1();
        });
        size_t kept = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            if (kept > 0 && v[kept - 1].y1() == v[i].y1() && v[i].x1() <= v[kept - 1].x2() + kTouch)
                v[kept - 1].setP2(QPointF(qMax(v[kept - 1].x2(), v[i].x2()), v[i].y1()));
            else
                v[kept++] = v[i];
        }
        v.resize(kept);
    };
    join(across);
    join(down);
    lines = std::move(across);
    for (const QLineF &l : down)
        lines.emplace_back(l.y1(), l.x1(), l.y2(), l.x2());
    lines.insert(lines.end(), other.begin(), other.end());
}

Batch::Batch(QPainter &painter, double unitsPerMm, TextCache *cache)
    : m_painter(painter), m_scale(painter, unitsPerMm), m_cache(cache),
      m_unitsPerMm(kLayoutUnitsPerMm), m_deviceDpiY(deviceDpiY(painter))
{
}

namespace {

// Where a laid-out line starts in its rectangle, as QPainter aligns it; nothing when it does
// not fit, since QPainter then clips it to the rectangle.
std::optional<QPointF> lineOrigin(int flags, const QRectF &r, double width, double advance,
                                  double height)
{
    double y = 0;
    if (flags & Qt::AlignBottom)
        y = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        y = (r.height() - height) / 2;
    double boundsX = 0;
    double x = 0;
    if (flags & Qt::AlignRight) {
        boundsX = r.width() - width;
        x = r.width() - advance;
    } else if (flags & Qt::AlignHCenter) {
        boundsX = (r.width() - width) / 2;
        x = (r.width() - advance) / 2;
    }
    if (!r.contains(QRectF(r.x() + boundsX, r.y() + y, width, height)))
        return std::nullopt;
    return QPointF(r.x() + x, r.y() + y);
}

} // namespace

void Batch::drawText(const ReportObject &o, const QRectF &r, const QString &text,
                     const LaidOutLine *line)
{
    const int flags = textFlags(o);
    if (line && m_cache) {
        if (const auto origin = lineOrigin(flags, r, line->width, line->advance, line->height)) {
            addGlyphs(m_cache->rawFont(m_painter, m_painter.font()), line->glyphs, line->positions,
                      *origin);
            return;
        }
    }
    const TextCache::Shaped *shaped =
        m_cache ? m_cache->shaped(m_painter, m_painter.font(), flags, text) : nullptr;
    if (shaped) {
        if (const auto origin =
                lineOrigin(flags, r, shaped->width, shaped->advance, shaped->height)) {
            for (const QGlyphRun &run : shaped->runs)
                addGlyphs(run.rawFont(), run.glyphIndexes(), run.positions(), *origin);
            return;
        }
    }
    flushGlyphs();
    m_painter.drawText(r, flags, text);
}

void Batch::addGlyphs(const QRawFont &font, const QList<quint32> &glyphs,
                      const QList<QPointF> &positions, const QPointF &origin)
{
    if (!m_glyphs.isEmpty() && font != m_glyphFont)
        flushGlyphs();
    m_glyphFont = font;
    m_glyphs += glyphs;
    m_positions.reserve(m_positions.size() + positions.size());
    // As QPainter::drawGlyphRun adds them, so a glyph lands where it would alone.
    for (const QPointF &p : positions)
        m_positions.push_back(origin + p);
}

void Batch::flushGlyphs()
{
    if (m_glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(m_glyphFont);
    run.setRawData(m_glyphs.constData(), m_positions.constData(), int(m_glyphs.size()));
    m_painter.drawGlyphRun(QPointF(0, 0), run);
    m_glyphs.clear();
    m_positions.clear();
}

Batch::~Batch()
{
    flush();
}

void Batch::flush()
{
    flushGlyphs();
    flushLines();
}

void Batch::flushLines()
{
    if (m_lines.empty())
        return;
    m_painter.setPen(m_linePen);
    m_penIsText = false;
    joinLines(m_lines);
    m_painter.drawLines(m_lines.data(), int(m_lines.size()));
    m_lines.clear();
}

void Batch::shape(const ReportObject &o, const QRectF &rectMm, const QImage *picture)
{
    flushGlyphs();
    const QRectF r = scaled(rectMm, m_unitsPerMm);
    const auto addLines = [this, &o](const auto &add) {
        const QPen pen = penFor(o, m_unitsPerMm);
        if (!m_lines.empty() && pen != m_linePen)
            flush();
        m_linePen = pen;
        add();
    };
    switch (o.type) {
    case ObjectType::Text:
        if (o.fillColor.isValid()) {
            flush();
            m_painter.fillRect(r, o.fillColor);
        }
        if (o.frame && o.lineWidth > 0)
            addLines([&] { frameLines(o, r, m_lines); });
        break;
    case ObjectType::Line:
        addLines([&] { m_lines.emplace_back(r.topLeft(), r.bottomRight()); });
        break;
    case ObjectType::Rect:
        flush();
        m_penIsText = false;
        drawRectangle(m_painter, o, r, m_unitsPerMm);
        break;
    case ObjectType::Picture:
        flush();
        drawPicture(m_painter, o, r, picture);
        break;
    }
}

void Batch::text(const ReportObject &o, const QRectF &rectMm, const QString &text,
                 const LaidOutLine *line)
{
    if (o.type != ObjectType::Text || text.isEmpty())
        return;
    // Shapes flush the glyphs before them, so only lines can wait here.
    flushLines();
    if (m_fontOf != &o) {
        auto it = m_fonts.find(&o);
        if (it == m_fonts.end()) {
            it = m_fonts.insert(&o, paintFont(o.font, m_unitsPerMm, m_deviceDpiY));
        }
        // Objects of one look share a font; the painter is told only when it changes.
        if (!m_fontOf || !(m_fontOf->font == o.font))
            m_painter.setFont(*it);
        m_fontOf = &o;
    }
    if (!m_penIsText || m_textColor != o.textColor) {
        flushGlyphs();
        m_painter.setPen(o.textColor);
        m_textColor = o.textColor;
        m_penIsText = true;
    }
    drawText(o, textRect(scaled(rectMm, m_unitsPerMm), m_unitsPerMm), text, line);
}

} // namespace ReportPainter
