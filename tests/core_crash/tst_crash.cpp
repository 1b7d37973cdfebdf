// Kill -9 at every write: the test runs itself as a child that performs one operation and is
// killed by the write counter (SENET_TEST_KILL_AT=N) at its Nth write, for N = 1, 2, ... until
// the child gets through. After every kill the database holds the operation whole or not at
// all, the file is sound (SQLite's integrity check), the version rows match the columns, what
// lies under a real backup name is whole, and the sign-in's clean-up leaves none of the
// operation's half-made files or databases behind. Both engines; PostgreSQL through the
// throwaway server, whose socket folder the child is given.

#include "BackupPostgres.h"
#include "BackupSqlite.h"
#include "CariKartlariU.h"
#include "Connection.h"
#include "DMu.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "PgTestServer.h"
#include "ReportTemplate.h"
#include "SchemaFixture.h"
#include "TaksitAktarimi.h"
#include "TemplateFile.h"
#include "TestHome.h"
#include "TestServices.h"
#include "WorkingFile.h"
#include "WriteCounter.h"
#include "ZipArchive.h"
#include "vkArtiklar.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkGuncelle.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkParametreler.h"
#include "vkRapor.h"
#include "vkSema.h"
#include "vkYedek.h"
#include "vkYedekAraclari.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <utility>

namespace {

const char *cocukBayragi = "--crash-child";
const QDateTime yedekSaati(QDate(2019, 12, 4), QTime(15, 30, 12));
constexpr int enFazlaYazma = 400;

void ortakAyarlar()
{
    vkProgramVersiyonu = QStringLiteral("1.02.15");
    vkParametreler.Genel_YedeklemeKlasoru.clear();
}

QString veritabaniDosyasi(const QString &name)
{
    return vkDatabaseKlasoru() + name + QStringLiteral(".sqlite");
}

QString arsivYolu(const QString &name)
{
    return vkYedekKlasoruAdi(vkYedekKokKlasoru(QString()), name) +
           yedekSaati.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QLatin1Char('_') + name +
           QStringLiteral(".zip");
}

QList<TaksitPlani::Satir> plan()
{
    TaksitPlani::Girdi g;
    g.bolunecekTutar = 350;
    g.pesinatTutari = 50;
    g.taksitSayisi = 3;
    g.ilkTaksitTarihi = QDateTime(QDate(2027, 1, 10), QTime(9, 45));
    return TaksitPlani::hesapla(g);
}

void musteriEkle(const QString &adi)
{
    vkAnaBaglanti->execute(QStringLiteral("INSERT INTO tblCari (KayitTarihi, Adi, Soyadi) "
                                          "VALUES (?, ?, 'Test')"),
                           {yedekSaati, adi});
}

void notEkle(int cari, double borc)
{
    vkAnaBaglanti->execute(
        QStringLiteral("INSERT INTO tblOdeme (CariID, IslemTarihi, Borc, Alacak, Odendi) "
                       "VALUES (?, ?, ?, 0, 'E')"),
        {cari, yedekSaati, borc});
}

// The exports and the files they replace: a whole export of an earlier run is there, and stays
// whole or is replaced whole.
const QString listeDosyasi = QStringLiteral("Cari Listesi Raporu.xlsx");
const QString raporAdi = QStringLiteral("Cari Raporu");

QString disaAktarmaDosyasi(const QString &op)
{
    return op == QLatin1String("listexport") ? vkTakasKlasoru() + listeDosyasi
                                             : vkRaporXlsYolu(raporAdi);
}

// A list report over the customers.
void raporSablonuYaz()
{
    ReportTemplate t = ReportTemplate::emptyA4(raporAdi);
    ReportBand data;
    data.type = BandType::MasterData;
    data.height = 6;
    data.dataAlias = QStringLiteral("Liste");
    ReportObject adi;
    adi.text = QStringLiteral("[Liste.\"Adi\"]");
    adi.rect = {0, 0, 100, 6};
    data.objects << adi;
    t.bands << data;
    writeTemplateFile(t, vkRaporSablonYolu(raporAdi));
}

// The export of the operation: the list's grid as the list screen writes it, or the report
// as a spreadsheet.
int disaAktar(const QString &op, int killAt)
{
    Dataset liste(vkAnaBaglanti);
    liste.setObjectName(QStringLiteral("qrListe"));
    liste.setSql(QStringLiteral("SELECT ID, Adi FROM tblCari ORDER BY ID"));
    liste.open();
    if (op == QLatin1String("listexport")) {
        DataGrid grid;
        grid.setSourceModel(&liste);
        WriteCounter::remaining = killAt;
        return grid.exportXlsx(disaAktarmaDosyasi(op)) ? 0 : 3;
    }
    WriteCounter::remaining = killAt;
    try {
        vkRaporYazdir(raporAdi, {&liste}, vkPtXLS);
    } catch (const std::exception &) {
        return 3;
    }
    return 0;
}

// The child: signs in to the database and runs the operation; 0 when it got through.
int cocuk(const QString &op, const QString &name, TvkKeyDB kind, const QString &server)
{
    // The sign-in and the window's set-up are not counted: the kills fall in the operation.
    const int killAt = std::exchange(WriteCounter::remaining, 0);
    ortakAyarlar();
    vkVeritabaniTuru = kind;
    // The data module first, as at program start; CoreData then publishes its connections.
    TDm dm;
    vkImg32 = dm.img32;
    ScopedTestServices ts;
    ts->clock = yedekSaati;
    ts->answer({vkMrYes, vkMrYes, vkMrOk, vkMrOk});
    CoreData data;
    if (!vkBaglan(&data.ana, server, name, QString(), QString(), true, false, kind))
        return 2;
    vkVeritabaniAdi = name;
    vkVeritabaniDosyasiVar = true;
    if (op.endsWith(QLatin1String("export")))
        return disaAktar(op, killAt);
    if (op != QLatin1String("delete"))
        WriteCounter::remaining = killAt;
    if (op == QLatin1String("transfer")) {
        QString hata;
        return vkTaksitleriAktar(1, plan(), TaksitPlani::kurus(50), &hata) ? 0 : 3;
    }
    if (op == QLatin1String("delete")) {
        vkParametreleriYukle(dm.CdsParametreler);
        TCariKartlari kart;
        kart.show();
        if (!QTest::qWaitForWindowExposed(&kart))
            return 5;
        DataGrid *grid = kart.cariGrid();
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (grid->value(r, QStringLiteral("ID")).toInt() == 2)
                grid->selectSourceRows({r});
        }
        WriteCounter::remaining = killAt;
        kart.aaCariSil->trigger();
        return vkAnaBaglanti->scalar(QStringLiteral("SELECT count(*) FROM tblCari")).toInt() == 1
                   ? 0
                   : 3;
    }
    if (op == QLatin1String("update"))
        return vkVeritabaniGuncelle(vkGuncellemeScriptleri(kind)) ? 0 : 3;
    if (op == QLatin1String("backup"))
        return vkYedekAl(&data.master, name, QString(), QString()) ? 0 : 3;
    if (op == QLatin1String("restore"))
        return vkYedektenYukle(&data.master, name, arsivYolu(name)) ? 0 : 3;
    return 4;
}

// What the operations change, as text: customers, notes and version rows.
QStringList durum(Connection &c)
{
    return satirlarMetni(c, QStringLiteral("SELECT ID, Adi FROM tblCari ORDER BY ID")) +
           satirlarMetni(
               c, QStringLiteral("SELECT ID, CariID, Borc, Odendi FROM tblOdeme ORDER BY ID")) +
           satirlarMetni(c, QStringLiteral("SELECT Versiyon FROM tblVKUpdates ORDER BY ID"));
}

// Files of the folder (recursively), relative names.
QStringList dosyalar(const QString &folder)
{
    QStringList out;
    QDir dir(folder);
    const QFileInfoList list =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : list) {
        if (info.isDir())
            for (const QString &f : dosyalar(info.absoluteFilePath()))
                out << info.fileName() + QLatin1Char('/') + f;
        else
            out << info.fileName();
    }
    return out;
}

} // namespace

class TestCrash : public QObject
{
    Q_OBJECT

private slots:
    void init() { ortakAyarlar(); }
    void cleanupTestCase() { PgTestServer::instance().stop(); }
    void killAtEveryWrite_data();
    void killAtEveryWrite();
};

void TestCrash::killAtEveryWrite_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("op");
    for (const auto &[kind, kindName] :
         {std::pair{dbSQLite, "sqlite"}, {dbPostgreSQL, "postgresql"}}) {
        for (const char *op :
             {"transfer", "delete", "update", "backup", "restore", "listexport", "reportexport"})
            QTest::addRow("%s/%s", kindName, op) << int(kind) << QString::fromLatin1(op);
    }
}

void TestCrash::killAtEveryWrite()
{
    QFETCH(int, kind);
    QFETCH(QString, op);
    const TvkKeyDB k = TvkKeyDB(kind);
    const bool sqlite = k == dbSQLite;
    vkVeritabaniTuru = k;
    const QString name =
        QStringLiteral("crash_") + op + (sqlite ? QString() : QStringLiteral("_pg"));
    ScopedTestServices ts;
    ts->clock = yedekSaati;
    QStringList oncesi;   // the database before the operation
    QStringList sonrasi;  // what the operation makes of it, when known beforehand
    QStringList yedekler; // the backup folder before the operation
    ConnectionSettings ayar;
    {
        Ortam o;
        EMPTY_DATABASE(o, k, name, *ts);
        QStringList scripts = vkGuncellemeScriptleri(k);
        if (op == QLatin1String("update"))
            scripts.removeLast();
        ts->answer({vkMrYes});
        QVERIFY(vkVeritabaniGuncelle(scripts));
        musteriEkle(QStringLiteral("Ayşe"));
        musteriEkle(QStringLiteral("Ali"));
        notEkle(2, 70);
        vkVeritabaniAdi = name;
        vkVeritabaniDosyasiVar = true;
        if (op == QLatin1String("restore")) {
            QVERIFY2(vkYedekAl(&o.master, name, QString(), QString()), qPrintable(vkSonHata));
            sonrasi = durum(o.ana);
            // Changes after the backup that the restore takes back.
            o.ana.execute(QStringLiteral("DELETE FROM tblOdeme"));
            musteriEkle(QStringLiteral("Yeni"));
        }
        oncesi = durum(o.ana);
        ayar = o.ana.settings();
        if (op.endsWith(QLatin1String("export"))) {
            raporSablonuYaz();
            // An export of an earlier run, which a killed export must leave whole.
            QFile eski(disaAktarmaDosyasi(op));
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski");
        }
        o.ana.close();
        ts->clear();
    }
    // The database as it was before the operation, put back before every run.
    const QString dosya = veritabaniDosyasi(name);
    const QString ilkHali = sqlite ? dosya + QStringLiteral(".ilk") : name + QStringLiteral("_ilk");
    const QString server = sqlite ? QString() : CoreData::sunucu(k);
    Connection sunucu;
    if (sqlite) {
        QFile::remove(ilkHali);
        QVERIFY(QFile::copy(dosya, ilkHali));
    } else {
        sunucu.open(PgTestServer::instance().settings(QStringLiteral("postgres")));
        sunucu.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ilkHali));
        sunucu.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(ilkHali, name));
    }
    yedekler = dosyalar(vkYedekKlasoru());
    // The restore's databases carry the child's time; the clean-up sees them an hour later.
    ts->clock = yedekSaati.addSecs(3600);
    const QStringList takas = dosyalar(vkTakasKlasoru());

    int n = 1;
    for (; n <= enFazlaYazma; ++n) {
        if (sqlite) {
            for (const char *suffix : {"", "-wal", "-shm", "-journal"})
                QFile::remove(dosya + QLatin1String(suffix));
            QVERIFY(QFile::copy(ilkHali, dosya));
            QFile(dosya).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        } else {
            sunucu.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
            sunucu.executeScript(
                QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, ilkHali));
        }

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SENET_TEST_KILL_AT"), QString::number(n));
        env.insert(QStringLiteral("SENET_CRASH_HOME"), testHome());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(cocukBayragi), op, name, QString::number(kind), server});
        QVERIFY(child.waitForFinished(60000));
        const bool killed = child.exitStatus() == QProcess::CrashExit;
        // Killed by the counter, not by a fault of its own.
        if (killed)
            QCOMPARE(child.exitCode(), SIGKILL);
        if (!killed)
            QCOMPARE(child.exitCode(), 0);

        const QString at = QStringLiteral("%1, killed at write %2")
                               .arg(QString::fromLatin1(QTest::currentDataTag()))
                               .arg(n);
        {
            Connection c;
            c.open(ayar);
            if (sqlite)
                QCOMPARE(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                         QStringLiteral("ok"));
            const QStringList simdi = durum(c);
            if (op == QLatin1String("transfer")) {
                const int notlar =
                    c.scalar(QStringLiteral("SELECT count(*) FROM tblOdeme WHERE CariID = 1"))
                        .toInt();
                QVERIFY2(notlar == 0 || notlar == 5, qPrintable(at));
                QVERIFY2(notlar == 5 || simdi == oncesi, qPrintable(at));
                if (!killed)
                    QCOMPARE(notlar, 5);
            } else if (op == QLatin1String("delete")) {
                // Customer 2 goes with its note, or both stay; customer 1 is not touched.
                const int cari =
                    c.scalar(QStringLiteral("SELECT count(*) FROM tblCari WHERE ID = 2")).toInt();
                const int notlar =
                    c.scalar(QStringLiteral("SELECT count(*) FROM tblOdeme WHERE CariID = 2"))
                        .toInt();
                QVERIFY2((cari == 1 && notlar == 1 && simdi == oncesi) ||
                             (cari == 0 && notlar == 0),
                         qPrintable(at));
                QCOMPARE(
                    c.scalar(QStringLiteral("SELECT Adi FROM tblCari WHERE ID = 1")).toString(),
                    QStringLiteral("Ayşe"));
                if (!killed)
                    QCOMPARE(cari, 0);
            } else if (op == QLatin1String("update")) {
                // The last item adds tblCari.DovizBirimi; its version row goes with it.
                const bool kolon =
                    !c.scalar(sqlite
                                  ? QStringLiteral("SELECT name FROM pragma_table_info('tblCari') "
                                                   "WHERE name = 'DovizBirimi'")
                                  : QStringLiteral("SELECT column_name FROM "
                                                   "information_schema.columns WHERE "
                                                   "table_name = 'tblcari' AND "
                                                   "column_name = 'dovizbirimi'"))
                         .isNull();
                const int son =
                    c.scalar(QStringLiteral("SELECT max(CAST(Versiyon AS INTEGER)) FROM "
                                            "tblVKUpdates"))
                        .toInt();
                const int sonMadde = int(vkGuncellemeScriptleri(k).size()) - 1;
                QVERIFY2(son == sonMadde - 1 || son == sonMadde, qPrintable(at));
                QVERIFY2(kolon == (son == sonMadde), qPrintable(at));
                if (!killed)
                    QCOMPARE(son, sonMadde);
            } else if (op == QLatin1String("restore")) {
                QVERIFY2(simdi == oncesi || simdi == sonrasi, qPrintable(at));
                if (!killed)
                    QCOMPARE(simdi, sonrasi);
            } else {
                QCOMPARE(simdi, oncesi);
            }
            c.close();
        }

        // An export replaces the old file in one step: the old one or the whole new one.
        if (op.endsWith(QLatin1String("export"))) {
            const QString hedef = disaAktarmaDosyasi(op);
            QFile f(hedef);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(at + ": no " + hedef));
            if (f.readAll() != "eski")
                QVERIFY2(ZipArchive::verify(hedef).ok(), qPrintable(at + ": " + hedef));
            else
                QVERIFY2(killed, qPrintable(at + ": not replaced"));
        }

        // What a backup left under a real name is whole: an archive, or a raw copy not yet
        // zipped.
        const QString yedekKlasoru = vkYedekKlasoru();
        for (const QString &f : dosyalar(yedekKlasoru)) {
            if (f.endsWith(QLatin1String(".zip")))
                QVERIFY2(ZipArchive::list(yedekKlasoru + f).ok(), qPrintable(at + ": " + f));
            else if (f.endsWith(QLatin1String(".sqlite")))
                QVERIFY2(
                    SqliteBackup::checkFile(yedekKlasoru + f, {QStringLiteral("tblVKUpdates")}).ok,
                    qPrintable(at + ": " + f));
            else if (f.endsWith(QLatin1String(".dump"))) {
                QByteArray listing;
                QString error;
                QVERIFY2(vkAracCalistir(PgBackup::list(yedekKlasoru + f), &listing, &error),
                         qPrintable(at + ": " + f + ": " + error));
            }
        }

        // The sign-in's clean-up, once the leftovers are old enough to be nobody's work.
        const QDateTime eski = QDateTime::currentDateTime().addSecs(-3600);
        for (const QString &f : dosyalar(vkTakasKlasoru())) {
            QFile file(vkTakasKlasoru() + f);
            if (file.open(QIODevice::ReadWrite))
                file.setFileTime(eski, QFileDevice::FileModificationTime);
        }
        vkVeritabaniAdi = name;
        vkVeritabaniDosyasiVar = true;
        vkArtiklariTemizle(sqlite ? nullptr : &sunucu);

        QStringList kalan;
        for (const QString &f : dosyalar(vkYedekKlasoru())) {
            if (f.contains(QLatin1String(WorkingFile::suffix)) ||
                (!f.endsWith(QLatin1String(".zip")) && !f.endsWith(vkYedekUzantisi(k)) &&
                 !yedekler.contains(f)))
                kalan << f;
        }
        for (const QString &f : dosyalar(vkTakasKlasoru()))
            if (!takas.contains(f))
                kalan << QStringLiteral("_Takas/") + f;
        for (const QString &f : QDir(vkDatabaseKlasoru()).entryList(QDir::Files | QDir::Hidden))
            if (f.startsWith(name + QStringLiteral(".sqlite.")) &&
                f != QFileInfo(ilkHali).fileName())
                kalan << QStringLiteral("Database/") + f;
        if (!sqlite) {
            Dataset ds(&sunucu);
            ds.setSql(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE "
                                     "'vk\\_%' ORDER BY datname"));
            ds.open();
            for (ds.first(); !ds.eof(); ds.next())
                kalan << ds.value(0).toString();
        }
        QVERIFY2(kalan.isEmpty(), qPrintable(at + ": " + kalan.join(QStringLiteral(", "))));

        // New archives of a killed backup are gone for the next round.
        for (const QString &f : dosyalar(vkYedekKlasoru()))
            if (!yedekler.contains(f))
                QFile::remove(vkYedekKlasoru() + f);
        if (!killed)
            break;
    }
    if (sqlite) {
        QFile::remove(ilkHali);
    } else {
        sunucu.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ilkHali));
        sunucu.close();
    }
    QVERIFY2(n <= enFazlaYazma, "the child never got through");
    qInfo("%s: %d writes", QTest::currentDataTag(), n - 1);
}

int main(int argc, char *argv[])
{
    if (argc == 6 && qstrcmp(argv[1], cocukBayragi) == 0) {
        qputenv("SENET_HOME", qgetenv("SENET_CRASH_HOME"));
        QApplication app(argc, argv);
        return cocuk(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]),
                     TvkKeyDB(QByteArray(argv[4]).toInt()), QString::fromUtf8(argv[5]));
    }
    setUpTestHome();
    QApplication app(argc, argv);
    TestCrash tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_crash.moc"
