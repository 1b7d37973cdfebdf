// Layout text (save, restore by position), column moves and widths, spreadsheet export.

#include "ColumnChooser.h"
#include "DataGrid.h"
#include "FileSizeLimit.h"
#include "FilterPopup.h"
#include "FindPanel.h"
#include "FooterBar.h"
#include "GridFixture.h"
#include "GridHeader.h"
#include "GridRoles.h"
#include "GridView.h"
#include "GroupByBox.h"
#include "GroupModel.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <zip.h>

// Checks how the grid saves and restores its column layout as plain text, and how it exports to an
// xlsx workbook. The layout text is a first line holding the row height, followed by one
// "field=width" line per column in visual order. Applying such a text puts each named field at the
// position of its line. The export tests unpack the workbook with readZipEntry and look for raw
// XML pieces in the sheet and styles parts, including one run under a file-size limit to fill the
// disk mid-write.
class TestGridLayout : public QObject
{
    Q_OBJECT
private slots:
    void layoutRoundTrip();
    void layoutRestoreByPosition_data();
    void layoutRestoreByPosition();
    void layoutKeepsHeightOnBadValue();
    void moveBeyondLastFails();
    void hiddenColumnKeepsWidth();
    void removedColumnLeavesLayout();
    void exportWritesTypedCells();
    void exportOnFullDiskKeepsOldFile();
    void exportFooterAsShown_data();
    void exportFooterAsShown();
};

void TestGridLayout::layoutRoundTrip()
{
    Fixture f;
    f.grid.setRowHeight(30);
    f.grid.setColumnWidth("Adi", 121);
    f.grid.moveColumn("Borc", 0);
    const QString text = f.grid.layoutText();
    // Columns come out in visual order after the move; columns whose width was never set keep the
    // default of 100.
    QCOMPARE(text, QStringLiteral("GrdRH=30\r\nBorc=100\r\nAdi=121\r\nSehir=100\r\nTarih=100\r\n"
                                  "CepTelefonu1=100\r\n"));
    Fixture g;
    // A fresh fixture given the same text must produce that exact text again, height included.
    g.grid.applyLayoutText(text);
    QCOMPARE(g.grid.layoutText(), text);
    QCOMPARE(g.grid.rowHeight(), 30);
}

void TestGridLayout::layoutRestoreByPosition_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("saved order, new column last")
        << QStringList{"C", "A", "B", "D"} << "GrdRH=22\r\nA=41\r\nB=42\r\nC=43\r\n"
        << QStringList{"A", "B", "C", "D"} << QList<int>{41, 42, 43, 100};
    QTest::newRow("missing field leaves its position")
        << QStringList{"A", "C", "D"} << "GrdRH=22\r\nA=41\r\nX=42\r\nC=43\r\n"
        << QStringList{"A", "D", "C"} << QList<int>{41, 100, 43};
    QTest::newRow("bad width keeps width, still moves")
        << QStringList{"A", "B"} << "GrdRH=22\r\nB=abc\r\nA=40\r\n"
        << QStringList{"B", "A"} << QList<int>{100, 40};
    QTest::newRow("position beyond the last is skipped")
        << QStringList{"A", "B"} << "GrdRH=22\r\nX=1\r\nY=2\r\nA=50\r\n"
        << QStringList{"A", "B"} << QList<int>{100, 100};
    QTest::newRow("lf only and no last line break")
        << QStringList{"A", "B"} << "GrdRH=22\nB=70\nA=80" << QStringList{"B", "A"}
        << QList<int>{70, 80};
}

void TestGridLayout::layoutRestoreByPosition()
{
    QFETCH(QStringList, columns);
    QFETCH(QString, saved);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, widths);
    TableFixture model(columns, {});
    DataGrid grid;
    grid.setSourceModel(&model);
    // Positions are applied in line order, each one moving its field to the index of its line, not
    // counted from the line's number.
    grid.applyLayoutText(saved);
    QCOMPARE(grid.fields(), expected);
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(grid.columnWidth(expected.at(i)), widths.at(i));
}

void TestGridLayout::layoutKeepsHeightOnBadValue()
{
    Fixture f;
    f.grid.setRowHeight(25);
    // "yok" does not parse as a number, so the height stays at 25. Borc is on the second line,
    // which is position 0.
    f.grid.applyLayoutText("GrdRH=yok\r\nBorc=90\r\n");
    QCOMPARE(f.grid.rowHeight(), 25);
    QCOMPARE(f.grid.fields().first(), QStringLiteral("Borc"));
    QCOMPARE(f.grid.columnWidth("Borc"), 90);
    // Without a GrdRH line, the first line still takes the height slot: "Adi=70" sets no height
    // and is not placed. Sehir, on the second line, goes to position 0.
    f.grid.applyLayoutText("Adi=70\r\nSehir=60\r\n");
    QCOMPARE(f.grid.rowHeight(), 25);
    QCOMPARE(f.grid.fields().first(), QStringLiteral("Sehir"));
}

void TestGridLayout::moveBeyondLastFails()
{
    Fixture f;
    // The fixture has five columns, so positions run 0 to 4. Moving to 5 fails, and so does an
    // unknown field.
    QVERIFY(f.grid.moveColumn("Adi", 4));
    QCOMPARE(f.grid.visualPosition("Adi"), 4);
    QVERIFY(!f.grid.moveColumn("Adi", 5));
    QVERIFY(!f.grid.moveColumn("Yok", 0));
}

void TestGridLayout::hiddenColumnKeepsWidth()
{
    Fixture f;
    f.grid.setColumnWidth("Sehir", 77);
    f.grid.setColumnVisible("Sehir", false);
    QVERIFY(!f.grid.isColumnVisible("Sehir"));
    // Hiding a column keeps its width, and the layout text still writes it out.
    QCOMPARE(f.grid.columnWidth("Sehir"), 77);
    QVERIFY(f.grid.layoutText().contains("Sehir=77\r\n"));
    f.grid.setColumnVisible("Sehir", true);
    QCOMPARE(f.grid.columnWidth("Sehir"), 77);
}

void TestGridLayout::removedColumnLeavesLayout()
{
    Fixture f;
    f.grid.removeColumn("Adi");
    QCOMPARE(f.grid.column("Adi"), -1);
    QCOMPARE(f.grid.columnCount(), 4);
    QVERIFY(!f.grid.layoutText().contains("Adi="));
    // After the removal four columns remain, so 3 is the last valid position and 4 fails.
    QVERIFY(!f.grid.moveColumn("Sehir", 4));
    QVERIFY(f.grid.moveColumn("Sehir", 3));
}

void TestGridLayout::exportWritesTypedCells()
{
    Fixture f;
    f.grid.setCaption("Adi", "Adı");
    f.grid.setColumnVisible("CepTelefonu1", false);
    f.grid.groupBy({"Sehir"});
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.xlsx");
    QString error;
    QVERIFY2(f.grid.exportXlsx(path, &error), qPrintable(error));
    // The workbook is written to a ".part" file next to the target, and that file must be gone
    // after success.
    QVERIFY(!QFile::exists(path + ".part"));
    const QByteArray sheet = readZipEntry(path, "xl/worksheets/sheet1.xml");
    QVERIFY(!sheet.isEmpty());
    // Header, then group "Ankara" and its two rows first (groups expanded).
    QVERIFY(sheet.contains("Adı"));
    QVERIFY(sheet.contains("Sehir: Ankara (2)"));
    // Numbers are numbers, dates are date serials, texts are strings.
    QVERIFY(sheet.contains("<v>1234.5</v>"));
    QVERIFY(sheet.contains("<v>45415</v>")); // 2024-05-03
    QVERIFY(sheet.contains("<v>2995</v>"));  // footer sum
    QVERIFY(!sheet.contains("1.234,50"));
    QVERIFY(!sheet.contains("5321112233")); // hidden column left out
    const qsizetype ayse = sheet.indexOf("Ayşe");
    const qsizetype izmir = sheet.indexOf("Sehir: İzmir");
    // The grid is grouped, so Ankara's rows, Ayşe among them, come before the İzmir group row.
    QVERIFY(ayse > 0 && izmir > ayse);
    const QByteArray styles = readZipEntry(path, "xl/styles.xml");
    // The display pattern becomes a number format in the styles part.
    QVERIFY(styles.contains("#,##0.00"));
}

void TestGridLayout::exportOnFullDiskKeepsOldFile()
{
    // The disk fills while the workbook is written: the old file stays whole, nothing else is
    // left beside it, and the grid says it failed.
    Fixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.xlsx");
    QFile old(path);
    // The existing file's contents are the check that a failed export leaves it whole.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("eski liste");
    old.close();
    // runWithFileSizeLimit runs the export with files capped at 2048 bytes and hands back the text
    // the lambda returned. noSpace tells a lack of space apart from other failures.
    const LimitedRun result = runWithFileSizeLimit(2048, [&] {
        QString error;
        bool noSpace = false;
        return f.grid.exportXlsx(path, &error, &noSpace)
                   ? QStringLiteral("written")
                   : QStringLiteral("failed: %1: ").arg(noSpace ? "no space" : "other") + error;
    });
    QVERIFY(result.exited);
    // The system's words, not the library's code.
    QCOMPARE(result.text, QStringLiteral("failed: no space: ") + qt_error_string(EFBIG));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("eski liste"));
    // The hidden filter counts dot files as well: the ".part" file must be gone too, not just
    // hidden.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"liste.xlsx"});
}

void TestGridLayout::exportFooterAsShown_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("amounts");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("cell");
    // 0.1 + 0.2 + 0.3 adds up to 0.6000000000000001 in binary.
    QTest::newRow("two decimals") << ",0.00" << QVariantList{0.1, 0.2, 0.3} << "0,60"
                                  << QByteArray("<v>0.6</v>");
    QTest::newRow("no pattern") << "" << QVariantList{0.1, 0.2, 0.3} << "0,6"
                                << QByteArray("<v>0.6</v>");
    // 0.125 + 0.25 = 0.375, which rounds half away from zero to 0.38 at two decimals.
    QTest::newRow("half away from zero")
        << ",0.00" << QVariantList{0.125, 0.25} << "0,38" << QByteArray("<v>0.38</v>");
    // 1.5 + 1.0 = 2.5, which shows as 3 with no decimals; the cell holds 3 as well.
    QTest::newRow("whole numbers")
        << ",0" << QVariantList{1.5, 1.0} << "3" << QByteArray("<v>3</v>");
    QTest::newRow("negative") << ",0.00" << QVariantList{-0.1, -0.2, -0.3} << "-0,60"
                              << QByteArray("<v>-0.6</v>");
}

// The footer's totals go to the spreadsheet as the footer shows them, without the binary
// noise of a long sum in digits the column does not show.
void TestGridLayout::exportFooterAsShown()
{
    QFETCH(QString, format);
    QFETCH(QVariantList, amounts);
    QFETCH(QString, shown);
    QFETCH(QByteArray, cell);
    QList<QVariantList> table;
    for (const QVariant &amount : amounts)
        table << QVariantList{QStringLiteral("Ali"), amount};
    TableFixture model({"Adi", "Borc"}, table);
    DataGrid grid;
    grid.setSourceModel(&model);
    // An empty format means no pattern is set at all, and the footer then shows the shortest form,
    // 0,6.
    if (!format.isEmpty())
        grid.setDisplayFormat("Borc", format);
    grid.setSummaries("Borc", {{SummaryKind::Sum, {}}});
    QCOMPARE(grid.footerTexts("Borc"), QStringList{shown});
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.xlsx");
    QString error;
    QVERIFY2(grid.exportXlsx(path, &error), qPrintable(error));
    const QByteArray sheet = readZipEntry(path, "xl/worksheets/sheet1.xml");
    // The footer is written as the sheet's last row, so the search starts at the last "<row " tag.
    const qsizetype lastRow = sheet.lastIndexOf("<row ");
    QVERIFY(lastRow > 0);
    QVERIFY2(sheet.mid(lastRow).contains(cell), sheet.mid(lastRow).constData());
}

QTEST_MAIN(TestGridLayout)
#include "tst_grid_layout.moc"
