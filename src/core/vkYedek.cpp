#include "vkYedek.h"

#include "BackupError.h"
#include "BackupPostgres.h"
#include "BackupSqlite.h"
#include "Connection.h"
#include "Dispatcher.h"
#include "Services.h"
#include "WorkingFile.h"
#include "WriteCounter.h"
#include "vkDurum.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkMetin.h"
#include "vkParametreler.h"
#include "vkYedekAraclari.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString sonaEgik(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Removes a working file of a backup with what SQLite may have put beside it.
void calismaDosyasiniSil(const QString &work)
{
    for (const QString &file : SqliteBackup::databaseFiles(work))
        QFile::remove(file);
}

// Backups hold every customer's data: for this user alone.
constexpr QFileDevice::Permissions yedekIzinleri = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A backup that did not fit is told as a full disk, naming the folder it was written to.
EHata yerYok(const QString &path)
{
    return EHata(QStringLiteral("Diskte yeterli boş yer yok; yedek \"%1\" klasörüne yazılamadı.")
                     .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

void sqliteYedekle(const QString &database, const QString &path)
{
    try {
        SqliteBackup::vacuumInto(vkSqliteDosyasi(database), path);
    } catch (const BackupError &e) {
        if (e.kind() != BackupError::Kind::NoSpace)
            throw;
        vkHataLogYaz(e.detail(), QStringLiteral("BACKUP DATABASE"), QStringLiteral("HATA"));
        throw yerYok(path);
    }
}

// False (with the balloon of a failed connection) when the server cannot be reached.
bool pgYedekle(Connection *connection, const QString &database, const QString &path)
{
    if (!vkSunucuBaglantisi(connection, vkBaglantiWindowsKimligi, QStringLiteral("Yedekleme Bilgi"),
                            3))
        return false;
    // pg_dump writes into the file as it finds it, so it is the user's alone from the start.
    QString error;
    if (!WorkingFile::prepare(path, yedekIzinleri, &error))
        throw EHata(QStringLiteral("Yedek dosyası oluşturulamadı: %1\r\n%2").arg(path, error));
    bool noSpace = false;
    if (!vkAracCalistir(PgBackup::dump(vkAracAyarlari(*connection, database), path), nullptr,
                        &error, &noSpace)) {
        if (noSpace)
            throw yerYok(path);
        throw EHata(error);
    }
    return true;
}

} // namespace

QString vkYedekKokKlasoru(const QString &folder)
{
    QString root = folder;
    if (root.isEmpty())
        root = vkParametreler.Genel_YedeklemeKlasoru;
    if (root.isEmpty())
        root = vkYedekKlasoru();
    // A relative folder belongs to the program folder, whatever folder the process runs in.
    if (QDir::isRelativePath(root))
        root = vkProgramKlasoru() + root;
    return sonaEgik(QDir::cleanPath(root));
}

QString vkYedekKlasoruAdi(const QString &root, const QString &database)
{
    return sonaEgik(root) + database + QStringLiteral("_vs") +
           vkIsaretleriTemizle(vkProgramVersiyonu, true) + QLatin1Char('/');
}

QString vkYedekUzantisi(TvkKeyDB kind)
{
    return kind == dbPostgreSQL ? QStringLiteral(".dump") : QStringLiteral(".sqlite");
}

QString vkGeriYuklemeKopyasi(TvkKeyDB kind)
{
    if (kind == dbPostgreSQL)
        return vkTakasKlasoru() + QStringLiteral("Restore") + vkYedekUzantisi(kind);
    return vkDatabaseKlasoru() + QStringLiteral("Restore") + vkYedekUzantisi(kind) +
           QStringLiteral(".geriyukle");
}

QString vkGeriYuklemeIkinciKopyasi()
{
    return vkGeriYuklemeKopyasi(dbSQLite) + QLatin1Char('2');
}

QString vkYedekDosyaAdi(const QString &prefix, const QDateTime &time, const QString &database,
                        TvkKeyDB kind)
{
    return prefix + time.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QLatin1Char('_') + database +
           vkYedekUzantisi(kind);
}

QString vkYedekCalismaAdi(const QString &path)
{
    return WorkingFile::nameFor(path);
}

QString vkArsivAdi(const QString &filePattern)
{
    if (filePattern.endsWith(QLatin1String("*.*"))) {
        QString folder = filePattern.chopped(3);
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        return folder + QStringLiteral(".zip");
    }
    // Only the extension is replaced: a folder name that happens to hold the same text stays.
    const QString suffix = QFileInfo(filePattern).suffix();
    if (suffix.isEmpty())
        return filePattern + QStringLiteral(".zip");
    return filePattern.chopped(suffix.size() + 1) + QStringLiteral(".zip");
}

bool vkYedekAl(Connection *connection, const QString &database, const QString &folder,
               const QString &prefix)
{
    // Only a database whose data lies in the program's folder is backed up.
    if (!vkVeritabaniDosyasiVar)
        return false;

    const TvkKeyDB kind = vkVeritabaniTuru;
    const QString klasor = vkKlasorOlustur(vkYedekKlasoruAdi(vkYedekKokKlasoru(folder), database));
    const QString path = klasor + vkYedekDosyaAdi(prefix, services().now(), database, kind);

    vkTrayBalon(QStringLiteral("Yedekleniyor..."),
                QStringLiteral("\"%1\" Veritabanınız \"%2\" klasörüne yedekleniyor...")
                    .arg(vkVeritabaniAdi, klasor),
                2, 5000);
    QCoreApplication::processEvents();

    // The backup gets its name only when it is complete: a failed or killed one never lies
    // in the folder under a real backup's name.
    const QString work = vkYedekCalismaAdi(path);
    bool ok = false;
    try {
        if (!vkVeritabaniAdiGecerli(database))
            throw EHata(vkVeritabaniAdiHatasi(database));
        if (QFileInfo::exists(path) || QFileInfo::exists(vkArsivAdi(path)))
            throw EHata(QStringLiteral("Aynı adlı yedek zaten var: %1").arg(path));
        calismaDosyasiniSil(work);
        if (kind == dbSQLite) {
            sqliteYedekle(database, work);
            ok = true;
        } else if (kind == dbPostgreSQL) {
            ok = pgYedekle(connection, database, work);
        } else {
            throw EHata(QStringLiteral("Bu veritabanı türü desteklenmiyor."));
        }
        WriteCounter::countWrite();
        if (ok && !QFile::setPermissions(work, yedekIzinleri))
            throw EHata(QStringLiteral("Yedek dosyasının izinleri ayarlanamadı: %1").arg(path));
        if (ok && !QFile::rename(work, path))
            throw EHata(QStringLiteral("Yedek dosyası adlandırılamadı: %1").arg(path));
        calismaDosyasiniSil(work);
    } catch (const std::exception &e) {
        ok = false;
        calismaDosyasiniSil(work);
        vkHataLogYaz(vkHataKaydi(e), QStringLiteral("BACKUP DATABASE"), QStringLiteral("HATA"));
        vkSonHata = vkHataMetni(e);
    }

    if (ok) {
        // The raw file goes only when the archive was read back and holds it whole.
        if (vkSikistir(path, QString()))
            QFile::remove(path);
        vkTrayBalon(QStringLiteral("Yedekleme Bilgi"),
                    QStringLiteral("\"%1\" Veritabanı yedekleme işleminiz tamamlandı.\r\n"
                                   "Yedek Klasörü : ")
                            .arg(vkVeritabaniAdi) +
                        klasor,
                    2, 5000);
    } else {
        vkTrayBalon(QStringLiteral("Yedekleme Hatası"),
                    QStringLiteral("\"%1\" Veritabanı yedeklenemedi.\r\n").arg(vkVeritabaniAdi) +
                        vkSonHata,
                    1, 5000);
    }
    QCoreApplication::processEvents();
    return ok;
}
