// The calls of the PostgreSQL backup tools: values never readable as options, the password
// only in the child's environment, and the tools' output read back.

#include "BackupError.h"
#include "BackupPostgres.h"

#include <QTest>

namespace {

// Shared login for the PostgreSQL cases. Every field that becomes an option is set. The password
// carries a semicolon and option-like text, so any leak into the argument list would show.
ConnectionSettings passwordLogin()
{
    ConnectionSettings s;
    s.engine = DbEngine::PostgreSQL;
    s.database = QStringLiteral("Senet-1");
    s.host = QStringLiteral("db.example");
    s.port = 5433;
    s.user = QStringLiteral("ali");
    s.password = QStringLiteral("gizli;şifre --file=/etc/x");
    return s;
}

} // namespace

class TestBackupTools : public QObject
{
    Q_OBJECT

private slots:
    void dumpWithPassword()
    {
        // PGDATABASE is set in the test's own environment first. The later check that the child
        // environment lacks it shows that an inherited PG variable cannot name a database other
        // than the one in --dbname.
        qputenv("PGDATABASE", "baska");
        const ConnectionSettings s = passwordLogin();
        const PgToolCall call = PgBackup::dump(s, QStringLiteral("/yedek/a b.dump"));
        QVERIFY(call.program.endsWith(QStringLiteral("pg_dump")));
        // The order is fixed: format and file, then the connection options, then --no-password so
        // the tool never prompts, with the database last. The space in the path stays inside one
        // argument.
        QCOMPARE(call.arguments, QStringList({"--format=custom", "--file=/yedek/a b.dump",
                                              "--host=db.example", "--port=5433", "--username=ali",
                                              "--no-password", "--dbname=Senet-1"}));
        // Looks for the password's text in every argument, not only in the ones compared above.
        for (const QString &a : call.arguments)
            QVERIFY(!a.contains(QStringLiteral("gizli")));
        QCOMPARE(call.environment.value(QStringLiteral("PGPASSWORD")), s.password);
        // With sslPrefer left as it is, the child is told "prefer".
        QCOMPARE(call.environment.value(QStringLiteral("PGSSLMODE")), QStringLiteral("prefer"));
        QVERIFY(!call.environment.contains(QStringLiteral("PGDATABASE")));
        qunsetenv("PGDATABASE");
    }

    void peerOverSocket()
    {
        // A PGPASSWORD in the parent must not reach a child that logs in without a password.
        qputenv("PGPASSWORD", "eski");
        ConnectionSettings s;
        s.engine = DbEngine::PostgreSQL;
        s.database = QStringLiteral("SENET");
        s.host = QStringLiteral("/run/postgresql");
        s.sslPrefer = false;
        const PgToolCall call = PgBackup::restore(s, QStringLiteral("/tmp/Restore.dump"));
        // Only the host is set here, a socket folder, so no --port or --username argument appears.
        // The restore options come before the connection options and the archive path is last.
        QCOMPARE(call.arguments,
                 QStringList({"--exit-on-error", "--single-transaction", "--no-owner",
                              "--no-privileges", "--host=/run/postgresql", "--no-password",
                              "--dbname=SENET", "/tmp/Restore.dump"}));
        QVERIFY(!call.environment.contains(QStringLiteral("PGPASSWORD")));
        // sslPrefer false becomes "disable" in the child's environment.
        QCOMPARE(call.environment.value(QStringLiteral("PGSSLMODE")), QStringLiteral("disable"));
        qunsetenv("PGPASSWORD");
    }

    void restoreJobs_data()
    {
        QTest::addColumn<int>("jobs");
        QTest::addColumn<QString>("mode");
        // Rows 0 and 1 both give --single-transaction. Row 4 puts --jobs=4 in that same slot, and
        // the rest of the list is identical for every row.
        QTest::newRow("one job: one transaction") << 1 << QStringLiteral("--single-transaction");
        QTest::newRow("none asked: one job") << 0 << QStringLiteral("--single-transaction");
        QTest::newRow("side by side") << 4 << QStringLiteral("--jobs=4");
    }
    void restoreJobs()
    {
        QFETCH(int, jobs);
        QFETCH(QString, mode);
        const PgToolCall call =
            PgBackup::restore(passwordLogin(), QStringLiteral("/t/x.dump"), jobs);
        QCOMPARE(call.arguments,
                 QStringList({"--exit-on-error", mode, "--no-owner", "--no-privileges",
                              "--host=db.example", "--port=5433", "--username=ali", "--no-password",
                              "--dbname=Senet-1", "/t/x.dump"}));
    }

    void readingCalls()
    {
        // tableData lowers the table name, so "tblVKUpdates" becomes "--table=tblvkupdates".
        // "--file=-" sends the data to standard output.
        QCOMPARE(PgBackup::list(QStringLiteral("/t/x.dump")).arguments,
                 QStringList({"--list", "/t/x.dump"}));
        QCOMPARE(PgBackup::tableData(QStringLiteral("/t/x.dump"), QStringLiteral("tblVKUpdates"))
                     .arguments,
                 QStringList({"--data-only", "--table=tblvkupdates", "--file=-", "/t/x.dump"}));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("kind");
        // The kinds are kept as ints so they fit a data column and compare with e.kind() cast the
        // same way.
        const int relative = int(BackupError::Kind::RelativePath);
        const int name = int(BackupError::Kind::NameRefused);
        QTest::newRow("relative-file") << "SENET"
                                       << "-x.dump"
                                       << "t" << relative;
        QTest::newRow("empty-file") << "SENET"
                                    << ""
                                    << "t" << relative;
        // Database names that read as a connection string or a URI, or are empty, are refused with
        // NameRefused instead of being passed on.
        QTest::newRow("conninfo-name") << "host=evil dbname=x"
                                       << "/t/x.dump"
                                       << "t" << name;
        QTest::newRow("uri-name") << "postgresql://evil/x"
                                  << "/t/x.dump"
                                  << "t" << name;
        QTest::newRow("empty-name") << ""
                                    << "/t/x.dump"
                                    << "t" << name;
        // Here the database and the file are accepted, so dump and restore return and tableData is
        // the call that throws.
        QTest::newRow("table") << "SENET"
                               << "/t/x.dump"
                               << "t; DROP" << name;
    }
    void refused()
    {
        QFETCH(QString, database);
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(int, kind);
        ConnectionSettings s = passwordLogin();
        s.database = database;
        bool thrown = false;
        // The calls run in order and the first throw ends the block. Each row therefore checks the
        // kind from whichever call refuses first, and thrown stays false if none does.
        try {
            PgBackup::dump(s, file);
            PgBackup::restore(s, file);
            PgBackup::tableData(file, table);
        } catch (const BackupError &e) {
            thrown = true;
            QCOMPARE(int(e.kind()), kind);
        }
        QVERIFY(thrown);
    }

    void listing()
    {
        // Lines that begin with ";" are comment lines of the listing. Entries follow the form "id;
        // ... TABLE schema name owner".
        const QByteArray text = ";\n; Archive created at 2026-12-12\n;\n"
                                "215; 1259 16390 TABLE public tblvkupdates root\n"
                                "216; 1259 16391 TABLE public tblcari root\n"
                                "3350; 0 16390 TABLE DATA public tblodeme root\n";
        QVERIFY(PgBackup::listingHasTable(text, QStringLiteral("tblVKUpdates")));
        QVERIFY(PgBackup::listingHasTable(text, QStringLiteral("tblCari")));
        // tblodeme appears only in a TABLE DATA entry, and that alone does not count as the table
        // being in the archive.
        QVERIFY(!PgBackup::listingHasTable(text, QStringLiteral("tblOdeme")));
        QVERIFY(!PgBackup::listingHasTable(text, QStringLiteral("tblParametreler")));
    }

    void copyBlock()
    {
        // There are two COPY blocks, and only the tblvkupdates block is read, up to its "\." line.
        // The third row's middle field holds an escaped tab and an escaped backslash.
        const QByteArray sql = "SET client_encoding = 'UTF8';\n"
                               "COPY public.tblcari (id, adi) FROM stdin;\n1\tAli\n\\.\n"
                               "COPY public.tblvkupdates (id, kayittarihi, versiyon) FROM stdin;\n"
                               "1\t2026-12-12 10:00:00.123\t1\n"
                               "2\t\\N\t4\n"
                               "3\tsekme\\tve\\\\ters\t2\n"
                               "\\.\n";
        // The rows are keyed by the column names from the COPY header, and the name is matched
        // without regard to case.
        const auto rows = PgBackup::copyRows(sql, QStringLiteral("tblVKUpdates"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).value(QStringLiteral("versiyon")), QStringLiteral("1"));
        // "\N" becomes a null QString, not the two characters.
        QVERIFY(rows.at(1).value(QStringLiteral("kayittarihi")).isNull());
        QCOMPARE(rows.at(1).value(QStringLiteral("versiyon")), QStringLiteral("4"));
        // The escapes are undone: backslash-t becomes a tab and a doubled backslash becomes one.
        QCOMPARE(rows.at(2).value(QStringLiteral("kayittarihi")),
                 QStringLiteral("sekme\tve\\ters"));
        // A table without a COPY block gives an empty list rather than an error.
        QVERIFY(PgBackup::copyRows(sql, QStringLiteral("tblParametreler")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBackupTools)
#include "tst_backup_tools.moc"
