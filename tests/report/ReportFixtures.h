#pragma once
// Small builders for templates and data used by the report tests.

#include "ReportDataSource.h"
#include "ReportTemplate.h"

#include <QDate>

namespace fixtures {

inline ReportObject text(const QString &content, QRectF rect, const QString &format = {})
{
    ReportObject o;
    o.type = ObjectType::Text;
    o.text = content;
    o.rect = rect;
    o.format = format;
    return o;
}

inline ReportBand band(BandType type, double height, const QString &alias = {},
                       QList<ReportObject> objects = {})
{
    ReportBand b;
    b.type = type;
    b.height = height;
    b.dataAlias = alias;
    b.objects = std::move(objects);
    b.name = bandTypeName(type);
    return b;
}

// "Liste": n rows of (Adi, Borc, Tarih, Grup); Borc = row + 1, Grup changes every 3 rows.
inline std::unique_ptr<MemoryDataSource> list(int n)
{
    auto source = std::make_unique<MemoryDataSource>(
        QStringLiteral("Liste"),
        QStringList{QStringLiteral("Adi"), QStringLiteral("Borc"), QStringLiteral("Tarih"),
                    QStringLiteral("Grup"), QStringLiteral("ID")});
    for (int i = 0; i < n; ++i) {
        source->addRow({QStringLiteral("Kişi %1").arg(i + 1), double(i + 1),
                        QDate(2026, 1, 1).addDays(i), QStringLiteral("G%1").arg(i / 3), i + 1});
    }
    return source;
}

} // namespace fixtures
