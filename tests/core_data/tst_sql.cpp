// The SQL helpers: statements they write, results, and their error rules (open routines
// raise, execute routines catch into vkSonHata), on both engines.

#include "CoreDataFixture.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "PgTestServer.h"
#include "TestHome.h"
#include "vkDurum.h"
#include "vkSql.h"

#include <QApplication>
#include <QTest>

namespace {

void addCustomers(const QStringList &professions)
{
    for (const QString &p : professions) {
        QString e;
        vkSqlParametreliCalistir(nullptr,
                                 QStringLiteral("INSERT INTO tblCari (Adi, Meslek, KayitTarihi) "
                                                "Values (:Adi, :Meslek, :KayitTarihi)"),
                                 {QStringLiteral("a"), p.isEmpty() ? QVariant() : QVariant(p),
                                  QDateTime(QDate(2024, 1, 1), QTime(10, 0))},
                                 e);
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
}

} // namespace

class TestSql : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    void selectAc_data() { addKindRows(); }
    void selectAc()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        std::unique_ptr<Dataset> q(vkSorguOlustur(nullptr, QString(), false));
        QVERIFY(!vkSelectAc(q.get(), QStringLiteral("tblCari"), QString(), QString(), QString()));
        QCOMPARE(q->sql(), QStringLiteral("SELECT * FROM tblCari"));
        addCustomers({QStringLiteral("Terzi"), QStringLiteral("Aşçı"), QStringLiteral("Terzi")});
        QVERIFY(vkSelectAc(q.get(), QStringLiteral("tblCari"), QString(), QStringLiteral("Meslek"),
                           QStringLiteral("Meslek")));
        QCOMPARE(q->sql(),
                 QStringLiteral("SELECT Meslek FROM tblCari GROUP BY Meslek ORDER BY Meslek"));
        QCOMPARE(q->recordCount(), 2);
        QCOMPARE(q->text(QStringLiteral("Meslek")), QStringLiteral("Aşçı"));
        QVERIFY(vkSelectAc(q.get(), QStringLiteral("tblCari"), QStringLiteral("Meslek='Terzi'"),
                           QStringLiteral("ID"), QString()));
        QCOMPARE(q->sql(),
                 QStringLiteral("SELECT * FROM tblCari WHERE Meslek='Terzi' ORDER BY ID"));
        QCOMPARE(q->recordCount(), 2);
    }

    void sorguAc_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("positive");
        QTest::addColumn<bool>("result");
        for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
            const char *k = kind == dbSQLite ? "sqlite" : "postgresql";
            QTest::addRow("%s 5 positive", k) << kind << "5" << true << true;
            QTest::addRow("%s 0 positive", k) << kind << "0" << true << false;
            QTest::addRow("%s -3 positive", k) << kind << "-3" << true << false;
            QTest::addRow("%s 0 not null", k) << kind << "0" << false << true;
            QTest::addRow("%s null", k) << kind << "NULL" << false << false;
            QTest::addRow("%s no row", k) << kind << "" << false << false;
            QTest::addRow("%s no row positive", k) << kind << "" << true << false;
        }
    }
    void sorguAc()
    {
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(bool, positive);
        QFETCH(bool, result);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        const QString sql = value.isEmpty()
                                ? QStringLiteral("Select ID From tblCari Where ID < 0")
                                : QStringLiteral("Select ") + value + QStringLiteral(" as \"X\"");
        QCOMPARE(vkSorguAc(vkSorgu, sql, positive), result);
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 vkSorguAc(vkSorgu, QStringLiteral("Select * From yok"), false));
    }

    void parametreliAc_data() { addKindRows(); }
    void parametreliAc()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        addCustomers({QStringLiteral("Terzi")});
        std::unique_ptr<Dataset> q(vkSorguOlustur(
            nullptr, QStringLiteral("Select Adi From tblCari Where Meslek=:Meslek And ID>:ID"),
            false));
        QVERIFY(vkParametreliAc(q.get(), {QStringLiteral("Terzi"), 0}));
        QVERIFY(!vkParametreliAc(q.get(), {QStringLiteral("Berber"), 0}));
        // More values than parameters: the open routines raise.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 vkParametreliAc(q.get(), {QStringLiteral("Terzi"), 0, 1}));
        QVERIFY_THROWS_EXCEPTION(
            DbError, vkSqlParametreliAc(q.get(), QStringLiteral("Select 1 Where 1=:a"), {1, 2}));
        QVERIFY(vkSqlParametreliAc(q.get(),
                                   QStringLiteral("Select Adi From tblCari Where Meslek=:M"),
                                   {QStringLiteral("Terzi")}));
        // A closed connection: false, the query untouched.
        data.ana.close();
        QVERIFY(!vkParametreliAc(q.get(), {QStringLiteral("Terzi")}));
    }

    void sorguOlustur_data() { addKindRows(); }
    void sorguOlustur()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        QObject owner;
        Dataset *q = vkSorguOlustur(&owner, QStringLiteral("Select COUNT(*) From tblCari"), true);
        QCOMPARE(q->parent(), &owner);
        QVERIFY(q->isOpen());
        QCOMPARE(q->connection(), vkAnaBaglanti);
        Dataset *closed = vkSorguOlustur(&owner, QStringLiteral("Select 1"), false);
        QVERIFY(!closed->isOpen());
        QVERIFY_THROWS_EXCEPTION(DbError, vkSorguOlustur(&owner, QStringLiteral("Selekt"), true));
    }

    void calistir_data() { addKindRows(); }
    void calistir()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        QString error = QStringLiteral("x");
        vkSonHata = QStringLiteral("eski");
        vkSqlCalistir(vkSorgu, QString(), error);
        QVERIFY(error.isEmpty());
        QVERIFY(vkSonHata.isEmpty());

        vkSqlCalistir(vkSorgu, QStringLiteral("Delete From yok_tablo"), error);
        QVERIFY(!error.isEmpty());
        QCOMPARE(vkSonHata, error);

        vkSqlCalistir(vkSorgu, QStringLiteral("Update tblCari Set Adi='b'"), error);
        QVERIFY(error.isEmpty());
        QVERIFY(vkSonHata.isEmpty());

        vkSorgu->setSql(QStringLiteral("INSERT INTO tblCari (Adi) Values (:Adi)"));
        vkParametreliCalistir(vkSorgu, {QStringLiteral("c"), 2}, error); // one too many
        QVERIFY(!error.isEmpty());
        QCOMPARE(vkSonHata, error);
        vkParametreliCalistir(vkSorgu, {QStringLiteral("c")}, error);
        QVERIFY(error.isEmpty());

        vkSqlParametreliCalistir(nullptr, QString(), {}, error); // empty text fails, caught
        QVERIFY(!error.isEmpty());
        vkSqlParametreliCalistir(vkSorgu2, QStringLiteral("Delete From tblCari Where Adi=:Adi"),
                                 {QStringLiteral("c")}, error);
        QVERIFY(error.isEmpty());
        QCOMPARE(data.ana.scalar(QStringLiteral("Select COUNT(*) From tblCari")).toInt(), 0);
    }

    void sonKayitNo_data() { addKindRows(); }
    void sonKayitNo()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        const QDateTime t(QDate(2024, 1, 1), QTime(10, 0));
        QCOMPARE(vkSonKayitNo(QStringLiteral("tblCari"), QStringLiteral("ID"), QString(), t), 0);
        addCustomers({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QCOMPARE(vkSonKayitNo(QStringLiteral("tblCari"), QStringLiteral("ID"), QString(), t), 3);
        QCOMPARE(vkSonKayitNo(QStringLiteral("tblCari"), QStringLiteral("ID"),
                              QStringLiteral("KayitTarihi"), t),
                 3);
        QCOMPARE(vkSonKayitNo(QStringLiteral("tblCari"), QStringLiteral("ID"),
                              QStringLiteral("KayitTarihi"), t.addSecs(1)),
                 0);
    }

    void sqlUyarla_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("adapted");
        QTest::newRow("both") << "UPPER(Adi) LIKE UPPER(:p)"
                              << "vk_upper(Adi) LIKE vk_upper(:p)";
        QTest::newRow("lower case") << "upper(Adi)"
                                    << "upper(Adi)";
        QTest::newRow("blank") << "UPPER (Adi)"
                               << "UPPER (Adi)";
    }
    void sqlUyarla()
    {
        QFETCH(QString, sql);
        QFETCH(QString, adapted);
        QCOMPARE(vkSqlUyarla(sql), adapted);
    }

    void memDataIslem()
    {
        Dataset ds;
        ds.addField(QStringLiteral("A"), FieldType::Integer);
        ds.open();
        ds.appendRow({1});
        QVERIFY(!vkMemDataIslem(&ds, 0)); // browse: nothing
        QCOMPARE(ds.state(), Dataset::State::Browse);
        QVERIFY(!vkMemDataIslem(&ds, 4)); // starts editing
        QCOMPARE(ds.state(), Dataset::State::Edit);
        ds.setValue(QStringLiteral("A"), 2);
        QVERIFY(vkMemDataIslem(&ds, 1)); // cancel
        QCOMPARE(ds.asInt(QStringLiteral("A")), 1);
        ds.append();
        QVERIFY(vkMemDataIslem(&ds, 3)); // insert state: deleted
        QCOMPARE(ds.recordCount(), 1);
        QVERIFY(!vkMemDataIslem(&ds, 5));
        QVERIFY(vkMemDataIslem(&ds, 2)); // nothing, still editing
        QCOMPARE(ds.state(), Dataset::State::Edit);
        QVERIFY(vkMemDataIslem(&ds, 0));
        QCOMPARE(ds.state(), Dataset::State::Browse);
    }

    void splicedNamesAreChecked()
    {
        QVERIFY_THROWS_EXCEPTION(EHata, vkSonKayitNo(QStringLiteral("tblCari; DROP"),
                                                     QStringLiteral("ID"), QString(), {}));
        QVERIFY_THROWS_EXCEPTION(EHata,
                                 vkKolonAdi(QStringLiteral("tblCari"), QStringLiteral("Yok")));
        QCOMPARE(vkKolonAdi(QStringLiteral("TBLCARI"), QStringLiteral("kayittarihi")),
                 QStringLiteral("KayitTarihi"));
    }
};

SENET_TEST_MAIN(TestSql)
#include "tst_sql.moc"
