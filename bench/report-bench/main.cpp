// report-bench [pages] [--kept] [--qtextdocument rows]: the report runner writing the shipped
// "Ödeme Raporu" to PDF page by page, against the same rows drawn straight onto a QPdfWriter
// with QPainter, in one run: time per page, pages a second and peak memory (VmHWM), at a tenth
// of the pages and at all of them, so that a peak growing with the page count shows.
// --kept also times today's whole-document path (laid out first, then painted; the preview's).
// --qtextdocument rows adds Qt's QTextDocument printing the rows as an HTML table (slow: 0 by
// default). The program folder is a temporary one; nothing is opened on the desktop.

#include "BenchOlcum.h"
#include "DuzCizim.h"
#include "OdemeVerisi.h"
#include "Olcum.h"
#include "ReportDataSource.h"
#include "ReportOutput.h"
#include "ReportRenderer.h"
#include "Services.h"
#include "TemplateFile.h"
#include "vkKlasor.h"
#include "vkRapor.h"
#include "vkYerel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace {

// Keeps exported files off the desktop.
class SessizServisler : public Services
{
public:
    bool openFile(const QString &) override { return true; }
    bool startProgram(const QString &, const QStringList &) override { return true; }
};

struct Olcu
{
    double saniye = 0;
    int sayfa = 0;
    double tepeMb = 0;
    double kb = 0;
    double sayfaSaniye() const { return saniye / qMax(1, sayfa); }
};

Olcu olc(const QString &pdf, const std::function<void()> &is)
{
    bench::tepeBellegiSifirla();
    QElapsedTimer t;
    t.start();
    is();
    Olcu o;
    o.saniye = t.nsecsElapsed() / 1e9;
    o.tepeMb = double(bench::durumKb("VmHWM")) / 1024.0;
    o.sayfa = olcum::pdfSayfaSayisi(pdf);
    o.kb = QFileInfo(pdf).size() / 1024.0;
    return o;
}

void yaz(const char *ad, const Olcu &o)
{
    std::printf("%-44s %8.3f s %6d pages %8.1f pages/s %7.2f ms/page  peak %7.1f MB %9.0f KB\n", ad,
                o.saniye, o.sayfa, o.sayfa / o.saniye, o.sayfaSaniye() * 1e3, o.tepeMb, o.kb);
}

// Rows that fill `pages` pages of the template with room for its summary on the last: 44 rows
// under the title, 50 on each further page, 16 mm of summary.
int satirlar(int pages)
{
    return pages <= 1 ? 40 : 44 + 50 * (pages - 1) - 4;
}

QString metin(const QString &s)
{
    return s.toHtmlEscaped();
}

double qtextDocument(const OdemeVerisi &veri, int n, const QString &qtPdf)
{
    QElapsedTimer t;
    t.start();
    QString html;
    html.reserve(n * 260);
    QTextStream out(&html);
    out << "<h2>ÖDEME RAPORU</h2><table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" "
           "border=\"0\" style=\"font-size:8pt\"><thead><tr><th>Sıra</th><th>İşlem Tarihi</th>"
           "<th>Vade Tarihi</th><th>Adı Soyadı</th><th>Açıklama</th><th>Borç</th>"
           "<th>Alacak</th><th>Ödendi</th></tr></thead>";
    double borc = 0;
    double alacak = 0;
    for (int i = 0; i < n; ++i) {
        const OdemeSatiri s = veri.satir(i);
        borc += s.borc;
        alacak += s.alacak;
        out << "<tr><td align=\"right\">" << i + 1 << "</td><td>" << vkTarihMetni(s.islem.date())
            << "</td><td>" << vkTarihMetni(s.vade.date()) << "</td><td>"
            << metin(s.adi + QLatin1Char(' ') + s.soyadi) << "</td><td>"
            << metin(s.aciklama1 + QLatin1Char(' ') + s.aciklama2) << "</td><td align=\"right\">"
            << vkSayiMetni(s.borc, 2) << "</td><td align=\"right\">" << vkSayiMetni(s.alacak, 2)
            << "</td><td align=\"center\">" << s.odendi << "</td></tr>";
    }
    out << "<tr><td colspan=\"5\" align=\"right\"><b>Genel Toplam:</b></td><td align=\"right\"><b>"
        << vkSayiMetni(borc, 2) << "</b></td><td align=\"right\"><b>" << vkSayiMetni(alacak, 2)
        << "</b></td><td></td></tr></table>";
    out.flush();
    QTextDocument belge;
    belge.setHtml(html);
    {
        QPdfWriter yazici(qtPdf);
        yazici.setPageSize(QPageSize(QPageSize::A4));
        yazici.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        yazici.setResolution(1200);
        belge.print(&yazici);
    }
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("SENET_HOME", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vkYerelAyarla();
    setServices(std::make_unique<SessizServisler>());
    int pages = 20000;
    bool kept = false;
    int qtRows = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--kept"))
            kept = true;
        else if (args.at(i) == QLatin1String("--qtextdocument") && i + 1 < args.size())
            qtRows = args.at(++i).toInt();
        else
            pages = qMax(1, args.at(i).toInt());
    }
    vkRaporlariKur();
    const ReportTemplate sablon =
        readTemplateFile(vkRaporSablonYolu(QStringLiteral("Ödeme Raporu")));
    const QString unvan = QStringLiteral("Yıldız Mobilya Ltd. Şti.");
    RenderOptions ayar;
    ayar.now = QDateTime(QDate(2026, 3, 9), QTime(14, 30));
    ayar.booleanTexts = QStringLiteral("Evet;Hayır");
    PdfOptions pdfAyar;
    pdfAyar.creator = QStringLiteral("report-bench");
    const OdemeVerisi veri;

    const auto calistir = [&](int satir, const QString &pdf, bool butun) {
        ReportData data;
        data.add(std::make_unique<OdemeKaynagi>(satir));
        data.add(std::make_unique<MemoryDataSource>(
            QStringLiteral("Parametreler"), QStringList{QStringLiteral("FirmaBilgileri_Unvani")},
            QList<QVariantList>{{unvan}}));
        if (butun)
            ReportOutput::writePdf(ReportRenderer::render(sablon, data, ayar), pdf, pdfAyar);
        else
            ReportOutput::writePdf(sablon, data, ayar, pdf, pdfAyar);
    };
    const QString raporPdf = home.filePath(QStringLiteral("rapor.pdf"));
    const QString duzPdf = home.filePath(QStringLiteral("qpainter.pdf"));
    const int n = satirlar(pages);
    const int onda = satirlar(qMax(1, pages / 10));

    // Fonts and the PDF engine's first use are paid before timing.
    calistir(satirlar(20), raporPdf, false);
    duzCiz(veri, satirlar(20), duzPdf, ayar.now, unvan);

    // The layout alone: every page laid out and its texts formatted, nothing painted.
    struct Birak : PageSink
    {
        int sayfa = 0;
        void addPage(RenderedPage &&) override { ++sayfa; }
    };
    Olcu duzen;
    {
        ReportData data;
        data.add(std::make_unique<OdemeKaynagi>(n));
        Birak birak;
        QElapsedTimer t;
        t.start();
        ReportRenderer::stream(sablon, data, ayar, birak);
        duzen.saniye = t.nsecsElapsed() / 1e9;
        duzen.sayfa = birak.sayfa;
    }
    const Olcu kucuk = olc(raporPdf, [&] { calistir(onda, raporPdf, false); });
    const Olcu rapor = olc(raporPdf, [&] { calistir(n, raporPdf, false); });
    const Olcu duz = olc(duzPdf, [&] { duzCiz(veri, n, duzPdf, ayar.now, unvan); });
    Olcu butun;
    if (kept)
        butun = olc(raporPdf, [&] { calistir(n, raporPdf, true); });

    std::printf("Ödeme Raporu, %d rows; peak memory is VmHWM over each run alone\n", n);
    yaz("report runner, page by page -> PDF", rapor);
    yaz("  the same at a tenth of the pages", kucuk);
    std::printf("%-44s %8.3f s %6d pages %8.1f pages/s %7.2f ms/page\n",
                "  of which layout alone (two passes, no PDF)", duzen.saniye, duzen.sayfa,
                duzen.sayfa / duzen.saniye, duzen.sayfaSaniye() * 1e3);
    yaz("QPainter on QPdfWriter, same rows (baseline)", duz);
    if (kept)
        yaz("whole document laid out, then painted", butun);
    const double oran = rapor.sayfaSaniye() / duz.sayfaSaniye();
    std::printf("time per page, runner / QPainter: %.2f (goal <= 1.30) %s\n", oran,
                oran <= 1.3 ? "met" : "NOT met");
    std::printf("pages/s: %.0f (goal >= 400) %s\n", rapor.sayfa / rapor.saniye,
                rapor.sayfa / rapor.saniye >= 400 ? "met" : "NOT met");
    std::printf("peak memory at %d pages: %.1f MB (goal < 300 MB) %s; at %d pages: %.1f MB\n",
                rapor.sayfa, rapor.tepeMb, rapor.tepeMb < 300 ? "met" : "NOT met", kucuk.sayfa,
                kucuk.tepeMb);
    if (kept)
        std::printf("whole document / page by page: time %.2f, peak memory %.2f\n",
                    butun.saniye / rapor.saniye, butun.tepeMb / rapor.tepeMb);
    if (qtRows > 0) {
        const QString qtPdf = home.filePath(QStringLiteral("qtextdocument.pdf"));
        const double qt = qtextDocument(veri, qtRows, qtPdf);
        const int qtSayfa = olcum::pdfSayfaSayisi(qtPdf);
        std::printf("QTextDocument table -> PDF, %d rows: %8.3f s %6d pages %8.1f pages/s; "
                    "runner per page over it: %.2f\n",
                    qtRows, qt, qtSayfa, qtSayfa / qt, rapor.sayfaSaniye() / (qt / qtSayfa));
    }
    return 0;
}
