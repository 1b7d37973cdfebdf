#pragma once
// Spreadsheet export of the grid as it is shown: visible columns in header order, every row
// with groups expanded (group rows carry their totals), cells in their own types and number
// formats, then the footer totals.

#include <QString>

class GroupModel;
class GridColumns;
class QHeaderView;

namespace XlsxExport {

// Writes an .xlsx file; false and the system's words when the file cannot be written, with
// noSpace set when the disk (or the file size limit) was full.
bool write(const QString &path, const GroupModel &model, const QHeaderView &header,
           const GridColumns &columns, QString *error = nullptr, bool *noSpace = nullptr);

} // namespace XlsxExport
