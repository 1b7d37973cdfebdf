// The grid's models: row proxy and group model under QAbstractItemModelTester, typed sort,
// filtering, grouping with totals and incremental fetching.

#include "GridColumns.h"
#include "GridRoles.h"
#include "GroupModel.h"
#include "RowProxyModel.h"
#include "Summary.h"
#include "TableFixture.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QTest>

namespace {

// Tests the grid's data side without widgets. RowProxyModel sorts and filters source rows and maps
// between proxy rows and source rows. GroupModel sits on top of it, building group rows and totals
// from a GridColumns list that gives each column's format and summaries. SummaryAccumulator adds
// up values by itself. Most tests run on the six rows of sales(), and several attach
// QAbstractItemModelTester so that every reset, insert and fetch is checked as it happens.
QList<QVariantList> sales()
{
    // Sehir, Ad, Tutar, Tarih, Adet
    const auto day = [](int d) { return QVariant(QDateTime(QDate(2024, 3, d), QTime(10, 0))); };
    return {
        {"İzmir", "Ali", 100.0, day(5), 2},  {"Ankara", "Veli", 250.5, day(1), 10},
        {"İzmir", "Ayşe", 50.0, day(3), 9},  {"Bursa", "Can", QVariant(), day(2), 1},
        {"Ankara", "Cem", 75.25, day(4), 3}, {"İzmir", "Ece", 10.0, QVariant(), 100},
    };
}

QStringList salesFields()
{
    return {"Sehir", "Ad", "Tutar", "Tarih", "Adet"};
}

QList<int> sourceOrder(const RowProxyModel &rows)
{
    // Turns each proxy row into its source row, in shown order, so that sorts and filters can be
    // compared as lists.
    QList<int> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.sourceRowAt(r);
    return out;
}

} // namespace

class TestGridModels : public QObject
{
    Q_OBJECT
private slots:
    void proxyPassesModelTester();
    void groupModelPassesModelTester();
    void typedSort_data();
    void typedSort();
    void sortIsStableOnTies();
    void filterKeepsSourceRows();
    void groupsWithTotals();
    void nestedGroups();
    void flatTotalsFollowFilter();
    void incrementalFetchAppends();
    void appendedRowsPassTheFilter();
    void sourceResetRebuilds();
    void plainRowsFollowTheSource();
    void summaryTakesNumbers_data();
    void summaryTakesNumbers();
};

void TestGridModels::proxyPassesModelTester()
{
    TableFixture source(salesFields(), sales());
    RowProxyModel rows;
    rows.setSourceModel(&source);
    // The tester is attached before any change, so it checks each sort, filter, clear and the
    // source reset to a one-column table.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    rows.setSortKeys({{2, Qt::DescendingOrder}});
    rows.setRowFilter([](int row) { return row != 1; });
    rows.setSortKeys({});
    rows.setRowFilter({});
    source.replace({"A"}, {{1}, {2}});
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.columnCount(), 1);
}

void TestGridModels::groupModelPassesModelTester()
{
    TableFixture source(salesFields(), sales());
    RowProxyModel rows;
    rows.setSourceModel(&source);
    GridColumns columns;
    columns.reset(salesFields());
    columns.at(2).summaries = {{SummaryKind::Sum, ",0.00"}};
    GroupModel model(&rows, &columns);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setGroupColumns({0});
    model.setGroupColumns({0, 1});
    rows.setSortKeys({{2, Qt::AscendingOrder}});
    rows.setRowFilter([](int row) { return row % 2 == 0; });
    model.setGroupColumns({});
    rows.setRowFilter({});
    // Once the groups are cleared the model is flat again, with one row for each of the six sales
    // rows.
    QCOMPARE(model.rowCount(), 6);
}

void TestGridModels::typedSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("expected");
    // Nulls come first ascending; numbers compare as numbers (9 < 10 < 100).
    QTest::newRow("amount ascending")
        << 2 << int(Qt::AscendingOrder) << QList<int>{3, 5, 2, 4, 0, 1};
    QTest::newRow("amount descending")
        << 2 << int(Qt::DescendingOrder) << QList<int>{1, 0, 4, 2, 5, 3};
    QTest::newRow("count as number")
        << 4 << int(Qt::AscendingOrder) << QList<int>{3, 0, 4, 2, 1, 5};
    // Row 5 has no date and comes first; the rest follow the day numbers 1 to 5.
    QTest::newRow("dates as dates") << 3 << int(Qt::AscendingOrder) << QList<int>{5, 1, 3, 2, 4, 0};
}

void TestGridModels::typedSort()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QList<int>, expected);
    TableFixture source(salesFields(), sales());
    RowProxyModel rows;
    rows.setSourceModel(&source);
    rows.setSortKeys({{column, Qt::SortOrder(order)}});
    QCOMPARE(sourceOrder(rows), expected);
}

void TestGridModels::sortIsStableOnTies()
{
    TableFixture source(salesFields(), sales());
    RowProxyModel rows;
    rows.setSourceModel(&source);
    // The collation compares two strings after turkishUpper, and the proxy uses it for text
    // columns.
    rows.setCollation([](const QString &a, const QString &b) {
        return QString::compare(turkishUpper(a), turkishUpper(b));
    });
    rows.setSortKeys({{0, Qt::AscendingOrder}});
    // Ankara(1,4) Bursa(3) İzmir(0,2,5): equal cities keep source order.
    QCOMPARE(sourceOrder(rows), (QList<int>{1, 4, 3, 0, 2, 5}));
    // Within each city, amounts descending happen to match source order: Ankara 250.5 (1) then
    // 75.25 (4), İzmir 100, 50, 10 (0, 2, 5).
    rows.setSortKeys({{0, Qt::AscendingOrder}, {2, Qt::DescendingOrder}});
    QCOMPARE(sourceOrder(rows), (QList<int>{1, 4, 3, 0, 2, 5}));
    // Ascending reverses each city's rows: Ankara 4, 1 and İzmir 5, 2, 0. Bursa's single row stays
    // between them.
    rows.setSortKeys({{0, Qt::AscendingOrder}, {2, Qt::AscendingOrder}});
    QCOMPARE(sourceOrder(rows), (QList<int>{4, 1, 3, 5, 2, 0}));
}

void TestGridModels::filterKeepsSourceRows()
{
    TableFixture source(salesFields(), sales());
    RowProxyModel rows;
    rows.setSourceModel(&source);
    rows.setRowFilter(
        [&](int row) { return source.index(row, 0).data() == QStringLiteral("İzmir"); });
    QCOMPARE(sourceOrder(rows), (QList<int>{0, 2, 5}));
    // rowOfSource returns the proxy row of a source row, or -1 when the filter hides it.
    QCOMPARE(rows.rowOfSource(2), 1);
    QCOMPARE(rows.rowOfSource(1), -1);
    // Proxy row 2 maps to source row 5, whose column 1 is Ece.
    QCOMPARE(rows.mapToSource(rows.index(2, 1)).data().toString(), QStringLiteral("Ece"));
}

void TestGridModels::groupsWithTotals()
{
    TableFixture source(salesFields(), sales());
    RowProxyModel rows;
    rows.setSourceModel(&source);
    GridColumns columns;
    columns.reset(salesFields());
    columns.at(2).format = NumberFormat(",0.00");
    columns.at(2).summaries = {{SummaryKind::Sum, {}}, {SummaryKind::Average, {}}};
    columns.at(4).summaries = {{SummaryKind::Count, {}}};
    GroupModel model(&rows, &columns);
    // One group level on Sehir gives three groups, Ankara, Bursa and İzmir, in that order.
    model.setGroupColumns({0});

    QCOMPARE(model.rowCount(), 3);
    const QModelIndex ankara = model.index(0, 0);
    QVERIFY(model.isGroup(ankara));
    QCOMPARE(ankara.data(GridRole::GroupText).toString(), QStringLiteral("Sehir: Ankara (2)"));
    QCOMPARE(model.rowCount(ankara), 2);
    QCOMPARE(model.index(1, 0, ankara).data(GridRole::SourceRow).toInt(), 4);
    // Leaf cells show the column's format, with a comma for decimals.
    QCOMPARE(model.index(1, 2, ankara).data().toString(), QStringLiteral("75,25"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("325,75"));
    // The group row's cell shows the first summary, and the tooltip lists every summary on its own
    // line. The average 325.75 / 2 = 162.875 shows as 162,88.
    QCOMPARE(model.index(0, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("325,75\n162,88"));

    const QModelIndex bursa = model.index(1, 0);
    // A null amount counts as a row but adds no value: sum 0, no average.
    QCOMPARE(model.groupTotal(bursa, 2)->text(SummaryKind::Sum, columns.at(2).format),
             QStringLiteral("0,00"));
    QVERIFY(model.groupTotal(bursa, 2)->isEmpty(SummaryKind::Average));

    const QModelIndex izmir = model.index(2, 0);
    // İzmir: 100 + 50 + 10 = 160. Count covers all three rows.
    QCOMPARE(model.groupTotal(izmir, 2)->result(SummaryKind::Sum), 160.0);
    QCOMPARE(model.groupTotal(izmir, 4)->result(SummaryKind::Count), 3.0);
    // 325.75 + 0 + 160 = 485.75. Bursa's null adds nothing.
    QCOMPARE(model.footerTotal(2)->result(SummaryKind::Sum), 485.75);
    QCOMPARE(model.indexOfSourceRow(5).parent(), izmir);
}

void TestGridModels::nestedGroups()
{
    // Rows 0 and 3 are A/x, row 2 is A/y and row 1 is B/x.
    QList<QVariantList> data{{"A", "x", 1}, {"B", "x", 2}, {"A", "y", 3}, {"A", "x", 4}};
    TableFixture source({"G1", "G2", "N"}, data);
    RowProxyModel rows;
    rows.setSourceModel(&source);
    GridColumns columns;
    columns.reset({"G1", "G2", "N"});
    columns.at(2).summaries = {{SummaryKind::Sum, {}}};
    GroupModel model(&rows, &columns);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setGroupColumns({0, 1});
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex a = model.index(0, 0);
    QCOMPARE(model.rowCount(a), 2);
    const QModelIndex ax = model.index(0, 0, a);
    // Levels count from 0, so the inner group reports 1.
    QCOMPARE(ax.data(GridRole::GroupLevel).toInt(), 1);
    QCOMPARE(model.rowCount(ax), 2);
    // A/x sums rows 0 and 3 (1 + 4 = 5). A adds row 2's 3, giving 8.
    QCOMPARE(model.groupTotal(ax, 2)->result(SummaryKind::Sum), 5.0);
    QCOMPARE(model.groupTotal(a, 2)->result(SummaryKind::Sum), 8.0);
    QCOMPARE(model.index(1, 0, ax).data(GridRole::SourceRow).toInt(), 3);
    QVERIFY(!model.hasChildren(model.index(0, 0, ax)));
}

void TestGridModels::flatTotalsFollowFilter()
{
    TableFixture source(salesFields(), sales());
    RowProxyModel rows;
    rows.setSourceModel(&source);
    GridColumns columns;
    columns.reset(salesFields());
    columns.at(2).summaries = {{SummaryKind::Sum, {}}, {SummaryKind::Average, {}}};
    GroupModel model(&rows, &columns);
    // Ungrouped, the footer totals cover every row the proxy passes.
    QCOMPARE(model.footerTotal(2)->result(SummaryKind::Sum), 485.75);
    rows.setRowFilter([](int row) { return row == 0 || row == 1; });
    // With only rows 0 and 1 left, the footer gives 100 + 250.5 = 350.5 and an average of 175.25.
    QCOMPARE(model.footerTotal(2)->result(SummaryKind::Sum), 350.5);
    QCOMPARE(model.footerTotal(2)->result(SummaryKind::Average), 175.25);
}

void TestGridModels::incrementalFetchAppends()
{
    QList<QVariantList> data;
    for (int i = 0; i < 95; ++i)
        data.append({i, QStringLiteral("r%1").arg(i)});
    // With the third argument of 20, the model shows 20 rows at first, and each fetchMore adds 20
    // more.
    TableFixture source({"N", "T"}, data, 20);
    RowProxyModel rows;
    rows.setSourceModel(&source);
    GridColumns columns;
    columns.reset({"N", "T"});
    GroupModel model(&rows, &columns);
    QCOMPARE(model.rowCount(), 20);
    QVERIFY(model.canFetchMore({}));
    model.fetchMore({});
    QCOMPARE(model.rowCount(), 40);
    QCOMPARE(model.index(39, 1).data().toString(), QStringLiteral("r39"));
    // The tester fetches too while it checks; it must see consistent inserts.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    while (model.canFetchMore({}))
        model.fetchMore({});
    QCOMPARE(model.rowCount(), 95);
    // Fetches in 20-row steps go 20, 40, 60, 80, 95, so at least four fetches took place.
    QVERIFY(source.fetches >= 4);
}

void TestGridModels::appendedRowsPassTheFilter()
{
    QList<QVariantList> data;
    for (int i = 0; i < 50; ++i)
        data.append(QVariantList{i});
    TableFixture source({"N"}, data, 10);
    RowProxyModel rows;
    rows.setSourceModel(&source);
    rows.setRowFilter([&](int row) { return source.index(row, 0).data().toInt() % 3 == 0; });
    // Only the first 10 rows are loaded, and of those 0, 3, 6 and 9 pass the filter.
    QCOMPARE(sourceOrder(rows), (QList<int>{0, 3, 6, 9}));
    // Attached after the reset: the tester fetches while it checks a reset.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    while (rows.canFetchMore({}))
        rows.fetchMore({});
    // The multiples of 3 from 0 to 48 make 17 rows. Row 49 is loaded but filtered out.
    QCOMPARE(rows.rowCount(), 17);
    QCOMPARE(rows.sourceRowAt(16), 48);
    QCOMPARE(rows.rowOfSource(48), 16);
    QCOMPARE(rows.rowOfSource(49), -1);
}

void TestGridModels::sourceResetRebuilds()
{
    TableFixture source(salesFields(), sales());
    RowProxyModel rows;
    rows.setSourceModel(&source);
    rows.setSortKeys({{0, Qt::AscendingOrder}});
    // Replacing the source resets it. The sort key on column 0 is kept, so X values 2 and 1 sort
    // to rows {1, 0}.
    source.replace({"X", "Y"}, {{2, "b"}, {1, "a"}});
    QCOMPARE(rows.columnCount(), 2);
    QCOMPARE(sourceOrder(rows), (QList<int>{1, 0}));
    // A key beyond the new result's columns is ignored.
    rows.setSortKeys({{4, Qt::AscendingOrder}});
    // Column 4 does not exist in the two-column table, so the rows fall back to source order.
    QCOMPARE(sourceOrder(rows), (QList<int>{0, 1}));
}

// Without filter and sort, row n is source row n through fetches; a filter or order set later
// (even without a refresh) takes every row, and clearing both gives the plain rows back.
void TestGridModels::plainRowsFollowTheSource()
{
    QList<QVariantList> data;
    for (int i = 0; i < 50; ++i)
        data.append(QVariantList{i});
    TableFixture source({"N"}, data, 10);
    RowProxyModel rows;
    rows.setSourceModel(&source);
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // With no filter and no sort, proxy row n is source row n, and the row count follows the
    // loaded source rows.
    QCOMPARE(rows.rowCount(), source.rowCount());
    rows.fetchMore({});
    QCOMPARE(rows.rowCount(), source.rowCount());
    const int shown = rows.rowCount();
    QCOMPARE(rows.sourceRowAt(shown - 1), shown - 1);
    QCOMPARE(rows.rowOfSource(shown - 1), shown - 1);
    QCOMPARE(rows.rowOfSource(shown), -1);
    // Rows outside the loaded range, including -1, map to -1.
    QCOMPARE(rows.rowOfSource(-1), -1);
    QCOMPARE(rows.mapToSource(rows.index(shown - 1, 0)).data().toInt(), shown - 1);
    QVERIFY(!rows.index(shown, 0).isValid());

    // The filter passes even values. As the loaded count grows, the proxy row count stays at half
    // of it, and proxy row 1 is source row 2.
    rows.setRowFilter([&](int row) { return source.index(row, 0).data().toInt() % 2 == 0; }, false);
    rows.fetchMore({});
    QCOMPARE(rows.rowCount(), source.rowCount() / 2);
    QCOMPARE(rows.sourceRowAt(1), 2);
    rows.setSortKeys({{0, Qt::DescendingOrder}});
    // Descending on N puts the largest even loaded row first, which is the loaded count minus 2.
    QCOMPARE(rows.sourceRowAt(0), source.rowCount() - 2);
    rows.setRowFilter({}, false);
    rows.setSortKeys({});
    // With both filter and sort cleared, every loaded row shows again, in source order.
    QCOMPARE(sourceOrder(rows).size(), source.rowCount());
    while (rows.canFetchMore({}))
        rows.fetchMore({});
    QCOMPARE(rows.rowCount(), 50);
    QCOMPARE(sourceOrder(rows).last(), 49);
    QCOMPARE(rows.rowOfSource(37), 37);
}

void TestGridModels::summaryTakesNumbers_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<double>("sum");
    QTest::addColumn<qint64>("counted"); // values that took part
    // 1.5 - 0.25 + 100 = 101.25, and all three values count.
    QTest::newRow("amounts") << QVariantList{1.5, -0.25, 100.0} << 101.25 << qint64(3);
    // Empty values of every making take no part, whether typed or not.
    QTest::newRow("empty values") << QVariantList{QVariant(),
                                                  QVariant(QMetaType::fromType<double>()), 2.0,
                                                  QVariant(QMetaType::fromType<int>())}
                                  << 2.0 << qint64(1);
    QTest::newRow("whole numbers") << QVariantList{3, qlonglong(4), 0.5} << 7.5 << qint64(3);
    // The text "2.5" parses as a number and counts, while "x" does not. That gives a sum of 3.5
    // from two values.
    QTest::newRow("number texts") << QVariantList{QStringLiteral("2.5"), QStringLiteral("x"), 1.0}
                                  << 3.5 << qint64(2);
}

void TestGridModels::summaryTakesNumbers()
{
    QFETCH(QVariantList, values);
    QFETCH(double, sum);
    QFETCH(qint64, counted);
    SummaryAccumulator acc;
    for (const QVariant &v : values) {
        // addRow counts each row whatever its value, while add counts only values that give a
        // number. rows() and values() can therefore differ.
        acc.addRow();
        acc.add(v);
    }
    QCOMPARE(acc.rows(), qint64(values.size()));
    QCOMPARE(acc.values(), counted);
    QCOMPARE(acc.result(SummaryKind::Sum), sum);
}

QTEST_MAIN(TestGridModels)
#include "tst_grid_models.moc"
