#pragma once
// A rendered report: pages holding the objects placed on them, ready to paint or export.

#include "ReportPainter.h"
#include "ReportTemplate.h"

#include <QHash>
#include <QImage>
#include <QVariant>
#include <memory>
#include <vector>

class QPainter;

struct RenderedItem
{
    const ReportObject *object = nullptr; // style and type, owned by the document's template
    BandType band = BandType::MasterData;
    QRectF rect; // mm on the page
    QString text;
    // The typed value when the text is one expression alone (kept by spreadsheet export).
    QVariant value;
};

struct RenderedPage
{
    std::vector<RenderedItem> items;
};

class ReportDocument
{
public:
    ReportDocument() = default;
    explicit ReportDocument(std::shared_ptr<const ReportTemplate> report);

    const ReportTemplate &report() const { return *m_report; }
    QString title() const { return m_report->name; }
    QSizeF pageSizeMm() const { return m_report->page.sizeMm(); }

    int pageCount() const { return int(m_pages.size()); }
    const RenderedPage &page(int index) const { return m_pages.at(size_t(index)); }
    RenderedPage &addPage();
    std::vector<RenderedPage> &pages() { return m_pages; }

    const QImage *picture(const ReportObject *object) const;

    // Paints page `index` with its top-left at the painter's origin.
    void paintPage(int index, QPainter &painter, double unitsPerMm) const;
    // Paints a page laid out from this document's template, kept here or not; `lines` holds
    // its texts laid out ahead (LineShaper), one per item.
    void paintPage(const RenderedPage &page, QPainter &painter, double unitsPerMm,
                   const ReportPainter::LaidOutLines *lines = nullptr) const;
    // The page as an image at the given resolution, white background.
    QImage pageImage(int index, double dpi) const;

private:
    std::shared_ptr<const ReportTemplate> m_report = std::make_shared<ReportTemplate>();
    std::vector<RenderedPage> m_pages;
    QHash<const ReportObject *, QImage> m_pictures;
    // Painting is done by one thread at a time: the preview's, or the one writing a PDF.
    mutable ReportPainter::TextCache m_texts;
};
