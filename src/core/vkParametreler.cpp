#include "vkParametreler.h"

#include "Dataset.h"
#include "vkBaglanti.h"
#include "vkMetin.h"
#include "vkParametre.h"
#include "vkSql.h"
#include "vkYerel.h"

#include <QHash>

TvkParametreler vkParametreler;
QString vkSmsFirmasi;
QString vkSmsBaslik;
QString vkSmsKullanici;
QString vkSmsSifre;

namespace {

const vkSabitAyar sabitAyarlar[] = {
    {"Genel", "Rapor Üst Bilgi 1", "", 1, ""},
    {"Genel", "Rapor Alt Bilgi 1", "", 1, ""},
    {"Genel", "Rapor Alt Bilgi 2", "", 1, ""},
    {"Genel", "Yedekleme Klasörü", "", 9, ""},
    {"Genel", "Her Program Kapanışında Yedek Al", "E", 5, ""},
    {"Firma Bilgileri", "Ünvanı", "", 1, ""},
    {"Firma Bilgileri", "Yetkili Adı", "", 1, ""},
    {"Firma Bilgileri", "Yetkili Soyadı", "", 1, ""},
    {"Firma Bilgileri", "Adres", "", 1, ""},
    {"Firma Bilgileri", "Adres İli", "", 1, ""},
    {"Firma Bilgileri", "Adres İlçesi", "", 1, ""},
    {"Firma Bilgileri", "Sabit Telefon", "", 7, ""},
    {"Firma Bilgileri", "Cep Telefonu 1", "", 7, ""},
    {"Firma Bilgileri", "Cep Telefonu 2", "", 7, ""},
    {"Firma Bilgileri", "Tc No / Vergi No", "", 1, ""},
    {"Firma Bilgileri", "Vergi Dairesi", "", 1, ""},
    {"SMS", "Sms Firması", "NetGSM", 2, "NetGSM,DakikSMS,İletiMerkezi"},
    {"SMS", "Sms Başlığı", "", 1, ""},
    {"SMS", "Kullanıcı Adı", "", 1, ""},
    {"SMS", "Kullanıcı Şifre", "", 1, ""},
};
constexpr int sabitAyarSayisi = int(sizeof(sabitAyarlar) / sizeof(sabitAyarlar[0]));

// The report dataset's field of the SMS password stays empty.
bool gizliAlan(const QString &group, const QString &name)
{
    return group == QLatin1String("SMS") && name == QStringLiteral("Kullanıcı Şifre");
}

QVariant alanDegeri(FieldType type, const QString &text)
{
    if (type == FieldType::Float) {
        bool ok = false;
        const double v = vkYerel().toDouble(text.trimmed(), &ok);
        return ok ? QVariant(v) : QVariant();
    }
    if (type == FieldType::DateTime) {
        QDateTime d = vkYerel().toDateTime(text.trimmed(), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        if (!d.isValid())
            d = vkYerel().toDate(text.trimmed(), QStringLiteral("dd.MM.yyyy")).startOfDay();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    return text;
}

} // namespace

const vkSabitAyar *vkSabitAyarlar(int *count)
{
    if (count)
        *count = sabitAyarSayisi;
    return sabitAyarlar;
}

void vkParametreleriYukle(Dataset *settings)
{
    QString *hedefler[] = {
        &vkParametreler.Genel_RaporUstBilgi1,
        &vkParametreler.Genel_RaporAltBilgi1,
        &vkParametreler.Genel_RaporAltBilgi2,
        &vkParametreler.Genel_YedeklemeKlasoru,
        nullptr, // the backup-on-close switch
        &vkParametreler.FirmaBilgileri_Unvani,
        &vkParametreler.FirmaBilgileri_YetkiliAdi,
        &vkParametreler.FirmaBilgileri_YetkiliSoyadi,
        &vkParametreler.FirmaBilgileri_Adres,
        &vkParametreler.FirmaBilgileri_AdresIli,
        &vkParametreler.FirmaBilgileri_AdresIlcesi,
        &vkParametreler.FirmaBilgileri_SabitTelefon,
        &vkParametreler.FirmaBilgileri_CepTel1,
        &vkParametreler.FirmaBilgileri_CepTel2,
        &vkParametreler.FirmaBilgileri_TcVn,
        &vkParametreler.FirmaBilgileri_VdNo,
        &vkSmsFirmasi,
        &vkSmsBaslik,
        &vkSmsKullanici,
        &vkSmsSifre,
    };
    static_assert(sizeof(hedefler) / sizeof(hedefler[0]) == sabitAyarSayisi);
    for (int i = 0; i < sabitAyarSayisi; ++i) {
        const vkSabitAyar &a = sabitAyarlar[i];
        const QString value = vkParametreKaydet(QString::fromUtf8(a.grup), QString::fromUtf8(a.ad),
                                                QString::fromUtf8(a.varsayilan), 0,
                                                QString::fromUtf8(a.items), a.tur, false)
                                  .toString();
        if (hedefler[i])
            *hedefler[i] = value;
        else
            vkParametreler.Genel_KapanistaYedek = value == QLatin1String("E");
    }

    settings->close();
    vkSorguAc(vkSorgu,
              QStringLiteral("SELECT * FROM tblParametreler WHERE GrupAdi IS NOT NULL ORDER BY ID"),
              false);
    settings->clearFields();
    QHash<QString, int> alanlar;
    for (int row = 0; row < vkSorgu->recordCount(); ++row) {
        vkSorgu->setCurrentRow(row);
        const QString ad =
            vkTurkceKarakterTemizle(vkSorgu->text(QStringLiteral("GrupAdi")) + QLatin1Char('_') +
                                        vkSorgu->text(QStringLiteral("Adi")),
                                    true);
        if (alanlar.contains(ad))
            continue;
        alanlar.insert(ad, row);
        FieldDef f;
        f.name = ad;
        f.tag = row + 1;
        switch (vkSorgu->asInt(QStringLiteral("InputType"))) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 7:
            f.type = FieldType::Text;
            f.size = 200;
            break;
        case 6:
            f.type = FieldType::Float;
            break;
        case 8:
            f.type = FieldType::DateTime;
            break;
        default:
            continue; // folders and unknown kinds get no field
        }
        settings->addField(f);
    }
    settings->open();
    settings->edit();
    for (int c = 0; c < settings->fieldCount(); ++c) {
        const FieldDef &f = settings->fieldDef(c);
        vkSorgu->setCurrentRow(f.tag - 1);
        if (gizliAlan(vkSorgu->text(QStringLiteral("GrupAdi")),
                      vkSorgu->text(QStringLiteral("Adi"))))
            continue;
        const QVariant stored = vkSorgu->value(QStringLiteral("Degeri"));
        if (!stored.isNull())
            settings->setValue(f.name, alanDegeri(f.type, stored.toString()));
    }
    settings->post();
    vkSorgu->first();
}
