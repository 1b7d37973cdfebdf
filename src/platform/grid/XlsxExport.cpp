#include "XlsxExport.h"

#include "CellValue.h"
#include "GridColumns.h"
#include "GridRoles.h"
#include "GroupModel.h"
#include "RowProxyModel.h"
#include "SpaceFault.h"
#include "WorkingFile.h"
#include "WriteCounter.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <cerrno>
#include <xlsxwriter.h>

namespace {

constexpr lxw_row_t maxRows = 1048576;

class Writer
{
public:
    Writer(lxw_workbook *book, lxw_worksheet *sheet, const GroupModel &model,
           const GridColumns &columns, QList<int> exported)
        : m_book(book), m_sheet(sheet), m_model(model), m_columns(columns),
          m_exported(std::move(exported))
    {
        m_bold = workbook_add_format(book);
        format_set_bold(m_bold);
    }

    bool writeAll()
    {
        for (qsizetype i = 0; i < m_exported.size(); ++i) {
            const int column = m_exported[i];
            writeText(lxw_col_t(i), m_columns.at(column).caption, m_bold);
        }
        ++m_row;
        if (!writeChildren(QModelIndex()))
            return false;
        return writeTotals(nullptr);
    }

    QString error() const { return m_error; }

private:
    bool writeChildren(const QModelIndex &parent)
    {
        const int rows = m_model.rowCount(parent);
        for (int r = 0; r < rows; ++r) {
            if (m_row >= maxRows) {
                m_error = QStringLiteral("too many rows for one worksheet");
                return false;
            }
            const QModelIndex index = m_model.index(r, 0, parent);
            if (m_model.isGroup(index)) {
                writeText(0, index.data(GridRole::GroupText).toString(), m_bold);
                writeTotals(&index);
                if (!writeChildren(index))
                    return false;
                continue;
            }
            const int sourceRow = m_model.sourceRow(index);
            const QAbstractItemModel *source = m_model.rowModel()->sourceModel();
            const int role = m_model.rowModel()->valueRole();
            for (qsizetype i = 0; i < m_exported.size(); ++i) {
                const int column = m_exported[i];
                writeValue(lxw_col_t(i), column,
                           source->data(source->index(sourceRow, column), role));
            }
            ++m_row;
        }
        return true;
    }

    // Group totals on the group's row, footer totals on a row of their own.
    bool writeTotals(const QModelIndex *group)
    {
        bool any = false;
        for (qsizetype i = 0; i < m_exported.size(); ++i) {
            const int column = m_exported[i];
            const SummaryAccumulator *total =
                group ? m_model.groupTotal(*group, column) : m_model.footerTotal(column);
            if (!total || m_columns.at(column).summaries.isEmpty())
                continue;
            const SummaryItem &item = m_columns.at(column).summaries.first();
            if (total->isEmpty(item.kind))
                continue;
            // The total as the footer shows it: a sum of many amounts carries binary noise
            // in digits the column does not show.
            const NumberFormat format = m_columns.summaryFormat(column, item);
            worksheet_write_number(m_sheet, m_row, lxw_col_t(i),
                                   format.rounded(total->result(item.kind)),
                                   numberFormat(format.spreadsheetFormat(), true));
            any = true;
        }
        if (group || any)
            ++m_row;
        return true;
    }

    void writeText(lxw_col_t col, const QString &text, lxw_format *format)
    {
        worksheet_write_string(m_sheet, m_row, col, text.toUtf8().constData(), format);
    }

    void writeValue(lxw_col_t col, int column, const QVariant &value)
    {
        switch (CellValue::kindOf(value)) {
        case CellValue::Kind::Null:
            return;
        case CellValue::Kind::Number:
            worksheet_write_number(
                m_sheet, m_row, col, value.toDouble(),
                numberFormat(m_columns.at(column).format.spreadsheetFormat(), false));
            return;
        case CellValue::Kind::Bool:
            worksheet_write_boolean(m_sheet, m_row, col, value.toBool(), nullptr);
            return;
        case CellValue::Kind::Date: {
            const QDateTime dt = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay()
                                                                    : value.toDateTime();
            lxw_datetime when{};
            when.year = dt.date().year();
            when.month = dt.date().month();
            when.day = dt.date().day();
            when.hour = dt.time().hour();
            when.min = dt.time().minute();
            when.sec = dt.time().second() + dt.time().msec() / 1000.0;
            const bool dateOnly = dt.time() == QTime(0, 0);
            worksheet_write_datetime(m_sheet, m_row, col, &when,
                                     numberFormat(dateOnly ? QStringLiteral("dd.mm.yyyy")
                                                           : QStringLiteral("dd.mm.yyyy hh:mm:ss"),
                                                  false));
            return;
        }
        case CellValue::Kind::Text:
            writeText(col, value.toString(), nullptr);
            return;
        }
    }

    lxw_format *numberFormat(const QString &pattern, bool bold)
    {
        const QString key = pattern + (bold ? u'b' : u'n');
        auto it = m_formats.constFind(key);
        if (it != m_formats.cend())
            return *it;
        lxw_format *format = workbook_add_format(m_book);
        if (pattern != QLatin1String("General"))
            format_set_num_format(format, pattern.toUtf8().constData());
        if (bold)
            format_set_bold(format);
        m_formats.insert(key, format);
        return format;
    }

    lxw_workbook *m_book;
    lxw_worksheet *m_sheet;
    const GroupModel &m_model;
    const GridColumns &m_columns;
    QList<int> m_exported;
    lxw_format *m_bold = nullptr;
    QHash<QString, lxw_format *> m_formats;
    lxw_row_t m_row = 0;
    QString m_error;
};

} // namespace

namespace XlsxExport {

bool write(const QString &path, const GroupModel &model, const QHeaderView &header,
           const GridColumns &columns, QString *error, bool *noSpace)
{
    QList<int> exported;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (!header.isSectionHidden(column) && column < columns.count() &&
            !columns.at(column).removed)
            exported << column;
    }
    // Written under the working name beside the target and renamed over it, so a failed or
    // killed export never leaves a torn file under the real name.
    if (noSpace)
        *noSpace = false;
    WorkingFile::Writing work(path);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    errno = 0;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(work.path()).constData(), &options);
    if (!book) {
        if (error)
            *error = errno != 0 ? qt_error_string(errno)
                                : QStringLiteral("cannot create %1").arg(work.path());
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (qsizetype i = 0; i < exported.size(); ++i)
        worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i),
                             qMax(8.0, header.sectionSize(exported[i]) / 7.0), nullptr);
    Writer writer(book, sheet, model, columns, exported);
    const bool written = writer.writeAll();
    WriteCounter::countWrite();
    // The library tells a failed write only by its own code; the system's error says why.
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int systemError = errno;
    if (!written || closed != LXW_NO_ERROR) {
        if (noSpace)
            *noSpace = written && isSpaceFault(systemError);
        if (error)
            *error = !written           ? writer.error()
                     : systemError != 0 ? qt_error_string(systemError)
                                        : QString::fromUtf8(lxw_strerror(closed));
        return false;
    }
    // One rename that replaces the old file: until it succeeds the old file stays whole.
    return work.commit(true, error, noSpace);
}

} // namespace XlsxExport
