#include "vkYedek.h"

#include "BackupError.h"
#include "BackupPostgres.h"
#include "BackupSqlite.h"
#include "CarefulFile.h"
#include "Connection.h"
#include "DbError.h"
#include "Dialect.h"
#include "Dispatcher.h"
#include "Services.h"
#include "ZipArchive.h"
#include "vkCalismaVeritabani.h"
#include "vkDosyaYazma.h"
#include "vkDurum.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkSema.h"
#include "vkYedekAraclari.h"
#include "vkYedekMetinleri.h"
#include "vkYedekYapisi.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <memory>

namespace {

const QString surumTablosu = QStringLiteral("tblVKUpdates");

EHata yabanciDosya(const QString &detail = {})
{
    QString text = QStringLiteral("Seçilen dosya bu programın bir veritabanı yedeği değil.");
    if (!detail.isEmpty())
        text += QStringLiteral("\r\n") + detail;
    return EHata(text);
}

// The engine's or a tool's own words go to the log; the user reads the Turkish text.
EHata yabanciDosyaKaydet(const QString &engineText)
{
    if (!engineText.isEmpty())
        vkHataLogYaz(engineText, QStringLiteral("RESTORE DATABASE"), QStringLiteral("HATA"));
    return yabanciDosya();
}

// A file that starts as the engine's backups start but cannot be read is a damaged or cut
// backup (a copy that broke off, a disk fault), not some other file.
bool basiUyuyor(const QString &path, TvkKeyDB kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(16);
    return kind == dbSQLite ? head == QByteArrayLiteral("SQLite format 3\0")
                            : head.startsWith("PGDMP");
}

EHata hasarliYedek(const QString &engineText)
{
    if (!engineText.isEmpty())
        vkHataLogYaz(engineText, QStringLiteral("RESTORE DATABASE"), QStringLiteral("HATA"));
    return EHata(QStringLiteral("Yedek dosyası hasarlı ya da yarım kalmış; okunamadı."));
}

bool ayniDosya(const QString &a, const QString &b)
{
    const QFileInfo x(a);
    const QFileInfo y(b);
    if (x.exists() && y.exists())
        return x.canonicalFilePath() == y.canonicalFilePath();
    return x.absoluteFilePath() == y.absoluteFilePath();
}

bool zipMi(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArrayLiteral("PK\x03\x04") || head == QByteArrayLiteral("PK\x05\x06");
}

// The SQLite copy is renamed into the database's place: when the user chose the work copy's
// own name as the backup, the copy goes under a second name and the chosen file stays.
QString calismaYolu(TvkKeyDB kind, const QString &chosen)
{
    const QString work = vkGeriYuklemeKopyasi(kind);
    if (kind == dbSQLite && ayniDosya(work, chosen))
        return vkGeriYuklemeIkinciKopyasi();
    return work;
}

// The file the restore reads (vkGeriYuklemeKopyasi), a copy of the backup or the backup
// taken out of the program's archive in one pass (the entry's size and CRC-32 are checked as
// it is written). The chosen file itself is never touched.
QString calismaKopyasi(const QString &backupFile, TvkKeyDB kind)
{
    if (!QFileInfo(backupFile).isFile())
        throw EHata(QStringLiteral("Yedek dosyası bulunamadı: %1").arg(backupFile));
    const QString ext = vkYedekUzantisi(kind);
    const QString work = calismaYolu(kind, backupFile);
    // The work copy itself chosen again: it is read as it is, never deleted first.
    if (QFileInfo(backupFile).canonicalFilePath() == QFileInfo(work).canonicalFilePath()) {
        if (zipMi(backupFile))
            throw EHata(QStringLiteral("Çalışma kopyası (%1) yedek olarak seçilemez.").arg(work));
        return work;
    }
    // A journal left beside the name would be rolled into the new copy (or make it unreadable).
    for (const QString &f : SqliteBackup::databaseFiles(work)) {
        if (QFileInfo::exists(f) && !QFile::remove(f))
            throw EHata(QStringLiteral("Geçici dosya silinemedi: %1").arg(f));
    }
    if (zipMi(backupFile)) {
        const ArchiveListing listing = ZipArchive::list(backupFile);
        // It starts as a zip archive does: one that cannot be listed is cut short or damaged.
        if (!listing.ok()) {
            vkHataLogYaz(listing.result.message(), QStringLiteral("RESTORE DATABASE"),
                         QStringLiteral("HATA"));
            throw EHata(QStringLiteral("Yedek arşivi bozuk ya da okunamadı.\r\n") +
                        vkArsivHataMetni(listing.result));
        }
        const qsizetype index = listing.findSuffix(ext);
        if (index < 0)
            throw EHata(QStringLiteral("Arşivde bu veritabanı türüne ait bir yedek dosyası (*%1) "
                                       "yok.")
                            .arg(ext));
        const QString entry = listing.entries.at(index).name;
        // The program's archives hold the backup under a plain file name; a path in the name
        // ("../", "/") marks an archive made to write elsewhere.
        if (entry.contains(QLatin1Char('/')) || entry.contains(QLatin1Char('\\')) ||
            entry.contains(QLatin1String("..")))
            throw yabanciDosya(
                QStringLiteral("Arşivdeki dosyanın adı geçersiz: \"%1\"").arg(entry));
        const ArchiveResult r =
            ZipArchive::extract(backupFile, entry, work, ExistingTarget::Replace);
        if (!r.ok()) {
            vkHataLogYaz(r.message(), QStringLiteral("RESTORE DATABASE"), QStringLiteral("HATA"));
            // A full disk is no fault of the archive.
            throw EHata((r.error() == ArchiveError::NoSpace
                             ? QStringLiteral("Yedek arşivden çıkarılamadı.\r\n")
                             : QStringLiteral("Yedek arşivi bozuk ya da okunamadı.\r\n")) +
                        vkArsivHataMetni(r));
        }
    } else {
        QString error;
        bool noSpace = false;
        if (!copyFileCarefully(backupFile, work, &error, &noSpace))
            throw EHata(QStringLiteral("Yedek dosyası kopyalanamadı: %1\r\n%2")
                            .arg(backupFile, vkDosyaYazmaNedeni(error, noSpace)));
    }
    return work;
}

// The work copy holds the whole customer data: it goes when the restore ends, whatever the
// outcome. A work copy that the user chose as the backup is the user's file and stays.
class CalismaKopyasiSilici
{
public:
    CalismaKopyasiSilici(QString work, const QString &chosen)
        : m_work(std::move(work)), m_sil(!ayniDosya(m_work, chosen))
    {
    }
    ~CalismaKopyasiSilici()
    {
        if (!m_sil)
            return;
        for (const QString &file : SqliteBackup::databaseFiles(m_work))
            QFile::remove(file);
    }
    CalismaKopyasiSilici(const CalismaKopyasiSilici &) = delete;
    CalismaKopyasiSilici &operator=(const CalismaKopyasiSilici &) = delete;

private:
    QString m_work;
    bool m_sil;
};

// What the checks found in a backup: its schema version (the highest version row) and
// its tables.
struct YedekBilgisi
{
    qint64 version = 0;
    vkTabloYapisi yapi;
};

// A version row that is not a whole number (a text, a fraction, nothing) was not written by
// this program: read as 0 it would make the next sign-in build the schema again.
EHata surumSatiriHatasi(const QString &value)
{
    return yabanciDosya(
        QStringLiteral("Sürüm satırlarından biri (tblVKUpdates Versiyon) tam sayı değil: \"%1\".")
            .arg(value));
}

EHata surumSatiriYok()
{
    return yabanciDosya(QStringLiteral("Sürüm satırı (tblVKUpdates Versiyon) yok."));
}

// An SQLite backup that passed the checks.
YedekBilgisi sqliteDogrula(const QString &work)
{
    const SqliteBackup::FileCheck check = SqliteBackup::checkFile(work, {surumTablosu});
    if (!check.ok) {
        if (check.missingTable.isEmpty() && basiUyuyor(work, dbSQLite))
            throw hasarliYedek(check.error);
        if (check.missingTable.isEmpty())
            throw yabanciDosyaKaydet(check.error);
        throw yabanciDosya(QStringLiteral("%1 tablosu yok.").arg(check.missingTable));
    }
    ConnectionSettings s;
    s.engine = DbEngine::SQLite;
    s.database = work;
    s.readOnly = true;
    Connection c;
    c.open(s);
    YedekBilgisi bilgi;
    try {
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM tblVKUpdates")).toLongLong() == 0)
            throw surumSatiriYok();
        const QVariant bad = c.scalar(QStringLiteral(
            "SELECT COALESCE(CAST(Versiyon AS TEXT), '') FROM tblVKUpdates WHERE Versiyon IS NULL "
            "OR typeof(Versiyon) <> 'integer' OR Versiyon < 0 LIMIT 1"));
        if (!bad.isNull())
            throw surumSatiriHatasi(bad.toString());
        bilgi.version =
            c.scalar(QStringLiteral("SELECT MAX(Versiyon) FROM tblVKUpdates")).toLongLong();
        bilgi.yapi = vkSqliteYapisi(c);
    } catch (const DbError &e) {
        throw yabanciDosyaKaydet(e.message());
    }
    return bilgi;
}

// A PostgreSQL backup that passed the checks.
YedekBilgisi pgDogrula(const QString &work)
{
    QByteArray listing;
    QString error;
    if (!vkAracCalistir(PgBackup::list(work), &listing, &error)) {
        if (basiUyuyor(work, dbPostgreSQL))
            throw hasarliYedek(error);
        throw yabanciDosya(error);
    }
    if (!PgBackup::listingHasTable(listing, surumTablosu))
        throw yabanciDosya(QStringLiteral("%1 tablosu yok.").arg(surumTablosu));
    QByteArray data;
    if (!vkAracCalistir(PgBackup::tableData(work, surumTablosu), &data, &error))
        throw yabanciDosya(error);
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,18}$"));
    YedekBilgisi bilgi;
    const QList<QHash<QString, QString>> rows = PgBackup::copyRows(data, surumTablosu);
    if (rows.isEmpty())
        throw surumSatiriYok();
    for (const auto &row : rows) {
        const QString value = row.value(QStringLiteral("versiyon"));
        if (value.isNull() || !whole.match(value).hasMatch())
            throw surumSatiriHatasi(value);
        bilgi.version = qMax(bilgi.version, value.toLongLong());
    }
    QByteArray schema;
    if (!vkAracCalistir(PgBackup::schema(work), &schema, &error))
        throw yabanciDosya(error);
    bilgi.yapi = vkYapiListesinden(PgBackup::tableColumns(schema));
    return bilgi;
}

void oncesiYedek(const QString &database, bool anaBaglantiAcik)
{
    if (!anaBaglantiAcik)
        return;
    if (!vkMsgEvetHayir(
            QStringLiteral("Geri yükleme öncesi kullandığınız veritabanı yedeği alınsın mı ?"),
            false, 6))
        return;
    if (vkYedekAl(vkMasterBaglanti, database, QString(),
                  QString::fromLatin1(vkYedekOnekiGeriYukleme)))
        vkTrayBalon(QStringLiteral("Yedekleme Bilgi"),
                    QStringLiteral("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.")
                        .arg(vkVeritabaniAdi),
                    2, 5000);
    else
        vkTrayBalon(QStringLiteral("Yedekleme Hatası"),
                    QStringLiteral("\"%1\" Veritabanı yedeklenemedi.\r\n").arg(vkVeritabaniAdi) +
                        vkSonHata,
                    1, 5000);
    QCoreApplication::processEvents();
    services().sleep(1000);
    vkSonHata.clear(); // the restore goes on; its own outcome is what counts
}

// Closes the main connection for the swap; opens it again on the old database unless the
// restore succeeded.
class AnaBaglantiKapali
{
public:
    AnaBaglantiKapali()
    {
        if (vkAnaBaglanti && vkAnaBaglanti->isOpen()) {
            m_settings = vkAnaBaglanti->settings();
            if (!m_settings.user.isEmpty())
                m_settings.password = vkSifre;
            m_acikti = true;
            vkAnaBaglanti->close();
        }
        QCoreApplication::processEvents();
    }
    ~AnaBaglantiKapali()
    {
        if (!m_acikti || m_basarili)
            return;
        try {
            vkAnaBaglanti->open(m_settings);
        } catch (const DbError &e) {
            vkHataLogYaz(e.message(), QStringLiteral("Bağlandı Sağlanamadı"),
                         QStringLiteral("HATA"));
        }
    }
    AnaBaglantiKapali(const AnaBaglantiKapali &) = delete;
    AnaBaglantiKapali &operator=(const AnaBaglantiKapali &) = delete;
    void basarili() { m_basarili = true; }

private:
    ConnectionSettings m_settings;
    bool m_acikti = false;
    bool m_basarili = false;
};

std::unique_ptr<Connection> sqliteBaglantisi(const QString &file, bool mustExist)
{
    ConnectionSettings s;
    s.engine = DbEngine::SQLite;
    s.database = file;
    s.mustExist = mustExist;
    auto connection = std::make_unique<Connection>();
    try {
        connection->open(s);
    } catch (const DbError &e) {
        throw BackupError(BackupError::Kind::Engine, file, e.message());
    }
    return connection;
}

// Whether the file is held by another connection; the lock is given up again at once.
void kullanimiDene(const QString &target)
{
    if (vkAnaBaglanti && vkAnaBaglanti->isOpen() && vkAnaBaglanti->engine() == DbEngine::SQLite &&
        ayniDosya(vkAnaBaglanti->settings().database, target)) {
        const SqliteBackup::ExclusiveUse deneme(*vkAnaBaglanti);
        return;
    }
    const std::unique_ptr<Connection> baglanti = sqliteBaglantisi(target, true);
    const SqliteBackup::ExclusiveUse deneme(*baglanti);
}

// The checked work copy takes the database file's place by a rename, under the old file's
// exclusive lock: a copy of the program that has the file open makes the restore refuse
// (before anything is asked), and whatever opens the name afterwards meets the new content.
// The main connection is closed for the swap (its grids may be reading) and opened again
// unless the restore succeeded.
void sqliteYukle(const QString &work, const QString &database)
{
    const QString target = vkSqliteDosyasi(database);
    const bool vardi = QFileInfo::exists(target);
    if (vardi)
        kullanimiDene(target);
    oncesiYedek(database, vkAnaBaglanti && vkAnaBaglanti->isOpen());
    vkTrayBalon(QStringLiteral("Geri Yükleme Bilgi"),
                QStringLiteral("\"%1\" Veritabanınız Yedekten Geri Yükleniyor...\r\n"
                               "Lütfen Bekleyiniz...")
                    .arg(vkVeritabaniAdi),
                2, 5000);

    AnaBaglantiKapali kapali;
    if (vardi) {
        std::unique_ptr<Connection> hedef = sqliteBaglantisi(target, true);
        SqliteBackup::ExclusiveUse kilit(*hedef);
        kilit.swapFile(work);
    } else {
        SqliteBackup::placeFile(work, target);
    }
    SqliteBackup::removeSpentJournal(target);
    kapali.basarili();
}

QString olusturmaKomutu(const QString &name)
{
    return QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                          "LOCALE_PROVIDER icu ICU_LOCALE 'tr-TR'")
        .arg(Dialect::quoteIdentifier(name));
}

QString silmeKomutu(const QString &name)
{
    return QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
        .arg(Dialect::quoteIdentifier(name));
}

void sessizSil(Connection &server, const QString &name)
{
    try {
        server.executeScript(silmeKomutu(name));
    } catch (const DbError &e) {
        vkHataLogYaz(e.message(), QStringLiteral("DROP DATABASE"), QStringLiteral("HATA"));
    }
}

// The backup is loaded into a new database; only when that is complete do the names swap,
// so a failed load leaves the old database as it was.
bool pgYukle(Connection *connection, const QString &work, const QString &database)
{
    if (!vkSunucuBaglantisi(connection, vkWindowsKimligi, QStringLiteral("Geri Yükleme Bilgi"),
                            2)) {
        services().sleep(1500);
        return false;
    }
    Connection &server = *connection;
    const QDateTime now = services().now();
    const QString yeni = vkGeriYuklemeVeritabaniAdi(now);
    const QString eski = vkEskiVeritabaniAdi(now);

    vkCalismaVeritabaniOlustur(server, yeni, olusturmaKomutu(yeni));
    QString error;
    if (!vkAracCalistir(
            PgBackup::restore(vkAracAyarlari(server, yeni), work, vkGeriYuklemeIsSayisi()), nullptr,
            &error)) {
        sessizSil(server, yeni);
        throw EHata(error);
    }

    AnaBaglantiKapali kapali;
    bool vardi = false;
    try {
        vardi = !server
                     .scalar(QStringLiteral("SELECT datname FROM pg_database WHERE datname = ?"),
                             {database})
                     .isNull();
        if (vardi)
            server.execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                          "pg_stat_activity WHERE datname = ? AND pid <> "
                                          "pg_backend_pid()"),
                           {database});
        // The old database is marked as the restore's as it takes the work name, and the new
        // one is the user's as it takes the live name: a kill leaves only marked leftovers.
        Transaction swap(server);
        if (vardi) {
            server.executeScript(
                QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                    .arg(Dialect::quoteIdentifier(database), Dialect::quoteIdentifier(eski)));
            server.executeScript(vkIsaretKomutu(
                server, eski, vkCalismaIsareti(vkBuMakine(), QCoreApplication::applicationPid())));
        }
        server.executeScript(
            QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                .arg(Dialect::quoteIdentifier(yeni), Dialect::quoteIdentifier(database)));
        server.executeScript(vkIsaretKomutu(server, database, QString()));
        swap.commit();
    } catch (const DbError &) {
        sessizSil(server, yeni);
        throw;
    }
    kapali.basarili();
    if (vardi)
        sessizSil(server, eski);
    return true;
}

bool geriYukle(Connection *connection, const QString &database, const QString &backupFile,
               TvkKeyDB kind)
{
    if (kind != dbSQLite && kind != dbPostgreSQL)
        throw EHata(QStringLiteral("Bu veritabanı türü desteklenmiyor."));
    if (!vkVeritabaniAdiGecerli(database))
        throw EHata(vkVeritabaniAdiHatasi(database));

    const CalismaKopyasiSilici silici(calismaYolu(kind, backupFile), backupFile);
    const QString work = calismaKopyasi(backupFile, kind);
    const YedekBilgisi bilgi = kind == dbSQLite ? sqliteDogrula(work) : pgDogrula(work);
    const QStringList scripts = vkGuncellemeScriptleri(kind);
    const int programVersion = int(scripts.size()) - 1;
    if (bilgi.version > programVersion)
        throw EHata(QStringLiteral("Yedek, programın bu sürümünden yeni bir veritabanına ait "
                                   "(veritabanı sürümü %1, programın bildiği %2).\r\n")
                        .arg(bilgi.version)
                        .arg(programVersion) +
                    QStringLiteral("Kullandığınız versiyon eski, lütfen güncelleme yapınız ! "));
    // The tables must be what the version rows say, or the next sign-in's update fails.
    const QString fark = vkYapiFarki(vkBetikYapisi(scripts, int(bilgi.version)), bilgi.yapi);
    if (!fark.isEmpty())
        throw yabanciDosya(QStringLiteral("Yedeğin tabloları, %1 sürümündeki bir veritabanının "
                                          "tablolarıyla uyuşmuyor: %2")
                               .arg(bilgi.version)
                               .arg(fark));

    if (kind == dbSQLite) {
        sqliteYukle(work, database);
        return true;
    }
    oncesiYedek(database, vkAnaBaglanti && vkAnaBaglanti->isOpen());
    vkTrayBalon(QStringLiteral("Geri Yükleme Bilgi"),
                QStringLiteral("\"%1\" Veritabanınız Yedekten Geri Yükleniyor...\r\n"
                               "Lütfen Bekleyiniz...")
                    .arg(vkVeritabaniAdi),
                2, 5000);
    return pgYukle(connection, work, database);
}

} // namespace

// The backup goes into a database of its own that takes the live one's name only after a
// complete load; so the load need not be one transaction, and pg_restore loads tables and
// builds indexes side by side. Past four jobs a shop's server gains little.
int vkGeriYuklemeIsSayisi()
{
    return qBound(1, QThread::idealThreadCount(), 4);
}

bool vkYedektenYukle(Connection *connection, const QString &database, const QString &backupFile)
{
    vkSonHata.clear();
    bool ok = false;
    QString kayit;
    try {
        ok = geriYukle(connection, database, backupFile, vkVeritabaniTuru);
    } catch (const std::exception &e) {
        ok = false;
        kayit = vkHataKaydi(e);
        vkSonHata = vkHataMetni(e);
    }
    if (ok) {
        vkSonHata.clear();
        vkTrayBalon(
            QStringLiteral("Geri Yükleme Bilgi"),
            QStringLiteral("\"%1\" Veritabanı geri yükleme işleminiz tamamlandı.").arg(database), 2,
            5000);
    } else {
        const QString reason = vkSonHata;
        vkHataLogYaz(kayit.isEmpty() ? reason : kayit, QStringLiteral("RESTORE DATABASE"),
                     QStringLiteral("HATA"));
        vkSonHata = reason;
        vkTrayBalon(QStringLiteral("Geri Yükleme Hatası"),
                    QStringLiteral("\"%1\" Veritabanınız geri yüklenemedi.\r\n").arg(database) +
                        reason,
                    1, 5000);
    }
    return ok;
}
