#pragma once
// Lays a template out on pages, reading the data sources once from top to bottom.
//
// Order on the page: report title (first page), page header (every page), then for each row of
// the master data band: group headers whose condition value changed, the master band, and for
// its detail rows the detail header, detail bands and detail footer; group footers close
// groups; the summary follows the last row. The page footer sits at the bottom of every page.
// Detail rows per master row come from the ReportData's detail provider, else the rows whose
// detailKey field equals the master row's masterKey field, else all rows of the detail alias.

#include "ReportDocument.h"

#include <QDateTime>

class ReportData;

struct RenderOptions
{
    QDateTime now = QDateTime::currentDateTime(); // for [Date] and [Time]
    QString booleanTexts; // how booleans show without a format of their own, e.g. "Yes;No"
};

class ReportRenderer
{
public:
    static ReportDocument render(const ReportTemplate &report, const ReportData &data,
                                 const RenderOptions &options = {});
};
