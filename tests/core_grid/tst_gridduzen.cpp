// The grid layout row of the settings table, and grids over real query results.

#include "CoreDataFixture.h"
#include "DataGrid.h"
#include "PgTestServer.h"
#include "TestHome.h"
#include "vkGrid.h"
#include "vkParametre.h"
#include "vkSql.h"

#include <QTest>
#include <memory>
#include <utility>

namespace {

// A grid named as a screen's view, in a window with a caption, over an in-memory result
// whose columns start in the given order, each 100 wide.
struct Ekran
{
    QWidget window;
    Dataset ds;
    DataGrid *grid;
    explicit Ekran(const QStringList &fields) : grid(new DataGrid(&window))
    {
        window.setWindowTitle(QStringLiteral("Cari Kartları"));
        grid->setObjectName(QStringLiteral("cxOdemelerDBTableView1"));
        for (const QString &f : fields)
            ds.addField(f, FieldType::Float);
        ds.open();
        grid->setSourceModel(&ds);
        grid->setRowHeight(20);
        for (const QString &f : fields)
            grid->setColumnWidth(f, 100);
    }
    // "A:100,B:60" in column order.
    QString columns() const
    {
        QStringList out;
        for (const QString &f : grid->fields())
            out << f + ':' + QString::number(grid->columnWidth(f));
        return out.join(',');
    }
};

const QString rowName = QStringLiteral("Cari Kartları_cxOdemelerDBTableView1");

int layoutRows()
{
    return vkAnaBaglanti
        ->scalar(QStringLiteral("Select COUNT(*) From tblParametreler Where Adi=:A"), {rowName})
        .toInt();
}

QString storedLayout()
{
    return vkAnaBaglanti
        ->scalar(QStringLiteral("Select Degeri From tblParametreler Where Adi=:A"), {rowName})
        .toString();
}

} // namespace

class TestGridDuzen : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { PgTestServer::instance().stop(); }
    void roundTrip_data() { addKindRows(); }
    void roundTrip();
    void firstRestoreStoresCurrent();
    void restore_data();
    void restore();
    void closedConnectionDoesNothing();
    void queryResultInGrid();
};

void TestGridDuzen::roundTrip()
{
    QFETCH(int, kind);
    CoreData data;
    NEW_DATABASE(data, TvkKeyDB(kind));
    Ekran edited({"A", "B", "C"});
    edited.grid->moveColumn("C", 0);
    edited.grid->setColumnWidth("A", 55);
    edited.grid->setRowHeight(31);
    vkGridDuzenKaydet(edited.grid);
    QCOMPARE(storedLayout(), QStringLiteral("GrdRH=31\r\nC=100\r\nA=55\r\nB=100\r\n"));
    // Saving again rewrites the same row.
    edited.grid->setColumnWidth("B", 70);
    vkGridDuzenKaydet(edited.grid);
    QCOMPARE(layoutRows(), 1);

    Ekran fresh({"A", "B", "C"});
    vkGridDuzenYukle(fresh.grid);
    QCOMPARE(fresh.columns(), edited.columns());
    QCOMPARE(fresh.grid->rowHeight(), 31);
    QCOMPARE(layoutRows(), 1);
}

void TestGridDuzen::firstRestoreStoresCurrent()
{
    CoreData data;
    NEW_DATABASE(data, dbSQLite);
    Ekran e({"A", "B"});
    e.grid->setColumnWidth("B", 42);
    const QString before = e.grid->layoutText();
    vkGridDuzenYukle(e.grid);
    QCOMPARE(layoutRows(), 1);
    QCOMPARE(storedLayout(), before);
    QCOMPARE(e.grid->layoutText(), before);
}

void TestGridDuzen::restore_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<int>("rowHeight");
    QTest::newRow("saved order, unnamed column follows")
        << QStringList{"C", "A", "B", "D"} << "GrdRH=20\r\nA=10\r\nB=20\r\nC=30\r\n"
        << "A:10,B:20,C:30,D:100" << 20;
    QTest::newRow("missing field: position by line number")
        << QStringList{"A", "C", "D"} << "GrdRH=20\r\nA=11\r\nX=12\r\nC=13\r\n"
        << "A:11,D:100,C:13" << 20;
    QTest::newRow("row height no integer, columns still applied")
        << QStringList{"A", "B"} << "GrdRH=yirmi\r\nB=15\r\nA=16\r\n"
        << "B:15,A:16" << 20;
    QTest::newRow("row height") << QStringList{"A", "B"} << "GrdRH=28\r\n"
                                << "A:100,B:100" << 28;
    QTest::newRow("no row height line") << QStringList{"A", "B"} << "B=50\r\nA=60\r\n"
                                        << "A:60,B:100" << 20;
    QTest::newRow("width no integer keeps the width")
        << QStringList{"A", "B"} << "GrdRH=20\r\nB=x\r\n"
        << "B:100,A:100" << 20;
    QTest::newRow("position beyond the last column skips the line")
        << QStringList{"A", "B"} << "GrdRH=20\r\nX=1\r\nY=2\r\nA=7\r\n"
        << "A:100,B:100" << 20;
    QTest::newRow("letter case differs: skipped") << QStringList{"A", "B"} << "GrdRH=20\r\nb=9\r\n"
                                                  << "A:100,B:100" << 20;
    QTest::newRow("empty row") << QStringList{"A", "B"} << ""
                               << "A:100,B:100" << 20;
}

void TestGridDuzen::restore()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, saved);
    QFETCH(QString, columns);
    QFETCH(int, rowHeight);
    CoreData data;
    NEW_DATABASE(data, dbSQLite);
    vkParametreYaz(rowName, saved);
    Ekran e(fields);
    vkGridDuzenYukle(e.grid);
    QCOMPARE(e.columns(), columns);
    QCOMPARE(e.grid->rowHeight(), rowHeight);
    QCOMPARE(storedLayout(), saved); // reading does not rewrite the row
}

void TestGridDuzen::closedConnectionDoesNothing()
{
    CoreData data;
    NEW_DATABASE(data, dbSQLite);
    vkParametreYaz(rowName, QStringLiteral("GrdRH=20\r\nB=5\r\n"));
    Ekran e({"A", "B"});
    e.window.setWindowTitle(QStringLiteral("Başka"));
    Connection closed;
    Connection *open = std::exchange(vkAnaBaglanti, &closed);
    vkGridDuzenYukle(e.grid);
    QCOMPARE(e.columns(), QStringLiteral("A:100,B:100"));
    e.window.setWindowTitle(QStringLiteral("Cari Kartları"));
    vkGridDuzenYukle(e.grid);
    QCOMPARE(e.columns(), QStringLiteral("A:100,B:100"));
    e.grid->setColumnWidth("A", 3);
    vkGridDuzenKaydet(e.grid);
    vkAnaBaglanti = open;
    QCOMPARE(storedLayout(), QStringLiteral("GrdRH=20\r\nB=5\r\n"));
    QCOMPARE(vkAnaBaglanti->scalar(QStringLiteral("Select COUNT(*) From tblParametreler")).toInt(),
             1);
}

void TestGridDuzen::queryResultInGrid()
{
    // The dataset gives the grid its canonical field names, types and sizes; the list
    // screen's order of calls then formats and restores the result.
    CoreData data;
    NEW_DATABASE(data, dbSQLite);
    QString error;
    vkSqlParametreliCalistir(nullptr,
                             QStringLiteral("Insert Into tblCari(Adi, CepTelefonu1) "
                                            "Values(:A, :T)"),
                             {QStringLiteral("Ayşe"), QStringLiteral("5321112233")}, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    vkSqlParametreliCalistir(nullptr,
                             QStringLiteral("Insert Into tblOdeme(CariID, IslemTarihi, Borc) "
                                            "Values(1, :D, :B)"),
                             {QDateTime(QDate(2024, 5, 3), QTime(10, 0)), 1234.5}, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ödeme Raporu"));
    auto *grid = new DataGrid(&window);
    grid->setObjectName(QStringLiteral("GrdViewListe"));
    vkGridHazirla(grid);
    Dataset qr(vkAnaBaglanti);
    grid->setSourceModel(&qr);
    qr.setSql(QStringLiteral("select tblOdeme.id, ADI, CepTelefonu1, IslemTarihi, "
                             "Borc as \"Tutar\" from tblCari, tblOdeme "
                             "where tblCari.ID = tblOdeme.CariID"));
    qr.open();
    vkAlanFormatlari(&qr);
    vkGridKolonAyarla(grid, true);
    vkGridDuzenYukle(grid);

    QCOMPARE(grid->fields(), QStringList({"ID", "Adi", "CepTelefonu1", "IslemTarihi", "Tutar"}));
    QCOMPARE(grid->caption("IslemTarihi"), QStringLiteral("İşlem Tarihi"));
    QCOMPARE(grid->columnWidth("Adi"), 100);
    QCOMPARE(grid->columnWidth("IslemTarihi"), 150);
    QCOMPARE(grid->displayText(0, "CepTelefonu1"), QStringLiteral("(532) 111 22 33"));
    QCOMPARE(grid->displayText(0, "Tutar"), QStringLiteral("1.234,50"));
    QCOMPARE(grid->footerTexts("Tutar"), QStringList{QStringLiteral("1.234,50")});
    QVERIFY(grid->summaries("ID").isEmpty());
    QCOMPARE(vkParametreOku(QStringLiteral("Ödeme Raporu_GrdViewListe"), QString()),
             grid->layoutText());
}

SENET_TEST_MAIN(TestGridDuzen)
#include "tst_gridduzen.moc"
