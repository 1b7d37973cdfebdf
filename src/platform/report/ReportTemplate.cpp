#include "ReportTemplate.h"

#include <QPageSize>

QSizeF PageSetup::sizeMm() const
{
    QSizeF size;
    switch (paper) {
    case PaperSize::A4:
        size = QPageSize::size(QPageSize::A4, QPageSize::Millimeter);
        break;
    case PaperSize::A5:
        size = QPageSize::size(QPageSize::A5, QPageSize::Millimeter);
        break;
    case PaperSize::Letter:
        size = QPageSize::size(QPageSize::Letter, QPageSize::Millimeter);
        break;
    case PaperSize::Custom:
        size = QSizeF(customWidth, customHeight);
        break;
    }
    return landscape ? size.transposed() : size;
}

QRectF PageSetup::contentRect() const
{
    const QSizeF size = sizeMm();
    return QRectF(marginLeft, marginTop, size.width() - marginLeft - marginRight,
                  size.height() - marginTop - marginBottom);
}

ReportTemplate ReportTemplate::emptyA4(const QString &name)
{
    ReportTemplate t;
    t.name = name;
    return t;
}

const ReportBand *ReportTemplate::band(BandType type) const
{
    for (const ReportBand &b : bands) {
        if (b.type == type)
            return &b;
    }
    return nullptr;
}

QString ReportTemplate::uniqueObjectName(const QString &prefix) const
{
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        bool used = false;
        for (const ReportBand &b : bands) {
            for (const ReportObject &o : b.objects)
                used = used || o.name == candidate;
        }
        if (!used)
            return candidate;
    }
}

QString ReportTemplate::uniqueBandName(const QString &prefix) const
{
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        bool used = false;
        for (const ReportBand &b : bands)
            used = used || b.name == candidate;
        if (!used)
            return candidate;
    }
}

namespace {
struct BandName
{
    BandType type;
    const char *name;
};
constexpr BandName kBandNames[] = {
    {BandType::ReportTitle, "reportTitle"},   {BandType::PageHeader, "pageHeader"},
    {BandType::GroupHeader, "groupHeader"},   {BandType::MasterData, "masterData"},
    {BandType::DetailHeader, "detailHeader"}, {BandType::DetailData, "detailData"},
    {BandType::DetailFooter, "detailFooter"}, {BandType::GroupFooter, "groupFooter"},
    {BandType::Summary, "summary"},           {BandType::PageFooter, "pageFooter"},
};
} // namespace

QString bandTypeName(BandType type)
{
    for (const BandName &n : kBandNames) {
        if (n.type == type)
            return QString::fromLatin1(n.name);
    }
    return {};
}

bool bandTypeFromName(const QString &name, BandType *type)
{
    for (const BandName &n : kBandNames) {
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            *type = n.type;
            return true;
        }
    }
    return false;
}

int bandTypeOrder(BandType type)
{
    return int(type);
}
