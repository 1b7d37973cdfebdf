#include "vkRaporMetinleri.h"

#include "ReportError.h"
#include "vkDosyaYazma.h"

const ReportTexts &vkRaporMetinleri()
{
    static const ReportTexts metinler = [] {
        ReportTexts t;
        t.describeError = [](const ReportError &e) { return vkRaporHataMetni(e); };
        return t;
    }();
    return metinler;
}

namespace {

// The Turkish name of a template value, with the element and attribute as the file has them.
QString alanAdi(const QString &field)
{
    const qsizetype dot = field.indexOf(QLatin1Char('.'));
    const QString element = field.left(dot);
    const QString attribute = field.mid(dot + 1);
    QString ad;
    if (field == QLatin1String("report.version"))
        ad = QStringLiteral("Şablon sürümü");
    else if (field == QLatin1String("page.width"))
        ad = QStringLiteral("Sayfa genişliği");
    else if (field == QLatin1String("page.height"))
        ad = QStringLiteral("Sayfa yüksekliği");
    else if (field == QLatin1String("page.left"))
        ad = QStringLiteral("Sol kenar boşluğu");
    else if (field == QLatin1String("page.top"))
        ad = QStringLiteral("Üst kenar boşluğu");
    else if (field == QLatin1String("page.right"))
        ad = QStringLiteral("Sağ kenar boşluğu");
    else if (field == QLatin1String("page.bottom"))
        ad = QStringLiteral("Alt kenar boşluğu");
    else if (field == QLatin1String("band.height"))
        ad = QStringLiteral("Bant yüksekliği");
    else if (attribute == QLatin1String("x"))
        ad = QStringLiteral("Nesnenin yatay konumu");
    else if (attribute == QLatin1String("y"))
        ad = QStringLiteral("Nesnenin dikey konumu");
    else if (attribute == QLatin1String("width"))
        ad = QStringLiteral("Nesne genişliği");
    else if (attribute == QLatin1String("height"))
        ad = QStringLiteral("Nesne yüksekliği");
    else if (attribute == QLatin1String("size"))
        ad = QStringLiteral("Yazı boyutu");
    else if (attribute == QLatin1String("lineWidth"))
        ad = QStringLiteral("Çizgi kalınlığı");
    else
        ad = QStringLiteral("Değer");
    return QStringLiteral("%1 (%2 %3)").arg(ad, element, attribute);
}

QString degerHatasi(const ReportError &hata)
{
    if (hata.field() == QLatin1String("page.margins"))
        return QStringLiteral("Kenar boşlukları (page left, top, right, bottom) sayfada yazılacak "
                              "yer bırakmıyor.");
    return QStringLiteral("%1 için \"%2\" geçerli bir değer değil.")
        .arg(alanAdi(hata.field()), hata.value());
}

} // namespace

QString vkRaporHataMetni(const ReportError &hata)
{
    QString metin;
    switch (hata.kind()) {
    case ReportError::Kind::TemplateMissing:
        metin = QStringLiteral("\"%1\" rapor şablonu bulunamadı.").arg(hata.fileName());
        break;
    case ReportError::Kind::TemplateUnreadable:
        metin = QStringLiteral("\"%1\" rapor şablonu okunamadı.").arg(hata.fileName());
        break;
    case ReportError::Kind::TemplateWrite:
        metin = QStringLiteral("\"%1\" rapor şablonu kaydedilemedi; şablonun önceki hali korundu.")
                    .arg(hata.fileName());
        break;
    case ReportError::Kind::OutputWrite:
        metin = QStringLiteral("\"%1\" dosyası yazılamadı.").arg(hata.fileName());
        break;
    case ReportError::Kind::NoPrinter:
        metin = QStringLiteral("Bilgisayarda varsayılan bir yazıcı tanımlı değil.");
        break;
    }
    if (!hata.field().isEmpty())
        metin += QStringLiteral("\r\n") + degerHatasi(hata);
    else if (hata.noSpace() || !hata.detail().isEmpty())
        metin += QStringLiteral("\r\n") + vkDosyaYazmaNedeni(hata.detail(), hata.noSpace());
    return metin;
}
