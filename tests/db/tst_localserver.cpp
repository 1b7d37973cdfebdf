// The private PostgreSQL server: refusals, first use, reuse, stale pid file, stop.
// PostgreSQL does not run as root; run as root, the life-cycle test runs this executable
// again as the user "postgres".

#include "Connection.h"
#include "LocalServer.h"
#include "PgTestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

class TestLocalServer : public QObject
{
    Q_OBJECT

    static void lifeCycleIn(const QString &folder)
    {
        const QString data = folder + QStringLiteral("/Database/pgsql");
        {
            LocalServer server(data);
            QCOMPARE(server.ensureRunning(), LocalServer::Result::Ok);
            QVERIFY(server.startedHere());
            QVERIFY(QFile::exists(data + QStringLiteral("/PG_VERSION")));
            QCOMPARE(QFileInfo(data).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                     QFile::Permissions());
            // Socket only, and ICU tr-TR for new databases.
            Connection c;
            ConnectionSettings s;
            s.engine = DbEngine::PostgreSQL;
            s.database = QStringLiteral("postgres");
            s.host = server.socketFolder();
            c.open(s);
            QCOMPARE(c.scalar(QStringLiteral("SHOW listen_addresses")).toString(), QString());
            QCOMPARE(c.scalar(QStringLiteral("SELECT upper('i' COLLATE \"tr-x-icu\")")).toString(),
                     QString::fromUtf8("İ"));
            c.close();
            // A second owner finds it running and leaves it running.
            LocalServer again(data);
            QCOMPARE(again.ensureRunning(), LocalServer::Result::Ok);
            QVERIFY(!again.startedHere());
        } // the first owner stops it
        LocalServer probe(data);
        QVERIFY(!probe.isRunning());
        // A stale pid file (a dead server) does not stop the next start.
        QFile pid(data + QStringLiteral("/postmaster.pid"));
        QVERIFY(pid.open(QIODevice::WriteOnly));
        pid.write("999999\n" + data.toUtf8() + "\n");
        pid.close();
        LocalServer third(data);
        QCOMPARE(third.ensureRunning(), LocalServer::Result::Ok);
        QVERIFY(third.startedHere());
        third.stop();
        QVERIFY(!third.isRunning());

        // A run killed with kill -9 leaves its server running: the next run takes it over
        // and stops it at its end.
        QProcess killed;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SENET_LOCALSERVER_KILLED"), data);
        killed.setProcessEnvironment(env);
        killed.setProcessChannelMode(QProcess::MergedChannels);
        killed.start(QCoreApplication::applicationFilePath(), {QStringLiteral("startAndDie")});
        QVERIFY(killed.waitForFinished(120000));
        QVERIFY2(killed.exitStatus() == QProcess::CrashExit, killed.readAll().constData());
        QVERIFY(probe.isRunning());
        {
            LocalServer next(data);
            QCOMPARE(next.ensureRunning(), LocalServer::Result::Ok);
            QVERIFY(next.startedHere());
        }
        QVERIFY(!probe.isRunning());
    }

private slots:
    void binariesMissing()
    {
        qputenv("SENET_PG_BINDIR", "/yok/bin");
        LocalServer server(QDir::tempPath() + QStringLiteral("/senet-yok"));
        QCOMPARE(server.ensureRunning(), LocalServer::Result::BinariesMissing);
        qunsetenv("SENET_PG_BINDIR");
    }

    void rootIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("not running as root");
        if (LocalServer::findBinaries().isEmpty())
            QSKIP("PostgreSQL binaries not installed");
        QTemporaryDir dir;
        LocalServer server(dir.path() + QStringLiteral("/pgsql"));
        QCOMPARE(server.ensureRunning(), LocalServer::Result::RunningAsRoot);
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/pgsql")));
    }

    void lifeCycle()
    {
        if (LocalServer::findBinaries().isEmpty())
            QSKIP("PostgreSQL binaries not installed");
        if (::geteuid() != 0) {
            QTemporaryDir dir;
            lifeCycleIn(dir.path());
            return;
        }
        // As root: the same test as the user "postgres", in a folder that user owns.
        const passwd *pg = ::getpwnam("postgres");
        if (!pg)
            QSKIP("no user postgres");
        QTemporaryDir dir;
        QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), pg->pw_uid, pg->pw_gid) == 0);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SENET_LOCALSERVER_FOLDER"), dir.path());
        env.insert(QStringLiteral("HOME"), dir.path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The build folder may not be readable by that user: run a copy from its own folder.
        const QString copy = dir.filePath(QStringLiteral("tst_localserver_child"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QVERIFY(::chown(QFile::encodeName(copy).constData(), pg->pw_uid, pg->pw_gid) == 0);
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther));
        child.start(QStringLiteral("runuser"),
                    {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), copy,
                     QStringLiteral("childLifeCycle")});
        QVERIFY(child.waitForFinished(300000));
        const QByteArray out = child.readAll();
        QVERIFY2(child.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("PASS   : TestLocalServer::childLifeCycle()"), out.constData());
    }

    // Started by lifeCycle: starts the server and dies as kill -9 would leave it.
    void startAndDie()
    {
        const QString data = qEnvironmentVariable("SENET_LOCALSERVER_KILLED");
        if (data.isEmpty())
            QSKIP("run by lifeCycle only");
        LocalServer server(data);
        QCOMPARE(server.ensureRunning(), LocalServer::Result::Ok);
        QVERIFY(server.startedHere());
        ::kill(::getpid(), SIGKILL);
    }

    void childLifeCycle()
    {
        const QString folder = qEnvironmentVariable("SENET_LOCALSERVER_FOLDER");
        if (folder.isEmpty() || ::geteuid() == 0)
            QSKIP("run by lifeCycle only");
        lifeCycleIn(folder);
    }
};

QTEST_GUILESS_MAIN(TestLocalServer)
#include "tst_localserver.moc"
