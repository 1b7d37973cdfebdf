#include "vkArtiklar.h"

#include "BackupSqlite.h"
#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"
#include "Dialect.h"
#include "ProcessTable.h"
#include "Services.h"
#include "vkBaglanti.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkYedek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString baslik = QStringLiteral("ARTIK TEMIZLIGI");

void yedekArtiklari()
{
    const QString klasor = vkYedekKlasoruAdi(vkYedekKokKlasoru(QString()), vkVeritabaniAdi);
    // "<backup>.<pid>.yaziliyor" and what SQLite put beside it ("-journal" ...).
    static const QRegularExpression ad(
        QStringLiteral("\\.(\\d+)%1(?:-\\w+)?$")
            .arg(QRegularExpression::escape(QLatin1String(vkYedekCalismaUzantisi))));
    const QStringList files = QDir(klasor).entryList(
        {QStringLiteral("*") + QLatin1String(vkYedekCalismaUzantisi) + QLatin1Char('*')},
        QDir::Files | QDir::Hidden);
    for (const QString &file : files) {
        const QRegularExpressionMatch m = ad.match(file);
        if (!m.hasMatch() || ProcessTable::running(m.captured(1).toLongLong()))
            continue;
        if (QFile::remove(klasor + file))
            vkHataLogYaz(
                QStringLiteral("Yarım kalmış yedek dosyası silindi: %1").arg(klasor + file), baslik,
                QStringLiteral("HATA"));
    }
}

// The work copy of a restore holds the whole customer data; one a killed restore left goes
// once it is older than a restore's first steps. Earlier versions kept the SQLite copy in
// _Takas as well.
void calismaKopyalari()
{
    const QDateTime sinir = QDateTime::currentDateTime().addSecs(-10 * 60);
    const QString kopyalar[] = {vkGeriYuklemeKopyasi(dbSQLite), vkGeriYuklemeIkinciKopyasi(),
                                vkGeriYuklemeKopyasi(dbPostgreSQL),
                                vkTakasKlasoru() + QStringLiteral("Restore") +
                                    vkYedekUzantisi(dbSQLite)};
    for (const QString &kopya : kopyalar) {
        for (const QString &path : SqliteBackup::databaseFiles(kopya)) {
            const QFileInfo info(path);
            if (!info.isFile() || info.lastModified() > sinir)
                continue;
            if (QFile::remove(path))
                vkHataLogYaz(
                    QStringLiteral("Yarım kalmış geri yüklemenin çalışma kopyası silindi: %1")
                        .arg(path),
                    baslik, QStringLiteral("HATA"));
        }
    }
}

void geriYuklemeArtiklari(Connection &server)
{
    // "vk_geriyukle_<pid>_<yyyyMMddHHmmss>", "vk_eski_<pid>_<yyyyMMddHHmmss>"
    static const QRegularExpression ad(QStringLiteral("^vk_(?:geriyukle|eski)_\\d+_(\\d{14})$"));
    const QDateTime sinir = services().now().addSecs(-10 * 60);
    QStringList adlar;
    {
        Dataset query(&server);
        query.setSql(QStringLiteral(
            "SELECT datname FROM pg_database d WHERE (datname LIKE 'vk\\_geriyukle\\_%' OR "
            "datname LIKE 'vk\\_eski\\_%') AND NOT EXISTS (SELECT 1 FROM pg_stat_activity a "
            "WHERE a.datname = d.datname)"));
        query.open();
        for (query.first(); !query.eof(); query.next())
            adlar << query.value(0).toString();
    }
    for (const QString &name : adlar) {
        const QRegularExpressionMatch m = ad.match(name);
        if (!m.hasMatch())
            continue;
        const QDateTime stamp =
            QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMddHHmmss"));
        if (!stamp.isValid() || stamp > sinir)
            continue;
        try {
            server.executeScript(
                QStringLiteral("DROP DATABASE IF EXISTS %1").arg(Dialect::quoteIdentifier(name)));
            vkHataLogYaz(QStringLiteral("Yarım kalmış geri yüklemeden kalan veritabanı silindi: %1")
                             .arg(name),
                         baslik, QStringLiteral("HATA"));
        } catch (const DbError &e) {
            vkHataLogYaz(e.message(), baslik, QStringLiteral("HATA"));
        }
    }
}

} // namespace

void vkArtiklariTemizle(Connection *master)
{
    try {
        if (vkVeritabaniDosyasiVar)
            yedekArtiklari();
        calismaKopyalari();
        if (vkVeritabaniTuru == dbPostgreSQL && master && master->isOpen() &&
            master->engine() == DbEngine::PostgreSQL)
            geriYuklemeArtiklari(*master);
    } catch (const std::exception &e) {
        vkHataLogYaz(QString::fromUtf8(e.what()), baslik, QStringLiteral("HATA"));
    }
}
