#include "ReportDocument.h"

#include "ReportPainter.h"

#include <QPainter>
#include <QtMath>

ReportDocument::ReportDocument(std::shared_ptr<const ReportTemplate> report)
    : m_report(std::move(report))
{
    for (const ReportBand &band : m_report->bands) {
        for (const ReportObject &object : band.objects) {
            if (object.type == ObjectType::Picture && !object.pngData.isEmpty())
                m_pictures.insert(&object, QImage::fromData(object.pngData));
        }
    }
}

RenderedPage &ReportDocument::addPage()
{
    m_pages.emplace_back();
    return m_pages.back();
}

const QImage *ReportDocument::picture(const ReportObject *object) const
{
    const auto it = m_pictures.constFind(object);
    return it == m_pictures.constEnd() ? nullptr : &it.value();
}

void ReportDocument::paintPage(int index, QPainter &painter, double unitsPerMm) const
{
    if (index >= 0 && index < pageCount())
        paintPage(page(index), painter, unitsPerMm);
}

void ReportDocument::paintPage(const RenderedPage &page, QPainter &painter, double unitsPerMm,
                               const ReportPainter::LaidOutLines *lines) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A run is the items of consecutive bands of one type: rows do not overlap, so their
    // shapes can all go first.
    {
        // The batch's last texts go out when it ends, before the painter's state comes back.
        ReportPainter::Batch batch(painter, unitsPerMm, &m_texts);
        const auto &items = page.items;
        for (size_t begin = 0; begin < items.size();) {
            size_t end = begin + 1;
            while (end < items.size() && items[end].band == items[begin].band)
                ++end;
            for (size_t i = begin; i < end; ++i)
                batch.shape(*items[i].object, items[i].rect, picture(items[i].object));
            batch.flush();
            for (size_t i = begin; i < end; ++i)
                batch.text(*items[i].object, items[i].rect, items[i].text,
                           lines && i < lines->size() ? (*lines)[i].get() : nullptr);
            begin = end;
        }
    }
    painter.restore();
}

QImage ReportDocument::pageImage(int index, double dpi) const
{
    const double unitsPerMm = dpi / 25.4;
    const QSizeF size = pageSizeMm() * unitsPerMm;
    QImage image(qCeil(size.width()), qCeil(size.height()), QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(index, painter, unitsPerMm);
    return image;
}
