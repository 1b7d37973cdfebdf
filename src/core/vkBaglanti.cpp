#include "vkBaglanti.h"

#include "BeklenenHata.h"

#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "LocalServer.h"
#include "SqliteFileCheck.h"
#include "vkDurum.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkSema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

Connection *vkAnaBaglanti = nullptr;
Connection *vkMasterBaglanti = nullptr;
Dataset *vkSorgu = nullptr;
Dataset *vkMasterSorgu = nullptr;
Dataset *vkSorgu2 = nullptr;

TvkKeyDB vkVeritabaniTuru = dbPostgreSQL;
QString vkSunucuAdi;
QString vkVeritabaniAdi;
QString vkLogAdi;
QString vkVeritabaniKlasoru;
QString vkYedekKlasoruYolu;
QString vkVeritabaniDosyasi;
QString vkLogDosyasi;
bool vkVeritabaniDosyasiVar = false;
QString vkKullaniciAdi;
QString vkSifre;
bool vkWindowsKimligi = true;
bool vkBaglantiWindowsKimligi = false;
bool vkLocalDb = false;

namespace {

const QString baglantiHatasi =
    QStringLiteral("Bağlantı sağlanamadı ! Lütfen bilgilerin doğruluğunu kontrol edin.\r\n");
const QString olusturmaSorusu =
    QStringLiteral("Veritabanı bulunamadı !\r\nBoş veritabanı oluşturmak istermisiniz ?");

std::unique_ptr<LocalServer> &yerelSunucu()
{
    static std::unique_ptr<LocalServer> server;
    return server;
}

// "host" or "host:port"; a socket folder path stays whole.
void sunucuAyir(const QString &server, QString &host, int &port)
{
    host = server.trimmed();
    port = -1;
    if (host.startsWith(QLatin1Char('/')))
        return;
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && !host.contains(QLatin1Char(']')) && host.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (ok) {
            port = p;
            host.truncate(colon);
        }
    }
}

ConnectionSettings baglantiAyarlari(const QString &server, const QString &database,
                                    const QString &user, const QString &password, bool windowsAuth,
                                    bool localDb, TvkKeyDB kind)
{
    // The server connection opens the maintenance database, which the name rule refuses as
    // a place for the program's data (sign-in, backup and restore check the name first).
    const bool bakim = kind == dbPostgreSQL && database == QLatin1String(vkMasterVeritabani);
    if (!bakim && !vkVeritabaniAdiGecerli(database))
        throw EHata(vkVeritabaniAdiHatasi(database));
    ConnectionSettings s;
    if (kind == dbSQLite) {
        s.engine = DbEngine::SQLite;
        s.database = vkDatabaseKlasoru() + database + QStringLiteral(".sqlite");
        return s;
    }
    if (kind != dbPostgreSQL)
        throw EHata(QStringLiteral("Bu veritabanı türü desteklenmiyor."));
    s.engine = DbEngine::PostgreSQL;
    s.database = database;
    if (!windowsAuth) {
        sunucuAyir(server, s.host, s.port);
        s.user = user;
        s.password = password;
        s.sslPrefer = true;
    } else if (localDb) {
        s.host = vkYerelSunucu().socketFolder();
        s.sslPrefer = false;
    } else {
        s.host = server.trimmed(); // empty: the default socket folder
        s.sslPrefer = false;
    }
    return s;
}

// A file that is not a sound SQLite database (cut short, overwritten, damaged pages) would
// be taken for a new database or fail later in the middle of the work: it is refused at
// sign-in with the way out. An empty file is the new database this program made.
void sqliteDosyasiniDenetle(const QString &path)
{
    const QFileInfo info(path);
    // SQLite writes its journal beside the file: a folder or file that cannot be written
    // would fail later with "unable to open database file".
    const QFileInfo klasor(info.absolutePath());
    if (!klasor.isWritable() || (info.exists() && !info.isWritable()))
        throw EHata(QStringLiteral("\"%1\" klasörüne ya da veritabanı dosyasına yazılamıyor; "
                                   "veritabanı açılmadı.\r\nProgram klasörünün yazma izinlerini "
                                   "denetleyin.")
                        .arg(QDir::toNativeSeparators(klasor.absoluteFilePath())));
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return;
    QString sorun;
    if (!info.isFile() || !info.isReadable()) {
        sorun = QStringLiteral("dosya okunamıyor");
    } else {
        // The header and the schema at every sign-in; every page only after a run that did
        // not close the file, so a sign-in does not grow with the data.
        const SqliteFileCheck::Result sonuc = SqliteFileCheck::check(path, 2000);
        // Another copy of the program holding the file (an update, a restore) is no
        // damage: the steps after this one say so.
        if (sonuc.timedOut)
            return;
        // A full disk or a refused folder is told as itself: the file may well be sound.
        if (sonuc.surroundings)
            throw EBeklenenHata(
                QStringLiteral("\"%1\" veritabanı açılamadı.\r\n").arg(info.fileName()) +
                sonuc.problem);
        sorun = sonuc.problem;
    }
    if (sorun.isEmpty())
        return;
    vkHataLogYaz(path + QStringLiteral(": ") + sorun, QStringLiteral("Bağlandı Sağlanamadı"),
                 QStringLiteral("HATA"));
    throw EHata(QStringLiteral("\"%1\" veritabanı dosyası hasarlı ya da bir veritabanı değil; "
                               "açılmadı.\r\nDosyayı Database klasöründen başka bir yere "
                               "taşıyıp aynı adla yeni bir veritabanı açarak son yedeği \"Geri "
                               "Yükle\" ile geri yükleyebilirsiniz.")
                    .arg(info.fileName()));
}

} // namespace

bool vkSunucuVeritabaniMi(const QString &name)
{
    for (const char *own : {"postgres", "template0", "template1"})
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool vkVeritabaniAdiGecerli(const QString &name)
{
    if (name.isEmpty() || name.toUtf8().size() > 63 || vkSunucuVeritabaniMi(name))
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

QString vkVeritabaniAdiHatasi(const QString &name)
{
    if (vkSunucuVeritabaniMi(name))
        return QStringLiteral("Geçersiz veritabanı adı: \"%1\"\r\nBu ad PostgreSQL sunucusunun "
                              "kendi veritabanlarından birinin adıdır; programın verileri için "
                              "kullanılamaz. Lütfen başka bir ad seçin.")
            .arg(name);
    return QStringLiteral("Geçersiz veritabanı adı: \"%1\"\r\nVeritabanı adı yalnızca harf, "
                          "rakam, \"_\" ve \"-\" içerebilir ve en çok 63 bayt olabilir.")
        .arg(name);
}

QString vkYerelSunucuKlasoru()
{
    return vkDatabaseKlasoru() + QStringLiteral("pgsql");
}

LocalServer &vkYerelSunucu()
{
    std::unique_ptr<LocalServer> &server = yerelSunucu();
    if (server && server->dataFolder() != QFileInfo(vkYerelSunucuKlasoru()).absoluteFilePath())
        server.reset();
    if (!server) {
        server = std::make_unique<LocalServer>(vkYerelSunucuKlasoru());
        // Stopped with the program when this process started it.
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app,
                             [] { yerelSunucu().reset(); });
    }
    switch (server->ensureRunning()) {
    case LocalServer::Result::Ok:
        break;
    case LocalServer::Result::RunningAsRoot:
        throw EHata(QStringLiteral(
            "Yerel sunucu yönetici (root) hesabıyla çalıştırılamaz.\r\nPostgreSQL güvenlik "
            "nedeniyle root olarak çalışmaz; programı kendi kullanıcı hesabınızla açın."));
    case LocalServer::Result::BinariesMissing:
        throw EHata(QStringLiteral(
            "PostgreSQL sunucu programları (initdb, pg_ctl) bulunamadı.\r\nYerel sunucu için "
            "PostgreSQL sunucusunu kurun (Debian: postgresql paketi)."));
    case LocalServer::Result::InitFailed:
        throw EHata(QStringLiteral("Yerel veritabanı sunucusu hazırlanamadı !\r\n") +
                    server->details());
    case LocalServer::Result::StartFailed:
        throw EHata(QStringLiteral("Yerel veritabanı sunucusu başlatılamadı !\r\n") +
                    server->details());
    }
    return *server;
}

void vkYerelSunucuDurdur()
{
    yerelSunucu().reset(); // the owner stops what it started
}

void vkVeritabaniYollari(const QString &server, const QString &database, const QString &user,
                         const QString &password, bool windowsAuth, bool localDb, TvkKeyDB kind)
{
    vkSunucuAdi = server;
    vkVeritabaniAdi = database;
    if (!windowsAuth || localDb) {
        vkKullaniciAdi = user;
        vkSifre = password;
    }
    if (kind != dbSQLite && kind != dbPostgreSQL)
        return;
    vkWindowsKimligi = windowsAuth;
    vkLogAdi = database + QStringLiteral("_log");
    vkVeritabaniKlasoru = vkDatabaseKlasoru();
    vkYedekKlasoruYolu = vkVeritabaniKlasoru + QStringLiteral("Backups/");
    if (kind == dbSQLite) {
        vkVeritabaniDosyasi = vkVeritabaniKlasoru + database + QStringLiteral(".sqlite");
        vkLogDosyasi = vkVeritabaniDosyasi + QStringLiteral("-wal");
    } else if (windowsAuth && localDb) {
        vkVeritabaniDosyasi = vkYerelSunucuKlasoru() + QLatin1Char('/');
        vkLogDosyasi = vkVeritabaniDosyasi + QStringLiteral("server.log");
    } else {
        // The data of another server is not in the program's folder.
        vkVeritabaniDosyasi.clear();
        vkLogDosyasi.clear();
    }
}

void vkVeritabaniHazirla(Connection *connection, const QString &server, const QString &database,
                         const QString &user, const QString &password, bool windowsAuth,
                         bool localDb, TvkKeyDB kind, QString &error)
{
    error.clear();
    vkVeriKatmaniniKur();
    try {
        vkVeritabaniYollari(server, database, user, password, windowsAuth, localDb, kind);
        if (!vkVeritabaniAdiGecerli(database))
            throw EHata(vkVeritabaniAdiHatasi(database));
        if (kind == dbPostgreSQL) {
            if (!vkBaglan(connection, server, QString::fromLatin1(vkMasterVeritabani), user,
                          password, windowsAuth, localDb, kind)) {
                error = vkSonHata;
            } else {
                Dataset query(connection);
                query.setSql(
                    QStringLiteral("SELECT datname FROM pg_database WHERE datname = :name"));
                query.setParameter(0, vkVeritabaniAdi);
                query.open();
                if (query.isEmpty()) {
                    vkMsgOnay(olusturmaSorusu, true, 6);
                    connection->executeScript(
                        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                       "LOCALE_PROVIDER icu ICU_LOCALE 'tr-TR'")
                            .arg(Dialect::quoteIdentifier(vkVeritabaniAdi)));
                }
            }
        } else if (kind == dbSQLite) {
            sqliteDosyasiniDenetle(vkVeritabaniDosyasi);
            if (!QFileInfo::exists(vkVeritabaniDosyasi)) {
                vkMsgOnay(olusturmaSorusu, true, 6);
                // A new empty file is a new empty database; an existing one is never replaced.
                QFile file(vkVeritabaniDosyasi);
                if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    file.close();
            }
        }
    } catch (const EAbort &e) {
        error = QString::fromUtf8(e.what());
        vkSonHata = error;
    } catch (const EHata &e) {
        error = e.message();
        vkSonHata = error;
    } catch (const DbError &e) {
        error = e.message();
        vkSonHata = error;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        vkSonHata = error;
    }
    if (kind == dbSQLite)
        vkVeritabaniDosyasiVar = QFileInfo(vkVeritabaniDosyasi).isFile();
    else
        vkVeritabaniDosyasiVar =
            windowsAuth && localDb &&
            QFileInfo::exists(vkYerelSunucuKlasoru() + QStringLiteral("/PG_VERSION"));
}

bool vkBaglan(Connection *connection, const QString &server, const QString &database,
              const QString &user, const QString &password, bool windowsAuth, bool localDb,
              TvkKeyDB kind)
{
    vkVeriKatmaniniKur();
    QString failure;
    try {
        connection->close();
        connection->open(
            baglantiAyarlari(server, database, user, password, windowsAuth, localDb, kind));
    } catch (const EHata &e) {
        failure = e.message();
    } catch (const DbError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        connection->close();
        if (connection == vkAnaBaglanti || connection == vkMasterBaglanti)
            vkMsgBilgi(baglantiHatasi + failure, QString(), nullptr, 4, 5000);
        vkSonHata = failure;
        vkHataLogYaz(failure, QStringLiteral("Bağlandı Sağlanamadı"), QStringLiteral("HATA"));
        return false;
    }
    // The private server stopped under the program is started again before its session is.
    const bool yerelSunucu = kind == dbPostgreSQL && windowsAuth && localDb;
    connection->setReopenPreparation(yerelSunucu ? std::function<void()>([] { vkYerelSunucu(); })
                                                 : std::function<void()>());
    if (connection == vkAnaBaglanti) {
        vkSunucuAdi = server;
        vkVeritabaniAdi = database;
        if (!windowsAuth) {
            vkKullaniciAdi = user;
            vkSifre = password;
        }
        vkBaglantiWindowsKimligi = windowsAuth;
    }
    return true;
}
