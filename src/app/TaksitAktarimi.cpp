#include "TaksitAktarimi.h"

#include "Connection.h"
#include "DbError.h"
#include "Dispatcher.h"
#include "Services.h"
#include "vkBaglanti.h"
#include "vkKayit.h"

bool vkTaksitleriAktar(int cariId, const QList<TaksitPlani::Satir> &plan, qint64 pesinatKurus,
                       QString *hata)
{
    const auto satirlar =
        TaksitPlani::aktarimSatirlari(cariId, plan, pesinatKurus, services().now());
    QString mesaj;
    if (!vkAnaBaglanti) {
        mesaj = QStringLiteral("Veritabanı bağlantısı yok.");
    } else {
        try {
            Transaction islem(*vkAnaBaglanti);
            for (const TaksitPlani::AktarimSatiri &satir : satirlar)
                vkKayitYaz(QStringLiteral("tblOdeme"), QStringLiteral("ID"), 0, satir.alanlar,
                           satir.degerler);
            islem.commit();
            return true;
        } catch (const DbError &e) {
            mesaj = e.message();
        } catch (const EHata &e) {
            mesaj = e.message();
        }
    }
    if (hata)
        *hata = mesaj;
    return false;
}
