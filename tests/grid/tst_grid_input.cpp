// The grid under mouse and keyboard: header clicks, group box, filter list, typing search,
// row height, selection order, current row and the column chooser.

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

// Drives a shown DataGrid through simulated mouse clicks, key presses and direct calls, then
// checks the source rows, fields and signals the grid reports back. Each slot builds its own
// Fixture, so no state carries from one test to the next. Tests that hit widgets by position first
// show the grid and wait for it to be exposed, because visualRect and section positions mean
// nothing before layout. Row numbers in the checks are source rows: the grid maps them through its
// presentation model, whatever the sort, filter or grouping.
class TestGridInput : public QObject
{
    Q_OBJECT
private slots:
    void doubleClickSignals();
    void headerClickSorts();
    void groupBoxTakesDroppedColumn();
    void filterPopupGivesCheckedValues();
    void typingSearchesFocusedColumn();
    void incrementalSearch_data();
    void incrementalSearch();
    void rowHeightByDraggingIndicator();
    void selectionOrder();
    void selectAllTakesDataRows();
    void currentRowSignal();
    void columnChooserNeedsOneVisible();
};

void TestGridInput::doubleClickSignals()
{
    // Fixture rows are unsorted here, so presentation row 1 is source row 1 and the signal must
    // carry 1.
    Fixture f;
    f.grid.resize(600, 300);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QSignalSpy doubled(&f.grid, &DataGrid::doubleClicked);
    QSignalSpy activated(&f.grid, &DataGrid::rowActivated);
    QWidget *viewport = f.grid.view()->viewport();
    const QPoint onRow =
        f.grid.view()->visualRect(f.grid.presentationModel()->index(1, 0)).center();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, onRow);
    QCOMPARE(doubled.last().at(0).toInt(), 1);
    // At a height of 300 the few rows leave empty space at the bottom of the viewport, and a
    // double-click there reports -1 rather than the nearest row.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
    QCOMPARE(doubled.last().at(0).toInt(), -1);
    // Return uses the current row, not the mouse position, so rowActivated carries source row 3
    // set just before.
    f.grid.setCurrentSourceRow(3);
    QTest::keyClick(f.grid.view(), Qt::Key_Return);
    QCOMPARE(activated.last().at(0).toInt(), 3);
}

void TestGridInput::headerClickSorts()
{
    Fixture f;
    f.grid.resize(700, 300);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QHeaderView *header = f.grid.view()->header();
    // The point is 20 pixels into section 2, which keeps the click off the section's left edge.
    const QPoint borc(header->sectionViewportPosition(2) + 20, header->height() / 2);
    // A plain click sorts ascending on that column alone; a second click on the same section flips
    // the order, so the second list is the first one reversed.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, borc);
    QCOMPARE(f.visibleSourceRows(), (QList<int>{3, 1, 4, 0, 2}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, borc);
    QCOMPARE(f.visibleSourceRows(), (QList<int>{2, 0, 4, 1, 3}));
    QCOMPARE(header->sortIndicatorSection(), 2);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Shift adds a second key: by city, then by amount descending within a city.
    const QPoint sehir(header->sectionViewportPosition(1) + 20, header->height() / 2);
    // A plain click on the city section replaces the amount key, so the Shift-click that follows
    // adds amount as the second key rather than extending an older list.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sehir);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ShiftModifier, borc);
    QCOMPARE(f.visibleSourceRows(), (QList<int>{4, 2, 1, 0, 3}));
    // The filter button opens the value list instead of sorting.
    auto *grid = static_cast<GridHeader *>(header);
    // filterButtonRect gives the button's area inside the section; clicking it leaves the row
    // order exactly as the Shift sort left it.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, grid->filterButtonRect(0).center());
    QCOMPARE(f.visibleSourceRows(), (QList<int>{4, 2, 1, 0, 3}));
    // Ctrl+click goes back to the source order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ControlModifier, sehir);
    QCOMPARE(f.visibleSourceRows(), (QList<int>{0, 1, 2, 3, 4}));
    QVERIFY(!header->isSortIndicatorShown());
    // These calls set the sort again through the API; they do not touch the filter popup that the
    // button click opened earlier.
    f.grid.sortBy("Sehir");
    f.grid.addSortBy("Borc", Qt::DescendingOrder);
    // The popup found here is the one opened for column 0 by the filter-button click above.
    auto *popup = f.grid.findChild<FilterPopup *>();
    QVERIFY(popup);
    QCOMPARE(popup->list()->count(), 6); // "(All)" and five names
    popup->close();
}

void TestGridInput::groupBoxTakesDroppedColumn()
{
    // Qt delivers drops only during a real drag; the box's drop step is driven directly.
    Fixture f;
    QMimeData mime;
    // MIME data without the header's column type is refused, and no group level is added.
    QVERIFY(!f.grid.groupByBox()->takeColumn(&mime));
    // The payload is the column index as text: "1" names Sehir, and a later "0" adds Adi as a
    // second, inner level.
    mime.setData(GridHeader::columnMimeType, "1");
    QVERIFY(f.grid.groupByBox()->takeColumn(&mime));
    QCOMPARE(f.grid.groupedFields(), QStringList{"Sehir"});
    mime.setData(GridHeader::columnMimeType, "0");
    f.grid.groupByBox()->takeColumn(&mime);
    QCOMPARE(f.grid.groupedFields(), (QStringList{"Sehir", "Adi"}));
    // The cross on a chip removes that level.
    const QList<QToolButton *> chips = f.grid.groupByBox()->findChildren<QToolButton *>();
    QCOMPARE(chips.size(), 2);
    chips.first()->click();
    QCOMPARE(f.grid.groupedFields(), QStringList{"Adi"});
}

void TestGridInput::filterPopupGivesCheckedValues()
{
    // The list holds an all entry at index 0, then the three values, so item 3 is Bursa. All items
    // start out checked.
    FilterPopup popup({"Ankara", "İzmir", "Bursa"}, {}, GridTexts());
    QSignalSpy applied(&popup, &FilterPopup::applied);
    QCOMPARE(popup.list()->item(0)->checkState(), Qt::Checked);
    // Unchecking any single value also unchecks the all entry at index 0.
    popup.list()->item(2)->setCheckState(Qt::Unchecked);
    QCOMPARE(popup.list()->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(popup.checkedValues(), (QStringList{"Ankara", "Bursa"}));
    popup.list()->item(0)->setCheckState(Qt::Checked);
    // Checking the all entry checks every value again. An empty result then means no filter at
    // all, not that nothing matches.
    QVERIFY(popup.checkedValues().isEmpty());
    popup.list()->item(0)->setCheckState(Qt::Unchecked);
    popup.list()->item(3)->setCheckState(Qt::Checked);
    // The all entry is unchecked first, which clears every value, so only Bursa is checked when
    // accept emits applied.
    popup.accept();
    QCOMPARE(applied.size(), 1);
    QCOMPARE(applied.first().first().toStringList(), QStringList{"Bursa"});
}

void TestGridInput::typingSearchesFocusedColumn()
{
    Fixture f;
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.grid.setCurrentSourceRow(0);
    f.grid.setCurrentField("Sehir");
    // Typed keys reach the search only while the view has focus.
    f.grid.view()->setFocus();
    // Characters build up into one search text, and the search runs on the current field only
    // (Sehir here), moving the current row to the first row that matches.
    QTest::keyClicks(f.grid.view(), QStringLiteral("iz"));
    QCOMPARE(f.grid.currentSourceRow(), 3);
    QCOMPARE(f.grid.view()->searchText(), QStringLiteral("iz"));
    // A key that matches nothing is not taken; the row stays.
    QTest::keyClicks(f.grid.view(), QStringLiteral("q"));
    QCOMPARE(f.grid.currentSourceRow(), 3);
    QCOMPARE(f.grid.view()->searchText(), QStringLiteral("iz"));
    QTest::keyClick(f.grid.view(), Qt::Key_Backspace);
    QCOMPARE(f.grid.view()->searchText(), QStringLiteral("i"));
    // Right moves the focused column; the search follows it.
    QTest::keyClick(f.grid.view(), Qt::Key_Escape);
    QTest::keyClick(f.grid.view(), Qt::Key_Left);
    QCOMPARE(f.grid.currentField(), QStringLiteral("Adi"));
    QTest::keyClicks(f.grid.view(), QStringLiteral("ca"));
    QCOMPARE(f.grid.currentSourceRow(), 4);
    // Ctrl+Down and Ctrl+Up step between rows that match, wrapping at the ends.
    QTest::keyClick(f.grid.view(), Qt::Key_Escape);
    f.grid.setCurrentSourceRow(0);
    // Ali in row 0 already matches "a", so the search keeps the current row rather than jumping
    // on.
    QTest::keyClicks(f.grid.view(), QStringLiteral("a"));
    QCOMPARE(f.grid.currentSourceRow(), 0); // Ali
    QTest::keyClick(f.grid.view(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(f.grid.currentSourceRow(), 2); // Ayşe
    // From Ayşe, the last row that matches, Ctrl+Down wraps around to Ali at row 0.
    QTest::keyClick(f.grid.view(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(f.grid.currentSourceRow(), 0);
    QTest::keyClick(f.grid.view(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(f.grid.currentSourceRow(), 2);
    // The same under groups, through the rows as shown.
    QTest::keyClick(f.grid.view(), Qt::Key_Escape);
    f.grid.groupBy({"Sehir"});
    f.grid.expandAll();
    f.grid.setCurrentSourceRow(0);
    f.grid.setCurrentField("Adi");
    QTest::keyClicks(f.grid.view(), QStringLiteral("a"));
    QCOMPARE(f.grid.currentSourceRow(), 0);
    // Once grouped and expanded, Ayşe's row 2 is shown above row 0. Ctrl+Up therefore moves from
    // row 0 to row 2, and a second Ctrl+Up wraps back to row 0.
    QTest::keyClick(f.grid.view(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(f.grid.currentSourceRow(), 2); // Ankara's Ayşe comes first
    QTest::keyClick(f.grid.view(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(f.grid.currentSourceRow(), 0);
}

void TestGridInput::incrementalSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    // Matching follows Turkish case rules, so dotted and dotless i are different letters and "is"
    // finds no name in the fixture.
    QTest::newRow("dotted capital by small i") << "is" << -1;
    QTest::newRow("dotless capital by dotless") << "ış" << 3;
    QTest::newRow("prefix") << "ay" << 2;
    QTest::newRow("case differs") << "VEL" << 1;
    // Only prefixes match: "li" sits inside Ali but starts no name, so the search fails.
    QTest::newRow("inside does not count") << "li" << -1;
}

void TestGridInput::incrementalSearch()
{
    QFETCH(QString, typed);
    QFETCH(int, found);
    Fixture f;
    f.grid.setCurrentSourceRow(0);
    f.grid.setCurrentField("Adi");
    // The call returns whether a row matched. On a miss the current row stays at 0, and the
    // current field never changes.
    const bool ok = f.grid.incrementalSearch(typed);
    QCOMPARE(ok, found >= 0);
    QCOMPARE(f.grid.currentSourceRow(), found >= 0 ? found : 0);
    QCOMPARE(f.grid.currentField(), QStringLiteral("Adi"));
}

void TestGridInput::rowHeightByDraggingIndicator()
{
    Fixture f;
    // The row indicator is the strip beside the rows. Dragging a row's lower edge there changes
    // the height shared by all rows.
    f.grid.setRowIndicatorVisible(true);
    f.grid.setRowHeight(22);
    f.grid.resize(600, 300);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    auto *indicator = f.grid.findChild<RowIndicator *>();
    QVERIFY(indicator && indicator->isVisible());
    GridView *view = f.grid.view();
    // top is the viewport's top edge in indicator coordinates, so adding a row's bottom from
    // visualRect gives that row's lower edge in the indicator.
    const int top = indicator->mapFromGlobal(view->viewport()->mapToGlobal(QPoint(0, 0))).y();
    const QRect first = view->visualRect(f.grid.presentationModel()->index(0, 0));
    const QPoint edge(5, top + first.bottom());
    QTest::mousePress(indicator, Qt::LeftButton, {}, edge);
    // The move is sent as an explicit event so it carries the held left button in buttons(). A
    // 10-pixel drag from 22 should leave a row height of 32.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(0, 10)),
                     indicator->mapToGlobal(QPointF(edge + QPoint(0, 10))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(indicator, &move);
    QTest::mouseRelease(indicator, Qt::LeftButton, {}, edge + QPoint(0, 10));
    QCOMPARE(f.grid.rowHeight(), 32);
    // The new height is stored as the first line of the layout text.
    QVERIFY(f.grid.layoutText().startsWith("GrdRH=32\r\n"));
}

void TestGridInput::selectionOrder()
{
    Fixture f;
    f.grid.resize(600, 300);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    GridView *view = f.grid.view();
    auto rowCenter = [&](int row) {
        return view->visualRect(f.grid.presentationModel()->index(row, 0)).center();
    };
    // selectedSourceRows lists rows in the order they were selected, not in row order.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCenter(3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCenter(0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCenter(2));
    QCOMPARE(f.grid.selectedSourceRows(), (QList<int>{3, 0, 2}));
    // Ctrl-clicking a selected row unselects it and takes it out of the order, leaving {3, 2}. Row
    // 0 is still the last clicked row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCenter(0));
    QCOMPARE(f.grid.selectedSourceRows(), (QList<int>{3, 2}));
    // Shift selects from the last clicked row; rows already selected keep their place.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCenter(4));
    QCOMPARE(f.grid.selectedSourceRows(), (QList<int>{3, 2, 0, 1, 4}));
    QCOMPARE(f.grid.currentSourceRow(), 4);
    // After sorting, the selection still names the same source rows.
    f.grid.clearSelection();
    f.grid.sortBy("Borc", Qt::DescendingOrder);
    // selectSourceRows takes source rows, so the descending sort does not change which rows come
    // back.
    f.grid.selectSourceRows({1, 2});
    QCOMPARE(f.grid.selectedSourceRows(), (QList<int>{1, 2}));
}

void TestGridInput::selectAllTakesDataRows()
{
    Fixture f;
    f.grid.groupBy({"Sehir"});
    // Under grouping, select-all picks only the data rows and skips the group rows. The list is
    // sorted before the check because the order of selection is not what this test is about.
    f.grid.view()->selectAll();
    QList<int> all = f.grid.selectedSourceRows();
    std::sort(all.begin(), all.end());
    QCOMPARE(all, (QList<int>{0, 1, 2, 3, 4}));
    f.grid.setMultiSelect(false);
    f.grid.clearSelection();
    // With multi-select off, select-all selects nothing.
    f.grid.view()->selectAll();
    QVERIFY(f.grid.selectedSourceRows().isEmpty());
}

void TestGridInput::currentRowSignal()
{
    Fixture f;
    QSignalSpy spy(&f.grid, &DataGrid::currentRowChanged);
    f.grid.sortBy("Borc");
    // The call returns true when the row exists, and the signal fires once with the source row.
    QVERIFY(f.grid.setCurrentSourceRow(2));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.last().at(0).toInt(), 2);
    // Sorted ascending by Borc, presentation row 0 is source row 3, the same first row the header
    // test gets. The signal reports that source row, not 0.
    f.grid.view()->setCurrentIndex(f.grid.presentationModel()->index(0, 0));
    QCOMPARE(spy.last().at(0).toInt(), 3);
}

void TestGridInput::columnChooserNeedsOneVisible()
{
    GridTexts texts;
    texts.chooserTitle = QStringLiteral("Kolonları Gizle & Göster");
    texts.chooserOk = QStringLiteral("&Tamam");
    texts.chooserNoneVisible = QStringLiteral("En az bir sütun görünür olmalı!");
    // Each entry holds a column index, its caption and whether it is visible. Item i in the list
    // is entry i.
    ColumnChooser chooser({{0, "Adı", true}, {1, "Şehir", false}}, texts);
    QCOMPARE(chooser.windowTitle(), texts.chooserTitle);
    QCOMPARE(chooser.okButton()->text(), texts.chooserOk);
    chooser.show();
    chooser.list()->item(0)->setCheckState(Qt::Unchecked);
    // With every column unchecked, OK keeps the dialog open and shows the message instead of
    // accepting.
    QTest::mouseClick(chooser.okButton(), Qt::LeftButton);
    QVERIFY(chooser.isVisible());
    QCOMPARE(chooser.messageLabel()->text(), texts.chooserNoneVisible);
    chooser.list()->item(1)->setCheckState(Qt::Checked);
    QTest::mouseClick(chooser.okButton(), Qt::LeftButton);
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    // entries() reflects the final checks: Şehir is now visible and Adı hidden.
    QCOMPARE(chooser.entries().at(1).visible, true);
    QCOMPARE(chooser.entries().at(0).visible, false);
}

QTEST_MAIN(TestGridInput)
#include "tst_grid_input.moc"
