#include "vkSms.h"

#include "IniFile.h"
#include "XmlText.h"
#include "vkAgHatasi.h"
#include "vkAyar.h"
#include "vkHttp.h"
#include "vkMessages.h"
#include "vkMetin.h"
#include "vkParametreler.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace {

const QString sunucuBolumu = QStringLiteral("SmsSunuculari");
const QString bilinmeyenHata = QStringLiteral("Bilinmeyen hata !\t");
const QString basarili = QStringLiteral("Mesaj sorunsuz bir şekilde iletildi.");

using XmlText::escape;

void hesapKontrol(const vkSmsHesabi &h)
{
    vkMsgUyariDur(h.kullanici.isEmpty() || h.sifre.isEmpty() || h.baslik.isEmpty(),
                  QStringLiteral("Parametrelere SMS Kullanıcı Bilgilerini giriniz !"), nullptr);
}

QString kullanilamazMetni(const QString &iniAnahtari, const QString &adres, NetFault neden)
{
    const QUrl url(adres);
    return QStringLiteral("SMS sunucusu kullanılamıyor, gönderim durduruldu.\r\n") +
           vkAgHatasiMetni(neden, 0, url) +
           QStringLiteral("\r\nAdres: %1\r\n(Sets/Ayarlar.ini, [%2] bölümü, %3 satırı)")
               .arg(url.toString(QUrl::RemoveUserInfo), sunucuBolumu, iniAnahtari);
}

using IstekYapici = QString (*)(const vkSmsHesabi &, const QString &, const QString &);
using CevapOkuyucu = vkSmsSonucu (*)(const QString &);

bool gonder(const QString &iniAnahtari, const QString &yol, IstekYapici istek, CevapOkuyucu oku,
            const QString &numara, const QString &mesaj, QString &sonuc)
{
    const vkSmsHesabi hesap = vkSmsHesabiAl();
    hesapKontrol(hesap);
    const QString metin = vkTurkceKarakterTemizle(mesaj, false);
    const QString adres = vkSmsAdresi(iniAnahtari, yol);
    QString cevap;
    NetFault neden = NetFault::None;
    vkHttpPost(adres, istek(hesap, numara, metin), cevap, &neden);
    if (netFaultIsSetup(neden))
        throw ESmsSunucusuKullanilamaz(kullanilamazMetni(iniAnahtari, adres, neden));
    const vkSmsSonucu r = oku(cevap);
    sonuc = r.metin;
    return r.gonderildi;
}

} // namespace

vkSmsHesabi vkSmsHesabiAl()
{
    return {vkSmsFirmasi, vkSmsKullanici, vkSmsSifre, vkSmsBaslik};
}

QString vkSmsVarsayilanSunucu(const QString &iniAnahtari)
{
    if (iniAnahtari == QLatin1String("NetGSM"))
        return QStringLiteral("https://api.netgsm.com.tr");
    if (iniAnahtari == QLatin1String("DakikSMS"))
        return QStringLiteral("https://www.dakiksms.com");
    if (iniAnahtari == QLatin1String("IletiMerkezi"))
        return QStringLiteral("https://api.iletimerkezi.com");
    return QString();
}

QString vkSmsAdresi(const QString &iniAnahtari, const QString &yol)
{
    QString sunucu = vkAyarlarIni()
                         .value(sunucuBolumu, iniAnahtari, vkSmsVarsayilanSunucu(iniAnahtari))
                         .trimmed();
    while (sunucu.endsWith(QLatin1Char('/')))
        sunucu.chop(1);
    return sunucu + yol;
}

QString vkSmsNetgsmIstegi(const vkSmsHesabi &h, const QString &numara, const QString &metin)
{
    return QStringLiteral(
               "<?xml version='1.0' encoding='ISO-8859-9'?><mainbody><header><company>") +
           escape(h.firma) + QStringLiteral("</company><usercode>") + escape(h.kullanici) +
           QStringLiteral("</usercode><password>") + escape(h.sifre) +
           QStringLiteral("</password><startdate></startdate><stopdate></stopdate>"
                          "<type>n:n</type><msgheader>") +
           escape(h.baslik) + QStringLiteral("</msgheader></header><body><mp><msg>") +
           XmlText::cdata(metin) + QStringLiteral("</msg><no>") + escape(numara) +
           QStringLiteral("</no></mp></body></mainbody>");
}

QString vkSmsDakikIstegi(const vkSmsHesabi &h, const QString &numara, const QString &metin)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SMS> <oturum> <kullanici>") +
           escape(h.kullanici) + QStringLiteral("</kullanici> <sifre>") + escape(h.sifre) +
           QStringLiteral("</sifre> </oturum> <mesaj> <baslik>") + escape(h.baslik) +
           QStringLiteral("</baslik> <metin>") + escape(metin) +
           QStringLiteral("</metin> <alicilar>") + escape(numara) +
           QStringLiteral("</alicilar> <tarih></tarih> </mesaj>"
                          " <karaliste>kendi|genel</karaliste>"
                          " <izin_link>true|false</izin_link>"
                          " <izin_telefon>true|false</izin_telefon></SMS>");
}

QString vkSmsIletiMerkeziIstegi(const vkSmsHesabi &h, const QString &numara, const QString &metin)
{
    return QStringLiteral("<request><authentication><username>") + escape(h.kullanici) +
           QStringLiteral("</username><password>") + escape(h.sifre) +
           QStringLiteral("</password></authentication><order><sender>") + escape(h.baslik) +
           QStringLiteral("</sender><sendDateTime></sendDateTime><message><text>") +
           XmlText::cdata(metin) + QStringLiteral("</text><receipents><number>") + escape(numara) +
           QStringLiteral("</number></receipents></message></order></request>");
}

vkSmsSonucu vkSmsNetgsmCevabi(const QString &cevap)
{
    if (cevap.left(2) == QLatin1String("00"))
        return {basarili, true};
    if (cevap == QLatin1String("01 123456"))
        return {QStringLiteral(" Mesaj gönderim başlangıç tarihinde hata var. Sistem tarihi ile "
                               "değiştirilip gönderildi."),
                true};
    if (cevap == QLatin1String("02 123456"))
        return {QStringLiteral("Mesaj gönderim sonlandırılma tarihinde hata var.Sistem tarihi ile "
                               "değiştirilip gönderildi.Bitiş tarihi başlangıç tarihinden küçük "
                               "girilmisş ise, sistem bitiş tarihine içinde bulunduğu tarihe 24 "
                               "saat ekler"),
                true};
    if (cevap.contains(QLatin1String("01")) || cevap.contains(QLatin1String("02")))
        return {QStringLiteral("Mesaj Tarihi hatalı"), false};
    if (cevap == QLatin1String("30"))
        return {QStringLiteral("Hatalı kullanıcı adı ve şifre"), false};
    // NetGSM documents 40 for its SMS service as an unknown message header.
    if (cevap == QLatin1String("40"))
        return {QStringLiteral("Mesaj başlığı (gönderici adı) sistemde tanımlı değil"), false};
    if (cevap == QLatin1String("70"))
        return {QStringLiteral("Hatalı XML"), false};
    return {bilinmeyenHata + cevap, false};
}

vkSmsSonucu vkSmsDakikCevabi(const QString &cevap)
{
    if (cevap.left(2) == QLatin1String("OK"))
        return {basarili, true};
    return {bilinmeyenHata + cevap, false};
}

vkSmsSonucu vkSmsIletiMerkeziCevabi(const QString &cevap)
{
    struct Satir
    {
        const char *kod;
        const char16_t *metin;
        bool gonderildi;
    };
    static const Satir tablo[] = {
        {"111", u"Mesaj sorunsuz bir şekilde iletildi.", true},
        {"112", u"Mesaj gönderilemedi.", false},
        {"113", u"Siparişin gönderimi devam ediyor", false},
        {"114", u"Siparişin gönderimi tamamlandı", false},
        {"115", u"Sipariş gönderilemedi", false},
        {"200", u"İşlem başarılı", true},
        {"400", u"İstek çözümlenemedi", false},
        {"401", u"üyelik bilgileri hatalı", false},
        {"402", u"Bakiye yetersiz", false},
        {"404", u"API istek yapılan yönteme sahip değil", false},
        {"450", u"Gönderilen başlık kullanıma uygun değil", false},
        {"451", u"Tekrar eden sipariş", false},
        {"452", u"Mesaj alıcıları hatalı", false},
        {"453", u"Sipariş boyutu aşıldı", false},
        {"454", u"Mesaj metni boş", false},
        {"455", u"Sipariş bulunamadı", false},
        {"456", u"Sipariş gönderim tarihi henüz gelmedi", false},
        {"457", u"Mesaj gönderim tarihinin formatı hatalı", false},
        {"503", u"Sunucu geçici olarak servis dışı", false},
    };
    // The status code of the XML reply; a reply that is no such document is read as it is.
    QString kod = cevap.left(3);
    QXmlStreamReader xml(cevap);
    QStringList yol;
    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            yol << xml.name().toString();
            if (yol == QStringList{QStringLiteral("response"), QStringLiteral("status"),
                                   QStringLiteral("code")}) {
                kod = xml.readElementText().trimmed();
                break;
            }
        } else if (t == QXmlStreamReader::EndElement && !yol.isEmpty()) {
            yol.removeLast();
        }
    }
    for (const Satir &s : tablo)
        if (kod == QLatin1String(s.kod))
            return {QString::fromUtf16(s.metin), s.gonderildi};
    return {bilinmeyenHata + cevap, false};
}

bool vkSmsNetgsm(const QString &numara, const QString &mesaj, QString &sonuc)
{
    return gonder(QStringLiteral("NetGSM"), QStringLiteral("/xmlbulkhttppost.asp"),
                  vkSmsNetgsmIstegi, vkSmsNetgsmCevabi, numara, mesaj, sonuc);
}

bool vkSmsDakik(const QString &numara, const QString &mesaj, QString &sonuc)
{
    return gonder(QStringLiteral("DakikSMS"), QStringLiteral("/api/tr/xml_api_ileri.php"),
                  vkSmsDakikIstegi, vkSmsDakikCevabi, numara, mesaj, sonuc);
}

bool vkSmsIletiMerkezi(const QString &numara, const QString &mesaj, QString &sonuc)
{
    return gonder(QStringLiteral("IletiMerkezi"), QStringLiteral("/v1/send-sms"),
                  vkSmsIletiMerkeziIstegi, vkSmsIletiMerkeziCevabi, numara, mesaj, sonuc);
}

bool vkSmsGonder(const QString &numara, const QString &mesaj, QString &sonuc)
{
    const QString anahtar = vkKucukHarf(vkSmsFirmasi);
    if (anahtar == QStringView(vkSmsNetgsmAnahtari))
        return vkSmsNetgsm(numara, mesaj, sonuc);
    if (anahtar == QStringView(vkSmsDakikAnahtari))
        return vkSmsDakik(numara, mesaj, sonuc);
    if (anahtar == QStringView(vkSmsIletiMerkeziAnahtari))
        return vkSmsIletiMerkezi(numara, mesaj, sonuc);
    return false;
}
