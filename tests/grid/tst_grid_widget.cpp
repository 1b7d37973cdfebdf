// The grid widget: columns by field name, formats, footer over filtered rows, find panel,
// header filters, sorting, grouping, fast mode and the view state kept across them.

#include "ColumnChooser.h"
#include "DataGrid.h"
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

namespace {

// Rows "No, Metin" numbered from 0, for the fast mode's long sources.
QList<QVariantList> numberedRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 0; i < count; ++i)
        rows.append({i, QStringLiteral("satır %1").arg(i)});
    return rows;
}

} // namespace

// Widget-level tests. Most build a Fixture, which provides a source model and a DataGrid attached
// to it. visibleSourceRows() lists the source rows the grid currently shows, in the order it shows
// them.
class TestGridWidget : public QObject
{
    Q_OBJECT
private slots:
    void columnsFromHeader();
    void columnsRebuiltOnReset();
    void columnsFollowInsertedColumns();
    void displayTextKeepsRawValue();
    void valueRoleCanBeChosen();
    void sourceDeletedLeavesEmptyGrid();
    void footerOverFilteredRows_data();
    void footerOverFilteredRows();
    void findPanelTurkishRule();
    void columnFilter();
    void sortThroughGrid();
    void groupingInTheView();
    void fastModeFetchesAsShown();
    void fastModeFirstScreenReadsNoMoreThanItShows_data();
    void fastModeFirstScreenReadsNoMoreThanItShows();
    void fastModeTurnsFeaturesOff();
    void totalsFollowAppendedRows();
    void totalsFollowChangedValues();
    void stateSurvivesSortFilterGroup();
    void rowColorHook();
    void titleHeightPlacesTheRows();
};

void TestGridWidget::columnsFromHeader()
{
    Fixture f;
    // Field names come from the source header. Lookup by name is case-sensitive, so "sehir" is not
    // found and returns -1.
    QCOMPARE(f.grid.fields(), fields());
    QCOMPARE(f.grid.column("Sehir"), 1);
    QCOMPARE(f.grid.column("sehir"), -1);
    QCOMPARE(f.grid.caption("Borc"), QStringLiteral("Borc"));
    // A caption changes only the header text that is shown. The GridRole::FieldName role still
    // returns the field name.
    f.grid.setCaption("Borc", "Tutar");
    QCOMPARE(f.grid.presentationModel()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("Tutar"));
    QCOMPARE(
        f.grid.presentationModel()->headerData(2, Qt::Horizontal, GridRole::FieldName).toString(),
        QStringLiteral("Borc"));
}

void TestGridWidget::columnsRebuiltOnReset()
{
    Fixture f;
    f.grid.setColumnWidth("Adi", 300);
    f.grid.moveColumn("Borc", 0);
    f.grid.setFindText("ali");
    // The spy is created after the setup calls, so it counts only the rebuild caused by replace().
    QSignalSpy rebuilt(&f.grid, &DataGrid::columnsRebuilt);
    f.model.replace({"ID", "Adi"}, {{1, "Ali"}, {2, "Veli"}, {3, "Alim"}});
    QCOMPARE(rebuilt.size(), 1);
    QCOMPARE(f.grid.fields(), (QStringList{"ID", "Adi"}));
    // The reset rebuilds the columns. The width goes back to 100 and the summaries of the dropped
    // field "Borc" are gone.
    QCOMPARE(f.grid.columnWidth("Adi"), 100);
    QVERIFY(f.grid.summaries("Borc").isEmpty());
    // The find text stays and applies to the new result.
    QCOMPARE(f.visibleSourceRows(), (QList<int>{0, 2}));
}

void TestGridWidget::columnsFollowInsertedColumns()
{
    QStandardItemModel model(2, 1);
    model.setHorizontalHeaderLabels({"A"});
    DataGrid grid;
    grid.setSourceModel(&model);
    QCOMPARE(grid.fields(), QStringList{"A"});
    // Inserting a column and renaming a header update the field list without a model reset. The
    // row count is unchanged.
    model.insertColumn(1);
    model.setHorizontalHeaderLabels({"A", "B"});
    QCOMPARE(grid.fields(), (QStringList{"A", "B"}));
    model.setHeaderData(0, Qt::Horizontal, "Z");
    QCOMPARE(grid.fields(), (QStringList{"Z", "B"}));
    QCOMPARE(grid.rowCount(), 2);
}

void TestGridWidget::displayTextKeepsRawValue()
{
    Fixture f;
    // The mask and number format change only displayText. value() returns the raw stored number or
    // digits.
    f.grid.setMask("CepTelefonu1", "(999) 999 99 99;0;_");
    QCOMPARE(f.grid.displayText(0, "Borc"), QStringLiteral("1.000,00"));
    QCOMPARE(f.grid.value(0, "Borc").toDouble(), 1000.0);
    QCOMPARE(f.grid.displayText(0, "CepTelefonu1"), QStringLiteral("(532) 111 22 33"));
    QCOMPARE(f.grid.value(0, "CepTelefonu1").toString(), QStringLiteral("5321112233"));
    // Row 2 has no phone number, so its display text is empty rather than a blank mask.
    QCOMPARE(f.grid.displayText(2, "CepTelefonu1"), QString());
    QCOMPARE(f.grid.displayText(2, "Tarih"), QStringLiteral("03.05.2024"));
    // On the presentation model, EditRole gives the raw value and DisplayRole gives the formatted
    // text.
    const QModelIndex cell = f.grid.presentationModel()->index(0, 2);
    QCOMPARE(cell.data(Qt::EditRole).toDouble(), 1000.0);
    QCOMPARE(cell.data().toString(), QStringLiteral("1.000,00"));
}

void TestGridWidget::footerOverFilteredRows_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QStringList>("cityFilter");
    QTest::addColumn<QStringList>("footer");
    // The second footer value is the sum divided by the rows that pass: 2.995,00 / 5 = 599,00, and
    // 1.734,50 / 2 = 867,25. When no row passes, it is empty.
    QTest::newRow("all rows") << "" << QStringList() << QStringList{"2.995,00", "599,00"};
    QTest::newRow("find panel") << "ankara" << QStringList() << QStringList{"1.734,50", "867,25"};
    // Both spellings are listed because the column holds them as separate values (four distinct
    // cities across five rows). The filter keeps rows 0 and 1: 1000 + 250,50.
    QTest::newRow("column filter")
        << "" << QStringList{"İstanbul", "Istanbul"} << QStringList{"1.250,50", "625,25"};
    QTest::newRow("both") << "veli" << QStringList{"İstanbul", "Istanbul"}
                          << QStringList{"250,50", "250,50"};
    QTest::newRow("nothing passes") << "yok" << QStringList() << QStringList{"0,00", ""};
}

void TestGridWidget::footerOverFilteredRows()
{
    QFETCH(QString, find);
    QFETCH(QStringList, cityFilter);
    QFETCH(QStringList, footer);
    Fixture f;
    f.grid.setFindText(find);
    f.grid.setColumnFilter("Sehir", cityFilter);
    QCOMPARE(f.grid.footerTexts("Borc"), footer);
}

void TestGridWidget::findPanelTurkishRule()
{
    Fixture f;
    // "istanbul" folds to "İSTANBUL", so the row spelled with a dotless capital "I" is not found.
    f.grid.setFindText("istanbul");
    QCOMPARE(f.visibleSourceRows(), (QList<int>{0}));
    f.grid.setFindText("ışık");
    QCOMPARE(f.visibleSourceRows(), (QList<int>{3}));
    // Cells are searched as shown: the formatted amount and the masked phone.
    f.grid.setMask("CepTelefonu1", "(999) 999 99 99;0;_");
    // The find panel searches the shown text: "1.234,5" is found inside the formatted "1.234,50",
    // and "(555)" inside the masked phone.
    f.grid.setFindText("1.234,5");
    QCOMPARE(f.visibleSourceRows(), (QList<int>{2}));
    f.grid.setFindText("(555)");
    QCOMPARE(f.visibleSourceRows(), (QList<int>{4}));
    // Of the two Ankara rows, the one containing "can" is excluded, which leaves row 2.
    f.grid.setFindText("ankara -can");
    QCOMPARE(f.visibleSourceRows(), (QList<int>{2}));
    f.grid.setFindText("");
    QCOMPARE(f.grid.rowCount(), 5);
}

void TestGridWidget::columnFilter()
{
    Fixture f;
    QCOMPARE(f.grid.columnValues("Sehir").size(), 4);
    // Distinct values are listed in numeric order ("10,00" … "1.000,00"), not text order, which
    // would put "1.000,00" first.
    QCOMPARE(f.grid.columnValues("Borc"),
             (QStringList{"10,00", "250,50", "500,00", "1.000,00", "1.234,50"}));
    f.grid.setColumnFilter("Sehir", {"Ankara"});
    QCOMPARE(f.visibleSourceRows(), (QList<int>{2, 4}));
    QCOMPARE(f.grid.columnFilter("Sehir"), QStringList{"Ankara"});
    f.grid.clearFilters();
    QCOMPARE(f.grid.rowCount(), 5);
}

void TestGridWidget::sortThroughGrid()
{
    Fixture f;
    f.grid.sortBy("Borc", Qt::DescendingOrder);
    // The Borc values by source row are 1000, 250,50, 1234,50, 10 and 500. Sorted descending, this
    // gives rows 2, 0, 4, 1, 3.
    QCOMPARE(f.visibleSourceRows(), (QList<int>{2, 0, 4, 1, 3}));
    f.grid.sortBy("Tarih", Qt::DescendingOrder);
    // Dates are sorted as dates, not as their dd.MM.yyyy text.
    QCOMPARE(f.visibleSourceRows(), (QList<int>{4, 3, 2, 1, 0}));
    f.grid.clearSort();
    // clearSort returns the rows to source order.
    QCOMPARE(f.visibleSourceRows(), (QList<int>{0, 1, 2, 3, 4}));
}

void TestGridWidget::groupingInTheView()
{
    Fixture f;
    f.grid.groupBy({"Sehir"});
    QCOMPARE(f.grid.groupedFields(), QStringList{"Sehir"});
    GroupModel *model = f.grid.presentationModel();
    // With one grouping field, the top level holds one row per city (four groups).
    QCOMPARE(model->rowCount(), 4);
    const QModelIndex ankara = model->index(0, 0);
    // The group label is "field: key (count)".
    QCOMPARE(ankara.data(GridRole::GroupText).toString(), QStringLiteral("Sehir: Ankara (2)"));
    // The group row's Borc cell shows the group total: 1234,50 + 500 = 1.734,50.
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("1.734,50"));
    // Footer totals do not change with grouping.
    QCOMPARE(f.grid.footerTexts("Borc"), (QStringList{"2.995,00", "599,00"}));
    // Making a row current expands its group so that the row can be reached.
    QVERIFY(f.grid.setCurrentSourceRow(4));
    QVERIFY(f.grid.view()->isExpanded(ankara));
    QCOMPARE(f.grid.currentSourceRow(), 4);
    // Removing the last grouping field brings back the five flat rows on the same model object.
    f.grid.removeGroup("Sehir");
    QCOMPARE(model->rowCount(), 5);
}

void TestGridWidget::fastModeFetchesAsShown()
{
    const QList<QVariantList> data = numberedRows(5000);
    TableFixture model({"No", "Metin"}, data, 100);
    DataGrid grid;
    // Fast mode is set before the source is attached. The fixture hands out rows in batches of
    // 100.
    grid.setFastMode(true);
    grid.setSourceModel(&model);
    grid.resize(500, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCoreApplication::processEvents();
    // rowCount counts only the rows fetched so far, never the full 5000.
    QVERIFY(grid.rowCount() >= 100);
    QVERIFY(grid.rowCount() < 5000);
    const int before = grid.rowCount();
    QScrollBar *bar = grid.view()->verticalScrollBar();
    // Scrolling to the end makes the grid fetch more rows.
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    QVERIFY(grid.rowCount() > before);
    QVERIFY(grid.rowCount() < 5000);
    // Export takes every row; full mode loads the rest at once.
    QTemporaryDir dir;
    // Exporting fetches every remaining row, so all 5000 are present afterwards and the last row's
    // text appears in the sheet.
    QVERIFY(grid.exportXlsx(dir.filePath("hizli.xlsx")));
    QCOMPARE(grid.rowCount(), 5000);
    QVERIFY(readZipEntry(dir.filePath("hizli.xlsx"), "xl/worksheets/sheet1.xml")
                .contains("satır 4999"));
    grid.setFastMode(false);
    QCOMPARE(grid.rowCount(), 5000);
}

void TestGridWidget::fastModeFirstScreenReadsNoMoreThanItShows_data()
{
    QTest::addColumn<int>("batch");
    QTest::addColumn<bool>("fetched");
    // A first batch that fills the screen is all it reads (a second one would double a slow
    // cursor's work before anything is shown); a smaller one is topped up to a screenful.
    QTest::newRow("batch fills the screen") << 256 << false;
    QTest::newRow("batch smaller than the screen") << 4 << true;
}

void TestGridWidget::fastModeFirstScreenReadsNoMoreThanItShows()
{
    QFETCH(int, batch);
    QFETCH(bool, fetched);
    const QList<QVariantList> data = numberedRows(2000);
    TableFixture model({"No", "Metin"}, data, batch);
    DataGrid grid;
    grid.setFastMode(true);
    grid.setSourceModel(&model);
    grid.resize(500, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // A search again: the reopened result comes with its first batch, as a dataset's open.
    model.replace({"No", "Metin"}, data);
    model.fetches = 0;
    grid.setCurrentSourceRow(0);
    QCoreApplication::processEvents();
    grid.repaint();
    QCOMPARE(model.fetches > 0, fetched);
    // The number of rows that fit in the viewport.
    const int shown = grid.view()->viewport()->height() / grid.view()->rowHeight();
    QVERIFY(grid.rowCount() >= qMin(shown, 2000));
    // A 256-row batch already fills the screen, so nothing is fetched and the count stays 256. A
    // 4-row batch is topped up, so the count grows past 4.
    QCOMPARE(grid.rowCount() == batch, !fetched);
}

void TestGridWidget::fastModeTurnsFeaturesOff()
{
    Fixture f;
    f.grid.show();
    f.grid.setFindText("ankara");
    f.grid.groupBy({"Sehir"});
    // Turning fast mode on drops the find filter and the grouping, clears the footer totals and
    // hides the footer, find panel and group box.
    f.grid.setFastMode(true);
    QCOMPARE(f.grid.rowCount(), 5);
    QVERIFY(f.grid.groupedFields().isEmpty());
    QVERIFY(f.grid.footerTexts("Borc").isEmpty());
    QVERIFY(!f.grid.footer()->isVisible());
    QVERIFY(!f.grid.findPanel()->isVisible());
    QVERIFY(!f.grid.groupByBox()->isVisible());
    // While fast mode is on, sorting and searching leave the rows in source order.
    f.grid.sortBy("Borc");
    f.grid.setFindText("ankara");
    QCOMPARE(f.visibleSourceRows(), (QList<int>{0, 1, 2, 3, 4}));
    // Turning fast mode off shows the footer again, with totals over all rows.
    f.grid.setFastMode(false);
    QVERIFY(f.grid.footer()->isVisible());
    QCOMPARE(f.grid.footerTexts("Borc").first(), QStringLiteral("2.995,00"));
}

void TestGridWidget::totalsFollowAppendedRows()
{
    QStandardItemModel model(0, 1);
    model.setHorizontalHeaderLabels({"Tutar"});
    DataGrid grid;
    grid.setSourceModel(&model);
    // Each summary pairs a kind with a number pattern. Count with an empty pattern prints a plain
    // integer.
    grid.setSummaries("Tutar", {{SummaryKind::Sum, ",0.00"}, {SummaryKind::Count, {}}});
    QCOMPARE(grid.footerTexts("Tutar"), (QStringList{"0,00", "0"}));
    for (const double amount : {10.5, 20.0, 1000.0}) {
        auto *item = new QStandardItem;
        item->setData(amount, Qt::EditRole);
        model.appendRow(item);
    }
    // Totals follow appended rows: 10,5 + 20 + 1000 = 1.030,50 over 3 rows. Removing the first row
    // leaves 1.020,00 over 2.
    QCOMPARE(grid.footerTexts("Tutar"), (QStringList{"1.030,50", "3"}));
    model.removeRow(0);
    QCOMPARE(grid.footerTexts("Tutar"), (QStringList{"1.020,00", "2"}));
}

void TestGridWidget::stateSurvivesSortFilterGroup()
{
    Fixture f;
    f.grid.selectSourceRows({3});
    f.grid.selectSourceRows({0});
    f.grid.selectSourceRows({4});
    f.grid.setCurrentSourceRow(2);
    f.grid.selectSourceRows({3, 0, 4});
    // The current row 2 comes first, followed by the selected rows in the order they were given.
    QCOMPARE(f.grid.selectedSourceRows(), (QList<int>{2, 3, 0, 4}));
    f.grid.sortBy("Borc");
    QCOMPARE(f.grid.selectedSourceRows(), (QList<int>{2, 3, 0, 4}));
    QCOMPARE(f.grid.currentSourceRow(), 2);
    // Rows the filter hides leave the selection; the rest keep their order.
    f.grid.setFindText("ankara");
    // Only Ankara rows 2 and 4 pass the filter. Rows 3 and 0 leave the selection, and the
    // remaining rows keep their order.
    QCOMPARE(f.grid.selectedSourceRows(), (QList<int>{2, 4}));
    f.grid.setFindText("");
    f.grid.groupBy({"Sehir"});
    GroupModel *model = f.grid.presentationModel();
    const QModelIndex ankara = model->index(0, 0);
    // Group 0 (Ankara) holds the current row 2, so grouping opens it.
    QVERIFY(f.grid.view()->isExpanded(ankara));
    QCOMPARE(f.grid.currentSourceRow(), 2);
    // Groups open before stay open; the current row's group opens.
    f.grid.collapseAll();
    f.grid.view()->expand(model->index(3, 0)); // İzmir
    f.grid.setCurrentSourceRow(0);             // in İstanbul
    // Before the sort, only İzmir is open and the current row 0 lies in İstanbul. Afterwards İzmir
    // stays open, İstanbul (now at index 2) opens for the current row, and the other two groups
    // stay closed.
    f.grid.sortBy("Borc", Qt::DescendingOrder);
    QVERIFY(!f.grid.view()->isExpanded(model->index(0, 0)));
    QVERIFY(!f.grid.view()->isExpanded(model->index(1, 0)));
    QVERIFY(f.grid.view()->isExpanded(model->index(2, 0)));
    QVERIFY(f.grid.view()->isExpanded(model->index(3, 0)));
    QCOMPARE(model->index(2, 0).data(GridRole::GroupKey).toString(), QStringLiteral("İstanbul"));
}

void TestGridWidget::rowColorHook()
{
    Fixture f;
    // The hook receives a source row, so it reads the city straight from the source model.
    f.grid.setRowColorHook([&](int row) {
        RowColors colors;
        if (f.model.index(row, 1).data().toString() == QStringLiteral("Ankara"))
            colors.background = QColor(32, 191, 112);
        return colors;
    });
    f.grid.setContentStyle("Borc", {true, QColor(Qt::blue), QColor(Qt::yellow)});
    GroupModel *model = f.grid.presentationModel();
    // The hook's background colors the whole row and wins over the Borc column's yellow content
    // background.
    QCOMPARE(model->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(32, 191, 112));
    QCOMPARE(model->index(2, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(32, 191, 112));
    // Rows the hook leaves alone get the column style, read here as bold, blue foreground and
    // yellow background. Columns without a style return no background.
    QCOMPARE(model->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    QVERIFY(!model->index(0, 0).data(Qt::BackgroundRole).isValid());
    QCOMPARE(model->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    QVERIFY(model->index(0, 2).data(Qt::FontRole).value<QFont>().bold());
}

void TestGridWidget::titleHeightPlacesTheRows()
{
    // Rows start right under titles of the height given, and again under the style's.
    Fixture f;
    f.grid.resize(500, 300);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    auto *header = f.grid.findChild<GridHeader *>();
    QVERIFY(header);
    const int styled = header->height();
    const auto rowsStartUnderTitles = [&] {
        return f.grid.view()->viewport()->geometry().top() == header->geometry().bottom() + 1;
    };
    // A height of 0 returns the header to the style's own height, which was captured earlier as
    // "styled". QTRY_COMPARE waits because the header changes size after a relayout.
    for (int height : {17, 40, 0}) {
        f.grid.setTitleHeight(height);
        QTRY_COMPARE(header->height(), height > 0 ? height : styled);
        QCOMPARE(f.grid.titleHeight(), header->height());
        QVERIFY(rowsStartUnderTitles());
    }
    f.grid.setTitleBold(true);
    QVERIFY(header->font().bold());
}

void TestGridWidget::totalsFollowChangedValues()
{
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"Grup", "Tutar"});
    // Group A holds 1 and 4 and group B holds 2, so the total is 7. No pattern is set, so numbers
    // print plainly.
    for (const auto &[group, amount] : {std::pair{"A", 1.0}, {"B", 2.0}, {"A", 4.0}}) {
        auto *value = new QStandardItem;
        value->setData(amount, Qt::EditRole);
        model.appendRow({new QStandardItem(QString::fromLatin1(group)), value});
    }
    DataGrid grid;
    grid.setSourceModel(&model);
    grid.setSummaries("Tutar", {{SummaryKind::Sum, {}}});
    grid.groupBy({"Grup"});
    QCOMPARE(grid.footerTexts("Tutar"), QStringList{"7"});
    QSignalSpy changed(grid.presentationModel(), &QAbstractItemModel::dataChanged);
    model.item(2, 1)->setData(10.0, Qt::EditRole);
    // Changing one source value emits exactly one dataChanged on the presentation model, and its
    // SourceRow role points back to source row 2.
    QCOMPARE(changed.size(), 1);
    const QModelIndex cell = changed.first().at(0).toModelIndex();
    QCOMPARE(cell.data(GridRole::SourceRow).toInt(), 2);
    QCOMPARE(cell.sibling(cell.row(), 1).data().toString(), QStringLiteral("10"));
    // The footer total is recomputed later (1 + 2 + 10 = 13), so the test waits for it. Group A's
    // cell now shows 1 + 10 = 11.
    QTRY_COMPARE(grid.footerTexts("Tutar"), QStringList{"13"});
    QCOMPARE(grid.presentationModel()->index(0, 1).data().toString(), QStringLiteral("11"));
}

void TestGridWidget::valueRoleCanBeChosen()
{
    // A model that gives raw values under a role of its own.
    QStandardItemModel model(2, 1);
    model.setHorizontalHeaderLabels({"Tutar"});
    // The display text "formatted" is ignored. Display and sorting both use the chosen value role:
    // 2,5 shows as "2,50", and the ascending sort puts source row 1 (1,5) first.
    model.setData(model.index(0, 0), "formatted", Qt::DisplayRole);
    model.setData(model.index(0, 0), 2.5, Qt::UserRole + 7);
    model.setData(model.index(1, 0), 1.5, Qt::UserRole + 7);
    DataGrid grid;
    grid.setValueRole(Qt::UserRole + 7);
    grid.setSourceModel(&model);
    grid.setDisplayFormat("Tutar", ",0.00");
    QCOMPARE(grid.displayText(0, "Tutar"), QStringLiteral("2,50"));
    grid.sortBy("Tutar");
    QCOMPARE(grid.sourceRowAt(0), 1);
}

void TestGridWidget::sourceDeletedLeavesEmptyGrid()
{
    auto *model = new TableFixture(fields(), rows());
    DataGrid grid;
    grid.setSourceModel(model);
    grid.groupBy({"Sehir"});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The grid does not own the model. After the model is deleted the grid shows no rows, no group
    // rows and no selection, and pending events are processed afterwards.
    delete model;
    QCOMPARE(grid.rowCount(), 0);
    QCOMPARE(grid.presentationModel()->rowCount(), 0);
    QVERIFY(grid.selectedSourceRows().isEmpty());
    QCoreApplication::processEvents();
}

// QTEST_MAIN creates the application object that these widget tests need.
QTEST_MAIN(TestGridWidget)
#include "tst_grid_widget.moc"
