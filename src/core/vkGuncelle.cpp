#include "vkGuncelle.h"

#include "BackupSqlite.h"
#include "Connection.h"
#include "Dataset.h"
#include "DbEnvironment.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "Services.h"
#include "vkBaglanti.h"
#include "vkDizinBakimi.h"
#include "vkDurum.h"
#include "vkMessages.h"
#include "vkSql.h"
#include "vkYedek.h"
#include "vkYedekAraclari.h"

#include <memory>
#include <optional>

int vkVeritabaniVersiyonu = 0;
QDateTime vkVersiyonTarihi;

const QString vkEskiVersiyonMetni =
    QStringLiteral("Kullandığınız versiyon eski, lütfen güncelleme yapınız ! ");

namespace {

const QString baslik = QStringLiteral("Güncelleme Bilgisi");

// What one run of the runner has done so far.
struct Calisma
{
    int baslangic = 0; // the database's version before the run
    int toplam = 0;    // items this run applies
    bool yedekAlindi = false;
    bool calisti = false;
    Dataset *sorgu = nullptr;
};
Calisma calisma;

void bilgi(const QString &text, int image)
{
    vkMsgFormGoster(text, 4, baslik, image);
}

// Whether the connected database has the version table; throws when it cannot be read.
bool surumTablosuVar()
{
    const QString sql =
        vkAnaBaglanti->engine() == DbEngine::SQLite
            ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                             "name = 'tblVKUpdates' COLLATE NOCASE")
            : QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                             "table_schema = current_schema() AND table_name = 'tblvkupdates'");
    return vkAnaBaglanti->scalar(sql).toInt() > 0;
}

// The version of the connected database; only a database without the table is a new one.
// Any other fault (a file that cannot be read, a lock, a table of another shape) is thrown:
// taken for version 0 it would start the schema again over the existing one.
void versiyonuOku(Dataset &sorgu)
{
    try {
        const Dialect &d = vkAnaBaglanti->dialect();
        sorgu.setSql(QStringLiteral("Select * from tblVKUpdates Order by Versiyon Desc") +
                     d.nullsLast() + d.limit(1));
        sorgu.open();
        if (!sorgu.isEmpty()) {
            vkVeritabaniVersiyonu = sorgu.asInt(QStringLiteral("Versiyon"));
            vkVersiyonTarihi = sorgu.asDateTime(QStringLiteral("KayitTarihi"));
        }
    } catch (const std::exception &e) {
        sorgu.close();
        if (surumTablosuVar())
            throw EHata(
                QStringLiteral("Veritabanının sürüm bilgisi (tblVKUpdates) okunamadı.\r\n") +
                vkHataMetni(e));
        vkVeritabaniVersiyonu = 0;
        vkVersiyonTarihi = services().now();
    }
    sorgu.close();
}

// The PostgreSQL driver reports only the first statement of a script; a later statement
// that failed leaves the transaction aborted, which the next statement shows.
void betikHatasiniYakala(int versiyon)
{
    if (vkAnaBaglanti->engine() != DbEngine::PostgreSQL)
        return;
    try {
        vkAnaBaglanti->scalar(QStringLiteral("SELECT 1"));
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("%1 numaralı güncelleme maddesinin bir komutu hata verdi; "
                                     "madde uygulanmadı.\r\n%2")
                          .arg(versiyon)
                          .arg(e.message()));
    }
}

// The item and its version row as one unit: a failure leaves the database as it was before
// the item, so the next sign-in continues after the last recorded version.
void maddeyiUygula(const QString &script, int versiyon)
{
    if (!vkAnaBaglanti)
        throw DbError(DbEnvironment::messages().notConnected);
    const int oncekiVersiyon = vkVeritabaniVersiyonu;
    const QDateTime oncekiTarih = vkVersiyonTarihi;
    try {
        Transaction islem(*vkAnaBaglanti);
        if (!script.trimmed().isEmpty()) {
            vkAnaBaglanti->executeScript(script);
            betikHatasiniYakala(versiyon);
        }
        if (!vkVersiyonKaydet(versiyon, services().now()))
            throw DbError(vkSonHata);
        islem.commit();
    } catch (...) {
        vkVeritabaniVersiyonu = oncekiVersiyon;
        vkVersiyonTarihi = oncekiTarih;
        throw;
    }
}

} // namespace

bool vkVersiyonKaydet(int versiyon, const QDateTime &zaman)
{
    vkVeritabaniVersiyonu = versiyon;
    vkVersiyonTarihi = zaman;
    QString error;
    vkSqlParametreliCalistir(calisma.sorgu,
                             QStringLiteral("INSERT INTO tblVKUpdates(Versiyon, KayitTarihi) "
                                            "Values(:Versiyon, :KayitTarihi)"),
                             {versiyon, zaman}, error);
    return error.isEmpty();
}

void vkGuncellemeAdimi(int versiyon)
{
    if (!calisma.yedekAlindi) {
        // Only a database that already holds data is backed up; a new one starts at item 1.
        if (versiyon > 1) {
            bilgi(QStringLiteral("Güncelleme Öncesi Yedek Alınıyor..."), 18);
            if (!vkYedekAl(vkMasterBaglanti, vkVeritabaniAdi, QString(), QStringLiteral("UPD_")))
                vkMsgEvetHayir(QStringLiteral("Yedek Alınamadı !\r\n") + vkSonHata +
                                   QStringLiteral("\r\nDevam ederseniz, Veritabanınız yedek "
                                                  "alınmadan güncellenerek program "
                                                  "açılacaktır.\r\nDevam etmek istiyormusunuz ?"),
                               true, 7);
        }
        calisma.yedekAlindi = true;
    }
    bilgi(QString::asprintf(" Güncellemeler Yükleniyor (%d / %d)...", versiyon - calisma.baslangic,
                            calisma.toplam),
          18);
    calisma.calisti = true;
}

bool vkVeritabaniGuncelle(const QStringList &scripts)
{
    std::unique_ptr<Dataset> sorgu(vkSorguOlustur(nullptr, QString(), false));
    calisma = Calisma();
    calisma.sorgu = sorgu.get();
    vkSonHata.clear();
    bool sonuc = true;

    try {
        if (vkAnaBaglanti)
            versiyonuOku(*sorgu);
        const int mevcut = vkVeritabaniVersiyonu;
        const int son = int(scripts.size()) - 1;
        calisma.baslangic = mevcut;
        calisma.toplam = son - mevcut;
        if (son < mevcut) {
            sonuc = false;
            vkSonHata = vkEskiVersiyonMetni;
        } else {
            bool soruldu = false;
            // Another copy of the program on the same SQLite file would go on with the old
            // schema: the update refuses while one has it open and keeps it to itself.
            std::optional<SqliteBackup::ExclusiveUse> kilit;
            for (int i = qMax(1, mevcut + 1); i <= son; ++i) {
                if (!soruldu) {
                    if (vkAnaBaglanti && vkAnaBaglanti->engine() == DbEngine::SQLite)
                        kilit.emplace(*vkAnaBaglanti);
                    vkMsgEvetHayir(QStringLiteral("Veri tabanı güncellemesi yapılması "
                                                  "gerekiyor, Devam edilsin mi ?"),
                                   true, 6);
                    soruldu = true;
                }
                vkGuncellemeAdimi(i);
                maddeyiUygula(scripts.at(i), i);
            }
            if (vkAnaBaglanti && scripts.size() > 1)
                vkDizinBakimi(*vkAnaBaglanti, scripts.at(1));
        }
    } catch (const std::exception &e) {
        sonuc = false;
        calisma.calisti = false;
        const QString text = vkHataMetni(e);
        bilgi(QStringLiteral("HATA ! ") + text, 3);
        vkSonHata = text;
    }
    if (calisma.calisti)
        bilgi(QStringLiteral("Veri tabanı güncelleme işlemi tamamlandı..."), 5);

    services().sleep(500);
    vkMsgFormKapat();
    calisma = Calisma();
    return sonuc;
}
