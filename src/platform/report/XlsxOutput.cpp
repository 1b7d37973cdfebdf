#include "DisplayFormat.h"
#include "ReportError.h"
#include "ReportOutput.h"
#include "SpaceFault.h"
#include "WorkingFile.h"
#include "WriteCounter.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <cerrno>
#include <xlsxwriter.h>

namespace ReportOutput {

namespace {

struct Cell
{
    const RenderedItem *item = nullptr;
    QString joined; // when two objects fall into one cell
};

struct Workbook
{
    lxw_workbook *book = nullptr;
    ~Workbook()
    {
        if (book)
            workbook_close(book);
    }
    lxw_error close()
    {
        const lxw_error e = workbook_close(book);
        book = nullptr;
        return e;
    }
};

// Spreadsheet column width (characters of the default font) for a length in mm.
double columnWidth(double mm)
{
    return qBound(1.0, mm / 1.9, 120.0);
}

} // namespace

void writeXlsx(const ReportDocument &document, const QString &path, const XlsxOptions &options)
{
    // Cells: columns from the distinct left edges of all text, rows from the distinct tops,
    // page after page.
    QMap<int, double> columnLefts; // left edge in 0.5 mm steps -> widest text starting there
    const int last = document.pageCount() - 1;
    const auto exported = [&](int page, const RenderedItem &item) {
        if (item.object->type != ObjectType::Text || item.text.isEmpty())
            return false;
        if (item.band == BandType::PageHeader && page > 0)
            return false;
        return !(item.band == BandType::PageFooter && page < last);
    };
    const auto step = [](double mm) { return qRound(mm * 2); };
    for (int p = 0; p <= last; ++p) {
        for (const RenderedItem &item : document.page(p).items) {
            if (exported(p, item)) {
                double &width = columnLefts[step(item.rect.left())];
                width = qMax(width, item.rect.width());
            }
        }
    }
    QHash<int, int> columnOf;
    for (auto it = columnLefts.cbegin(); it != columnLefts.cend(); ++it)
        columnOf.insert(it.key(), int(columnOf.size()));

    QMap<QPair<int, int>, Cell> cells;
    int rowBase = 0;
    for (int p = 0; p <= last; ++p) {
        QMap<int, int> tops;
        for (const RenderedItem &item : document.page(p).items) {
            if (exported(p, item))
                tops.insert(step(item.rect.top()), 0);
        }
        int row = rowBase;
        for (auto it = tops.begin(); it != tops.end(); ++it)
            it.value() = row++;
        for (const RenderedItem &item : document.page(p).items) {
            if (!exported(p, item))
                continue;
            const QPair<int, int> key(tops.value(step(item.rect.top())),
                                      columnOf.value(step(item.rect.left())));
            Cell &cell = cells[key];
            if (!cell.item) {
                cell.item = &item;
            } else {
                if (cell.joined.isEmpty())
                    cell.joined = cell.item->text;
                cell.joined += QLatin1Char(' ') + item.text;
            }
        }
        rowBase = row;
    }

    // Written under the working name beside the target and renamed over it once whole: the old
    // file stays until then, and a killed run leaves a name the clean-up knows.
    WorkingFile::Writing work(path);
    lxw_workbook_options bookOptions = {};
    bookOptions.constant_memory = LXW_TRUE;
    Workbook workbook;
    workbook.book = workbook_new_opt(QFile::encodeName(work.path()).constData(), &bookOptions);
    if (!workbook.book)
        throw ReportError(ReportError::Kind::OutputWrite, path);
    const QByteArray title =
        options.title.isEmpty() ? document.title().toUtf8() : options.title.toUtf8();
    const QByteArray author = options.author.toUtf8();
    lxw_doc_properties properties = {};
    properties.title = const_cast<char *>(title.constData());
    properties.author = const_cast<char *>(author.constData());
    workbook_set_properties(workbook.book, &properties);
    const QByteArray sheetName =
        options.sheetName.isEmpty() ? QByteArray("Sheet1") : options.sheetName.left(31).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.book, sheetName.constData());
    if (!sheet)
        throw ReportError(ReportError::Kind::OutputWrite, path);

    const QList<int> lefts = columnLefts.keys();
    for (int c = 0; c < lefts.size(); ++c) {
        const double mm =
            c + 1 < lefts.size() ? (lefts[c + 1] - lefts[c]) / 2.0 : columnLefts.value(lefts[c]);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(mm), nullptr);
    }

    QHash<QString, lxw_format *> formats;
    const auto formatFor = [&](const RenderedItem &item, const QString &numberFormat) {
        const ReportObject &o = *item.object;
        const Qt::Alignment h = o.alignment & Qt::AlignHorizontal_Mask;
        const QString key = numberFormat + QLatin1Char('|') + QString::number(o.font.bold) +
                            QString::number(o.font.italic) + QString::number(int(h)) +
                            QString::number(o.wordWrap);
        lxw_format *&format = formats[key];
        if (!format) {
            format = workbook_add_format(workbook.book);
            if (!numberFormat.isEmpty())
                format_set_num_format(format, numberFormat.toUtf8().constData());
            if (o.font.bold)
                format_set_bold(format);
            if (o.font.italic)
                format_set_italic(format);
            if (h & Qt::AlignRight)
                format_set_align(format, LXW_ALIGN_RIGHT);
            else if (h & Qt::AlignHCenter)
                format_set_align(format, LXW_ALIGN_CENTER);
            if (o.wordWrap)
                format_set_text_wrap(format);
        }
        return format;
    };

    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const lxw_row_t row = lxw_row_t(it.key().first);
        const lxw_col_t col = lxw_col_t(it.key().second);
        const RenderedItem &item = *it.value().item;
        const QVariant &v = item.value;
        if (it.value().joined.isEmpty() && DisplayFormat::isNumber(v)) {
            const QString f = DisplayFormat::spreadsheetFormat(item.object->format, false);
            worksheet_write_number(sheet, row, col, v.toDouble(),
                                   formatFor(item, f == QLatin1String("General") ? QString() : f));
        } else if (it.value().joined.isEmpty() && DisplayFormat::isDateLike(v)) {
            const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                                : v.toDateTime();
            lxw_datetime when = {};
            when.year = dt.date().year();
            when.month = dt.date().month();
            when.day = dt.date().day();
            when.hour = dt.time().hour();
            when.min = dt.time().minute();
            when.sec = dt.time().second();
            worksheet_write_datetime(
                sheet, row, col, &when,
                formatFor(item, DisplayFormat::spreadsheetFormat(item.object->format, true)));
        } else {
            const QString text = it.value().joined.isEmpty() ? item.text : it.value().joined;
            worksheet_write_string(sheet, row, col, text.toUtf8().constData(),
                                   formatFor(item, QString()));
        }
    }

    WriteCounter::countWrite();
    // The library tells a failed write only by its own code; the system's error says why.
    errno = 0;
    const lxw_error error = workbook.close();
    const int systemError = errno;
    if (error != LXW_NO_ERROR)
        throw ReportError::writeFailed(ReportError::Kind::OutputWrite, path,
                                       systemError != 0 ? qt_error_string(systemError)
                                                        : QString::fromUtf8(lxw_strerror(error)),
                                       isSpaceFault(systemError));
    QString detail;
    bool noSpace = false;
    if (!work.commit(true, &detail, &noSpace))
        throw ReportError::writeFailed(ReportError::Kind::OutputWrite, path, detail, noSpace);
}

} // namespace ReportOutput
