#include "LineShaper.h"

namespace ReportPainter {

namespace {

// Kept small enough that a long report's unique texts do not pile up.
constexpr int kMaxLines = 20000;

} // namespace

LineShaper::LineShaper(int deviceDpiX, int deviceDpiY, Qt::LayoutDirection direction)
    : m_direction(direction), m_device(1, 1, QImage::Format_ARGB32_Premultiplied)
{
    m_device.setDotsPerMeterX(qRound(deviceDpiX / 0.0254));
    m_device.setDotsPerMeterY(qRound(deviceDpiY / 0.0254));
}

int LineShaper::fontIndex(const ReportObject &object)
{
    const auto known = m_fontOf.constFind(&object);
    if (known != m_fontOf.cend())
        return known.value();
    const QFont font = paintFont(object.font, layoutUnitsPerMm(), m_device.logicalDpiY());
    int index = 0;
    while (index < int(m_fonts.size()) && !(m_fonts[size_t(index)].font == font))
        ++index;
    if (index == int(m_fonts.size()))
        m_fonts.push_back({font, referenceFont(font, &m_device)});
    m_fontOf.insert(&object, index);
    return index;
}

std::shared_ptr<const LaidOutLine> LineShaper::line(const ReportObject &object, const QString &text)
{
    if (object.type != ObjectType::Text || text.isEmpty())
        return nullptr;
    const QPair<int, QString> key(fontIndex(object), text);
    const auto known = m_lines.constFind(key);
    if (known != m_lines.cend())
        return known.value();
    if (m_lines.size() >= kMaxLines)
        m_lines.clear();
    const Font &font = m_fonts[size_t(key.first)];
    std::shared_ptr<LaidOutLine> line;
    TextCache::Shaped shaped;
    if (!font.face.isValid() ||
        !layOutLine(font.font, &m_device, m_direction, textFlags(object), text, shaped)) {
        m_lines.insert(key, nullptr);
        return nullptr;
    }
    line = std::make_shared<LaidOutLine>();
    for (const QGlyphRun &run : std::as_const(shaped.runs)) {
        if (run.rawFont() != font.face || run.isRightToLeft()) {
            m_lines.insert(key, nullptr);
            return nullptr;
        }
        line->glyphs += run.glyphIndexes();
        line->positions += run.positions();
    }
    line->width = shaped.width;
    line->advance = shaped.advance;
    line->height = shaped.height;
    m_lines.insert(key, line);
    return line;
}

} // namespace ReportPainter
