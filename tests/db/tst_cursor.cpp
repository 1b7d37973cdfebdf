// Fast mode reading rows on demand on both engines (a server-side cursor on PostgreSQL):
// the same rows in the same order as a plain query, bound parameters, other statements on
// the connection while rows wait, and nothing left open once the dataset is closed.

#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"
#include "DenemeTable.h"
#include "OpenCursors.h"
#include "TestEngines.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

void createTables(Connection &c)
{
    createDenemeTable(c);
    c.executeScript(c.engine() == DbEngine::SQLite
                        ? QStringLiteral("CREATE TABLE tblDiger (ID INTEGER, Adi varchar(20))")
                        : QStringLiteral("CREATE TABLE tblDiger (ID int, Adi varchar(20))"));
}

// Rows with dates a few minutes apart (some equal, some missing) and amounts (some missing),
// so that an order by date needs the key to be exact.
void fill(Connection &c, int rows)
{
    Transaction t(c);
    const QDateTime start(QDate(2027, 3, 1), QTime(9, 0));
    for (int i = 1; i <= rows; ++i) {
        const QVariant date = i % 7 == 0 ? QVariant() : QVariant(start.addSecs(60 * (i % 50)));
        const QVariant amount = i % 11 == 0 ? QVariant() : QVariant(i * 1.25);
        c.execute(QStringLiteral("INSERT INTO tblDeneme (KayitTarihi, Adi, Tutar) "
                                 "VALUES (:k, :a, :t)"),
                  {date, QStringLiteral("ad%1").arg(i), amount});
    }
    t.commit();
}

const QString listSql =
    QStringLiteral("Select ID, Adi, Tutar, KayitTarihi From tblDeneme\r\n"
                   "Where ID > :Alt And (Tutar Is Null Or Tutar >= :EnAz) And Adi Like :Desen\r\n"
                   "And (KayitTarihi Is Null Or KayitTarihi < :Tarih)\r\n"
                   "Order By KayitTarihi Desc, ID Desc\r\n");

void bind(Dataset &ds, const QString &pattern)
{
    ds.setParameter(QStringLiteral("Alt"), 0);
    ds.setParameter(QStringLiteral("EnAz"), 0.5);
    ds.setParameter(QStringLiteral("Desen"), pattern);
    ds.setParameter(QStringLiteral("Tarih"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
}

// Reads every row the way a view does.
void fetchLikeAView(Dataset &ds)
{
    while (ds.canFetchMore({}))
        ds.fetchMore({});
}

QList<int> ids(const Dataset &ds)
{
    QList<int> out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.valueAt(r, 0).toInt();
    return out;
}

QList<int> range(int from, int to, int step = 1)
{
    QList<int> out;
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
        out << i;
    return out;
}

int otherSessions(Connection &c)
{
    return c
        .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                               "current_database() AND pid <> pg_backend_pid()"))
        .toInt();
}

} // namespace

class TestCursor : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { useDenemeSchemaMap(); }
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    void sameRowsAsPlainQuery_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("expected");
        const int block = Dataset::FetchBatch;
        for (const DbEngine engine : {DbEngine::SQLite, DbEngine::PostgreSQL}) {
            const char *name = engine == DbEngine::SQLite ? "sqlite" : "postgresql";
            const auto row = [&](const char *what, int rows, const QString &pattern, int expected) {
                QTest::addRow("%s, %s", name, what) << int(engine) << rows << pattern << expected;
            };
            // Rows whose amount is below the bound (none here: the first is 1.25) or
            // missing stay; the pattern and the date bound keep every row.
            row("empty table", 0, QStringLiteral("ad%"), 0);
            row("no row matches", 40, QStringLiteral("yok%"), 0);
            row("fewer than a block", 10, QStringLiteral("ad%"), 10);
            row("one less than a block", block - 1, QStringLiteral("ad%"), block - 1);
            row("exactly a block", block, QStringLiteral("ad%"), block);
            row("a block and one", block + 1, QStringLiteral("ad%"), block + 1);
            row("exactly two blocks", 2 * block, QStringLiteral("ad%"), 2 * block);
            row("many blocks", 1000, QStringLiteral("ad%"), 1000);
            // ad1, ad10..ad19, ad100..ad199, ad1000
            row("many blocks, filtered", 1000, QStringLiteral("ad1%"), 112);
        }
    }
    void sameRowsAsPlainQuery()
    {
        QFETCH(int, engine);
        QFETCH(int, rows);
        QFETCH(QString, pattern);
        QFETCH(int, expected);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createTables(c);
        fill(c, rows);

        Dataset plain(&c);
        plain.setSql(listSql);
        bind(plain, pattern);
        plain.open();
        QCOMPARE(plain.recordCount(), expected);

        Dataset fast(&c);
        QAbstractItemModelTester tester(&fast,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        fast.setFetchOnDemand(true);
        fast.setSql(listSql);
        bind(fast, pattern);
        fast.open();
        const int block = Dataset::FetchBatch;
        QCOMPARE(fast.recordCount(), std::min(expected, block));
        // A full first block may have more behind it: its rows wait in the engine.
        QCOMPARE(openReadCursors(c), expected >= block ? 1 : 0);
        QCOMPARE(fast.canFetchMore({}), expected >= block);
        fetchLikeAView(fast);
        QCOMPARE(openReadCursors(c), 0);
        QVERIFY(fast.allFetched());

        QCOMPARE(fast.fieldNames(), plain.fieldNames());
        for (int f = 0; f < fast.fieldCount(); ++f)
            QCOMPARE(fast.fieldDef(f).type, plain.fieldDef(f).type);
        QCOMPARE(fast.recordCount(), plain.recordCount());
        for (int r = 0; r < plain.recordCount(); ++r) {
            for (int f = 0; f < plain.fieldCount(); ++f) {
                const QVariant a = fast.valueAt(r, f);
                const QVariant b = plain.valueAt(r, f);
                QVERIFY2(a == b && a.typeId() == b.typeId(),
                         qPrintable(QStringLiteral("row %1, field %2: %3 / %4")
                                        .arg(r)
                                        .arg(fast.fieldDef(f).name, a.toString(), b.toString())));
            }
        }
    }

    // While rows wait, the connection runs reads, writes, transactions, a failing statement
    // and a second dataset reading on demand; both datasets then read to their ends.
    void survivesOtherStatements_data() { addEngineRows(); }
    void survivesOtherStatements()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createTables(c);
        fill(c, 1000);
        Dataset ds(&c);
        ds.setFetchOnDemand(true);
        ds.setSql(QStringLiteral("Select ID, Adi From tblDeneme Order By ID"));
        ds.open();
        QCOMPARE(ds.recordCount(), Dataset::FetchBatch);

        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM tblDeneme")).toInt(), 1000);
        {
            Transaction t(c);
            c.execute(QStringLiteral("INSERT INTO tblDiger (ID, Adi) VALUES (:i, :a)"),
                      {1, QStringLiteral("kalır")});
            t.commit();
        }
        {
            Transaction t(c);
            c.execute(QStringLiteral("INSERT INTO tblDiger (ID, Adi) VALUES (:i, :a)"),
                      {2, QStringLiteral("geri alınır")});
        }
        QVERIFY_THROWS_EXCEPTION(DbError, c.execute(QStringLiteral("SELECT * FROM tblYok")));
        Dataset plain(&c);
        plain.setSql(QStringLiteral("Select ID, Adi From tblDiger"));
        plain.open();
        QCOMPARE(plain.recordCount(), 1);

        Dataset second(&c);
        second.setFetchOnDemand(true);
        second.setSql(QStringLiteral("Select ID From tblDeneme Where ID > :Alt Order By ID Desc"));
        second.setParameter(0, 500);
        second.open();
        QCOMPARE(openReadCursors(c), 2);
        // Interleaved: a block of one, then of the other.
        ds.fetchMore({});
        second.fetchMore({});
        QCOMPARE(ds.recordCount(), 2 * Dataset::FetchBatch);
        fetchLikeAView(ds);
        fetchLikeAView(second);
        QCOMPARE(ids(ds), range(1, 1000));
        QCOMPARE(ids(second), range(1000, 501, -1));
        QCOMPARE(ds.valueAt(999, 1).toString(), QStringLiteral("ad1000"));
        QCOMPARE(openReadCursors(c), 0);
    }

    // Inside a transaction the connection's own uncommitted rows are in the result.
    void insideTransactionSeesOwnRows_data() { addEngineRows(); }
    void insideTransactionSeesOwnRows()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createTables(c);
        fill(c, 300);
        Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO tblDeneme (Adi) VALUES (:a)"),
                  {QStringLiteral("yeni")});
        Dataset ds(&c);
        ds.setFetchOnDemand(true);
        ds.setSql(QStringLiteral("Select ID, Adi From tblDeneme Order By ID Desc"));
        ds.open();
        QCOMPARE(ds.text(QStringLiteral("Adi")), QStringLiteral("yeni"));
        fetchLikeAView(ds);
        QCOMPARE(ds.recordCount(), 301);
        t.rollback();
    }

    // Closing, a new text, destruction and the connection's close each end the reading;
    // PostgreSQL keeps one spare session for the next cursor, and nothing more.
    void closedWithDataset_data() { addEngineRows(); }
    void closedWithDataset()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createTables(c);
        fill(c, 1000);
        const QString sql = QStringLiteral("Select ID From tblDeneme Order By ID");
        Dataset ds(&c);
        ds.setFetchOnDemand(true);
        ds.setSql(sql);
        QSignalSpy closed(&ds, &Dataset::closed);
        for (int i = 0; i < 3; ++i) {
            ds.open();
            QCOMPARE(openReadCursors(c), 1);
            ds.close();
            QCOMPARE(openReadCursors(c), 0);
        }
        QCOMPARE(closed.count(), 3);
        ds.open();
        ds.setSql(sql + QStringLiteral(" "));
        QVERIFY(!ds.isOpen());
        QCOMPARE(openReadCursors(c), 0);
        {
            Dataset scoped(&c);
            scoped.setFetchOnDemand(true);
            scoped.setSql(sql);
            scoped.open();
            QCOMPARE(openReadCursors(c), 1);
        }
        QCOMPARE(openReadCursors(c), 0);
        if (c.engine() == DbEngine::PostgreSQL)
            QCOMPARE(otherSessions(c), 1);

        ds.setSql(sql);
        ds.open();
        const ConnectionSettings settings = c.settings();
        c.close();
        QVERIFY(!ds.isOpen());
        c.open(settings);
        QCOMPARE(openReadCursors(c), 0);
        if (c.engine() == DbEngine::PostgreSQL)
            QCOMPARE(otherSessions(c), 0);
    }

    // A statement the engine refuses throws at open and leaves nothing open; the next one
    // reads on demand as usual.
    void refusedStatement_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("sql");
        for (const DbEngine engine : {DbEngine::SQLite, DbEngine::PostgreSQL}) {
            const char *name = engine == DbEngine::SQLite ? "sqlite" : "postgresql";
            QTest::addRow("%s, syntax", name)
                << int(engine) << QStringLiteral("Select ID Fromm tblDeneme");
            QTest::addRow("%s, no table", name)
                << int(engine) << QStringLiteral("Select ID From tblYok");
            QTest::addRow("%s, no column", name)
                << int(engine) << QStringLiteral("Select Yok From tblDeneme Where ID > :a");
        }
    }
    void refusedStatement()
    {
        QFETCH(int, engine);
        QFETCH(QString, sql);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createTables(c);
        fill(c, 300);
        Dataset ds(&c);
        ds.setFetchOnDemand(true);
        ds.setSql(sql);
        QVERIFY_THROWS_EXCEPTION(DbError, ds.open());
        QVERIFY(!ds.isOpen());
        QCOMPARE(openReadCursors(c), 0);
        ds.setSql(QStringLiteral("Select ID From tblDeneme Order By ID"));
        ds.open();
        QCOMPARE(openReadCursors(c), 1);
        fetchLikeAView(ds);
        QCOMPARE(ids(ds), range(1, 300));
        if (c.engine() == DbEngine::PostgreSQL)
            QCOMPARE(otherSessions(c), 1);
    }

    // A login allowed one session only: the rows are read on the connection itself.
    void secondSessionRefused()
    {
        Connection admin;
        const int engine = int(DbEngine::PostgreSQL);
        OPEN_TEST_DATABASE(admin, engine, m_dir);
        createTables(admin);
        fill(admin, 600);
        admin.executeScript(QStringLiteral("CREATE ROLE tek_oturum LOGIN CONNECTION LIMIT 1;"
                                           "GRANT SELECT ON tblDeneme TO tek_oturum"));
        ConnectionSettings settings = admin.settings();
        settings.user = QStringLiteral("tek_oturum");
        Connection c;
        c.open(settings);
        Dataset ds(&c);
        ds.setFetchOnDemand(true);
        ds.setSql(QStringLiteral("Select ID From tblDeneme Where ID > :Alt Order By ID"));
        ds.setParameter(0, 100);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("tek_oturum")));
        ds.open();
        QCOMPARE(ds.recordCount(), Dataset::FetchBatch);
        QCOMPARE(openReadCursors(admin), 0);
        fetchLikeAView(ds);
        QCOMPARE(ids(ds), range(101, 600));
    }
};

QTEST_GUILESS_MAIN(TestCursor)
#include "tst_cursor.moc"
