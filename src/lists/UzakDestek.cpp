#include "UzakDestek.h"

#include "DownloadU.h"
#include "SecureUrl.h"
#include "Sha256.h"
#include "vkAyar.h"
#include "vkKlasor.h"
#include "vkMessages.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString baslik = QStringLiteral("Uzak Yardım");

} // namespace

const std::array<TUzakDestekAraci, 4> &vkUzakDestekAraclari()
{
    static const std::array<TUzakDestekAraci, 4> araclar{{
        {"eamviewer1", "Teamviewer", 13, "TeamviewerQs.exe", "Download/Destek/TeamViewerQS.exe"},
        {"Alpemix1", "Alpemix", 10, "Alpemix.exe", "Download/Destek/Alpemix.exe"},
        {"AnyDesk1", "AnyDesk", 12, "AnyDesk.exe", "Download/Destek/AnyDesk.exe"},
        {"AmmyyDesk1", "Ammyy", 11, "Ammyy.exe", "Download/Destek/Ammyy.exe"},
    }};
    return araclar;
}

QString vkUzakDestekSunucusu()
{
    QString sunucu;
    vkAyarOku(QStringLiteral("Sunucu"), QString(), QStringLiteral("UzakDestek"), false, sunucu);
    sunucu = sunucu.trimmed();
    while (sunucu.endsWith(QLatin1Char('/')))
        sunucu.chop(1);
    return sunucu;
}

QStringList vkUzakDestekAdresleri()
{
    const QString sunucu = vkUzakDestekSunucusu();
    QStringList adresler;
    for (const TUzakDestekAraci &arac : vkUzakDestekAraclari())
        adresler << (sunucu.isEmpty() ? QString()
                                      : sunucu + QLatin1Char('/') + QLatin1String(arac.yol));
    return adresler;
}

void vkUzakDestekAraciAc(int arac)
{
    const auto &araclar = vkUzakDestekAraclari();
    if (arac < 0 || arac >= int(araclar.size()))
        return;
    const QString klasor = vkDownloadKlasoru();
    const QString yol = vkKlasordekiDosya(klasor, QLatin1String(araclar[std::size_t(arac)].dosya));
    if (QFileInfo(yol).isFile()) {
        const QByteArray ozet = vkSaklananOzet(yol);
        if (!ozet.isEmpty()) {
            if (Sha256::matches(yol, ozet)) {
                vkIndirilenDosyayiAc(yol);
            } else {
                QFile::remove(yol);
                QFile::remove(vkOzetDosyasi(yol));
                vkMsgFormGoster(QStringLiteral("\"%1\" doğrulanamadı: dosya indirildiği "
                                               "haliyle değil (SHA-256 özeti uyuşmuyor).\r\n"
                                               "Dosya silindi; yeniden indirmek için aracı "
                                               "tekrar seçin.")
                                    .arg(DosyaAdiAl(yol)),
                                0, baslik, 3);
            }
            return;
        }
        // A file with no digest kept beside it is checked by the download window against the
        // digest the server publishes; a checked copy takes its place when it differs.
    }
    const QString adres = vkUzakDestekAdresleri().value(arac);
    if (!isSecureUrl(QUrl(adres)) && QFileInfo(yol).isFile()) {
        // Nothing to check it with: it stays, and it is not run unchecked.
        vkMsgFormGoster(QStringLiteral("\"%1\" doğrulanamadı: Download klasöründeki bu dosyayı "
                                       "program indirmedi, yanında SHA-256 özeti yok. "
                                       "Doğrulanmamış bir program açılmaz; dosya olduğu gibi "
                                       "bırakıldı.\r\nDoğrulanmış bir kopyasını indirmek için "
                                       "Sets/Ayarlar.ini dosyasının [UzakDestek] bölümüne "
                                       "Sunucu=https://... yazıp aracı yeniden seçin.")
                            .arg(DosyaAdiAl(yol)),
                        0, baslik, 7);
        return;
    }
    if (!isSecureUrl(QUrl(adres))) {
        vkMsgFormGoster(QStringLiteral("Uzak destek sunucusunun adresi ayarlanmamış ya da güvenli "
                                       "(https://) değil.\r\nSets/Ayarlar.ini dosyasının "
                                       "[UzakDestek] bölümüne Sunucu=https://... yazınız."),
                        0, baslik, 7);
        return;
    }
    vkDosyaIndir(adres, klasor, true);
}
