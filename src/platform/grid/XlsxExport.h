#pragma once
// Spreadsheet export of the grid as it is shown: visible columns in header order, every row
// with groups expanded (group rows carry their totals), cells in their own types and number
// formats, then the footer totals.

#include <QString>

class GroupModel;
class GridColumns;
class QHeaderView;

namespace XlsxExport {

// Writes an .xlsx file; false and an error text when the file cannot be written.
bool write(const QString &path, const GroupModel &model, const QHeaderView &header,
           const GridColumns &columns, QString *error = nullptr);

} // namespace XlsxExport
