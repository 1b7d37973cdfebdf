#pragma once
// The SMS gateways NetGSM, DakikSMS and İletiMerkezi: one HTTPS POST of an XML document per
// recipient, and the gateway's reply turned into a Turkish result text.
//
// The account is the settings group "SMS" (vkSmsFirmasi, vkSmsKullanici, vkSmsSifre,
// vkSmsBaslik, loaded at sign-in). The address of each gateway is a setting of
// Sets/Ayarlar.ini, section [SmsSunuculari], keys NetGSM, DakikSMS and IletiMerkezi; missing
// keys give the providers' documented HTTPS API hosts (vkSmsVarsayilanSunucu). Only https
// addresses are ever used.

#include "Dispatcher.h"

#include <QString>

struct vkSmsHesabi
{
    QString firma;
    QString kullanici;
    QString sifre;
    QString baslik;
};
// The account as loaded from the settings.
vkSmsHesabi vkSmsHesabiAl();

// Gateway keys: the provider setting in Turkish lower case.
inline constexpr const char16_t *vkSmsNetgsmAnahtari = u"netgsm";
inline constexpr const char16_t *vkSmsDakikAnahtari = u"dakiksms";
inline constexpr const char16_t *vkSmsIletiMerkeziAnahtari = u"iletimerkezi";

// The INI key of a gateway ("NetGSM", "DakikSMS", "IletiMerkezi") and its default address.
QString vkSmsVarsayilanSunucu(const QString &iniAnahtari);
// Address of a gateway: the configured host (or the default) joined with the path.
QString vkSmsAdresi(const QString &iniAnahtari, const QString &yol);

// Request bodies. Every value is escaped for XML; the text goes into a CDATA section (split at
// any "]]>") where the gateway expects one. TEXT is the message as given (already folded).
QString vkSmsNetgsmIstegi(const vkSmsHesabi &hesap, const QString &numara, const QString &metin);
QString vkSmsDakikIstegi(const vkSmsHesabi &hesap, const QString &numara, const QString &metin);
QString vkSmsIletiMerkeziIstegi(const vkSmsHesabi &hesap, const QString &numara,
                                const QString &metin);

// A reply read by a gateway's table: the result text and whether the gateway took the message.
struct vkSmsSonucu
{
    QString metin;
    bool gonderildi = false;
};
vkSmsSonucu vkSmsNetgsmCevabi(const QString &cevap);
vkSmsSonucu vkSmsDakikCevabi(const QString &cevap);
// İletiMerkezi answers with <response><status><code>; the code is read from there (also when
// the HTTP status is an error), else from the reply's first three characters.
vkSmsSonucu vkSmsIletiMerkeziCevabi(const QString &cevap);

// A gateway that no request can reach as it is set up (an address that is not https, a
// certificate that is not trusted, a host name that does not resolve): nothing was sent, and
// every further recipient would fail alike. The message names the cause and the address.
class ESmsSunucusuKullanilamaz : public EHata
{
public:
    using EHata::EHata;
};

// One request to a gateway; result := the result text. Missing user name, password or header:
// the message "Parametrelere SMS Kullanıcı Bilgilerini giriniz !" and the silent abort, nothing
// sent. A gateway that cannot be used throws ESmsSunucusuKullanilamaz, result unchanged. A
// request goes out at most once; no answer (time-out, a connection closed without an answer)
// is the result "Bilinmeyen hata !" and a tab. Returns whether the gateway took the message.
bool vkSmsNetgsm(const QString &numara, const QString &mesaj, QString &sonuc);
bool vkSmsDakik(const QString &numara, const QString &mesaj, QString &sonuc);
bool vkSmsIletiMerkezi(const QString &numara, const QString &mesaj, QString &sonuc);

// Sends through the gateway named by vkSmsFirmasi (Turkish lower case: 'İletimerkezi' reaches
// İletiMerkezi, 'ILETIMERKEZI' does not). Another name: nothing is sent, result unchanged,
// false.
bool vkSmsGonder(const QString &numara, const QString &mesaj, QString &sonuc);
