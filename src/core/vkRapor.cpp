#include "vkRapor.h"

#include "BeklenenHata.h"
#include "ReportDesigner.h"
#include "ReportError.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "ReportRenderer.h"
#include "Services.h"
#include "TemplateFile.h"
#include "vkDurum.h"
#include "vkFormlar.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkRaporMetinleri.h"
#include "vkRaporVerisi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace {

const QString hazirRaporKlasoru = QStringLiteral(":/reports/");
const QString pdfYazari = QStringLiteral("Tenvar Yazılım");

QString uzanti()
{
    return QString::fromLatin1(vkRaporUzantisi);
}

bool uzantiliMi(const QString &raporAdi)
{
    return raporAdi.endsWith(uzanti(), Qt::CaseInsensitive);
}

QString uzantisiz(const QString &raporAdi)
{
    return uzantiliMi(raporAdi) ? raporAdi.chopped(uzanti().size()) : raporAdi;
}

// Copies a shipped template to the path; false when there is none of that name.
bool hazirSablonuKopyala(const QString &ad, const QString &hedef)
{
    const QString kaynak = hazirRaporKlasoru + ad + uzanti();
    if (!QFile::exists(kaynak))
        return false;
    if (!QFile::copy(kaynak, hedef))
        return false;
    // Resource files come read-only; the user edits the copy in the designer.
    QFile::setPermissions(hedef, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

// The engine's faults (a template that cannot be read or saved, an output file that cannot be
// written, no printer) are the user's to mend, not the program's: told as they are, in
// Turkish.
[[noreturn]] void hataVer(const ReportError &e)
{
    throw EBeklenenHata(vkRaporHataMetni(e));
}

RenderOptions cizimAyarlari()
{
    RenderOptions o;
    o.now = services().now();
    o.booleanTexts = QStringLiteral("Evet;Hayır");
    return o;
}

PdfOptions pdfAyarlari(const QString &raporAdi)
{
    PdfOptions o;
    o.title = uzantisiz(raporAdi);
    o.creator = vkProgramVersiyonu.isEmpty()
                    ? vkProgramAdi()
                    : vkProgramAdi() + QLatin1Char(' ') + vkProgramVersiyonu;
    o.author = pdfYazari;
    return o;
}

XlsxOptions xlsxAyarlari(const QString &raporAdi)
{
    XlsxOptions o;
    o.title = uzantisiz(raporAdi);
    o.author = pdfYazari;
    o.sheetName = QStringLiteral("Rapor");
    return o;
}

} // namespace

QString vkRaporTakmaAdi(const QString &bilesenAdi)
{
    if (bilesenAdi.startsWith(QLatin1String("cds"), Qt::CaseInsensitive) ||
        bilesenAdi.startsWith(QLatin1String("qry"), Qt::CaseInsensitive))
        return bilesenAdi.mid(3);
    if (bilesenAdi.startsWith(QLatin1String("qr"), Qt::CaseInsensitive))
        return bilesenAdi.mid(2);
    return QStringLiteral("rpt") + bilesenAdi;
}

bool vkRaporAdiGecerliMi(const QString &raporAdi)
{
    return !raporAdi.trimmed().isEmpty() && !raporAdi.contains(QLatin1Char('/')) &&
           !raporAdi.contains(QLatin1Char('\\')) && !raporAdi.contains(QLatin1String("..")) &&
           !uzantisiz(raporAdi).trimmed().isEmpty();
}

QString vkRaporDisaAktarmaAdi(const QString &raporAdi)
{
    QString ad = uzantisiz(raporAdi);
    for (QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('*')})
        ad.replace(c, QLatin1Char('_'));
    return ad;
}

QString vkRaporSablonYolu(const QString &raporAdi)
{
    if (!vkRaporAdiGecerliMi(raporAdi))
        return {};
    return vkRaporKlasoru() + raporAdi + (uzantiliMi(raporAdi) ? QString() : uzanti());
}

QString vkRaporPdfYolu(const QString &raporAdi)
{
    return vkRaporKlasoru() + vkRaporDisaAktarmaAdi(raporAdi) + QStringLiteral(".pdf");
}

QString vkRaporXlsYolu(const QString &raporAdi)
{
    return vkTakasKlasoru() + vkRaporDisaAktarmaAdi(raporAdi) + QStringLiteral(".xlsx");
}

void vkRaporYazdir(const QString &raporAdi, const QList<Dataset *> &veriler, TvkPrintType tur)
{
    vkMsgUyariDur(!vkRaporAdiGecerliMi(raporAdi),
                  QStringLiteral("\"%1\" geçerli bir rapor adı değil.\r\nRapor adı klasör bilgisi "
                                 "(\"/\", \"\\\") ya da \"..\" içeremez.")
                      .arg(raporAdi),
                  nullptr);

    const QString yol = vkRaporSablonYolu(raporAdi);
    if (!QFileInfo::exists(yol) && !hazirSablonuKopyala(uzantisiz(raporAdi), yol)) {
        try {
            writeTemplateFile(ReportTemplate::emptyA4(uzantisiz(raporAdi)), yol);
        } catch (const ReportError &e) {
            hataVer(e);
        }
        // Printing or exporting an empty page as if it were the report would mislead.
        if (tur == vkPtYazdir || tur == vkPtPDF || tur == vkPtXLS) {
            vkMsgFormGoster(
                QStringLiteral("\"%1\" raporunun şablonu bulunamadığı için boş bir şablon "
                               "oluşturuldu:\r\n%2\r\n\r\nRaporu hazırlamak için yazdırma "
                               "düğmesine Ctrl tuşu ile birlikte basarak tasarım ekranını "
                               "açınız.")
                    .arg(uzantisiz(raporAdi), QDir::toNativeSeparators(yol)),
                0, QStringLiteral("Rapor Bilgisi"), 4);
            return;
        }
    }

    const QString yazici = tur == vkPtYazdir ? services().defaultPrinterName() : QString();
    vkMsgUyariDur(tur == vkPtYazdir && yazici.isEmpty(),
                  QStringLiteral("Bilgisayarda varsayılan bir yazıcı tanımlı değil.\r\nRaporu "
                                 "yazdırmak için bir yazıcı kurunuz ya da raporu önizleme "
                                 "ekranından PDF olarak kaydediniz."),
                  nullptr);

    TvkRaporVerisi veri(veriler);
    try {
        ReportTemplate sablon = readTemplateFile(yol);
        if (sablon.name.isEmpty())
            sablon.name = uzantisiz(raporAdi);
        veri.detaylariBagla(sablon);

        if (tur == vkPtDizayn) {
            ReportDesigner tasarim(vkRaporMetinleri(), vkAktifForm());
            tasarim.setData(&veri.veri());
            tasarim.setTemplate(sablon);
            tasarim.setFilePath(yol);
            tasarim.exec();
            return;
        }

        // Printing and the PDF lay out and paint page by page; the preview keeps every page
        // laid out so that paging and its exports need no second run.
        switch (tur) {
        case vkPtOnizleme: {
            ReportPreview onizleme(ReportRenderer::render(sablon, veri.veri(), cizimAyarlari()),
                                   vkRaporMetinleri(), vkAktifForm());
            onizleme.setExportBaseName(vkRaporKlasoru() + vkRaporDisaAktarmaAdi(raporAdi));
            onizleme.setPdfOptions(pdfAyarlari(raporAdi));
            onizleme.setXlsxOptions(xlsxAyarlari(raporAdi));
            onizleme.exec();
            break;
        }
        case vkPtYazdir: {
            QPrinter yazdirici(QPrinter::HighResolution);
            yazdirici.setPrinterName(yazici);
            yazdirici.setDocName(uzantisiz(raporAdi));
            try {
                ReportOutput::print(sablon, veri.veri(), cizimAyarlari(), yazdirici);
            } catch (const ReportError &) {
                throw EBeklenenHata(
                    QStringLiteral("Rapor \"%1\" yazıcısına gönderilemedi.").arg(yazici));
            }
            break;
        }
        case vkPtPDF: {
            const QString pdf = vkRaporPdfYolu(raporAdi);
            ReportOutput::writePdf(sablon, veri.veri(), cizimAyarlari(), pdf,
                                   pdfAyarlari(raporAdi));
            vkCiktiDosyasiniAc(pdf, vkAktifForm());
            break;
        }
        case vkPtXLS: {
            const QString xlsx = vkRaporXlsYolu(raporAdi);
            ReportOutput::writeXlsx(ReportRenderer::render(sablon, veri.veri(), cizimAyarlari()),
                                    xlsx, xlsxAyarlari(raporAdi));
            vkCiktiDosyasiniAc(xlsx, vkAktifForm());
            break;
        }
        case vkPtDizayn:
            break;
        }
    } catch (const ReportError &e) {
        hataVer(e);
    }
}

QStringList vkHazirRaporlar()
{
    QStringList adlar;
    const QStringList dosyalar =
        QDir(hazirRaporKlasoru).entryList({QStringLiteral("*") + uzanti()}, QDir::Files);
    for (const QString &dosya : dosyalar)
        adlar.append(uzantisiz(dosya));
    adlar.sort();
    return adlar;
}

QStringList vkRaporlariKur()
{
    QStringList kopyalananlar;
    const QString klasor = vkRaporKlasoru();
    for (const QString &ad : vkHazirRaporlar()) {
        const QString hedef = klasor + ad + uzanti();
        if (!QFileInfo::exists(hedef) && hazirSablonuKopyala(ad, hedef))
            kopyalananlar.append(ad);
    }
    return kopyalananlar;
}
