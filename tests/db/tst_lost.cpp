// A PostgreSQL server that goes away under an open connection: every way of running a
// statement says so by its kind, the connection stays open, and once the server is back the
// next statement opens the session again with the same settings and gets its rows. A
// transaction that was open goes with the lost session and is never continued on a new one.

#include "Connection.h"
#include "Dataset.h"
#include "DbEnvironment.h"
#include "DbError.h"
#include "PgTestServer.h"

#include <QScopeGuard>
#include <QTest>
#include <stdexcept>

namespace {

const int rowsInTable = 600; // more than a block of a server cursor

// Runs the way of reading or writing of the row; returns the rows it read or changed.
int run(Connection &c, const QString &how)
{
    const QString update = QStringLiteral("UPDATE t SET Adi = Adi WHERE ID > :id");
    if (how == QLatin1String("dataset") || how == QLatin1String("fast dataset")) {
        Dataset ds(&c);
        ds.setFetchOnDemand(how == QLatin1String("fast dataset"));
        ds.setSql(QStringLiteral("SELECT ID, Adi FROM t ORDER BY ID"));
        ds.open();
        ds.fetchAll();
        return ds.recordCount();
    }
    if (how == QLatin1String("scalar"))
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt();
    if (how == QLatin1String("execute"))
        return c.execute(update, {0});
    if (how == QLatin1String("statement")) {
        Statement statement(c, update);
        return statement.execute({0});
    }
    if (how == QLatin1String("script")) {
        c.executeScript(QStringLiteral("UPDATE t SET Adi = Adi"));
        return rowsInTable;
    }
    Transaction t(c);
    const int changed = c.execute(update, {0});
    t.commit();
    return changed;
}

void addWays()
{
    QTest::addColumn<QString>("how");
    for (const char *how :
         {"dataset", "fast dataset", "scalar", "execute", "statement", "script", "transaction"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void openTable(Connection &c)
{
    const QString name =
        QStringLiteral("t_%1").arg(QString::fromLatin1(QTest::currentTestFunction()).toLower());
    PgTestServer::instance().createDatabase(name);
    c.open(PgTestServer::instance().settings(name));
    c.executeScript(QStringLiteral("CREATE TABLE t (ID int PRIMARY KEY, Adi varchar(20)); "
                                   "INSERT INTO t SELECT g, 'ad' || g FROM "
                                   "generate_series(1, %1) g")
                        .arg(rowsInTable));
}

DbError::Kind failureKind(Connection &c, const QString &how)
{
    try {
        run(c, how);
    } catch (const DbError &e) {
        if (e.kind() == DbError::Kind::ConnectionLost &&
            e.message() != DbEnvironment::messages().connectionLost)
            return DbError::Kind::Failed;
        return e.kind();
    }
    return DbError::Kind::Failed;
}

} // namespace

class TestLost : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    void stoppedThenBack_data() { addWays(); }
    void stoppedThenBack()
    {
        QFETCH(QString, how);
        PG_TEST_SERVER_OR_SKIP();
        Connection c;
        openTable(c);
        QCOMPARE(run(c, how), rowsInTable);
        PgTestServer::instance().stopKeepingData();
        const auto back = qScopeGuard([] { PgTestServer::instance().start(); });
        QCOMPARE(failureKind(c, how), DbError::Kind::ConnectionLost);
        QVERIFY(c.isOpen());
        // Still down: the next action tries once more and says the same.
        QCOMPARE(failureKind(c, how), DbError::Kind::ConnectionLost);
        QVERIFY(PgTestServer::instance().start());
        QCOMPARE(run(c, how), rowsInTable);
        QCOMPARE(c.transactionDepth(), 0);
    }

    // A server restarted while the connection waited has closed its session: the next
    // statement finds it closed before it is sent and runs on a new session, no error.
    void restartedWhileIdle_data() { addWays(); }
    void restartedWhileIdle()
    {
        QFETCH(QString, how);
        PG_TEST_SERVER_OR_SKIP();
        Connection c;
        openTable(c);
        PgTestServer::instance().stopKeepingData();
        QVERIFY(PgTestServer::instance().start());
        QCOMPARE(run(c, how), rowsInTable);
    }

    // The rows a transaction wrote went with the lost session: its next statement fails and
    // nothing of it is found once the server is back.
    void lostInsideTransaction()
    {
        PG_TEST_SERVER_OR_SKIP();
        Connection c;
        openTable(c);
        {
            Transaction t(c);
            c.execute(QStringLiteral("INSERT INTO t VALUES (1000, 'yarım')"));
            PgTestServer::instance().stopKeepingData();
            QVERIFY(PgTestServer::instance().start());
            try {
                c.execute(QStringLiteral("INSERT INTO t VALUES (1001, 'yarım')"));
                QFAIL("the transaction went on on a new session");
            } catch (const DbError &e) {
                QCOMPARE(e.kind(), DbError::Kind::ConnectionLost);
            }
            QVERIFY_THROWS_EXCEPTION(DbError, t.commit());
        }
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE ID >= 1000")).toInt(), 0);
    }

    // What must happen before the session can open again (starting the private server) runs
    // first; when it fails, its reason is the detail of the lost connection.
    void preparationRunsBeforeReopening()
    {
        PG_TEST_SERVER_OR_SKIP();
        Connection c;
        openTable(c);
        PgTestServer::instance().stopKeepingData();
        const auto back = qScopeGuard([] { PgTestServer::instance().start(); });
        c.setReopenPreparation([] { throw std::runtime_error("sunucu başlatılamadı"); });
        try {
            run(c, QStringLiteral("scalar"));
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::ConnectionLost);
            QCOMPARE(e.detail(), QStringLiteral("sunucu başlatılamadı"));
        }
        int calls = 0;
        c.setReopenPreparation([&calls] {
            ++calls;
            PgTestServer::instance().start();
        });
        QCOMPARE(run(c, QStringLiteral("dataset")), rowsInTable);
        QCOMPARE(calls, 1);
        QCOMPARE(run(c, QStringLiteral("dataset")), rowsInTable);
        QCOMPARE(calls, 1);
    }

    // Rows a view asks for from a cursor whose session was lost: the rows read stay, the
    // program hears that the server was lost, and opening again reads them all.
    void cursorOfLostSession()
    {
        PG_TEST_SERVER_OR_SKIP();
        Connection c;
        openTable(c);
        QList<DbError::Kind> heard;
        DbEnvironment::setReadFailureHandler([&heard](const DbError &e) { heard << e.kind(); });
        const auto restore = qScopeGuard([] { DbEnvironment::setReadFailureHandler({}); });
        Dataset ds(&c);
        ds.setFetchOnDemand(true);
        ds.setSql(QStringLiteral("SELECT ID, Adi FROM t ORDER BY ID"));
        ds.open();
        QCOMPARE(ds.rowCount(), Dataset::FetchBatch);
        PgTestServer::instance().stopKeepingData();
        QVERIFY(PgTestServer::instance().start());
        ds.fetchMore(QModelIndex());
        QCOMPARE(heard, QList<DbError::Kind>{DbError::Kind::ConnectionLost});
        QCOMPARE(ds.rowCount(), Dataset::FetchBatch);
        QVERIFY(!ds.canFetchMore(QModelIndex()));
        ds.open();
        ds.fetchAll();
        QCOMPARE(ds.rowCount(), rowsInTable);
    }
};

QTEST_GUILESS_MAIN(TestLost)
#include "tst_lost.moc"
