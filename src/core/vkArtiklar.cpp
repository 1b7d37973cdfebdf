#include "vkArtiklar.h"

#include "BackupSqlite.h"
#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"
#include "Dialect.h"
#include "ProcessTable.h"
#include "Services.h"
#include "WorkingFile.h"
#include "vkBaglanti.h"
#include "vkCalismaVeritabani.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkYedek.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString baslik = QStringLiteral("ARTIK TEMIZLIGI");

// Files in the making under their working name (WorkingFile) whose process is gone: a
// backup or its archive, an export, and what SQLite or libzip put beside them.
void calismaDosyalari(const QString &klasor, const QString &ne)
{
    for (const QString &path : WorkingFile::sweepFolder(klasor, &ProcessTable::running))
        vkHataLogYaz(ne.arg(path), baslik, QStringLiteral("HATA"));
}

void yedekArtiklari()
{
    calismaDosyalari(vkYedekKlasoruAdi(vkYedekKokKlasoru(QString()), vkVeritabaniAdi),
                     QStringLiteral("Yarım kalmış yedek dosyası silindi: %1"));
}

// Working files anywhere else (an export to a folder the user chose), through the record.
void kayitliCalismaDosyalari()
{
    for (const QString &path : WorkingFile::sweepRecorded(&ProcessTable::running))
        vkHataLogYaz(QStringLiteral("Yarım kalmış dosya silindi: %1").arg(path), baslik,
                     QStringLiteral("HATA"));
}

// The program's own folders, where exports, the settings, the logs and downloads are written.
void programArtiklari()
{
    for (const QString &klasor : {vkProgramKlasoru(), vkTakasKlasoru(), vkRaporKlasoru(),
                                  vkSetsKlasoru(), vkDatabaseKlasoru(), vkDownloadKlasoru()})
        calismaDosyalari(klasor, QStringLiteral("Yarım kalmış dosya silindi: %1"));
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

// Only databases the program can prove it made go (vkCalismaVeritabani.h): a database a
// user named like a restore's is not the program's to drop.
void geriYuklemeArtiklari(Connection &server)
{
    const QStringList notlar = vkOlusturmaNotlari(server);
    struct Veritabani
    {
        QString ad;
        QString aciklama;
        bool kullanimda = false;
    };
    QList<Veritabani> adaylar;
    {
        Dataset query(&server);
        query.setSql(QStringLiteral(
            "SELECT datname, shobj_description(oid, 'pg_database'), EXISTS (SELECT 1 FROM "
            "pg_stat_activity a WHERE a.datname = d.datname) FROM pg_database d WHERE datname "
            "LIKE 'vk\\_geriyukle\\_%' OR datname LIKE 'vk\\_eski\\_%'"));
        query.open();
        for (query.first(); !query.eof(); query.next())
            adaylar.append(
                {query.value(0).toString(), query.value(1).toString(), query.value(2).toBool()});
    }
    const QDateTime simdi = services().now();
    QStringList kalanlar;
    for (const Veritabani &db : adaylar) {
        if (db.kullanimda || !vkVeritabaniAdiGecerli(db.ad) ||
            !vkCalismaArtigi(db.ad, db.aciklama, notlar, simdi)) {
            kalanlar << db.ad;
            continue;
        }
        try {
            server.executeScript(
                QStringLiteral("DROP DATABASE IF EXISTS %1").arg(Dialect::quoteIdentifier(db.ad)));
            vkHataLogYaz(QStringLiteral("Yarım kalmış geri yüklemeden kalan veritabanı silindi: %1")
                             .arg(db.ad),
                         baslik, QStringLiteral("HATA"));
        } catch (const DbError &e) {
            kalanlar << db.ad;
            vkHataLogYaz(e.message(), baslik, QStringLiteral("HATA"));
        }
    }
    // A note whose database is gone (dropped now, or never made) has nothing left to prove.
    for (const QString &ad : notlar)
        if (!kalanlar.contains(ad))
            vkOlusturmaNotunuSil(ad);
}

} // namespace

void vkCalismaKaydiniKur()
{
    WorkingFile::setRecord(vkTakasKlasoru() + QStringLiteral("yarim-dosyalar.kayit"));
}

void vkArtiklariTemizle(Connection *master)
{
    try {
        if (vkVeritabaniDosyasiVar)
            yedekArtiklari();
        programArtiklari();
        kayitliCalismaDosyalari();
        calismaKopyalari();
        if (vkVeritabaniTuru == dbPostgreSQL && master && master->isOpen() &&
            master->engine() == DbEngine::PostgreSQL)
            geriYuklemeArtiklari(*master);
    } catch (const std::exception &e) {
        vkHataLogYaz(QString::fromUtf8(e.what()), baslik, QStringLiteral("HATA"));
    }
}
