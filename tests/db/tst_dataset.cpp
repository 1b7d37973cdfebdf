// The dataset: SQL with parameters, fields from the schema map, cursor, refresh by key,
// callbacks, fast mode, in-memory tables and the item model. SQL cases on both engines.

#include "Connection.h"
#include "Dataset.h"
#include "DbEnvironment.h"
#include "DbError.h"
#include "DbValue.h"
#include "DenemeTable.h"
#include "SchemaMap.h"
#include "TestEngines.h"

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Rows 1..600 whose column "X" fails to compute on row `bad`: a fault the engine finds only
// when it steps to that row. Without parameters, as the PostgreSQL driver hands the rows of
// a prepared statement over only whole.
QString failingRowsSql(DbEngine engine, int bad)
{
    // On SQLite, json() raises on malformed JSON, so the text 'x' given on row `bad` fails. On
    // PostgreSQL, 1 / (g - bad) divides by zero at g = bad. With bad = 3, rows 1 and 2 are read
    // cleanly and the engine raises while stepping to row 3.
    return (engine == DbEngine::SQLite
                ? QStringLiteral("WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s "
                                 "WHERE g < 600) SELECT g AS \"N\", json(CASE WHEN g = %1 "
                                 "THEN 'x' ELSE '1' END) AS \"X\" FROM s")
                : QStringLiteral("SELECT g AS \"N\", 1 / (g - %1) AS \"X\" "
                                 "FROM generate_series(1, 600) g"))
        .arg(bad);
}

// Appends rows inside one transaction with names ad1, ad2, … and amounts i * 1.5, so row 1 is
// ("ad1", 1.5) and row 2 is ("ad2", 3.0). The tests below count on these values and on the IDs
// running 1..rows in insert order; after fill(c, 3), for instance, the next insert gets ID 4.
void fill(Connection &c, int rows)
{
    Transaction t(c);
    for (int i = 1; i <= rows; ++i)
        c.execute(QStringLiteral("INSERT INTO tblDeneme (Adi, Tutar) VALUES (:a, :t)"),
                  {QStringLiteral("ad%1").arg(i), i * 1.5});
    t.commit();
}

} // namespace

// Each test opens its own connection. m_dir is the temporary folder that OPEN_TEST_DATABASE and
// sqlResultIsReadOnly use for their database files. Each slot with a _data twin runs once for
// every row that twin adds, which for addEngineRows means once for each engine.
class TestDataset : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Runs before any test, so the datasets below take field names, types and sizes from the
    // schema map for tblDeneme.
    void initTestCase() { useDenemeSchemaMap(); }
    // Stops the shared PostgreSQL test server once, after the last test.
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    void fieldsFromSchemaMap_data() { addEngineRows(); }
    void fieldsFromSchemaMap()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createDenemeTable(c);
        fill(c, 2);
        Dataset ds(&c);
        ds.setSql(QStringLiteral("Select ID, adi, Tutar, Tutar * 2 as \"Cift\", kayittarihi "
                                 "From tblDeneme Order By ID"));
        ds.open();
        // The query spells adi and kayittarihi in lower case, yet the names come back spelled as
        // the schema map gives them; the computed alias Cift keeps the spelling from the SQL.
        QCOMPARE(ds.fieldNames(), (QStringList{"ID", "Adi", "Tutar", "Cift", "KayitTarihi"}));
        QCOMPARE(ds.fieldDef(1).type, FieldType::Text);
        // A size of 20 does not appear in the query, so it can only come from the schema map.
        QCOMPARE(ds.fieldDef(1).size, 20);
        QCOMPARE(ds.fieldDef(2).type, FieldType::Float);
        QCOMPARE(ds.fieldDef(4).type, FieldType::DateTime);
        // Field lookup ignores case, as "id" and "TUTAR" show.
        QCOMPARE(ds.value(QStringLiteral("id")).typeId(), int(QMetaType::Int));
        QCOMPARE(ds.value(QStringLiteral("TUTAR")).toDouble(), 1.5);
        QCOMPARE(ds.value(QStringLiteral("Cift")).toDouble(), 3.0);
        // fill never sets KayitTarihi, so the first row holds NULL there.
        QVERIFY(ds.isNull(QStringLiteral("KayitTarihi")));
        QVERIFY_THROWS_EXCEPTION(DbError, ds.value(QStringLiteral("Yok")));
        QCOMPARE(ds.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Adi"));
    }

    void parameters_data() { addEngineRows(); }
    void parameters()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createDenemeTable(c);
        fill(c, 5);
        Dataset ds(&c);
        ds.setSql(QStringLiteral("Select Adi From tblDeneme Where ID > :Alt And ID < :Ust "
                                 "Order By ID"));
        // The names come in the order they appear and keep the spelling used in the SQL.
        QCOMPARE(ds.parameterNames(), (QStringList{"Alt", "Ust"}));
        ds.setParameter(0, 1);
        // Parameter names match without regard to case: "ust" sets :Ust.
        ds.setParameter(QStringLiteral("ust"), 4);
        ds.open();
        // ID > 1 and ID < 4 leaves IDs 2 and 3, so there are two rows and the first one is ad2.
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.text(QStringLiteral("Adi")), QStringLiteral("ad2"));
        // Index 2 is out of range when there are only two parameters, so this throws.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.setParameter(2, 1));
        QVERIFY_THROWS_EXCEPTION(DbError, ds.setParameter(QStringLiteral("Yok"), 1));
        // A new text keeps the values of the names it still has.
        ds.setSql(QStringLiteral("Select Adi From tblDeneme Where ID > :Alt"));
        QCOMPARE(ds.parameter(QStringLiteral("Alt")).toInt(), 1);
        ds.open();
        // Only ID > 1 is left, which matches 4 of the 5 rows.
        QCOMPARE(ds.recordCount(), 4);
        // Null binds as NULL.
        ds.setSql(QStringLiteral("Update tblDeneme Set Adi = :a, Tutar = :t Where ID = 1"));
        ds.setParameter(0, QVariant());
        ds.setParameter(1, QVariant());
        // execute() returns the number of rows the statement changed, here the single row with ID
        // 1.
        QCOMPARE(ds.execute(), 1);
        ds.setSql(QStringLiteral("Select Adi, Tutar From tblDeneme Where ID = 1"));
        ds.open();
        QVERIFY(ds.isNull(QStringLiteral("Adi")));
        QVERIFY(ds.isNull(QStringLiteral("Tutar")));
    }

    void executeAndReturning_data() { addEngineRows(); }
    void executeAndReturning()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createDenemeTable(c);
        fill(c, 3);
        Dataset ds(&c);
        ds.setSql(QStringLiteral("Update tblDeneme Set Tutar = 0 Where ID >= :id"));
        ds.setParameter(0, 2);
        // IDs 2 and 3 of the three rows match, so the count is 2.
        QCOMPARE(ds.execute(), 2);
        // execute() runs the statement without opening the dataset as a result set.
        QVERIFY(!ds.isOpen());
        ds.setSql(QStringLiteral("Insert Into tblDeneme (Adi) Values (:a)") +
                  c.dialect().returning(QStringLiteral("ID")));
        ds.setParameter(0, QStringLiteral("yeni"));
        ds.open();
        // Three rows already exist, so the new row gets ID 4.
        QCOMPARE(ds.value(QStringLiteral("ID")).toInt(), 4);
        ds.setSql(QStringLiteral("Delete From tblDeneme Where ID = 99"));
        QVERIFY_THROWS_EXCEPTION(DbError, ds.open()); // no rows to open
        ds.setSql(QStringLiteral("Select * From yok"));
        QVERIFY_THROWS_EXCEPTION(DbError, ds.open());
        // A failed open leaves the dataset closed.
        QVERIFY(!ds.isOpen());
    }

    void closedConnection()
    {
        // With a null connection, open() throws.
        Dataset ds(nullptr);
        ds.setSql(QStringLiteral("Select 1"));
        QVERIFY_THROWS_EXCEPTION(DbError, ds.open());
        // This connection was never opened; opening through it throws as well.
        Connection c;
        Dataset ds2(&c);
        ds2.setSql(QStringLiteral("Select 1"));
        QVERIFY_THROWS_EXCEPTION(DbError, ds2.open());
    }

    void cursor_data() { addEngineRows(); }
    void cursor()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createDenemeTable(c);
        fill(c, 3);
        Dataset ds(&c);
        ds.setSql(QStringLiteral("Select ID From tblDeneme Order By ID"));
        ds.open();
        // Right after the open the cursor is on the first row, so bof() is true and eof() is
        // false.
        QVERIFY(ds.bof());
        QVERIFY(!ds.eof());
        QList<int> seen;
        for (ds.first(); !ds.eof(); ds.next())
            seen << ds.asInt(QStringLiteral("ID"));
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
        // The loop ends with eof() set, and the cursor stays on the last row (index 2), not past
        // it.
        QCOMPARE(ds.currentRow(), 2);
        ds.last();
        // last() also reports eof() while it is on a real row.
        QVERIFY(ds.eof());
        QVERIFY(ds.locate(QStringLiteral("ID"), 2));
        QCOMPARE(ds.currentRow(), 1);
        QVERIFY(!ds.locate(QStringLiteral("ID"), 9));
        // A failed locate leaves the cursor where it was.
        QCOMPARE(ds.currentRow(), 1);
        ds.setSql(QStringLiteral("Select ID From tblDeneme Where ID > 10"));
        ds.open();
        QVERIFY(ds.isEmpty());
        QVERIFY(ds.eof() && ds.bof());
        // On an empty result, eof() and bof() are both true, the current row is -1, and value()
        // returns a null variant instead of throwing.
        QCOMPARE(ds.currentRow(), -1);
        QVERIFY(ds.value(0).isNull());
    }

    void refreshKeepsRowByKey_data() { addEngineRows(); }
    void refreshKeepsRowByKey()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createDenemeTable(c);
        fill(c, 5);
        Dataset ds(&c);
        // Sorted by Adi in descending order the rows are ad5, ad4, ad3, ad2, ad1, so ID 3 is at
        // row 2 before the refresh.
        ds.setSql(QStringLiteral("Select ID, Adi From tblDeneme Order By Adi Desc"));
        ds.open();
        QVERIFY(ds.locate(QStringLiteral("ID"), 3));
        int scrolls = 0, opens = 0;
        ds.addAfterScroll([&] { ++scrolls; });
        ds.addAfterOpen([&] { ++opens; });
        c.execute(QStringLiteral("INSERT INTO tblDeneme (Adi) VALUES ('zz')")); // sorts first
        // refresh() reruns the query and finds the row again by its key. After 'zz' sorts ahead of
        // the others, ID 3 sits at row 3. The refresh fires no after-open or after-scroll
        // callback.
        QVERIFY(ds.refresh());
        QCOMPARE(ds.recordCount(), 6);
        QCOMPARE(ds.asInt(QStringLiteral("ID")), 3);
        QCOMPARE(scrolls, 0);
        QCOMPARE(opens, 0);
        c.execute(QStringLiteral("DELETE FROM tblDeneme WHERE ID = 3"));
        QVERIFY(!ds.refresh()); // the row is gone: the cursor stays on the first row
        // When the key no longer exists, refresh() returns false and puts the cursor on row 0.
        QCOMPARE(ds.currentRow(), 0);
    }

    void callbacks_data() { addEngineRows(); }
    void callbacks()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createDenemeTable(c);
        fill(c, 3);
        Dataset ds(&c);
        ds.setSql(QStringLiteral("Select ID From tblDeneme Order By ID"));
        QStringList log;
        ds.addAfterOpen([&] { log << QStringLiteral("open"); });
        const int scrollId =
            ds.addAfterScroll([&] { log << QStringLiteral("scroll%1").arg(ds.currentRow()); });
        ds.addAfterClose([&] { log << QStringLiteral("close"); });
        QSignalSpy moved(&ds, &Dataset::currentRowChanged);
        ds.open();
        ds.next();
        {
            // The guard suspends callbacks until the end of its braces, so this next() adds
            // nothing to the log.
            CallbacksSuspended s(ds);
            ds.next();
        }
        {
            // While controls are disabled the callback still logs "scroll0", but the views hear of
            // the move only when the guard goes out of scope.
            ControlsDisabled d(ds);
            ds.first();
            QCOMPARE(moved.count(), 3); // suspended callbacks still move the views
        }
        QCOMPARE(moved.count(), 4); // once when the controls come back
        // With the scroll callback removed, the next() below leaves no entry, so the log ends with
        // "close".
        ds.removeCallback(scrollId);
        ds.next();
        ds.close();
        QCOMPARE(log, (QStringList{"open", "scroll0", "scroll1", "scroll0", "close"}));
        // Closing the connection closes its datasets.
        ds.open();
        // Closing the connection closes every dataset opened through it.
        c.close();
        QVERIFY(!ds.isOpen());
    }

    void fastMode_data() { addEngineRows(); }
    void fastMode()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createDenemeTable(c);
        fill(c, 600);
        Dataset ds(&c);
        // The tester is attached before the open, so it checks every model signal that the opening
        // and fetching send.
        QAbstractItemModelTester tester(&ds,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Fast mode is set before the open, so the open reads only the first batch.
        ds.setFetchOnDemand(true);
        ds.setSql(QStringLiteral("Select ID, Adi From tblDeneme Order By ID"));
        ds.open();
        QCOMPARE(ds.rowCount(), Dataset::FetchBatch);
        QVERIFY(ds.canFetchMore(QModelIndex()));
        QSignalSpy inserted(&ds, &QAbstractItemModel::rowsInserted);
        // One fetchMore adds one batch and announces it with a single rowsInserted.
        ds.fetchMore(QModelIndex());
        QCOMPARE(ds.rowCount(), 2 * Dataset::FetchBatch);
        QCOMPARE(inserted.count(), 1);
        // Other statements may run while rows wait.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM tblDeneme")).toInt(), 600);
        // locate reads ahead until it finds ID 590, which lands at row 589, past the two batches
        // loaded so far.
        QVERIFY(ds.locate(QStringLiteral("ID"), 590));
        QCOMPARE(ds.currentRow(), 589);
        // last() reads every remaining row, after which there is nothing left to fetch.
        ds.last();
        QCOMPARE(ds.rowCount(), 600);
        QVERIFY(!ds.canFetchMore(QModelIndex()));
        QCOMPARE(ds.data(ds.index(599, 1)).toString(), QStringLiteral("ad600"));
    }

    // A statement that fails on a later row is a failure, never a shorter result. Opened
    // whole, the open raises. In fast mode the rows before the fault stay, no more are
    // offered, and the program hears why (a view's request cannot take an exception);
    // moving to a row past it raises.
    void failsWhileStepping_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<int>("bad");
        // Each engine gets two cases: the whole read failing on row 3, and fast mode failing on
        // row 300.
        for (const DbEngine engine : {DbEngine::SQLite, DbEngine::PostgreSQL}) {
            const char *name = engine == DbEngine::SQLite ? "sqlite" : "postgresql";
            QTest::addRow("%s whole, third row", name) << int(engine) << false << 3;
            // Past the first block: on PostgreSQL through the server cursor's next block.
            QTest::addRow("%s fast, row 300", name) << int(engine) << true << 300;
        }
    }
    void failsWhileStepping()
    {
        QFETCH(int, engine);
        QFETCH(bool, fast);
        QFETCH(int, bad);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        QList<DbError> heard;
        // Fast mode reports read failures here instead of throwing, so the test collects them.
        DbEnvironment::setReadFailureHandler([&heard](const DbError &e) { heard << e; });
        // The guard clears the handler on every exit, including the early return and a failed
        // check, so later tests do not inherit it.
        const auto restore = qScopeGuard([] { DbEnvironment::setReadFailureHandler({}); });
        Dataset ds(&c);
        ds.setFetchOnDemand(fast);
        ds.setSql(failingRowsSql(DbEngine(engine), bad));
        if (!fast) {
            QVERIFY_THROWS_EXCEPTION(DbError, ds.open());
            QVERIFY(!ds.isOpen());
            // A failed whole open keeps none of the rows it had read before the fault.
            QCOMPARE(ds.rowCount(), 0);
            return;
        }
        ds.open();
        // The first batch stops short of the faulty row, so the open succeeds.
        QCOMPARE(ds.rowCount(), Dataset::FetchBatch);
        // This fetch reaches the fault. It throws nothing; the handler is called once and no
        // further rows are offered.
        ds.fetchMore(QModelIndex());
        QCOMPARE(heard.size(), 1);
        QVERIFY(ds.rowCount() < bad);
        QVERIFY(!ds.canFetchMore(QModelIndex()));
        // Column N of the last kept row equals the row count, so the kept rows are 1..n with no
        // gap; for example, n = 250 ends with N = 250.
        QCOMPARE(ds.valueAt(ds.rowCount() - 1, 0).toInt(), ds.rowCount());
        ds.open();
        // Row index `bad` holds N = bad + 1, which lies past the fault at N = bad, so reaching it
        // has to step through the fault. The move throws, and the count at the next check shows
        // the handler was not called again.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.setCurrentRow(bad));
        QCOMPARE(heard.size(), 1);
    }

    // A write the engine refuses only after giving its row (a check deferred to the end of
    // the statement's transaction, as a full disk is found only when SQLite commits) is
    // refused: no key of a row that is not there.
    void writeRefusedAfterItsRow_data() { addEngineRows(); }
    void writeRefusedAfterItsRow()
    {
        QFETCH(int, engine);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        const bool lite = DbEngine(engine) == DbEngine::SQLite;
        c.executeScript(QStringLiteral("CREATE TABLE tblAna (ID int PRIMARY KEY)"));
        // The foreign key is checked only at commit, so an INSERT … RETURNING hands back its row
        // before the engine refuses it.
        c.executeScript(
            QStringLiteral("CREATE TABLE tblAlt (ID %1, AnaID int REFERENCES tblAna (ID) "
                           "DEFERRABLE INITIALLY DEFERRED)")
                .arg(lite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                          : QStringLiteral("int GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")));
        const QString insert = QStringLiteral("INSERT INTO tblAlt (AnaID) VALUES (:AnaID)") +
                               c.dialect().returning(QStringLiteral("ID"));
        Dataset ds(&c);
        ds.setSql(insert);
        // No tblAna row has ID 99, so the deferred check fails.
        ds.setParameter(0, 99);
        QVERIFY_THROWS_EXCEPTION(DbError, ds.open());
        QVERIFY(!ds.isOpen());
        QVERIFY_THROWS_EXCEPTION(DbError, c.scalar(insert, {99}));
        // Neither refused insert left a row behind.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAlt")).toInt(), 0);
        // The same statement with its parent row is written and gives its key.
        c.execute(QStringLiteral("INSERT INTO tblAna (ID) VALUES (99)"));
        // Reopening the same dataset reuses the bound value 99, which now has its parent row.
        ds.open();
        // The returned key is the one the new row actually holds.
        QCOMPARE(ds.value(0).toInt(),
                 c.scalar(QStringLiteral("SELECT MAX(ID) FROM tblAlt")).toInt());
    }

    void inMemory()
    {
        // A dataset without a connection; once fields are added it holds its rows in memory.
        Dataset ds;
        QAbstractItemModelTester tester(&ds,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ds.addField(QStringLiteral("Adi"), FieldType::Text, 5);
        ds.addField(QStringLiteral("Tutar"), FieldType::Float);
        ds.addField(QStringLiteral("Vade"), FieldType::DateTime);
        QVERIFY(ds.isInMemory());
        // append() before open() throws.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.append());
        ds.open();
        QVERIFY(ds.isEmpty());
        ds.edit(); // editing an empty table starts its first row
        QCOMPARE(ds.state(), Dataset::State::Insert);
        ds.setValue(QStringLiteral("adi"), QStringLiteral("uzun metin"));
        // The text "12.5" is converted to the field's type and stored as 12.5.
        ds.setValue(QStringLiteral("Tutar"), QStringLiteral("12.5"));
        ds.setValue(QStringLiteral("Vade"), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        ds.post();
        QCOMPARE(ds.text(QStringLiteral("Adi")), QStringLiteral("uzun ")); // cut to its size
        QCOMPARE(ds.asDouble(QStringLiteral("Tutar")), 12.5);
        // The row gives values for two of the three fields; the dataset appends it and moves to it
        // (row 1).
        ds.appendRow({QStringLiteral("b"), 2.0});
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.currentRow(), 1);
        ds.append();
        // Cancelling an append drops the new row, so the count stays at 2.
        ds.cancel();
        QCOMPARE(ds.recordCount(), 2);
        ds.first();
        ds.edit();
        ds.setValue(QStringLiteral("Adi"), QStringLiteral("x"));
        // Cancelling an edit restores the value the row held before it.
        ds.cancel();
        QCOMPARE(ds.text(QStringLiteral("Adi")), QStringLiteral("uzun "));
        // After the cancel, giving the Text field an int through setValue throws.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.setValue(QStringLiteral("Adi"), 1));
        // Grid editing goes through the model.
        QVERIFY(ds.flags(ds.index(1, 1)) & Qt::ItemIsEditable);
        // setData writes straight into the row and returns true.
        QVERIFY(ds.setData(ds.index(1, 1), 7.25));
        QCOMPARE(ds.valueAt(1, 1).toDouble(), 7.25);
        // The current row is still row 0 from first(), because setData on row 1 did not move it.
        // Deleting it leaves "b" as row 0.
        ds.deleteRow();
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.valueAt(0, 0).toString(), QStringLiteral("b"));
        ds.clearRows();
        QVERIFY(ds.isEmpty());
        // clearRows keeps the fields. clearFields removes them and closes the dataset.
        ds.clearFields();
        QCOMPARE(ds.fieldCount(), 0);
        QVERIFY(!ds.isOpen());
    }

    // A text cut to its column size keeps whole characters: an emoji across the limit goes
    // out whole instead of leaving the half that is not valid UTF-8.
    void cutKeepsWholeCharacters_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kept");
        // The emoji takes two UTF-16 units in a QString. The size 5 counts those units: "abc" plus
        // the emoji is exactly 5, so a following "z" is cut, while "abcd" plus the emoji would be
        // 6, so the emoji is dropped whole.
        const QString emoji = QStringLiteral("\U0001F600");
        const QString four = QStringLiteral("abcd");
        QTest::newRow("emoji across the limit") << four + emoji << four;
        QTest::newRow("emoji ends at the limit")
            << QStringLiteral("abc") + emoji + QStringLiteral("z") << QStringLiteral("abc") + emoji;
        // Three emojis make 6 units. The third would go past 5, so only two (4 units) are kept.
        QTest::newRow("emojis only") << emoji + emoji + emoji << emoji + emoji;
        QTest::newRow("plain letters") << QStringLiteral("abcdefg") << QStringLiteral("abcde");
        QTest::newRow("short with emoji")
            << QStringLiteral("a") + emoji << QStringLiteral("a") + emoji;
    }
    void cutKeepsWholeCharacters()
    {
        QFETCH(QString, value);
        QFETCH(QString, kept);
        Dataset ds;
        ds.addField(QStringLiteral("Adi"), FieldType::Text, 5);
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("Adi"), value);
        ds.post();
        const QString text = ds.text(QStringLiteral("Adi"));
        QCOMPARE(text, kept);
        // Converting to UTF-8 and back gives the same text only if no lone half of a surrogate
        // pair is left.
        QCOMPARE(QString::fromUtf8(text.toUtf8()), text);
    }

    // The rows go from the engine's own library to the dataset without Qt's driver (SQLite;
    // PostgreSQL when read all at once): every value must come out as the driver and the
    // dataset's conversions made it, odd ones included (a column holding values of another
    // type, texts that are no UTF-8, expressions, types read only by the driver).
    void valuesAsTheDriverGave_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<QString>("extra");
        // SQLite adds a blob column.
        const QString lite = QStringLiteral(", x'00ff' as \"Ham\"");
        QTest::newRow("SQLite, all at open") << int(DbEngine::SQLite) << false << lite;
        QTest::newRow("SQLite, fetched on demand") << int(DbEngine::SQLite) << true << lite;
        // PostgreSQL adds bigint, boolean and numeric expressions.
        QTest::newRow("PostgreSQL, all at open")
            << int(DbEngine::PostgreSQL) << false
            << QStringLiteral(", CAST(ID AS bigint) as \"Uzun\", ID > 2 as \"Mi\", "
                              "CAST(Tutar AS numeric) as \"Sayi\"");
        QTest::newRow("PostgreSQL, a type only the driver reads")
            << int(DbEngine::PostgreSQL) << false
            << QStringLiteral(", DATE '2024-01-02' as \"Gun\"");
    }

    void valuesAsTheDriverGave()
    {
        QFETCH(int, engine);
        QFETCH(bool, fast);
        QFETCH(QString, extra);
        Connection c;
        OPEN_TEST_DATABASE(c, engine, m_dir);
        createDenemeTable(c);
        // The SQLite rows store values of other types in the columns (42 in the date column, 123
        // in Adi, 'abc' in Tutar), along with invalid or odd dates and NULLs.
        c.executeScript(
            DbEngine(engine) == DbEngine::SQLite
                ? QStringLiteral("INSERT INTO tblDeneme (KayitTarihi, Adi, Tutar) VALUES "
                                 "('2024-01-02 03:04:05.678', 'Ayşe', 1.5), ('2024-01-02', '', 2), "
                                 "(NULL, NULL, NULL), (42, 123, 'abc'), ('x', 1.25, -0.0), "
                                 "('2024-13-40 03:04:05.678', CAST(x'C328' AS TEXT), 1e300), "
                                 "('2023-02-29 00:00:00.000', CAST(x'C328' AS TEXT), 3), "
                                 "('0000-01-01 00:00:00.000', 'Ayşe', 4), "
                                 "(NULL, CAST(x'C328' AS TEXT), NULL), "
                                 "(NULL, CAST(x'41C08042' AS TEXT), 5), "
                                 "(NULL, CAST(x'41C08042' AS TEXT), 6)")
                : QStringLiteral("INSERT INTO tblDeneme (KayitTarihi, Adi, Tutar) VALUES "
                                 "('2024-01-02 03:04:05.678', 'Ayşe', 1.5), ('2024-01-02', '', 2), "
                                 "(NULL, NULL, NULL), ('1999-12-31 23:59:59.9', 'İ ı Ğ', -0.0), "
                                 "('2024-02-29 00:00:00.01', '12', 1e300)"));
        // The columns mix schema fields, literals, NULL and expressions. ID * 3000000000 is
        // already beyond the 32-bit range when ID is 1.
        const QString sql =
            QStringLiteral("Select ID, KayitTarihi, Adi, Tutar, Tutar * 2 as \"Cift\", "
                           "'x' as \"Sabit\", '2024-01-02 03:04:05.678' as \"Tarih\", "
                           "NULL as \"Bos\", ID + 1 as \"Sonraki\", "
                           "ID * 3000000000 as \"Buyuk\"") +
            extra + QStringLiteral(" From tblDeneme Order By ID");
        // The driver's values through the dataset's rules, as the rows were read before.
        QList<QVariantList> expected;
        // Qt's own driver reads the same SQL to give the values the dataset must match.
        QSqlQuery q(c.database());
        q.setForwardOnly(true);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        const int columns = q.record().count();
        // Only the first four columns have schema types. types.value() gives Unknown for the rest.
        const QList<FieldType> types{FieldType::Integer, FieldType::DateTime, FieldType::Text,
                                     FieldType::Float};
        while (q.next()) {
            QVariantList row;
            for (int col = 0; col < columns; ++col) {
                const QVariant raw = q.value(col);
                const FieldType type = types.value(col, FieldType::Unknown);
                QDate date;
                QTime time;
                // Dates stored as text are split the way the dataset does it and rebuilt as a
                // QDateTime; every other value goes through fromDriver.
                if (type == FieldType::DateTime && raw.typeId() == QMetaType::QString &&
                    DbValue::storedDateTimeParts(raw.toString(), date, time))
                    row << QVariant(QDateTime(date, time));
                else
                    row << DbValue::fromDriver(raw, type);
            }
            expected << row;
        }
        // finish() releases the driver's result before the dataset runs the same statement.
        q.finish();
        Dataset ds(&c);
        ds.setFetchOnDemand(fast);
        ds.setSql(sql);
        ds.open();
        // In fast mode this loads every remaining row, so all of them can be compared.
        ds.fetchAll();
        QCOMPARE(ds.fieldCount(), columns);
        QCOMPARE(ds.recordCount(), int(expected.size()));
        for (int r = 0; r < ds.recordCount(); ++r) {
            for (int col = 0; col < columns; ++col) {
                const QVariant got = ds.valueAt(r, col);
                const QVariant want = expected.at(r).at(col);
                const QByteArray where = QByteArray::number(r) + "/" + QByteArray::number(col) +
                                         ": " + got.toString().toUtf8() + " / " +
                                         want.toString().toUtf8();
                // The types must match unless both values are null; the message gives the row, the
                // column and both values.
                QVERIFY2(got.typeId() == want.typeId() || (got.isNull() && want.isNull()),
                         where.constData());
                QVERIFY2(got == want, where.constData());
            }
        }
    }

    void sqlResultIsReadOnly()
    {
        Connection c;
        ConnectionSettings s;
        s.database = m_dir.filePath(QStringLiteral("ro.sqlite"));
        // Lets open() create the file in the temporary folder.
        s.mustExist = false;
        c.open(s);
        Dataset ds(&c);
        ds.setSql(QStringLiteral("Select 1 as \"A\""));
        ds.open();
        // A dataset filled from SQL refuses edit(), and the model does not mark its cells
        // editable.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.edit());
        QVERIFY(!(ds.flags(ds.index(0, 0)) & Qt::ItemIsEditable));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
