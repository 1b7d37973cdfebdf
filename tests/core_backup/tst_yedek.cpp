// Backups into the program's folder and names, their archives, restores from an archive or a
// raw backup on both engines, and files a restore must refuse with the old database intact.

#include "ArchiveResult.h"
#include "BackupError.h"
#include "BackupPostgres.h"
#include "BackupSqlite.h"
#include "Connection.h"
#include "Dialect.h"
#include "Dispatcher.h"
#include "FileSizeLimit.h"
#include "IniFile.h"
#include "PgTestServer.h"
#include "SchemaFixture.h"
#include "Services.h"
#include "SqliteHolder.h"
#include "TestHome.h"
#include "TestServices.h"
#include "WorkingFile.h"
#include "ZipArchive.h"
#include "vkArtiklar.h"
#include "vkCalismaVeritabani.h"
#include "vkDurum.h"
#include "vkGuncelle.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkParametreler.h"
#include "vkSema.h"
#include "vkYedek.h"
#include "vkYedekAraclari.h"
#include "vkYedekMetinleri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <zip.h>

namespace {

// Fixed clock values the tests put on the services. They make backup file names and pre-restore
// archive names computable in advance.
const QDateTime yedekSaati(QDate(2019, 12, 4), QTime(15, 30, 12));
const QDateTime geriYuklemeSaati(QDate(2019, 12, 4), QTime(16, 0, 0));

// Keeps only the tray balloons from everything the test services recorded, in the order they were
// shown.
QList<ShownMessage> tepsi(const TestServices &ts)
{
    QList<ShownMessage> out;
    for (const ShownMessage &m : ts.shown) {
        if (m.channel == ShownMessage::Channel::Tray)
            out << m;
    }
    return out;
}

// Same filter for window messages. The restore question is one of them, so an empty list proves
// nothing was asked.
QList<ShownMessage> pencereler(const TestServices &ts)
{
    QList<ShownMessage> out;
    for (const ShownMessage &m : ts.shown) {
        if (m.channel == ShownMessage::Channel::Window)
            out << m;
    }
    return out;
}

// Titles in message order, for comparing a whole sequence of balloons at once.
QStringList basliklar(const QList<ShownMessage> &messages)
{
    QStringList titles;
    for (const ShownMessage &m : messages)
        titles << m.title;
    return titles;
}

// True if any entry of the error log's HATA section starts with the title followed by " - ".
// Entries that only mention the title further in do not count; logdaIceren covers those.
bool logdaVar(const QString &title)
{
    IniFile &log = vkHataLogIni();
    for (const QString &key : log.keys(QStringLiteral("HATA"))) {
        if (log.value(QStringLiteral("HATA"), key, QString())
                .startsWith(title + QStringLiteral(" - ")))
            return true;
    }
    return false;
}

// Rebuilds the path vkYedekAl's archive is expected at. It is the backup root, the name plus
// "_vs10215/", the prefix, the time as yyyyMMdd_HHmmss, "_", the name and ".zip". For name "ABC",
// an empty prefix and a time of 15:30:12, it ends "ABC_vs10215/<day>_153012_ABC.zip".
QString arsivYolu(const QString &name, const QString &prefix, const QDateTime &time)
{
    return vkYedekKlasoru() + name + QStringLiteral("_vs10215/") + prefix +
           time.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QLatin1Char('_') + name +
           QStringLiteral(".zip");
}

// Everything a restore must bring back, as text.
QStringList veriler()
{
    QStringList rows;
    const QStringList queries{
        QStringLiteral("SELECT ID, Adi, Soyadi, DovizBirimi FROM tblCari ORDER BY ID"),
        QStringLiteral("SELECT ID, CariID, Borc, Alacak, Odendi, IslemTarihi FROM tblOdeme "
                       "ORDER BY ID"),
        QStringLiteral("SELECT Versiyon FROM tblVKUpdates ORDER BY ID")};
    // Each query's rows become one text entry via satirlarMetni on the main connection, so
    // comparing two lists compares all three tables in ID order.
    for (const QString &sql : queries)
        rows << satirlarMetni(*vkAnaBaglanti, sql);
    return rows;
}

void musteriEkle(const QString &adi, const QString &soyadi)
{
    // KayitTarihi is always the backup clock time and DovizBirimi always 'TL'. The ID is left to
    // the database.
    vkAnaBaglanti->execute(
        QStringLiteral("INSERT INTO tblCari (KayitTarihi, Adi, Soyadi, DovizBirimi) "
                       "VALUES (?, ?, ?, 'TL')"),
        {yedekSaati, adi, soyadi});
}

// Three customers with non-ASCII names, so that a restore which mangles text would show, then one
// unpaid payment ('H') of 1234.5 for CariID 1.
void ornekVeri()
{
    musteriEkle(QStringLiteral("Çağrı"), QStringLiteral("Işıklı"));
    musteriEkle(QStringLiteral("Ömer"), QStringLiteral("Şahin"));
    musteriEkle(QStringLiteral("İpek"), QStringLiteral("Güneş"));
    vkAnaBaglanti->execute(
        QStringLiteral("INSERT INTO tblOdeme (CariID, IslemTarihi, Borc, Alacak, Odendi) "
                       "VALUES (1, ?, 1234.5, 0, 'H')"),
        {yedekSaati});
}

// A delete, an update and an insert, so that a restore which missed any one of them leaves
// veriler() different from its state at the backup.
void veriyiDegistir()
{
    vkAnaBaglanti->execute(QStringLiteral("DELETE FROM tblCari WHERE ID = 2"));
    vkAnaBaglanti->execute(QStringLiteral("UPDATE tblOdeme SET Odendi = 'E'"));
    musteriEkle(QStringLiteral("Yeni"), QStringLiteral("Müşteri"));
}

// A database of the kind at the program's version with sample data, backups enabled.
#define READY_DATABASE(o, k, name, ts)                                                             \
    do {                                                                                           \
        EMPTY_DATABASE(o, k, name, ts);                                                            \
        (ts).answer({vkMrYes});                                                                    \
        QVERIFY(vkVeritabaniGuncelle(vkGuncellemeScriptleri(k)));                                  \
        (ts).clear();                                                                              \
        ornekVeri();                                                                               \
        vkVeritabaniAdi = (name);                                                                  \
        vkVeritabaniDosyasiVar = true;                                                             \
    } while (false)

// The program's archive of a backup of the database, made now.
QString yedekle(TestServices &ts, Connection &master, const QString &name)
{
    // The clock is set before vkYedekAl so the archive name is known. An empty return means
    // failure, with the reason in vkSonHata.
    ts.clock = yedekSaati;
    if (!vkYedekAl(&master, name, QString(), QString()))
        return QString();
    return arsivYolu(name, QString(), yedekSaati);
}

QString calismaKopyasi(TvkKeyDB k)
{
    return vkGeriYuklemeKopyasi(k);
}

bool logdaIceren(const QString &text)
{
    IniFile &log = vkHataLogIni();
    for (const QString &key : log.keys(QStringLiteral("HATA"))) {
        if (log.value(QStringLiteral("HATA"), key, QString()).contains(text))
            return true;
    }
    return false;
}

// The id of a process that has ended.
qint64 bitmisSurec()
{
    // The child calls _exit(0) at once and the parent reaps it with waitpid. The returned pid
    // therefore belongs to a process that has already ended, for marks and working-file names that
    // must look orphaned.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

QString entryOf(const QString &archive)
{
    // Returns empty unless the archive has exactly one entry, so a name comes back only for an
    // archive that holds a single backup.
    const ArchiveListing listing = ZipArchive::list(archive);
    return listing.entries.size() == 1 ? listing.entries.first().name : QString();
}

} // namespace

class TestYedek : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Resets the globals the backup code reads, so one test's folder setting, gate flag or
        // last error does not carry into the next.
        vkProgramVersiyonu = QStringLiteral("1.02.15");
        vkParametreler.Genel_YedeklemeKlasoru.clear();
        vkVeritabaniDosyasiVar = false;
        vkSonHata.clear();
    }

    void adlar_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        // For this row the name is the prefix "UPD_", the clock as yyyyMMdd_HHmmss, "_ABC", and
        // the PostgreSQL extension ".dump". The SQLite row differs only in ".sqlite", and an empty
        // prefix starts directly with the timestamp.
        QTest::newRow("guncelleme-pg")
            << "UPD_" << int(dbPostgreSQL) << "UPD_20191204_153012_ABC.dump";
        QTest::newRow("guncelleme-sqlite")
            << "UPD_" << int(dbSQLite) << "UPD_20191204_153012_ABC.sqlite";
        QTest::newRow("geri-yukleme-oncesi") << "GeriYuklemeOncesi" << int(dbPostgreSQL)
                                             << "GeriYuklemeOncesi20191204_153012_ABC.dump";
        QTest::newRow("kullanici") << "" << int(dbSQLite) << "20191204_153012_ABC.sqlite";
    }
    void adlar()
    {
        QFETCH(QString, prefix);
        QFETCH(int, kind);
        QFETCH(QString, file);
        // The folder is the root plus the name plus "_vs10215/", with a slash added between root
        // and name.
        const QString folder = vkYedekKlasoruAdi(QStringLiteral("/kok"), QStringLiteral("ABC"));
        QCOMPARE(folder, QStringLiteral("/kok/ABC_vs10215/"));
        const QString name =
            vkYedekDosyaAdi(prefix, yedekSaati, QStringLiteral("ABC"), TvkKeyDB(kind));
        QCOMPARE(name, file);
        // The archive name is the backup path with its last extension replaced by ".zip", in the
        // same folder.
        QCOMPARE(vkArsivAdi(folder + name),
                 folder + file.left(file.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".zip"));
    }

    void arsivAdi_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("archive");
        QTest::newRow("dosya") << "/k/ABC_vs10215/UPD_20191204_153012_ABC.dump"
                               << "/k/ABC_vs10215/UPD_20191204_153012_ABC.zip";
        // Only the extension changes, not a folder that carries the same text.
        QTest::newRow("klasorde-ayni-metin") << "/k/eski.sqlite/20191204_153012_ABC.sqlite"
                                             << "/k/eski.sqlite/20191204_153012_ABC.zip";
        // A "*.*" pattern archives the folder itself, so the zip sits beside the folder and is
        // named after it.
        QTest::newRow("butun-klasor") << "/k/Gunluk/*.*"
                                      << "/k/Gunluk.zip";
    }
    void arsivAdi()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, archive);
        QCOMPARE(vkArsivAdi(pattern), archive);
    }

    void kokKlasor_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("root");
        // Precedence shown by these rows: a folder passed in wins over the setting, and the
        // setting wins over the default. Each result ends in a slash.
        QTest::newRow("varsayilan") << ""
                                    << "" << vkYedekKlasoru();
        QTest::newRow("ayar") << ""
                              << "/ayar/Yedekler"
                              << "/ayar/Yedekler/";
        QTest::newRow("verilen") << "/verilen/"
                                 << "/ayar"
                                 << "/verilen/";
        // A relative setting belongs to the program folder, not to the working folder.
        QTest::newRow("goreli-ayar")
            << ""
            << "Yedekler/Gunluk" << vkProgramKlasoru() + "Yedekler/Gunluk/";
        // "./Yedek" loses its "./" and is joined to the program folder, not to the working folder.
        QTest::newRow("goreli-verilen") << "./Yedek"
                                        << "" << vkProgramKlasoru() + "Yedek/";
    }
    void kokKlasor()
    {
        QFETCH(QString, folder);
        QFETCH(QString, setting);
        QFETCH(QString, root);
        vkParametreler.Genel_YedeklemeKlasoru = setting;
        QCOMPARE(vkYedekKokKlasoru(folder), root);
        // Whatever the row, the default root stays inside the program folder and ends in
        // "Database/Backups/".
        QVERIFY(vkYedekKlasoru().startsWith(vkProgramKlasoru()));
        QVERIFY(vkYedekKlasoru().endsWith(QStringLiteral("Database/Backups/")));
    }

    // A folder pattern takes every file of the folder; an existing archive is never
    // replaced and a failed archive shows no "compressed" balloon.
    void sikistir()
    {
        ScopedTestServices ts;
        QTemporaryDir dir;
        // Two files of 5000 bytes each go into a fresh folder, and the pattern below archives
        // both.
        QDir(dir.path()).mkdir(QStringLiteral("Gunluk"));
        const QString folder = dir.filePath(QStringLiteral("Gunluk"));
        for (const char *name : {"a.txt", "b.sqlite"}) {
            QFile f(folder + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(5000, name[0]));
        }
        // An empty target lets vkSikistir pick the name itself, here the folder's path plus
        // ".zip".
        QVERIFY(vkSikistir(folder + QStringLiteral("/*.*"), QString()));
        const QString archive = folder + QStringLiteral(".zip");
        // verifyHolds compares the archive with the source files, so those files must still be on
        // disk.
        QVERIFY(ZipArchive::verifyHolds(archive, {folder + QStringLiteral("/a.txt"),
                                                  folder + QStringLiteral("/b.sqlite")})
                    .ok());
        // Two balloons: the "compressing" one checked next, and the result one.
        QCOMPARE(tepsi(*ts).size(), 2);
        QCOMPARE(tepsi(*ts).first().text,
                 QStringLiteral("\"%1/*.*\" Dosya(lar) sıkıştırılıyor.").arg(folder));

        ts->clear();
        const QByteArray old = "eski arşiv";
        QFile existing(dir.filePath(QStringLiteral("var.zip")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write(old);
        existing.close();
        // The target already exists, so vkSikistir returns false and leaves its bytes as they
        // were. It shows only the "Sıkıştırma Bilgi" balloon, and the source file is not removed.
        QVERIFY(!vkSikistir(folder + QStringLiteral("/a.txt"), existing.fileName()));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), old);
        QCOMPARE(basliklar(tepsi(*ts)), QStringList({"Sıkıştırma Bilgi"}));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/a.txt")));
    }

    // Without the data in the program's folder nothing happens at all.
    void kapiKapali_data() { addKindRows(); }
    void kapiKapali()
    {
        QFETCH(int, kind);
        ScopedTestServices ts;
        // Runs for both engines. With vkVeritabaniDosyasiVar false, vkYedekAl returns false before
        // anything else.
        vkVeritabaniTuru = TvkKeyDB(kind);
        vkVeritabaniDosyasiVar = false;
        // A sentinel in vkSonHata shows that the refusal does not touch the last error. No message
        // is shown and no backup folder is made.
        vkSonHata = QStringLiteral("önceki");
        Connection master;
        QVERIFY(!vkYedekAl(&master, QStringLiteral("kapali"), QString(), QString()));
        QVERIFY(ts->shown.isEmpty());
        QCOMPARE(vkSonHata, QStringLiteral("önceki"));
        QVERIFY(!QFileInfo::exists(vkYedekKlasoru() + QStringLiteral("kapali_vs10215")));
    }

    // The archive holds the backup under its own name; the raw file is gone.
    void yedekArsivi_data() { addKindRows(); }
    void yedekArsivi()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, k, name, *ts);

        const QString archive = yedekle(*ts, o.master, name);
        QVERIFY2(!archive.isEmpty(), qPrintable(vkSonHata));
        QVERIFY(QFileInfo::exists(archive));
        // The raw backup's name is the timestamp, the database name and the engine's extension.
        // After archiving it may exist only as the archive's single entry.
        const QString rawName = QStringLiteral("20191204_153012_") + name + vkYedekUzantisi(k);
        QVERIFY(!QFileInfo::exists(QFileInfo(archive).path() + QLatin1Char('/') + rawName));
        QCOMPARE(entryOf(archive), rawName);
        QVERIFY(ZipArchive::verify(archive, {rawName}).ok());

        const QString folder = QFileInfo(archive).path() + QLatin1Char('/');
        const QList<ShownMessage> balloons = tepsi(*ts);
        // Four balloons in this order: backing up, compressing, compressed, done. Every one has
        // kind 2, and no window appears.
        QCOMPARE(basliklar(balloons), QStringList({"Yedekleniyor...", "Sıkıştırma Bilgi",
                                                   "Sıkıştırma Bilgi", "Yedekleme Bilgi"}));
        QCOMPARE(balloons.first().text,
                 QStringLiteral("\"%1\" Veritabanınız \"%2\" klasörüne yedekleniyor...")
                     .arg(name, folder));
        QCOMPARE(balloons.at(2).text,
                 QStringLiteral("Dosya(lar) \"%1\" olarak sıkıştırıldı.").arg(archive));
        QCOMPARE(balloons.last().text,
                 QStringLiteral("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.\r\n"
                                "Yedek Klasörü : %2")
                     .arg(name, folder));
        for (const ShownMessage &m : balloons)
            QCOMPARE(m.kind, 2);
        QVERIFY(pencereler(*ts).isEmpty());

        // What the archive holds is a backup the engine reads.
        QTemporaryDir dir;
        const QString out = dir.filePath(rawName);
        // Extracting into a temp folder and letting the engine read the file checks the content,
        // not only that the archive lists the right name.
        QVERIFY(ZipArchive::extract(archive, rawName, out).ok());
        if (k == dbSQLite) {
            QVERIFY(SqliteBackup::checkFile(out, {QStringLiteral("tblCari")}).ok);
        } else {
            // For PostgreSQL, pg_restore --list must exit 0 within 60000 ms and its listing must
            // name tblCari.
            const PgToolCall call = PgBackup::list(out);
            const ProcessResult r =
                services().runProcess(call.program, call.arguments, call.environment, 60000);
            QCOMPARE(r.exitCode, 0);
            QVERIFY(PgBackup::listingHasTable(r.output, QStringLiteral("tblCari")));
        }
    }

    // The setting "Yedekleme Klasörü" is the root when set.
    void ayarKlasorune()
    {
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, dbSQLite, name, *ts);
        QTemporaryDir dir;
        // A setting that points into a temp folder. The archive lands under it in
        // "<name>_vs10215/", and nothing is made in the default root.
        vkParametreler.Genel_YedeklemeKlasoru = dir.filePath(QStringLiteral("Yedekler"));
        ts->clock = yedekSaati;
        QVERIFY(vkYedekAl(&o.master, name, QString(), QString()));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Yedekler/%1_vs10215/"
                                                              "20191204_153012_%1.zip")
                                                   .arg(name))));
        QVERIFY(!QFileInfo::exists(vkYedekKlasoru() + name + QStringLiteral("_vs10215")));
    }

    void yedekHatasi_data() { addKindRows(); }
    void yedekHatasi()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        READY_DATABASE(o, k, Ortam::testAdi(), *ts);
        // The database under this name is deleted first, so the backup reaches the engine and
        // fails there rather than at the gate.
        const QString missing = QStringLiteral("olmayan_veritabani");
        Ortam::sil(k, missing);

        ts->clock = yedekSaati;
        QVERIFY(!vkYedekAl(&o.master, missing, QString(), QString()));
        QVERIFY(!vkSonHata.isEmpty());
        // The failure ends in a kind 1 balloon whose text is the fixed line naming vkVeritabaniAdi
        // followed by vkSonHata. A log entry titled "BACKUP DATABASE" is also written.
        const ShownMessage last = tepsi(*ts).last();
        QCOMPARE(last.title, QStringLiteral("Yedekleme Hatası"));
        QCOMPARE(last.kind, 1);
        QCOMPARE(last.text,
                 QStringLiteral("\"%1\" Veritabanı yedeklenemedi.\r\n").arg(vkVeritabaniAdi) +
                     vkSonHata);
        QVERIFY(logdaVar(QStringLiteral("BACKUP DATABASE")));
        const QDir folder(vkYedekKlasoru() + missing + QStringLiteral("_vs10215"));
        // The failed backup leaves no file in its folder.
        QVERIFY(folder.entryList(QDir::Files).isEmpty());
    }

    // The error log cannot be written (a read-only program folder, a full disk): the failed
    // backup still ends in its own balloon instead of an error thrown out of its handler.
    void yedekHatasiLogYazilamazken()
    {
        ScopedTestServices ts;
        Ortam o;
        READY_DATABASE(o, dbSQLite, Ortam::testAdi(), *ts);
        // The existing log is renamed aside. The scope guard removes whatever stands at its place
        // and renames the log back, even when a check fails.
        const QString log = vkProgramKlasoru() + QStringLiteral("HataLog.ini");
        const QString aside = log + QStringLiteral(".kenarda");
        QFile::remove(aside);
        QVERIFY(!QFileInfo::exists(log) || QFile::rename(log, aside));
        const auto restore = qScopeGuard([&] {
            QDir(log).removeRecursively();
            QFile::rename(aside, log);
        });
        QVERIFY(QDir().mkpath(log)); // a folder where the file should be: no write succeeds

        ts->clock = yedekSaati;
        bool ok = true;
        // Any std::exception thrown out of vkYedekAl fails the test with its message instead of
        // ending the whole run.
        try {
            ok = vkYedekAl(&o.master, QStringLiteral("olmayan_veritabani"), QString(), QString());
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        // Without a writable log, the backup still returns false and ends in the same balloon text
        // as in yedekHatasi.
        QVERIFY(!ok);
        const ShownMessage last = tepsi(*ts).last();
        QCOMPARE(last.title, QStringLiteral("Yedekleme Hatası"));
        QCOMPARE(last.text,
                 QStringLiteral("\"%1\" Veritabanı yedeklenemedi.\r\n").arg(vkVeritabaniAdi) +
                     vkSonHata);
    }

    // A backup that fails on a full disk leaves nothing in the folder: no working file, and
    // nothing under a real backup's name.
    void doluDiskteYedek_data() { addKindRows(); }
    void doluDiskteYedek()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, k, name, *ts);
        // Enough rows that the copy is far past the limit.
        for (int i = 0; i < 200; ++i)
            musteriEkle(QString(40, u'a'), QString::number(i));
        // The folder is computed the same way the backup computes it, so the final listing looks
        // at the very folder that was written to.
        const QString klasor = vkYedekKlasoruAdi(vkYedekKokKlasoru(QString()), name);
        ts->clock = yedekSaati;
        // The lambda's text comes back in run.text: "yedeklendi" on success, otherwise vkSonHata.
        // run.exited must hold before that text is compared.
        const LimitedRun run = runWithFileSizeLimit(2048, [&] {
            return vkYedekAl(&o.master, name, QString(), QString()) ? QStringLiteral("yedeklendi")
                                                                    : vkSonHata;
        });
        QVERIFY(run.exited);
        // The disk is named, and the folder the backup went to; not the live database.
        QCOMPARE(run.text,
                 QStringLiteral("Diskte yeterli boş yer yok; yedek \"%1\" klasörüne yazılamadı.")
                     .arg(QDir::toNativeSeparators(QDir::cleanPath(klasor))));
        // Hidden files are listed too, so no working file may remain under any name.
        QCOMPARE(QDir(klasor).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Backups hold every customer's data: the archive and the folders the program made for
    // it are this user's alone.
    void yedekYalnizKullanicinin_data() { addKindRows(); }
    void yedekYalnizKullanicinin()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, k, name, *ts);
        // Every group and other permission bit. Each checked path must carry none of them.
        const QFileDevice::Permissions digerleri =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // The backup root is removed first, so the program makes the folders itself and their
        // permissions are its own.
        QDir(vkYedekKlasoru()).removeRecursively();
        const QString archive = yedekle(*ts, o.master, name);
        QVERIFY2(!archive.isEmpty(), qPrintable(vkSonHata));
        // Checks the archive, its "<name>_vs10215" folder and the root. The failing path is
        // printed if one fails.
        for (const QString &path : {archive, QFileInfo(archive).path(), vkYedekKlasoru()})
            QVERIFY2((QFile::permissions(path) & digerleri) == QFileDevice::Permissions(),
                     qPrintable(path));
    }

    // An archive whose backup does not fit on the disk (a zip bomb on a small disk): the
    // restore says so in Turkish, the old database stays and nothing is left in _Takas.
    void doluDiskteGeriYukleme_data() { addKindRows(); }
    void doluDiskteGeriYukleme()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, k, name, *ts);
        const QString archive = yedekle(*ts, o.master, name);
        QVERIFY(!archive.isEmpty());
        const QStringList before = veriler();
        ts->clear();
        // Restores under the same 2048 limit. The archive's content cannot be written out, so
        // vkSonHata must start with the extract failure followed by the disk text.
        const LimitedRun run = runWithFileSizeLimit(2048, [&] {
            return vkYedektenYukle(&o.master, name, archive) ? QStringLiteral("yüklendi")
                                                             : vkSonHata;
        });
        QVERIFY(run.exited);
        QVERIFY2(run.text.startsWith(QStringLiteral("Yedek arşivden çıkarılamadı.\r\nDiskte "
                                                    "yeterli boş yer yok")),
                 qPrintable(run.text));
        // The old data is unchanged, and no "Restore*" file is left in _Takas or in the database
        // folder.
        QCOMPARE(veriler(), before);
        QCOMPARE(QDir(vkTakasKlasoru()).entryList({QStringLiteral("Restore*")}, QDir::Files),
                 QStringList());
        QCOMPARE(QDir(vkDatabaseKlasoru()).entryList({QStringLiteral("Restore*")}, QDir::Files),
                 QStringList());
    }

    // At sign-in the leftovers of killed runs go, and the log says so: backups under their
    // working name whose process is gone, and on PostgreSQL the databases an interrupted
    // restore made. What a running process is writing stays.
    void artiklarTemizlenir_data() { addKindRows(); }
    void artiklarTemizlenir()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, k, name, *ts);
        const QString klasor =
            vkKlasorOlustur(vkYedekKlasoruAdi(vkYedekKokKlasoru(QString()), name));
        // One ended pid names every leftover that must go. getppid names a process that is
        // running, so files carrying it must stay.
        const qint64 gone = bitmisSurec();
        const QString backup = klasor + vkYedekDosyaAdi(QString(), yedekSaati, name, k);
        // dead is the backup path plus ".<pid>.yaziliyor"; alive has the same form with the
        // running pid.
        const QString dead = backup + QStringLiteral(".%1.yaziliyor").arg(gone);
        const QString alive = backup + QStringLiteral(".%1.yaziliyor").arg(::getppid());
        // The archive's working file with libzip's temporary file beside it, and the
        // exports of the list and of a report in _Takas.
        const QString deadZip =
            vkArsivAdi(backup) + QStringLiteral(".%1.yaziliyor.Ab12Cd").arg(gone);
        // Exports in _Takas use the same ".<pid>.yaziliyor" suffix after the finished file's name.
        const QString deadList =
            vkTakasKlasoru() + QStringLiteral("Cari Listesi Raporu.xlsx.%1.yaziliyor").arg(gone);
        const QString deadReport =
            vkTakasKlasoru() + QStringLiteral("Liste Raporu.xlsx.%1.yaziliyor").arg(gone);
        const QString aliveList =
            vkTakasKlasoru() + QStringLiteral("Ödeme Listesi.xlsx.%1.yaziliyor").arg(::getppid());
        // A report exported to a folder the user chose, found through the record.
        QTemporaryDir secilen;
        vkCalismaKaydiniKur();
        // The guard sets the record back to an empty path when the test ends, whatever happens.
        const auto kayitsiz = qScopeGuard([] { WorkingFile::setRecord(QString()); });
        const QString deadOutside =
            secilen.filePath(QStringLiteral("Ödeme Raporu.xlsx.%1.yaziliyor").arg(gone));
        // deadOutside lies outside every program folder and is known to the clean-up only through
        // this record.
        WorkingFile::record(deadOutside);
        // Each file gets a few bytes. The "-journal" beside dead must go together with it.
        for (const QString &f : {dead, dead + QStringLiteral("-journal"), alive, deadZip, deadList,
                                 deadReport, aliveList, deadOutside}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("yarım");
        }
        // eski carries an old stamp; yeni carries the clock's current time as yyyyMMddHHmmss. On
        // PostgreSQL both get the mark of this machine with the ended pid.
        const QString eski = QStringLiteral("vk_geriyukle_%1_20191204153012").arg(gone);
        const QString yeni = QStringLiteral("vk_eski_%1_%2")
                                 .arg(gone)
                                 .arg(services().now().toString(QStringLiteral("yyyyMMddHHmmss")));
        const QString sayim = QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?");
        if (k == dbPostgreSQL) {
            QVERIFY(o.master.isOpen());
            for (const QString &db : {eski, yeni}) {
                o.master.executeScript(QStringLiteral("CREATE DATABASE ") + db);
                o.master.executeScript(
                    vkIsaretKomutu(o.master, db, vkCalismaIsareti(vkBuMakine(), gone)));
            }
        }

        // A restore's work copy: one a killed restore left long ago, one in use now.
        const QString eskiKopya = calismaKopyasi(k);
        // The other engine's work copy stands in for one in use now. Only eskiKopya's modification
        // time is set an hour back.
        const QString yeniKopya = calismaKopyasi(k == dbSQLite ? dbPostgreSQL : dbSQLite);
        for (const QString &f : {eskiKopya, yeniKopya}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("müşteri verisi");
        }
        {
            QFile file(eskiKopya);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        }

        vkArtiklariTemizle(&o.master);
        // The hour-old copy goes and is named in the log. The fresh copy stays and is then removed
        // by the test itself.
        QVERIFY(!QFileInfo::exists(eskiKopya));
        QVERIFY(QFileInfo::exists(yeniKopya));
        QVERIFY(logdaIceren(eskiKopya));
        QFile::remove(yeniKopya);
        // Of the backup folder's files, only the running process's working file remains. dead, its
        // journal and deadZip are gone, and each deletion is logged.
        QCOMPARE(QDir(klasor).entryList(QDir::Files), QStringList{QFileInfo(alive).fileName()});
        QVERIFY(logdaIceren(QStringLiteral("Yarım kalmış yedek dosyası silindi: ") + dead));
        QVERIFY(logdaIceren(QStringLiteral("Yarım kalmış yedek dosyası silindi: ") + deadZip));
        // The exports in _Takas, and the one found only through the record, go with a log line
        // each. The running process's export stays.
        for (const QString &f : {deadList, deadReport, deadOutside}) {
            QVERIFY2(!QFileInfo::exists(f), qPrintable(f));
            QVERIFY(logdaIceren(QStringLiteral("Yarım kalmış dosya silindi: ") + f));
        }
        QVERIFY(QFileInfo::exists(aliveList));
        QFile::remove(aliveList);
        if (k == dbPostgreSQL) {
            // eski is dropped and logged. yeni stays because of its fresh stamp, and the test
            // drops it itself.
            QCOMPARE(o.master.scalar(sayim, {eski}).toInt(), 0);
            QCOMPARE(o.master.scalar(sayim, {yeni}).toInt(), 1); // a restore may be at its end
            QVERIFY(logdaIceren(eski));
            o.master.executeScript(QStringLiteral("DROP DATABASE ") + yeni);
        }
        QFile::remove(alive);
    }

    // The clean-up drops a database named like a restore's only when the program can prove
    // it made it (its mark) and the run that made it is over; a database a user made under
    // such a name, or one with a comment of its own, stays.
    void yalnizIsaretliVeritabaniSilinir_data()
    {
        QTest::addColumn<QString>("name");    // %1: the id of an ended process
        QTest::addColumn<QString>("comment"); // a comment of the user's, or
        QTest::addColumn<QString>("machine"); // the mark of a work database made on a machine
        QTest::addColumn<bool>("running");    // by a process that still runs
        QTest::addColumn<bool>("dropped");
        const QString bu = vkBuMakine();
        const QString baska = QStringLiteral("0123456789abcdef");
        const QString eski = QStringLiteral("vk_eski_%1_20191204153012");
        // This name has no %1, so arg leaves it as written. With no comment at all, it must stay.
        QTest::newRow("el-ile-acilmis")
            << "vk_eski_1_20200101000000" << QString() << QString() << false << false;
        // Named like a work database but without a mark: kept.
        QTest::newRow("isaretsiz") << eski << QString() << QString() << false << false;
        // A user's comment with a quote, a backslash, % and _. It must come back byte for byte in
        // the read-back below, and the database is kept.
        QTest::newRow("kendi-aciklamasi")
            << eski << QStringLiteral("Muhasebe'nin \\ %_ kopyası") << QString() << false << false;
        // A valid mark with text after it does not count as a mark: kept.
        QTest::newRow("isarete-benzeyen")
            << eski << vkCalismaIsareti(bu, 1) + QStringLiteral(" (elle)") << QString() << false
            << false;
        // Mark of this machine with the ended pid: dropped.
        QTest::newRow("biten-surec")
            << "vk_geriyukle_%1_20191204153012" << QString() << bu << false << true;
        // Mark of this machine with the running test's pid: kept.
        QTest::newRow("calisan-surec") << eski << QString() << bu << true << false;
        // On another machine the process cannot be asked: the age decides.
        QTest::newRow("baska-makine-eski") << eski << QString() << baska << true << true;
        // Mark of another machine, with a stamp five minutes before the test clock: kept. The row
        // above, with an older stamp, is dropped even though its pid is the running one.
        QTest::newRow("baska-makine-yeni")
            << "vk_geriyukle_%1_20200101235500" << QString() << baska << false << false;
    }
    void yalnizIsaretliVeritabaniSilinir()
    {
        QFETCH(QString, name);
        QFETCH(QString, comment);
        QFETCH(QString, machine);
        QFETCH(bool, running);
        QFETCH(bool, dropped);
        PG_TEST_SERVER_OR_SKIP();
        ScopedTestServices ts;
        // The test clock against which the stamps in the names are aged.
        ts->clock = QDateTime(QDate(2020, 1, 2), QTime(0, 0, 0));
        const qint64 gone = bitmisSurec();
        name = name.arg(gone);
        // When a machine is given, the comment becomes that machine's mark, carrying either the
        // running test's pid or the ended one.
        if (!machine.isEmpty())
            comment =
                vkCalismaIsareti(machine, running ? QCoreApplication::applicationPid() : gone);
        Connection server;
        server.open(PgTestServer::instance().settings(QStringLiteral("postgres")));
        // Drops any database left under this name before creating it. The guard drops it again at
        // the end.
        PgTestServer::instance().dropDatabase(name);
        server.executeScript(
            QStringLiteral("CREATE DATABASE %1").arg(Dialect::quoteIdentifier(name)));
        const auto drop = qScopeGuard([&] { PgTestServer::instance().dropDatabase(name); });
        if (!comment.isEmpty())
            server.executeScript(vkIsaretKomutu(server, name, comment));
        // Reads the comment back, showing the row's text was stored exactly before the clean-up
        // acts on it.
        QCOMPARE(server
                     .scalar(QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM "
                                            "pg_database WHERE datname = ?"),
                             {name})
                     .toString(),
                 comment);
        vkVeritabaniTuru = dbPostgreSQL;
        vkArtiklariTemizle(&server);
        QCOMPARE(server
                     .scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"),
                             {name})
                     .toInt(),
                 dropped ? 0 : 1);
        // The log names the database only when it was dropped.
        QCOMPARE(logdaIceren(name), dropped);
    }

    // With PGPORT set the program's connection follows it; pg_dump and pg_restore, run without
    // the PG* variables, must reach that very server: a backup and a restore on a server of
    // another port.
    void pgportIleYedekVeGeriYukleme()
    {
        // A second server on port 6543. The test is skipped with the reason when it cannot start.
        PgTestServer other(6543);
        QString why;
        if (!other.start(&why))
            QSKIP(qPrintable(QStringLiteral("PostgreSQL test server: ") + why));
        // The guard puts the old PGPORT back, or unsets it if it was unset before.
        const QByteArray oldPort = qgetenv("PGPORT");
        qputenv("PGPORT", "6543");
        const auto restorePort = qScopeGuard([&] {
            if (oldPort.isNull())
                qunsetenv("PGPORT");
            else
                qputenv("PGPORT", oldPort);
        });
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        vkVeritabaniTuru = dbPostgreSQL;
        ts->answer({vkMrOk});
        QString error;
        vkVeritabaniHazirla(&o.master, other.socketFolder(), name, QString(), QString(), true,
                            false, dbPostgreSQL, error);
        QCOMPARE(error, QString());
        QVERIFY(vkBaglan(&o.ana, other.socketFolder(), name, QString(), QString(), true, false,
                         dbPostgreSQL));
        // Port -1 in the settings means no port was given, yet the server reports 6543. The
        // connection took its port from PGPORT, and the tools must reach that same server.
        QCOMPARE(o.ana.settings().port, -1);
        QCOMPARE(o.ana.scalar(QStringLiteral("SHOW port")).toInt(), 6543);
        ts->answer({vkMrYes});
        QVERIFY(vkVeritabaniGuncelle(vkGuncellemeScriptleri(dbPostgreSQL)));
        ts->clear();
        ornekVeri();
        vkVeritabaniAdi = name;
        vkVeritabaniDosyasiVar = true;
        const QStringList before = veriler();

        const QString archive = yedekle(*ts, o.master, name);
        QVERIFY2(!archive.isEmpty(), qPrintable(vkSonHata));
        veriyiDegistir();
        ts->clear();
        ts->clock = geriYuklemeSaati;
        // Answers No to the pre-restore backup question.
        ts->answer({vkMrNo});
        QVERIFY2(vkYedektenYukle(&o.master, name, archive), qPrintable(vkSonHata));
        // The restore closes the main connection, so it is opened again before the data is read.
        QVERIFY(vkBaglan(&o.ana, other.socketFolder(), name, QString(), QString(), true, false,
                         dbPostgreSQL));
        QCOMPARE(veriler(), before);
        o.ana.close();
        o.master.close();
    }

    // Back up, change the data, restore: the data is as it was at the backup.
    void gidisDonus_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fromArchive");
        QTest::addColumn<bool>("backupFirst");
        // Four rows: each engine restoring from the archive without a pre-restore backup, or from
        // the raw extracted backup with one.
        QTest::newRow("sqlite-arsiv") << int(dbSQLite) << true << false;
        QTest::newRow("sqlite-ham-oncesi-yedek") << int(dbSQLite) << false << true;
        QTest::newRow("postgresql-arsiv") << int(dbPostgreSQL) << true << false;
        QTest::newRow("postgresql-ham-oncesi-yedek") << int(dbPostgreSQL) << false << true;
    }
    void gidisDonus()
    {
        QFETCH(int, kind);
        QFETCH(bool, fromArchive);
        QFETCH(bool, backupFirst);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, k, name, *ts);
        const QStringList before = veriler();

        const QString archive = yedekle(*ts, o.master, name);
        QVERIFY2(!archive.isEmpty(), qPrintable(vkSonHata));
        QTemporaryDir dir;
        QString source = archive;
        if (!fromArchive) {
            // For the raw rows, the archive's single entry is extracted into a temp folder, and
            // that file becomes the source.
            source = dir.filePath(entryOf(archive));
            QVERIFY(ZipArchive::extract(archive, entryOf(archive), source).ok());
        }

        veriyiDegistir();
        // The data must differ before the restore, or the final comparison would prove nothing.
        QVERIFY(veriler() != before);

        ts->clear();
        ts->clock = geriYuklemeSaati;
        // One question is answered per row, and unanswered must stay 0.
        ts->answer({backupFirst ? vkMrYes : vkMrNo});
        {
            // A window's list still open on the main connection, as in the program.
            Dataset acikListe(vkAnaBaglanti);
            acikListe.setSql(QStringLiteral("SELECT * FROM tblCari"));
            acikListe.open();
            // The restore runs while acikListe still holds its query on the main connection. The
            // dataset closes at the brace.
            QVERIFY2(vkYedektenYukle(&o.master, name, source), qPrintable(vkSonHata));
        }
        QCOMPARE(vkSonHata, QString());
        QCOMPARE(ts->unanswered, 0);
        // Exactly one window appears: the question, with image 6. The last balloon reports
        // completion.
        QCOMPARE(pencereler(*ts).size(), 1);
        QCOMPARE(
            pencereler(*ts).first().text,
            QStringLiteral("Geri yükleme öncesi kullandığınız veritabanı yedeği alınsın mı ?"));
        QCOMPARE(pencereler(*ts).first().image, 6);
        const ShownMessage done = tepsi(*ts).last();
        QCOMPARE(done.title, QStringLiteral("Geri Yükleme Bilgi"));
        QCOMPARE(done.text,
                 QStringLiteral("\"%1\" Veritabanı geri yükleme işleminiz tamamlandı.").arg(name));
        const QString preRestore =
            arsivYolu(name, QStringLiteral("GeriYuklemeOncesi"), geriYuklemeSaati);
        // The pre-restore archive exists only when Yes was answered. Its path uses
        // geriYuklemeSaati and the prefix "GeriYuklemeOncesi".
        QCOMPARE(QFileInfo::exists(preRestore), backupFirst);
        // The work copy (the whole customer data) does not stay behind.
        QVERIFY(!QFileInfo::exists(calismaKopyasi(k)));

        // The main connection is closed (the program starts anew); the new one sees the
        // data of the backup. Nothing of the copy stays beside the database file.
        QVERIFY(!o.ana.isOpen());
        // For SQLite, no rollback journal stays beside the database file.
        if (k == dbSQLite)
            QVERIFY(
                !QFileInfo::exists(vkDatabaseKlasoru() + name + QStringLiteral(".sqlite-journal")));
        o.yenidenBaglan();
        QCOMPARE(veriler(), before);

        // New rows continue after the restored keys.
        musteriEkle(QStringLiteral("Sonra"), QStringLiteral("Eklenen"));
        // The restored tables hold IDs up to 3, and the change's ID 4 was undone. After one insert
        // the maximum is 4 again, so the key counter came back with the data.
        QCOMPARE(o.ana.scalar(QStringLiteral("SELECT MAX(ID) FROM tblCari")).toInt(), 4);

        // A raw backup put where the work copy goes is read as it is, and stays: it is the
        // user's file.
        const QString work = calismaKopyasi(k);
        // The archive's entry is extracted straight to the work-copy path. The restore must read
        // it there and leave it in place.
        QVERIFY(ZipArchive::extract(archive, entryOf(archive), work).ok());
        ts->answer({vkMrNo});
        QVERIFY2(vkYedektenYukle(&o.master, name, work), qPrintable(vkSonHata));
        QVERIFY(QFileInfo::exists(work));
        QVERIFY(QFile::remove(work));
        o.yenidenBaglan();
        QCOMPARE(veriler(), before);

        if (k == dbPostgreSQL) {
            // The underscore in the LIKE pattern is escaped, so only names starting with "vk_"
            // count, and none may remain.
            QCOMPARE(o.master
                         .scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname "
                                                "LIKE 'vk\\_%'"))
                         .toInt(),
                     0);
        } else {
            // For SQLite, no "<name>.sqlite.*" file and no journal may be left in the database
            // folder.
            const QStringList leftovers = QDir(vkDatabaseKlasoru())
                                              .entryList({name + QStringLiteral(".sqlite.*"),
                                                          name + QStringLiteral(".sqlite-journal")},
                                                         QDir::Files);
            QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(QLatin1Char(' '))));
        }
    }

    // A restore into a name that no database has yet makes that database.
    void yeniAdaGeriYukle_data() { addKindRows(); }
    void yeniAdaGeriYukle()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, k, name, *ts);
        const QStringList before = veriler();
        const QString archive = yedekle(*ts, o.master, name);
        QVERIFY(!archive.isEmpty());

        // A name with no database yet, removed first in case one exists. The restore must create
        // it.
        const QString other = name + QStringLiteral("_kopya");
        Ortam::sil(k, other);
        ts->answer({vkMrNo});
        QVERIFY2(vkYedektenYukle(&o.master, other, archive), qPrintable(vkSonHata));

        ConnectionSettings s = o.ana.settings();
        // SQLite opens by file path in the database folder; PostgreSQL opens by name.
        s.database =
            k == dbSQLite ? vkDatabaseKlasoru() + other + QStringLiteral(".sqlite") : other;
        o.ana.open(s);
        QCOMPARE(veriler(), before);
    }

    // A rollback journal left beside the work copy's name (a killed run) is no part of the
    // backup taken out there: it goes with the old work copy instead of making the backup
    // unreadable.
    void calismaKopyasiGunluguKalmisken()
    {
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, dbSQLite, name, *ts);
        const QStringList before = veriler();
        const QString archive = yedekle(*ts, o.master, name);
        QVERIFY(!archive.isEmpty());
        veriyiDegistir();

        // A journal is written at the work copy's name plus "-journal" before the restore. The
        // restore must remove it and still load the backup.
        const QString journal = calismaKopyasi(dbSQLite) + QStringLiteral("-journal");
        {
            QFile file(journal);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A fixed 8-byte header followed by 4096 bytes of 'x'.
            file.write(QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + QByteArray(4096, 'x'));
        }
        ts->clear();
        ts->answer({vkMrNo});
        QVERIFY2(vkYedektenYukle(&o.master, name, archive), qPrintable(vkSonHata));
        QVERIFY(!QFileInfo::exists(journal));
        o.yenidenBaglan();
        QCOMPARE(veriler(), before);
    }

    // Files that are not a backup of this program (or of this program's version) are
    // refused before anything is asked or closed; the old database stays as it was.
    void reddedilen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("why");
        // Each case pairs a kotuDosya key with a fragment that vkSonHata must contain.
        const QList<QPair<const char *, QString>> cases{
            {"metin", QStringLiteral("yedeği değil")},
            {"yabanci", QStringLiteral("tblVKUpdates tablosu yok")},
            {"hasarli-arsiv", QStringLiteral("arşivi bozuk")},
            {"diger-motor", QStringLiteral("türüne ait bir yedek dosyası")},
            {"yeni-surum", QStringLiteral("Kullandığınız versiyon eski")},
            // A version row that is not a whole number once read as 0: the next sign-in
            // built the schema again over the restored one and failed for good.
            {"metin-surum", QStringLiteral("tam sayı değil: \"abc\"")},
            {"surum-yok", QStringLiteral("Sürüm satırı (tblVKUpdates Versiyon) yok")},
            // Version rows that say less than the tables hold.
            {"eski-surum-satirlari", QStringLiteral("2 sürümündeki bir veritabanının tablolarıyla "
                                                    "uyuşmuyor")},
            {"fazla-tablo", QStringLiteral("tablosu var")},
            // Archives made to write outside _Takas, or cut short.
            {"ust-klasor", QStringLiteral("Arşivdeki dosyanın adı geçersiz: \"../")},
            {"mutlak-ad", QStringLiteral("Arşivdeki dosyanın adı geçersiz: \"/tmp/")},
            {"kesik-arsiv", QStringLiteral("arşivi bozuk")},
            // A backup that broke off is damaged, not a stranger's file.
            {"yarim", QStringLiteral("Yedek dosyası hasarlı ya da yarım kalmış")},
            {"olmayan", QStringLiteral("bulunamadı")}};
        // Every case runs on both engines, giving 28 rows named "<engine>-<case>".
        for (const int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
            const char *engine = kind == dbSQLite ? "sqlite" : "postgresql";
            for (const auto &[bad, why] : cases)
                QTest::addRow("%s-%s", engine, bad) << kind << QString::fromLatin1(bad) << why;
        }
    }
    void reddedilen()
    {
        QFETCH(int, kind);
        QFETCH(QString, bad);
        QFETCH(QString, why);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, k, name, *ts);
        QTemporaryDir dir;
        // The bad file is made after READY_DATABASE, so the cases that back up the live database
        // use its sample data.
        const QString file = kotuDosya(bad, k, o, name, *ts, dir);
        QVERIFY(!file.isEmpty());
        const QStringList before = veriler();

        ts->clear();
        // The refusal must come before the question. It shows a kind 1 "Geri Yükleme Hatası"
        // balloon with the fixed line plus vkSonHata and logs "RESTORE DATABASE". It keeps the
        // main connection open and leaves no work copy.
        QVERIFY(!vkYedektenYukle(&o.master, name, file));
        QVERIFY2(vkSonHata.contains(why), qPrintable(vkSonHata));
        QVERIFY2(pencereler(*ts).isEmpty(), "refused before the question");
        QCOMPARE(ts->unanswered, 0);
        const ShownMessage last = tepsi(*ts).last();
        QCOMPARE(last.title, QStringLiteral("Geri Yükleme Hatası"));
        QCOMPARE(last.kind, 1);
        QCOMPARE(last.text, QStringLiteral("\"%1\" Veritabanınız geri yüklenemedi.\r\n").arg(name) +
                                vkSonHata);
        QVERIFY(logdaVar(QStringLiteral("RESTORE DATABASE")));
        QVERIFY(o.ana.isOpen());
        QCOMPARE(veriler(), before);
        QVERIFY(!QFileInfo::exists(calismaKopyasi(k)));
        // The next sign-in finds the database as it was: nothing to update.
        o.yenidenBaglan();
        ts->clear();
        // Running the update scripts again after reconnecting must succeed and leave the data as
        // it was.
        QVERIFY2(vkVeritabaniGuncelle(vkGuncellemeScriptleri(k)), qPrintable(vkSonHata));
        QCOMPARE(veriler(), before);
    }

    // A restore never goes into one of the server's own databases.
    void sunucuVeritabaninaYuklenmez_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        for (const int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
            const char *engine = kind == dbSQLite ? "sqlite" : "postgresql";
            // "Template0" has a capital T and is refused like the lower-case names.
            for (const char *target : {"template1", "Template0", "postgres"})
                QTest::addRow("%s-%s", engine, target) << kind << QString::fromLatin1(target);
        }
    }
    void sunucuVeritabaninaYuklenmez()
    {
        QFETCH(int, kind);
        QFETCH(QString, target);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, k, name, *ts);
        const QString archive = yedekle(*ts, o.master, name);
        QVERIFY(!archive.isEmpty());
        ts->clear();
        QVERIFY(!vkYedektenYukle(&o.master, target, archive));
        // The error text is exactly what vkVeritabaniAdiHatasi gives for the target. No window
        // appears, and no SQLite file of that name is created.
        QCOMPARE(vkSonHata, vkVeritabaniAdiHatasi(target));
        QVERIFY(pencereler(*ts).isEmpty());
        QCOMPARE(tepsi(*ts).last().title, QStringLiteral("Geri Yükleme Hatası"));
        QVERIFY(!QFileInfo::exists(vkSqliteDosyasi(target)));
    }

    // pg_restore fails after the checks passed: the old database and its connection stay,
    // and the half-loaded new database is gone.
    void pgYuklemeHatasi()
    {
        // KirikPgRestore installs its services for this test's lifetime. fail starts false, so the
        // setup and the backup run the real tools.
        KirikPgRestore broken;
        TestServices &ts = *broken.services;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, dbPostgreSQL, name, ts);
        const QStringList before = veriler();
        const QString archive = yedekle(ts, o.master, name);
        QVERIFY(!archive.isEmpty());
        veriyiDegistir();
        const QStringList changed = veriler();

        ts.clear();
        ts.answer({vkMrNo});
        // From here on, every call carrying "--exit-on-error" fails with exit code 1.
        broken.fail = true;
        QVERIFY(!vkYedektenYukle(&o.master, name, archive));
        // The tool's own words are for the log; the user reads Turkish.
        QVERIFY2(vkSonHata.startsWith(QStringLiteral("pg_restore hata ile bitti")),
                 qPrintable(vkSonHata));
        // The tool's English error goes to the log, while vkSonHata starts with the Turkish line.
        QVERIFY(logdaIceren(QStringLiteral("pg_restore: error: could not execute query")));
        QVERIFY(!QFileInfo::exists(calismaKopyasi(dbPostgreSQL)));
        QCOMPARE(tepsi(ts).last().title, QStringLiteral("Geri Yükleme Hatası"));
        QVERIFY(o.ana.isOpen());
        // The changed data stays, and the half-load leaves no database named "vk_...".
        QCOMPARE(veriler(), changed);
        QVERIFY(changed != before);
        QCOMPARE(o.master
                     .scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname "
                                            "LIKE 'vk\\_%'"))
                     .toInt(),
                 0);
    }

    // Another copy of the program (or another connection) with the SQLite file open: the
    // restore refuses before anything is asked, the database and the other copy's writes
    // stay. Once the other copy has gone, the restore runs.
    void baskaBaglantiAcikken_data()
    {
        QTest::addColumn<bool>("ayriSurec");
        QTest::newRow("ikinci-surec") << true;
        QTest::newRow("ayni-surecte-ikinci-baglanti") << false;
    }
    void baskaBaglantiAcikken()
    {
        QFETCH(bool, ayriSurec);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, dbSQLite, name, *ts);
        const QStringList before = veriler();
        const QString archive = yedekle(*ts, o.master, name);
        QVERIFY(!archive.isEmpty());
        veriyiDegistir();

        {
            // Only one holder is used per row: surec in another process, or ikinci in this one.
            // Both close at the inner brace.
            std::unique_ptr<SqliteHolder> surec;
            Connection ikinci;
            if (ayriSurec) {
                surec = std::make_unique<SqliteHolder>(o.ana.settings().database);
                QVERIFY(surec->ready());
            } else {
                ikinci.open(o.ana.settings());
                // A query on the second connection, so it has used the file and not only opened
                // it.
                ikinci.scalar(QStringLiteral("SELECT count(*) FROM tblCari"));
            }
            ts->clear();
            QVERIFY(!vkYedektenYukle(&o.master, name, archive));
            QVERIFY2(vkSonHata.contains(QStringLiteral("başka bir bağlantı tarafından "
                                                       "kullanılıyor")),
                     qPrintable(vkSonHata));
            QVERIFY2(pencereler(*ts).isEmpty(), "refused before the question");
            QCOMPARE(tepsi(*ts).last().title, QStringLiteral("Geri Yükleme Hatası"));
            // The refusal leaves no work copy and keeps the main connection open.
            QVERIFY(!QFileInfo::exists(calismaKopyasi(dbSQLite)));
            QVERIFY(o.ana.isOpen());
            // A copy started now opens the database as before.
            SqliteHolder yeni(o.ana.settings().database);
            QVERIFY(yeni.ready());
            QCOMPARE(yeni.write(QStringLiteral("Yeni kopyadan")), QStringLiteral("tamam"));

            // The other copy goes on writing, and its rows stay.
            if (ayriSurec)
                QCOMPARE(surec->write(QStringLiteral("Kopyadan")), QStringLiteral("tamam"));
            else
                ikinci.execute(
                    QStringLiteral("INSERT INTO tblOdeme (CariID, IslemTarihi, Borc, Alacak, "
                                   "Aciklama1) VALUES (1, '2020-01-01 00:00:00.000', 1, 0, "
                                   "'Kopyadan')"));
            // The other copy's row is counted once through the main connection, so the refusal did
            // not undo its write.
            QCOMPARE(o.ana
                         .scalar(QStringLiteral("SELECT count(*) FROM tblOdeme WHERE Aciklama1 = "
                                                "'Kopyadan'"))
                         .toInt(),
                     1);
        }

        // With the holders closed, the same restore goes through and brings back the backup's
        // data.
        ts->answer({vkMrNo});
        QVERIFY2(vkYedektenYukle(&o.master, name, archive), qPrintable(vkSonHata));
        o.yenidenBaglan();
        QCOMPARE(veriler(), before);
    }

    // A relative "Yedekleme Klasörü" lies in the program folder, whatever folder the program
    // was started in.
    void goreliYedekKlasoru_data() { addKindRows(); }
    void goreliYedekKlasoru()
    {
        QFETCH(int, kind);
        const auto k = TvkKeyDB(kind);
        ScopedTestServices ts;
        Ortam o;
        const QString name = Ortam::testAdi();
        READY_DATABASE(o, k, name, *ts);
        QTemporaryDir elsewhere;
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        vkParametreler.Genel_YedeklemeKlasoru = QStringLiteral("Goreli");
        ts->clock = yedekSaati;
        const bool ok = vkYedekAl(&o.master, name, QString(), QString());
        // The working folder is set back before the result is checked, so a failing check does not
        // leave later tests in the temp folder.
        QDir::setCurrent(cwd);
        QVERIFY2(ok, qPrintable(vkSonHata));
        // The archive must be under the program folder's "Goreli", and nothing named Goreli may
        // appear in the folder the run started from.
        const QString archive =
            vkProgramKlasoru() +
            QStringLiteral("Goreli/%1_vs10215/20191204_153012_%1.zip").arg(name);
        QVERIFY2(QFileInfo::exists(archive), qPrintable(archive));
        QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("Goreli"))));
    }

    // Every fault of the backup helpers and of the archives reaches the user in Turkish,
    // naming the file it is about.
    void hataMetinleri_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The path every text must name.
        const QString f = QStringLiteral("/yedek/a.dump");
        const struct
        {
            BackupError::Kind kind;
            const char *name;
            const char *expected;
        } backups[] = {
            {BackupError::Kind::RelativePath, "goreli-yol", "Yedek dosyasının yolu tam değil"},
            {BackupError::Kind::NameRefused, "ad", "Bu ad yedekleme araçlarına verilemez"},
            {BackupError::Kind::TargetExists, "var", "Aynı adlı dosya zaten var"},
            {BackupError::Kind::InUse, "kullaniliyor", "başka bir bağlantı tarafından"},
            {BackupError::Kind::SourceDamaged, "bozuk", "okunamadı ya da bozuk"},
            {BackupError::Kind::Engine, "motor", "Veritabanı dosyası işlenemedi"},
            {BackupError::Kind::NoSpace, "yer-yok", "Diskte yeterli boş yer yok"},
        };
        // Each BackupError kind is given the English detail "disk I/O error". The pattern in
        // hataMetinleri shows that none of it reaches the text.
        for (const auto &b : backups)
            QTest::addRow("yedek-%s", b.name)
                << vkYedekHataMetni(BackupError(b.kind, f, QStringLiteral("disk I/O error")))
                << QString::fromUtf8(b.expected);
        const struct
        {
            ArchiveError error;
            const char *name;
            const char *expected;
        } archives[] = {
            {ArchiveError::NoSource, "kaynak-yok", "Sıkıştırılacak dosya bulunamadı"},
            {ArchiveError::Open, "acilamadi", "Arşiv dosyası açılamadı"},
            {ArchiveError::Damaged, "bozuk", "Arşiv dosyası bozuk"},
            {ArchiveError::MissingEntry, "eksik", "Arşivde beklenen dosya yok"},
            {ArchiveError::Mismatch, "farkli", "asıl dosyayla aynı değil"},
            {ArchiveError::TargetExists, "var", "Aynı adlı dosya zaten var"},
            {ArchiveError::Write, "yazilamadi", "Dosya yazılamadı"},
            {ArchiveError::NoSpace, "yer-yok", "Diskte yeterli boş yer yok"},
            {ArchiveError::Invalid, "gecersiz", "Sıkıştırılacak dosyalar geçersiz"},
        };
        // Each ArchiveError likewise carries an English message and the path.
        for (const auto &a : archives)
            QTest::addRow("arsiv-%s", a.name)
                << vkArsivHataMetni(ArchiveResult::failure(
                       a.error, QStringLiteral("Cannot open archive: Not a zip archive"), f))
                << QString::fromUtf8(a.expected);
    }
    void hataMetinleri()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QVERIFY2(text.contains(expected), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("/yedek/a.dump")), qPrintable(text));
        // The English words of the platform stay out.
        static const QRegularExpression english(
            QStringLiteral("\\b(archive|cannot|error|must|not|file|exists)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!english.match(text).hasMatch(), qPrintable(text));
    }

    // A kind that escapes to the event handler's crash report is shown in Turkish too.
    void kacanHataTurkce()
    {
        ScopedTestServices ts;
        // runHandler returns false when the thrown BackupError escapes. Its text is shown in one
        // window, after "Beklenmeyen bir hata oluştu:", and in Turkish.
        QVERIFY(!runHandler([] {
            throw BackupError(BackupError::Kind::RelativePath, QStringLiteral("yedek.dump"));
        }));
        QCOMPARE(pencereler(*ts).size(), 1);
        QCOMPARE(pencereler(*ts).first().text,
                 QStringLiteral("Beklenmeyen bir hata oluştu:\r\nYedek dosyasının yolu tam "
                                "değil: \"yedek.dump\""));
    }

    // A default-constructed ArchiveResult gives an empty text.
    void arsivBasarisiMetinsiz() { QCOMPARE(vkArsivHataMetni(ArchiveResult()), QString()); }

private:
    // Test services whose pg_restore load fails on demand; every other tool runs.
    struct KirikPgRestore
    {
        struct Hizmet : TestServices
        {
            // Points at the owning KirikPgRestore's fail flag, so the test can switch failures on
            // after installing.
            bool *fail = nullptr;
            ProcessResult runProcess(const QString &program, const QStringList &arguments,
                                     const QProcessEnvironment &environment, int timeoutMs) override
            {
                // Only calls carrying "--exit-on-error" fail, which singles out the restore load.
                // The result reports that the process started and exited with code 1.
                if (*fail && arguments.contains(QStringLiteral("--exit-on-error"))) {
                    ProcessResult r;
                    r.started = true;
                    r.exitCode = 1;
                    r.errorOutput = "pg_restore: error: could not execute query\n";
                    return r;
                }
                // Every other call goes to the base Services implementation, which runs the real
                // program.
                return Services::runProcess(program, arguments, environment, timeoutMs);
            }
        };
        KirikPgRestore()
        {
            // The raw pointer is taken before ownership moves into setServices. The services that
            // were in place are kept and put back by the destructor.
            auto installed = std::make_unique<Hizmet>();
            installed->fail = &fail;
            services = installed.get();
            previous = setServices(std::move(installed));
        }
        ~KirikPgRestore() { setServices(std::move(previous)); }
        bool fail = false;
        Hizmet *services = nullptr;
        std::unique_ptr<Services> previous;
    };

    // Builds the file for one refusal case. It returns empty when the file cannot be made, which
    // the caller checks.
    static QString kotuDosya(const QString &bad, TvkKeyDB k, Ortam &o, const QString &name,
                             TestServices &ts, const QTemporaryDir &dir)
    {
        const QString ext = vkYedekUzantisi(k);
        // Gives a path in the temp folder that is never created.
        if (bad == QLatin1String("olmayan"))
            return dir.filePath(QStringLiteral("yok") + ext);
        if (bad == QLatin1String("metin")) {
            const QString path = dir.filePath(QStringLiteral("metin") + ext);
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return QString();
            // 200 lines of plain text under the engine's backup extension.
            for (int i = 0; i < 200; ++i)
                f.write("Bu bir yedek dosyası değil.\n");
            return path;
        }
        if (bad == QLatin1String("diger-motor")) {
            // An archive of ours, but with the other engine's backup in it.
            const QString inner =
                dir.filePath(QStringLiteral("20191204_153012_ABC") +
                             vkYedekUzantisi(k == dbSQLite ? dbPostgreSQL : dbSQLite));
            QFile f(inner);
            if (!f.open(QIODevice::WriteOnly))
                return QString();
            // A five-byte file under the other engine's extension, archived alone.
            f.write("PGDMP");
            f.close();
            const QString archive = dir.filePath(QStringLiteral("diger.zip"));
            return ZipArchive::create(archive, {inner}).ok() ? archive : QString();
        }
        if (bad == QLatin1String("yabanci"))
            return yabanciVeritabani(k, dir);
        if (bad == QLatin1String("metin-surum")) {
            // PostgreSQL keeps the column's type in the dump: a text column it is.
            if (k == dbPostgreSQL)
                o.ana.executeScript(QStringLiteral(
                    "ALTER TABLE tblVKUpdates ALTER COLUMN Versiyon TYPE varchar(10)"));
            // A version row 'abc' that exists only in the backup. It is deleted right after, and
            // on PostgreSQL the column goes back to int.
            o.ana.execute(QStringLiteral("INSERT INTO tblVKUpdates(Versiyon, KayitTarihi) "
                                         "Values(?, ?)"),
                          {QStringLiteral("abc"), yedekSaati});
            const QString archive = yedekle(ts, o.master, name);
            o.ana.execute(QStringLiteral("DELETE FROM tblVKUpdates WHERE Versiyon = ?"),
                          {QStringLiteral("abc")});
            if (k == dbPostgreSQL)
                o.ana.executeScript(QStringLiteral("ALTER TABLE tblVKUpdates ALTER COLUMN "
                                                   "Versiyon TYPE int USING Versiyon::int"));
            return archive;
        }
        if (bad == QLatin1String("surum-yok") || bad == QLatin1String("eski-surum-satirlari")) {
            // The rows go for the backup and come back as they were, in their order.
            const QString kosul = bad == QLatin1String("surum-yok")
                                      ? QStringLiteral("1 = 1")
                                      : QStringLiteral("Versiyon > 2");
            QList<QVariantList> satirlar;
            Dataset ds(&o.ana);
            ds.setSql(QStringLiteral("SELECT Versiyon, KayitTarihi FROM tblVKUpdates WHERE ") +
                      kosul + QStringLiteral(" ORDER BY ID"));
            ds.open();
            for (ds.first(); !ds.eof(); ds.next())
                satirlar << QVariantList{ds.value(0), ds.value(1)};
            ds.close();
            // The removed rows are missing only from the backup. Reinserting them keeps the live
            // database as it was for the later checks.
            o.ana.executeScript(QStringLiteral("DELETE FROM tblVKUpdates WHERE ") + kosul);
            const QString archive = yedekle(ts, o.master, name);
            for (const QVariantList &satir : satirlar)
                o.ana.execute(QStringLiteral("INSERT INTO tblVKUpdates(Versiyon, KayitTarihi) "
                                             "Values(?, ?)"),
                              satir);
            return archive;
        }
        if (bad == QLatin1String("ust-klasor") || bad == QLatin1String("mutlak-ad")) {
            // A sound backup of this database under a name with a path in it.
            const QString archive = yedekle(ts, o.master, name);
            const QString raw = dir.filePath(QStringLiteral("ham") + ext);
            // A sound backup is extracted raw, replacing any earlier file, and its bytes are read
            // for the new archive.
            if (archive.isEmpty() ||
                !ZipArchive::extract(archive, entryOf(archive), raw, ExistingTarget::Replace))
                return QString();
            QFile f(raw);
            if (!f.open(QIODevice::ReadOnly))
                return QString();
            const QByteArray data = f.readAll();
            // The entry name becomes "../../kotu<ext>" or "/tmp/kotu<ext>".
            const QString entry = (bad == QLatin1String("ust-klasor") ? QStringLiteral("../../")
                                                                      : QStringLiteral("/tmp/")) +
                                  QStringLiteral("kotu") + ext;
            const QString path = dir.filePath(QStringLiteral("kotu.zip"));
            int error = 0;
            zip_t *z =
                zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
            if (!z)
                return QString();
            // With freep 0, libzip does not take the buffer. data must therefore stay alive until
            // zip_close, which runs before it leaves scope.
            zip_source_t *source =
                zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
            // If adding fails, the source is freed and the archive discarded. On success, libzip
            // owns the source and zip_close writes the file.
            if (zip_file_add(z, entry.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
                zip_source_free(source);
                zip_discard(z);
                return QString();
            }
            return zip_close(z) == 0 ? path : QString();
        }
        if (bad == QLatin1String("kesik-arsiv")) {
            const QString archive = yedekle(ts, o.master, name);
            QFile f(archive);
            // The archive is cut to half its size by name; an empty archive path returns empty
            // first.
            if (archive.isEmpty() || !f.resize(f.size() / 2))
                return QString();
            return archive;
        }
        if (bad == QLatin1String("yarim")) {
            const QString path = dir.filePath(QStringLiteral("yarim") + ext);
            if (k == dbSQLite) {
                // SQLite's copy is made with vacuumInto, PostgreSQL's with pg_dump using the
                // program's tool settings. Either way the file is then cut to half.
                SqliteBackup::vacuumInto(vkSqliteDosyasi(name), path);
            } else {
                QString error;
                if (!vkAracCalistir(PgBackup::dump(vkAracAyarlari(o.master, name), path), nullptr,
                                    &error))
                    return QString();
            }
            QFile f(path);
            if (!f.resize(f.size() / 2))
                return QString();
            return path;
        }
        if (bad == QLatin1String("fazla-tablo")) {
            // An extra table Stok that exists only in the backup. It is dropped right after.
            o.ana.executeScript(QStringLiteral("CREATE TABLE Stok (Kod varchar(10))"));
            const QString archive = yedekle(ts, o.master, name);
            o.ana.executeScript(QStringLiteral("DROP TABLE Stok"));
            return archive;
        }
        if (bad == QLatin1String("yeni-surum")) {
            // The version row is the count of update scripts. It exists only in the backup.
            const int newer = int(vkGuncellemeScriptleri(k).size());
            o.ana.execute(QStringLiteral("INSERT INTO tblVKUpdates(Versiyon, KayitTarihi) "
                                         "Values(?, ?)"),
                          {newer, yedekSaati});
            const QString archive = yedekle(ts, o.master, name);
            o.ana.execute(QStringLiteral("DELETE FROM tblVKUpdates WHERE Versiyon = ?"), {newer});
            return archive;
        }
        // hasarli-arsiv: a real archive with bytes of its compressed data changed.
        const QString archive = yedekle(ts, o.master, name);
        QFile f(archive);
        if (archive.isEmpty() || !f.open(QIODevice::ReadWrite))
            return QString();
        QByteArray bytes = f.readAll();
        // Reads a 16-bit little-endian value at offsets 26 and 27 and adds 30 to get a start
        // offset. Up to 32 bytes, from 8 past that start and never past the end, are XORed with
        // 0x5a. With a value of 30 the start is 60, and bytes 68 to 99 change.
        const int nameLength = quint8(bytes.at(26)) | quint8(bytes.at(27)) << 8;
        const int data = 30 + nameLength;
        for (int i = data + 8; i < data + 40 && i < bytes.size(); ++i)
            bytes[i] = char(bytes.at(i) ^ 0x5a);
        // Rewritten in place over the same bytes, so the file keeps its size.
        f.seek(0);
        f.write(bytes);
        return archive;
    }

    // A sound database of the engine that is not one of this program's.
    static QString yabanciVeritabani(TvkKeyDB k, const QTemporaryDir &dir)
    {
        // A SQLite file created from nothing (mustExist false), holding one table Stok with one
        // row.
        if (k == dbSQLite) {
            const QString path = dir.filePath(QStringLiteral("yabanci.sqlite"));
            Connection c;
            ConnectionSettings s;
            s.engine = DbEngine::SQLite;
            s.database = path;
            s.mustExist = false;
            c.open(s);
            c.executeScript(QStringLiteral("CREATE TABLE Stok (Kod text, Miktar int);"
                                           "INSERT INTO Stok VALUES ('A1', 5);"));
            c.close();
            return path;
        }
        // On PostgreSQL, database t_yabanci_kaynak gets a table Stok and is dumped with
        // PgBackup::dump. An empty path comes back when pg_dump exits non-zero.
        const QString source = QStringLiteral("t_yabanci_kaynak");
        PgTestServer::instance().createDatabase(source);
        {
            Connection c;
            c.open(PgTestServer::instance().settings(source));
            c.executeScript(QStringLiteral("CREATE TABLE Stok (Kod text, Miktar int);"));
        }
        const QString path = dir.filePath(QStringLiteral("yabanci.dump"));
        const PgToolCall call = PgBackup::dump(PgTestServer::instance().settings(source), path);
        const ProcessResult r =
            services().runProcess(call.program, call.arguments, call.environment, 60000);
        return r.exitCode == 0 ? path : QString();
    }
};

SENET_TEST_MAIN(TestYedek)
#include "tst_yedek.moc"
