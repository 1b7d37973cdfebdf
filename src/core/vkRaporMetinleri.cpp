#include "vkRaporMetinleri.h"

#include "ReportError.h"

namespace {

ReportTexts turkceMetinler()
{
    ReportTexts t;
    t.previewTitle = QStringLiteral("Önizleme");
    t.firstPage = QStringLiteral("İlk sayfa");
    t.previousPage = QStringLiteral("Önceki sayfa");
    t.nextPage = QStringLiteral("Sonraki sayfa");
    t.lastPage = QStringLiteral("Son sayfa");
    t.pageOf = QStringLiteral("/ %1");
    t.zoomIn = QStringLiteral("Yakınlaştır");
    t.zoomOut = QStringLiteral("Uzaklaştır");
    t.pageWidth = QStringLiteral("Sayfa genişliği");
    t.wholePage = QStringLiteral("Tüm sayfa");
    t.print = QStringLiteral("Yazdır");
    t.exportPdf = QStringLiteral("PDF");
    t.exportXlsx = QStringLiteral("Excel");
    t.close = QStringLiteral("Kapat");
    t.pdfFilter = QStringLiteral("PDF dosyaları (*.pdf)");
    t.xlsxFilter = QStringLiteral("Excel dosyaları (*.xlsx)");
    t.errorTitle = QStringLiteral("Hata");
    t.describeError = [](const ReportError &e) { return vkRaporHataMetni(e); };

    t.designerTitle = QStringLiteral("Rapor Tasarımı");
    t.save = QStringLiteral("Kaydet");
    t.undo = QStringLiteral("Geri Al");
    t.redo = QStringLiteral("Yinele");
    t.remove = QStringLiteral("Sil");
    t.preview = QStringLiteral("Önizleme");
    t.addText = QStringLiteral("Metin");
    t.addLine = QStringLiteral("Çizgi");
    t.addRect = QStringLiteral("Dikdörtgen");
    t.addPicture = QStringLiteral("Resim");
    t.addBand = QStringLiteral("Bant");
    t.pictureFilter = QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp)");
    t.fields = QStringLiteral("Veri alanları");
    t.variables = QStringLiteral("Değişkenler");
    t.properties = QStringLiteral("Özellikler");
    t.saveChanges = QStringLiteral("Rapordaki değişiklikler kaydedilsin mi?");
    t.unsavedTitle = QStringLiteral("Rapor Tasarımı");

    const char *bantlar[] = {"Rapor başlığı", "Sayfa başlığı", "Grup başlığı",  "Ana veri",
                             "Detay başlığı", "Detay veri",    "Detay altlığı", "Grup altlığı",
                             "Özet",          "Sayfa altlığı"};
    for (int i = 0; i < 10; ++i)
        t.bandNames[i] = QString::fromUtf8(bantlar[i]);

    t.page = QStringLiteral("Sayfa");
    t.reportName = QStringLiteral("Rapor adı");
    t.paper = QStringLiteral("Kâğıt");
    t.custom = QStringLiteral("Özel");
    t.orientation = QStringLiteral("Yön");
    t.portrait = QStringLiteral("Dikey");
    t.landscape = QStringLiteral("Yatay");
    t.paperWidth = QStringLiteral("Kâğıt genişliği");
    t.paperHeight = QStringLiteral("Kâğıt yüksekliği");
    t.marginLeft = QStringLiteral("Sol kenar boşluğu");
    t.marginTop = QStringLiteral("Üst kenar boşluğu");
    t.marginRight = QStringLiteral("Sağ kenar boşluğu");
    t.marginBottom = QStringLiteral("Alt kenar boşluğu");
    t.name = QStringLiteral("Ad");
    t.height = QStringLiteral("Yükseklik");
    t.width = QStringLiteral("Genişlik");
    t.left = QStringLiteral("Sol");
    t.top = QStringLiteral("Üst");
    t.dataAlias = QStringLiteral("Veri");
    t.condition = QStringLiteral("Koşul");
    t.group = QStringLiteral("Grup");
    t.masterKey = QStringLiteral("Ana alan");
    t.detailKey = QStringLiteral("Detay alanı");
    t.stretch = QStringLiteral("Uzayabilir");
    t.newPage = QStringLiteral("Yeni sayfa");
    t.repeatOnNewPage = QStringLiteral("Her sayfada tekrarla");
    t.text = QStringLiteral("Metin");
    t.format = QStringLiteral("Biçim");
    t.font = QStringLiteral("Yazı tipi");
    t.fontSize = QStringLiteral("Boyut");
    t.bold = QStringLiteral("Kalın");
    t.italic = QStringLiteral("İtalik");
    t.underline = QStringLiteral("Altı çizili");
    t.horizontalAlignment = QStringLiteral("Yatay hiza");
    t.verticalAlignment = QStringLiteral("Dikey hiza");
    t.alignLeft = QStringLiteral("Sol");
    t.alignCenter = QStringLiteral("Orta");
    t.alignRight = QStringLiteral("Sağ");
    t.alignJustify = QStringLiteral("İki yana");
    t.alignTop = QStringLiteral("Üst");
    t.alignBottom = QStringLiteral("Alt");
    t.wordWrap = QStringLiteral("Satır kaydır");
    t.frame = QStringLiteral("Çerçeve");
    t.lineWidth = QStringLiteral("Çizgi kalınlığı");
    t.lineColor = QStringLiteral("Çizgi rengi");
    t.textColor = QStringLiteral("Yazı rengi");
    t.fillColor = QStringLiteral("Dolgu");
    t.keepAspect = QStringLiteral("Oranı koru");
    t.millimetres = QStringLiteral(" mm");
    return t;
}

} // namespace

const ReportTexts &vkRaporMetinleri()
{
    static const ReportTexts metinler = turkceMetinler();
    return metinler;
}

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
        metin = QStringLiteral("\"%1\" rapor şablonu kaydedilemedi.").arg(hata.fileName());
        break;
    case ReportError::Kind::OutputWrite:
        metin = QStringLiteral("\"%1\" dosyası yazılamadı.").arg(hata.fileName());
        break;
    case ReportError::Kind::NoPrinter:
        metin = QStringLiteral("Bilgisayarda varsayılan bir yazıcı tanımlı değil.");
        break;
    }
    if (!hata.detail().isEmpty())
        metin += QStringLiteral("\r\n") + hata.detail();
    return metin;
}
