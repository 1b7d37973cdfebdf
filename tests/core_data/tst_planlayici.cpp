// What the PostgreSQL planner knows of a list's name criterion. A list reads its first rows
// through a cursor, whose plan starts fast only when the planner expects many matching rows:
// walking the date index for a name that matches nothing reads every movement, and sorting
// every match of a common prefix costs as much. The estimate of vk_upper(Adi) LIKE ... must
// follow the data. (SQLite has no such estimate: its statements mark the condition instead.)

#include "CoreDataFixture.h"
#include "NativeHandles.h"
#include "PgTestServer.h"
#include "TestHome.h"

#include <QRegularExpression>
#include <QTest>

class TestPlanlayici : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    void adKriteriTahmini_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("actual");
        QTest::newRow("common prefix") << QStringLiteral("a%") << 800;
        QTest::newRow("whole name, Turkish letters") << QStringLiteral("ayşe") << 400;
        QTest::newRow("contains") << QStringLiteral("%me%") << 1000;
        QTest::newRow("no match") << QStringLiteral("%zq%") << 0;
    }

    void adKriteriTahmini()
    {
        QFETCH(QString, pattern);
        QFETCH(int, actual);
        CoreData data;
        NEW_DATABASE(data, dbPostgreSQL);
        // 2000 customers: 400 Ayşe and 400 Ahmet (800 start with A), 600 Mehmet (1000 hold
        // "ME"), 600 Zeynep.
        data.ana.executeScript(QStringLiteral(
            "INSERT INTO tblCari (Adi, Soyadi) SELECT (ARRAY['Ayşe','Ahmet','Mehmet','Mehmet',"
            "'Mehmet','Zeynep','Zeynep','Zeynep','Ayşe','Ahmet'])[1 + i % 10], 'Yılmaz' "
            "FROM generate_series(0, 1999) AS i"));
        data.ana.executeScript(QStringLiteral("ANALYZE tblCari"));
        const QString condition =
            QStringLiteral(" FROM tblCari WHERE vk_upper(Adi) LIKE vk_upper(:p)");
        QCOMPARE(data.ana.scalar(QStringLiteral("SELECT COUNT(*)") + condition, {pattern}).toInt(),
                 actual);
        // The first plan line: "... (cost=a..b rows=N width=w)". The value is bound with its
        // type left to the server, as the list's cursor sends it.
        PGconn *pg = NativeHandles::postgres(data.ana.database());
        QVERIFY(pg);
        const QByteArray value = pattern.toUtf8();
        const char *values[] = {value.constData()};
        PGresult *r =
            PQexecParams(pg, "EXPLAIN SELECT ID FROM tblCari WHERE vk_upper(Adi) LIKE vk_upper($1)",
                         1, nullptr, values, nullptr, nullptr, 0);
        const QString plan = PQresultStatus(r) == PGRES_TUPLES_OK
                                 ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                 : QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        static const QRegularExpression rows(QStringLiteral("rows=(\\d+)"));
        const int estimate = rows.match(plan).captured(1).toInt();
        if (actual == 0)
            QVERIFY2(estimate <= 20, qPrintable(plan));
        else
            QVERIFY2(estimate >= actual / 3 && estimate <= actual * 3, qPrintable(plan));
    }
};

SENET_TEST_MAIN(TestPlanlayici)
#include "tst_planlayici.moc"
