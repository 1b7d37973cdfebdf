// Preparation of a database, the connection and its failure, the schema scripts and their
// version rows, and the Turkish upper case and order of both engines.

#include "BackupSqlite.h"
#include "CoreDataFixture.h"
#include "FileSizeLimit.h"
#include "IniFile.h"
#include "LocalServer.h"
#include "PgTestServer.h"
#include "SchemaMap.h"
#include "SqliteFileCheck.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkMetin.h"
#include "vkSema.h"
#include "vkSql.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString soru =
    QStringLiteral("Veritabanı bulunamadı !\r\nBoş veritabanı oluşturmak istermisiniz ?");

bool databaseExists(TvkKeyDB kind, const QString &name)
{
    if (kind == dbSQLite)
        return QFile::exists(vkDatabaseKlasoru() + name + QStringLiteral(".sqlite"));
    Connection c;
    c.open(PgTestServer::instance().settings(QStringLiteral("postgres")));
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :n"), {name})
               .toInt() == 1;
}

int logEntries(const QString &title)
{
    const IniFile &log = vkHataLogIni();
    int n = 0;
    for (const QString &key : log.keys(QStringLiteral("HATA"))) {
        if (log.value(QStringLiteral("HATA"), key, QString())
                .startsWith(title + QStringLiteral(" - ")))
            ++n;
    }
    return n;
}

} // namespace

class TestVeritabani : public QObject
{
    Q_OBJECT

    static void privateServerSteps()
    {
        CoreData data;
        ScopedTestServices ts;
        ts->answer({vkMrOk});
        QString error;
        vkVeritabaniHazirla(&data.master, QString(), QStringLiteral("Yerel"), QString(), QString(),
                            true, true, dbPostgreSQL, error);
        QCOMPARE(error, QString());
        QCOMPARE(ts->shown.size(), 1); // the creation question
        QVERIFY(vkVeritabaniDosyasiVar);
        QVERIFY(QFile::exists(vkYerelSunucuKlasoru() + QStringLiteral("/PG_VERSION")));
        QVERIFY(vkYerelSunucu().startedHere());
        QVERIFY(vkBaglan(&data.ana, QString(), QStringLiteral("Yerel"), QString(), QString(), true,
                         true, dbPostgreSQL));
        QCOMPARE(data.ana.scalar(QStringLiteral("SELECT current_database()")).toString(),
                 QStringLiteral("Yerel"));
        QCOMPARE(data.ana.scalar(QStringLiteral("SHOW listen_addresses")).toString(), QString());
        data.ana.close();
        data.master.close();
        vkYerelSunucuDurdur();
        LocalServer probe(vkYerelSunucuKlasoru());
        QVERIFY(!probe.isRunning());
    }

private slots:
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    void prepareMissing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("error");
        QTest::newRow("sqlite ok") << int(dbSQLite) << int(vkMrOk) << QString();
        QTest::newRow("sqlite cancel") << int(dbSQLite) << int(vkMrCancel) << "İşlem iptal edildi";
        QTest::newRow("postgresql ok") << int(dbPostgreSQL) << int(vkMrOk) << QString();
        QTest::newRow("postgresql cancel")
            << int(dbPostgreSQL) << int(vkMrCancel) << "İşlem iptal edildi";
    }
    void prepareMissing()
    {
        QFETCH(int, kind);
        QFETCH(int, answer);
        QFETCH(QString, error);
        if (kind == dbPostgreSQL)
            PG_TEST_SERVER_OR_SKIP();
        CoreData data;
        const QString name = QStringLiteral("Müşteri_%1").arg(answer);
        CoreData::sil(TvkKeyDB(kind), name);
        ScopedTestServices ts;
        ts->answer({answer});
        vkSonHata = QStringLiteral("eski");
        QString got;
        vkVeritabaniHazirla(&data.master, CoreData::sunucu(TvkKeyDB(kind)), name, QString(),
                            QString(), true, false, TvkKeyDB(kind), got);
        QCOMPARE(got, error);
        QCOMPARE(ts->shown.size(), 1);
        QCOMPARE(ts->shown.first().text, soru);
        QCOMPARE(databaseExists(TvkKeyDB(kind), name), answer == vkMrOk);
        if (!error.isEmpty())
            QCOMPARE(vkSonHata, error);
        QCOMPARE(vkVeritabaniDosyasiVar, kind == dbSQLite && answer == vkMrOk);
        if (kind == dbSQLite)
            QCOMPARE(vkVeritabaniDosyasi, vkDatabaseKlasoru() + name + QStringLiteral(".sqlite"));
        if (answer == vkMrOk) {
            // The new database opens, and PostgreSQL made it with the Turkish ICU locale.
            QVERIFY(vkBaglan(&data.ana, CoreData::sunucu(TvkKeyDB(kind)), name, QString(),
                             QString(), true, false, TvkKeyDB(kind)));
            if (kind == dbPostgreSQL)
                QCOMPARE(data.ana
                             .scalar(QStringLiteral("SELECT daticulocale FROM pg_database "
                                                    "WHERE datname = current_database()"))
                             .toString(),
                         QStringLiteral("tr-TR"));
        }
    }

    void prepareExisting_data() { addKindRows(); }
    void prepareExisting()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        data.ana.close();
        ScopedTestServices ts;
        QString error;
        vkVeritabaniHazirla(&data.master, CoreData::sunucu(TvkKeyDB(kind)), CoreData::testAdi(),
                            QString(), QString(), true, false, TvkKeyDB(kind), error);
        QCOMPARE(error, QString());
        QVERIFY(ts->shown.isEmpty()); // no question
        QCOMPARE(vkVeritabaniDosyasiVar, kind == dbSQLite);
        if (kind == dbPostgreSQL)
            QVERIFY(data.master.isOpen()); // kept for backups and restores
    }

    // A file that is not a sound database is refused at sign-in with the way out, and left as
    // it is: not taken for a new database, no question asked. The header and the schema are
    // checked at every sign-in; every page after a run that did not close the file.
    void damagedFileRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("unclean"); // the write-ahead log of a killed run beside it
        QTest::newRow("cut short") << "cut" << false;
        QTest::newRow("header only") << "header" << false;
        QTest::newRow("text") << "text" << false;
        QTest::newRow("damaged schema") << "schema" << false;
        QTest::newRow("damaged page after an unclean exit") << "page" << true;
    }
    void damagedFileRefused()
    {
        QFETCH(QString, damage);
        QFETCH(bool, unclean);
        CoreData data;
        NEW_DATABASE(data, dbSQLite);
        for (int i = 0; i < 300; ++i)
            data.ana.execute(QStringLiteral("INSERT INTO tblCari(Adi, Soyadi) VALUES (?, ?)"),
                             {QString(40, u'a'), QString::number(i)});
        const QString path = vkDatabaseKlasoru() + CoreData::testAdi() + QStringLiteral(".sqlite");
        QByteArray wal;
        if (unclean) {
            // The log of a last write that a killed run left; it holds none of tblCari's pages.
            data.ana.executeScript(QStringLiteral("CREATE TABLE yarim (x INTEGER);"
                                                  "INSERT INTO yarim VALUES (1)"));
            QFile log(path + QStringLiteral("-wal"));
            QVERIFY(log.open(QIODevice::ReadOnly));
            wal = log.readAll();
            QVERIFY(!wal.isEmpty());
        }
        data.ana.close();
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
        if (unclean) {
            QFile log(path + QStringLiteral("-wal"));
            QVERIFY(log.open(QIODevice::WriteOnly));
            QCOMPARE(log.write(wal), wal.size());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() > 4 * 4096);
        if (damage == QLatin1String("cut"))
            bytes.truncate(bytes.size() / 2);
        else if (damage == QLatin1String("header"))
            bytes.truncate(60);
        else if (damage == QLatin1String("text"))
            bytes = QByteArray("Bu bir veritabanı değil.\n").repeated(100);
        else if (damage == QLatin1String("schema"))
            bytes.replace(bytes.indexOf("CREATE TABLE"), 12, "CREATE TABXE");
        else
            bytes.replace(bytes.size() / 4096 / 2 * 4096, 100, QByteArray(100, '\x5a'));
        file.resize(0);
        file.seek(0);
        file.write(bytes);
        file.close();

        ScopedTestServices ts;
        QString error;
        vkVeritabaniHazirla(&data.master, QString(), CoreData::testAdi(), QString(), QString(),
                            true, false, dbSQLite, error);
        QVERIFY2(error.contains(QStringLiteral("veritabanı dosyası hasarlı ya da bir veritabanı "
                                               "değil")),
                 qPrintable(error));
        QVERIFY(error.contains(QStringLiteral("\"Geri Yükle\"")));
        QVERIFY(ts->shown.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }

    // A disk with no room for the files SQLite keeps beside a sound database is no damage:
    // the sign-in tells the full disk and leaves the file as it was.
    void fullDiskIsNoDamage()
    {
        CoreData data;
        NEW_DATABASE(data, dbSQLite);
        data.ana.execute(QStringLiteral("INSERT INTO tblCari(Adi) VALUES (?)"), {u"Ayşe"_qs});
        const QString path = vkDatabaseKlasoru() + CoreData::testAdi() + QStringLiteral(".sqlite");
        data.ana.close();
        QFile::remove(path + QStringLiteral("-shm"));
        QVERIFY(SqliteFileCheck::closedCleanly(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();

        ScopedTestServices ts;
        QString error;
        {
            ScopedFileSizeLimit limit(0);
            QVERIFY(limit.active());
            vkVeritabaniHazirla(&data.master, QString(), CoreData::testAdi(), QString(), QString(),
                                true, false, dbSQLite, error);
        }
        QVERIFY2(error.contains(QStringLiteral("Diskte yeterli boş yer yok")), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("hasarlı")), qPrintable(error));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }

    // A file another copy of the program holds to itself (an update, a restore) is not
    // called damaged.
    void heldFileNotDamaged()
    {
        CoreData data;
        NEW_DATABASE(data, dbSQLite);
        const SqliteBackup::ExclusiveUse held(data.ana);
        ScopedTestServices ts;
        QString error;
        vkVeritabaniHazirla(&data.master, QString(), CoreData::testAdi(), QString(), QString(),
                            true, false, dbSQLite, error);
        QVERIFY2(!error.contains(QStringLiteral("hasarlı")), qPrintable(error));
    }

    // A program folder that cannot be written: a clear message at sign-in, not a creation
    // question or "unable to open database file" later.
    void readOnlyFolderRefused_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("existing database") << true;
        QTest::newRow("new database") << false;
    }
    void readOnlyFolderRefused()
    {
        QFETCH(bool, existing);
        if (::geteuid() == 0)
            QSKIP("permissions do not bind root");
        CoreData data;
        if (existing) {
            NEW_DATABASE(data, dbSQLite);
            data.ana.close();
        }
        QFile folder(vkDatabaseKlasoru());
        const QFileDevice::Permissions before = folder.permissions();
        QVERIFY(folder.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const auto restore = qScopeGuard([&] { folder.setPermissions(before); });
        ScopedTestServices ts;
        QString error;
        vkVeritabaniHazirla(&data.master, QString(), CoreData::testAdi(), QString(), QString(),
                            true, false, dbSQLite, error);
        QVERIFY2(error.contains(QStringLiteral("yazılamıyor")), qPrintable(error));
        QVERIFY(ts->shown.isEmpty());
    }

    void badName_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
            const char *k = kind == dbSQLite ? "sqlite" : "postgresql";
            QTest::addRow("%s blank", k) << kind << "a b";
            QTest::addRow("%s quote", k) << kind << "x\";DROP";
            QTest::addRow("%s path", k) << kind << "../disari";
            QTest::addRow("%s empty", k) << kind << "";
            QTest::addRow("%s too long", k) << kind << QString(32, QChar(0x15F)); // 64 bytes
            // The server's own databases: schema and restores never go there.
            QTest::addRow("%s postgres", k) << kind << "postgres";
            QTest::addRow("%s Template0", k) << kind << "Template0";
            QTest::addRow("%s TEMPLATE1", k) << kind << "TEMPLATE1";
        }
    }
    void badName()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        if (kind == dbPostgreSQL)
            PG_TEST_SERVER_OR_SKIP();
        CoreData data;
        ScopedTestServices ts;
        QString error;
        vkVeritabaniHazirla(&data.master, CoreData::sunucu(TvkKeyDB(kind)), name, QString(),
                            QString(), true, false, TvkKeyDB(kind), error);
        QCOMPARE(error, vkVeritabaniAdiHatasi(name));
        QVERIFY(ts->shown.isEmpty());
        QVERIFY(!data.master.isOpen());
        QVERIFY(QDir(vkDatabaseKlasoru())
                    .entryList({QStringLiteral("*.sqlite")})
                    .filter(QStringLiteral("disari"))
                    .isEmpty());
    }

    void nameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("turkish") << QString::fromUtf8("Çağrı_Şükrü-2024") << true;
        QTest::newRow("63 bytes") << QString(63, QLatin1Char('a')) << true;
        QTest::newRow("64 bytes") << QString(64, QLatin1Char('a')) << false;
        QTest::newRow("dot") << "a.b" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("postgres") << "postgres" << false;
        QTest::newRow("Postgres") << "Postgres" << false;
        QTest::newRow("template0") << "template0" << false;
        QTest::newRow("tEmPlAtE1") << "tEmPlAtE1" << false;
        QTest::newRow("template2") << "template2" << true;
        QTest::newRow("postgres_2") << "postgres_2" << true;
    }
    void nameRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(vkVeritabaniAdiGecerli(name), valid);
        if (!valid)
            QVERIFY(vkVeritabaniAdiHatasi(name).contains(name));
        QCOMPARE(vkVeritabaniAdiHatasi(name).contains(QStringLiteral("sunucusunun kendi")),
                 vkSunucuVeritabaniMi(name));
    }

    void connectionFailure_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("mainConnection");
        QTest::newRow("sqlite main") << int(dbSQLite) << true;
        QTest::newRow("sqlite other") << int(dbSQLite) << false;
        QTest::newRow("postgresql main") << int(dbPostgreSQL) << true;
        QTest::newRow("postgresql other") << int(dbPostgreSQL) << false;
    }
    void connectionFailure()
    {
        QFETCH(int, kind);
        QFETCH(bool, mainConnection);
        if (kind == dbPostgreSQL)
            PG_TEST_SERVER_OR_SKIP();
        CoreData data;
        Connection other;
        Connection *c = mainConnection ? &data.ana : &other;
        ScopedTestServices ts;
        vkSunucuAdi = QStringLiteral("onceki");
        const int before = logEntries(QStringLiteral("Bağlandı Sağlanamadı"));
        QVERIFY(!vkBaglan(c, CoreData::sunucu(TvkKeyDB(kind)), QStringLiteral("yok_boyle_db"),
                          QString(), QString(), true, false, TvkKeyDB(kind)));
        QVERIFY(!c->isOpen());
        QVERIFY(!vkSonHata.isEmpty());
        QCOMPARE(logEntries(QStringLiteral("Bağlandı Sağlanamadı")), before + 1);
        QCOMPARE(vkSunucuAdi, QStringLiteral("onceki")); // state unchanged
        if (mainConnection) {
            QCOMPARE(ts->shown.size(), 1);
            QCOMPARE(ts->shown.first().text,
                     QStringLiteral("Bağlantı sağlanamadı ! Lütfen bilgilerin doğruluğunu kontrol "
                                    "edin.\r\n") +
                         vkSonHata);
        } else {
            QVERIFY(ts->shown.isEmpty());
        }
    }

    void paths_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("windowsAuth");
        QTest::addColumn<bool>("localDb");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("loginTaken");
        QTest::newRow("sqlite") << int(dbSQLite) << false << false << "Veri.sqlite" << true;
        QTest::newRow("password login") << int(dbPostgreSQL) << false << false << "" << true;
        QTest::newRow("os identity") << int(dbPostgreSQL) << true << false << "" << false;
        QTest::newRow("private server") << int(dbPostgreSQL) << true << true << "pgsql/" << true;
    }
    void paths()
    {
        QFETCH(int, kind);
        QFETCH(bool, windowsAuth);
        QFETCH(bool, localDb);
        QFETCH(QString, file);
        QFETCH(bool, loginTaken);
        vkKullaniciAdi = QStringLiteral("eski");
        vkSifre = QStringLiteral("eski");
        vkVeritabaniYollari(QStringLiteral("sunucu"), QStringLiteral("Veri"), QStringLiteral("ali"),
                            QStringLiteral("gizli"), windowsAuth, localDb, TvkKeyDB(kind));
        QCOMPARE(vkSunucuAdi, QStringLiteral("sunucu"));
        QCOMPARE(vkVeritabaniAdi, QStringLiteral("Veri"));
        QCOMPARE(vkLogAdi, QStringLiteral("Veri_log"));
        QCOMPARE(vkVeritabaniKlasoru, vkDatabaseKlasoru());
        QCOMPARE(vkYedekKlasoruYolu, vkDatabaseKlasoru() + QStringLiteral("Backups/"));
        QCOMPARE(vkVeritabaniDosyasi, file.isEmpty() ? QString() : vkDatabaseKlasoru() + file);
        QCOMPARE(vkKullaniciAdi, loginTaken ? QStringLiteral("ali") : QStringLiteral("eski"));
        QCOMPARE(vkSifre, loginTaken ? QStringLiteral("gizli") : QStringLiteral("eski"));
        QCOMPARE(vkWindowsKimligi, windowsAuth);
    }

    void unreachableServer()
    {
        CoreData data;
        ScopedTestServices ts;
        // host:port with nothing listening: refused at once, reported like any failure.
        QVERIFY(!vkBaglan(&data.ana, QStringLiteral("127.0.0.1:1"), QStringLiteral("senet"),
                          QStringLiteral("ali"), QStringLiteral("gizli"), false, false,
                          dbPostgreSQL));
        QCOMPARE(ts->shown.size(), 1);
        QVERIFY2(vkSonHata.contains(QStringLiteral("127.0.0.1")) ||
                     vkSonHata.contains(QStringLiteral("port 1")),
                 qPrintable(vkSonHata));
        QVERIFY(!vkSonHata.contains(QStringLiteral("gizli")));
    }

    void postgresLoginKinds_data()
    {
        QTest::addColumn<bool>("osIdentity");
        QTest::newRow("password login") << false;
        QTest::newRow("operating-system identity") << true;
    }
    void postgresLoginKinds()
    {
        QFETCH(bool, osIdentity);
        PG_TEST_SERVER_OR_SKIP();
        CoreData data;
        const QString server = PgTestServer::instance().socketFolder();
        vkKullaniciAdi.clear();
        vkSifre.clear();
        QVERIFY(vkBaglan(&data.ana, server, QStringLiteral("postgres"), QStringLiteral("postgres"),
                         QStringLiteral("gizli;x=1"), osIdentity, false, dbPostgreSQL));
        const QString user = data.ana.scalar(QStringLiteral("SELECT current_user")).toString();
        QCOMPARE(user, osIdentity ? PgTestServer::instance().osUser() : QStringLiteral("postgres"));
        QCOMPARE(vkBaglantiWindowsKimligi, osIdentity);
        QCOMPARE(vkSunucuAdi, server);
        QCOMPARE(vkKullaniciAdi, osIdentity ? QString() : QStringLiteral("postgres"));
        QVERIFY(data.ana.settings().password.isEmpty()); // the password is not kept there
    }

    void privateServerAsRoot()
    {
        if (::geteuid() != 0)
            QSKIP("only as root");
        CoreData data;
        ScopedTestServices ts;
        QVERIFY(!vkBaglan(&data.ana, QString(), QStringLiteral("senet"), QString(), QString(), true,
                          true, dbPostgreSQL));
        QVERIFY2(vkSonHata.contains(QStringLiteral("root")), qPrintable(vkSonHata));
        QCOMPARE(ts->shown.size(), 1);
    }

    // "Tek Kullanıcı (Yerel Sunucu)": made on first use, the database created in it, stopped
    // with the program. PostgreSQL refuses root, so as root the test runs again as the user
    // "postgres" in a folder that user owns.
    void privateServer()
    {
        if (LocalServer::findBinaries().isEmpty())
            QSKIP("PostgreSQL binaries not installed");
        if (::geteuid() != 0) {
            privateServerSteps();
            return;
        }
        const passwd *pg = ::getpwnam("postgres");
        if (!pg)
            QSKIP("no user postgres");
        QTemporaryDir dir;
        QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), pg->pw_uid, pg->pw_gid) == 0);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), dir.path());
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("SENET_PRIVATE_SERVER_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The build folder may not be readable by that user: run a copy from its own folder.
        const QString copy = testCopyForPostgresUser(dir.path());
        QVERIFY(!copy.isEmpty());
        child.start(QStringLiteral("runuser"),
                    {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), copy,
                     QStringLiteral("privateServerChild")});
        QVERIFY(child.waitForFinished(300000));
        const QByteArray out = child.readAll();
        QVERIFY2(child.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("PASS   : TestVeritabani::privateServerChild()"), out.constData());
    }
    void privateServerChild()
    {
        if (qEnvironmentVariableIsEmpty("SENET_PRIVATE_SERVER_CHILD"))
            QSKIP("run by privateServer only");
        privateServerSteps();
    }

    void versionRowsOfNewDatabase_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("versions");
        QTest::newRow("sqlite") << int(dbSQLite) << QList<int>{1, 1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("postgresql") << int(dbPostgreSQL) << QList<int>{1, 1, 2, 3, 4};
    }
    void versionRowsOfNewDatabase()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, versions);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        QCOMPARE(versionRows(), versions);
        QCOMPARE(vkGuncellemeScriptleri(TvkKeyDB(kind)).size(), versions.last() + 1);
        QVERIFY(vkGuncellemeScriptleri(TvkKeyDB(kind)).first().isEmpty());
        // Every table has exactly the schema map's columns, in order, by canonical name.
        const SchemaMap &map = vkSemaHaritasi();
        for (const QString &table : map.tableNames()) {
            Dataset ds(&data.ana);
            ds.setSql(QStringLiteral("SELECT * FROM ") + table + data.ana.dialect().limit(0));
            ds.open();
            QStringList expected;
            for (const ColumnDef &c : map.table(table)->columns)
                expected << c.name;
            QCOMPARE(ds.fieldNames(), expected);
        }
    }

    void upperMatchesProgram_data() { addKindRows(); }
    void upperMatchesProgram()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        QString all;
        for (char16_t u = 0x20; u < 0x250; ++u)
            all += QChar(u);
        QCOMPARE(data.ana.scalar(QStringLiteral("SELECT vk_upper(:p)"), {all}).toString(),
                 vkBuyukHarf(all));
    }

    void turkishSearchAndOrder_data() { addKindRows(); }
    void turkishSearchAndOrder()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        for (const char *n : {"ALİ", "ALI", "Ömer", "Oya", "Çetin", "Cem", "İlkay", "Ilgın"}) {
            QString e;
            vkSqlParametreliCalistir(nullptr,
                                     QStringLiteral("INSERT INTO tblCari (Adi) Values (:Adi)"),
                                     {QString::fromUtf8(n)}, e);
            QCOMPARE(e, QString());
        }
        // The list search writes UPPER(...) and vkSqlUyarla makes it the Turkish function.
        Dataset ds(&data.ana);
        const Dialect &d = data.ana.dialect();
        const QString turkce = d.orderBy(QStringLiteral("Adi"), Qt::AscendingOrder, true);
        ds.setSql(vkSqlUyarla(QStringLiteral("Select Adi From tblCari Where UPPER(Adi) LIKE "
                                             "UPPER(:p) Order By ") +
                              turkce));
        ds.setParameter(0, QStringLiteral("ali"));
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.text(QStringLiteral("Adi")), QStringLiteral("ALİ"));
        // The columns name no collation of the program; its statements ask for the
        // Turkish order.
        ds.setSql(QStringLiteral("Select Adi From tblCari Order By ") + turkce);
        ds.open();
        QStringList order;
        for (ds.first(); !ds.eof(); ds.next())
            order << ds.text(QStringLiteral("Adi"));
        QCOMPARE(
            order,
            QString::fromUtf8("ALI,ALİ,Cem,Çetin,Ilgın,İlkay,Oya,Ömer").split(QLatin1Char(',')));
    }
};

SENET_TEST_MAIN(TestVeritabani)
#include "tst_veritabani.moc"
