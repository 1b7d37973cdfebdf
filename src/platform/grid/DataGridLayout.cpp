// Layout text, spreadsheet export and the column chooser.

#include "DataGrid.h"

#include "ColumnChooser.h"
#include "GridHeader.h"
#include "GridView.h"
#include "XlsxExport.h"

// ---------------------------------------------------------------- layout text

QString DataGrid::layoutText() const
{
    QString text = QStringLiteral("GrdRH=%1\r\n").arg(rowHeight());
    for (const QString &field : fields())
        text += QStringLiteral("%1=%2\r\n").arg(field).arg(columnWidth(field));
    return text;
}

void DataGrid::applyLayoutText(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\n"));
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    auto nameOf = [](const QString &line) { return line.section(u'=', 0, 0); };
    auto valueOf = [](const QString &line) {
        const qsizetype eq = line.indexOf(u'=');
        return eq < 0 ? QString() : line.mid(eq + 1);
    };
    for (const QString &line : std::as_const(lines)) {
        if (nameOf(line) == QLatin1String("GrdRH")) {
            bool ok = false;
            const int height = valueOf(line).toInt(&ok);
            if (ok)
                setRowHeight(height);
            break;
        }
    }
    // Positions come from line numbers, not from the columns found.
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QString field = nameOf(lines.at(k));
        if (column(field) < 0 || !moveColumn(field, int(k - 1)))
            continue;
        bool ok = false;
        const int width = valueOf(lines.at(k)).toInt(&ok);
        if (ok)
            setColumnWidth(field, width);
    }
}

// ---------------------------------------------------------------- export, chooser

bool DataGrid::exportXlsx(const QString &path, QString *error, bool *noSpace)
{
    fetchAll();
    flushTotals();
    return XlsxExport::write(path, *m_model, *m_header, m_columns, error, noSpace);
}

void DataGrid::showColumnChooser()
{
    QList<ColumnChooser::Entry> entries;
    for (const QString &field : fields()) {
        const int c = column(field);
        entries.append({c, m_columns.at(c).caption, !m_header->isSectionHidden(c)});
    }
    ColumnChooser chooser(entries, m_texts, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    for (const ColumnChooser::Entry &entry : chooser.entries())
        setColumnVisible(m_columns.at(entry.column).field, entry.visible);
}
