// report-bench [pages] [--kept] [--qtextdocument rows] [--rounds N]
//              [--kind sqlite|postgresql|both|none] [--movements N] [--customers N]
//              [--home DIR] [--server S] [--user U]
// The report runner writing the shipped "Ödeme Raporu" to PDF page by page, against the same
// rows drawn straight onto a QPdfWriter with QPainter, the two in turn over the rounds: time
// per page, pages a second and peak memory (VmHWM), at a tenth of the pages and at all of them,
// so that a peak growing with the page count shows. The rows are made in memory.
// Then, for each engine of --kind, the report's rows from a senet-gen database (the list
// screen's statement, every movement) read through the program's own dataset and run to PDF,
// in turn with the in-memory rows of the same count: the reading counted in.
// --kept also times today's whole-document path (laid out first, then painted; the preview's).
// --qtextdocument rows adds Qt's QTextDocument printing the rows as an HTML table (slow: 0 by
// default). The program folder is DIR (databases kept between runs); nothing is opened on the
// desktop.

#include "AnaFormU.h"
#include "BenchHedef.h"
#include "BenchOlcum.h"
#include "BenchSira.h"
#include "BenchUretim.h"
#include "DMu.h"
#include "Dataset.h"
#include "DuzCizim.h"
#include "ListeEkrani.h"
#include "OdemeVerisi.h"
#include "Olcum.h"
#include "PgTestServer.h"
#include "ReportDataSource.h"
#include "ReportOutput.h"
#include "ReportRenderer.h"
#include "Services.h"
#include "TemplateFile.h"
#include "vkBaglanti.h"
#include "vkDurum.h"
#include "vkKlasor.h"
#include "vkRapor.h"
#include "vkRaporVerisi.h"
#include "vkSema.h"
#include "vkYerel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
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

// Sides timed in turn over the rounds; each side's run with the median time is kept (its
// pages, peak and size with it), and the min beside it.
struct Turlar
{
    QList<Olcu> olculer;
    bench::Sureler sureler;
    Olcu ortanca() const
    {
        QList<Olcu> v = olculer;
        std::sort(v.begin(), v.end(),
                  [](const Olcu &a, const Olcu &b) { return a.saniye < b.saniye; });
        return v.isEmpty() ? Olcu() : v.at(v.size() / 2);
    }
};

void sirayla(int rounds, const QList<std::function<Olcu()>> &sides, QList<Turlar> &out)
{
    out = QList<Turlar>(sides.size());
    QList<bench::Taraf> taraflar;
    for (qsizetype k = 0; k < sides.size(); ++k)
        taraflar << [&, k] {
            const Olcu o = sides.at(k)();
            out[k].olculer << o;
            return o.saniye * 1000;
        };
    QList<bench::Sureler> sureler;
    bench::sirayla(rounds, taraflar, sureler);
    for (qsizetype k = 0; k < sides.size(); ++k)
        out[k].sureler = sureler.value(k);
}

void yaz(const char *ad, const Olcu &o)
{
    std::printf("%-46s %8.3f s %6d pages %8.1f pages/s %7.2f ms/page  peak %7.1f MB %9.0f KB\n", ad,
                o.saniye, o.sayfa, o.sayfa / o.saniye, o.sayfaSaniye() * 1e3, o.tepeMb, o.kb);
}

// The median run of the rounds, and the min of the times beside it.
void yaz(const char *ad, const Turlar &t)
{
    yaz(ad, t.ortanca());
    std::printf("%-46s %8.3f s (min of %lld rounds)\n", "", t.sureler.enAz() / 1000,
                static_cast<long long>(t.sureler.ms.size()));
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

// The report's rows from the database of one engine, through the program's dataset, in turn
// with the same number of rows made in memory.
struct VeritabaniSonucu
{
    QString motor;
    qint64 satir = 0;
    Turlar veritabani;
    Turlar bellek;
    bench::Sureler okuma; // of the database runs: the dataset's open alone
};

bool veritabaniOlc(
    DbEngine engine, const QString &folder, const QString &server, const QString &user,
    int customers, qint64 movements, int rounds,
    const std::function<void(ReportData &, int, const QString &)> &bellekteCalistir,
    const std::function<void(const TvkRaporVerisi &, const QString &)> &veriyleCalistir,
    const QString &pdf, VeritabaniSonucu &sonuc)
{
    QTextStream out(stdout);
    const bool lite = engine == DbEngine::SQLite;
    sonuc.motor = lite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
    bench::Hedef h;
    h.engine = engine;
    h.name = QStringLiteral("reportbench_%1").arg(movements);
    if (!bench::hedefiHazirla(h, folder, server, user, customers, movements, out))
        return false;
    TDm dm;
    // The main window is made before the sign-in, as at program start; its list screen
    // builds the statement.
    TAnaForm ana;
    vkVeritabaniTuru = lite ? dbSQLite : dbPostgreSQL;
    if (!vkBaglan(dm.AnaDB, h.server, h.name, h.user, QString(), h.user.isEmpty(), false,
                  vkVeritabaniTuru)) {
        out << "Bağlanılamadı: " << vkSonHata << '\n';
        return false;
    }
    if (!lite)
        dm.AnaDB->execute(QStringLiteral("ANALYZE"));
    const QString sql = ekranSorgusu(ana);
    Dataset parametreler;
    parametreler.setObjectName(QStringLiteral("CdsParametreler"));
    parametreler.addField(QStringLiteral("FirmaBilgileri_Unvani"), FieldType::Text);
    parametreler.open();
    parametreler.appendRow({QStringLiteral("Yıldız Mobilya Ltd. Şti.")});
    {
        // Once untimed: the engine's pages are in memory for every round.
        Dataset qr(dm.AnaDB);
        qr.setSql(sql);
        qr.open();
        sonuc.satir = qr.recordCount();
    }
    const auto veritabani = [&] {
        return olc(pdf, [&] {
            Dataset qr(dm.AnaDB);
            qr.setObjectName(QStringLiteral("qrListe"));
            qr.setSql(sql);
            QElapsedTimer t;
            t.start();
            qr.open();
            sonuc.okuma.ms << double(t.nsecsElapsed()) / 1e6;
            const TvkRaporVerisi veri({&qr, &parametreler});
            veriyleCalistir(veri, pdf);
        });
    };
    const auto bellek = [&] {
        return olc(pdf, [&] {
            ReportData data;
            bellekteCalistir(data, int(sonuc.satir), pdf);
        });
    };
    QList<Turlar> t;
    sirayla(rounds, {veritabani, bellek}, t);
    sonuc.veritabani = t.value(0);
    sonuc.bellek = t.value(1);
    dm.AnaDB->close();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("report-bench"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("pages"),
                                 QStringLiteral("Bellekteki satırların sayfa sayısı (20000)"));
    const QCommandLineOption keptOption(QStringLiteral("kept"),
                                        QStringLiteral("Bütün belgeyi önce dizip sonra çiz"));
    const QCommandLineOption qtOption(QStringLiteral("qtextdocument"),
                                      QStringLiteral("QTextDocument ile bu kadar satır"),
                                      QStringLiteral("rows"), QStringLiteral("0"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Tur sayısı"),
                                          QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption kind(
        QStringLiteral("kind"), QStringLiteral("Veritabanından: sqlite | postgresql | both | none"),
        QStringLiteral("kind"), QStringLiteral("both"));
    const QCommandLineOption movements = bench::hareketSecenegi();
    const QCommandLineOption customers = bench::musteriSecenegi();
    const QCommandLineOption homeOption = bench::klasorSecenegi(QStringLiteral("report-bench"));
    const QCommandLineOption server = bench::sunucuSecenegi();
    const QCommandLineOption user = bench::kullaniciSecenegi();
    parser.addOptions(
        {keptOption, qtOption, roundsOption, kind, movements, customers, homeOption, server, user});
    parser.process(app);
    const int pages = parser.positionalArguments().isEmpty()
                          ? 20000
                          : qMax(1, parser.positionalArguments().first().toInt());
    const bool kept = parser.isSet(keptOption);
    const int qtRows = parser.value(qtOption).toInt();
    const int rounds = qMax(1, parser.value(roundsOption).toInt());
    const QString folder = QDir(parser.value(homeOption)).absolutePath();
    QDir().mkpath(folder);
    qputenv("SENET_HOME", QFile::encodeName(folder));
    QTemporaryDir home;
    vkYerelAyarla();
    setServices(std::make_unique<SessizServisler>());
    vkVeriKatmaniniKur();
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

    const auto bellekte = [&](ReportData &data, int satir, const QString &pdf) {
        data.add(std::make_unique<OdemeKaynagi>(satir));
        data.add(std::make_unique<MemoryDataSource>(
            QStringLiteral("Parametreler"), QStringList{QStringLiteral("FirmaBilgileri_Unvani")},
            QList<QVariantList>{{unvan}}));
        ReportOutput::writePdf(sablon, data, ayar, pdf, pdfAyar);
    };
    const auto calistir = [&](int satir, const QString &pdf, bool butun) {
        ReportData data;
        if (!butun) {
            bellekte(data, satir, pdf);
            return;
        }
        data.add(std::make_unique<OdemeKaynagi>(satir));
        data.add(std::make_unique<MemoryDataSource>(
            QStringLiteral("Parametreler"), QStringList{QStringLiteral("FirmaBilgileri_Unvani")},
            QList<QVariantList>{{unvan}}));
        ReportOutput::writePdf(ReportRenderer::render(sablon, data, ayar), pdf, pdfAyar);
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
    QList<Turlar> turlar;
    sirayla(rounds,
            {[&] { return olc(raporPdf, [&] { calistir(n, raporPdf, false); }); },
             [&] { return olc(duzPdf, [&] { duzCiz(veri, n, duzPdf, ayar.now, unvan); }); }},
            turlar);
    const Olcu rapor = turlar.at(0).ortanca();
    const Olcu duz = turlar.at(1).ortanca();
    Olcu butun;
    if (kept)
        butun = olc(raporPdf, [&] { calistir(n, raporPdf, true); });

    std::printf("Ödeme Raporu, %d rows; peak memory is VmHWM over each run alone; runner and "
                "QPainter in turn, %d rounds (the median run shown)\n",
                n, rounds);
    yaz("report runner, page by page -> PDF", turlar.at(0));
    yaz("  the same at a tenth of the pages", kucuk);
    std::printf("%-46s %8.3f s %6d pages %8.1f pages/s %7.2f ms/page\n",
                "  of which layout alone (two passes, no PDF)", duzen.saniye, duzen.sayfa,
                duzen.sayfa / duzen.saniye, duzen.sayfaSaniye() * 1e3);
    yaz("QPainter on QPdfWriter, same rows (baseline)", turlar.at(1));
    if (kept)
        yaz("whole document laid out, then painted", butun);
    const double oran = rapor.sayfaSaniye() / duz.sayfaSaniye();
    std::printf("time per page, runner / QPainter: %.2f (median), %.2f (min) (goal <= 1.30) %s\n",
                oran,
                turlar.at(0).sureler.enAz() / turlar.at(1).sureler.enAz() * duz.sayfa /
                    qMax(1, rapor.sayfa),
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
    std::fflush(stdout);

    const QString k = parser.value(kind);
    const QList<DbEngine> engines = bench::motorlar(k);
    int rc = 0;
    for (const DbEngine engine : std::as_const(engines)) {
        VeritabaniSonucu v;
        if (!veritabaniOlc(
                engine, folder, parser.value(server), parser.value(user),
                parser.value(customers).toInt(), parser.value(movements).toLongLong(), rounds,
                bellekte,
                [&](const TvkRaporVerisi &veriler, const QString &pdf) {
                    ReportOutput::writePdf(sablon, veriler.veri(), ayar, pdf, pdfAyar);
                },
                raporPdf, v)) {
            rc = 1;
            continue;
        }
        const Olcu d = v.veritabani.ortanca();
        const Olcu b = v.bellek.ortanca();
        std::printf("\nÖdeme Raporu from the %s database, %lld rows through the program's "
                    "dataset, in turn with the same count of rows made in memory, %d rounds:\n",
                    qPrintable(v.motor), static_cast<long long>(v.satir), rounds);
        yaz("rows from the database (read + report)", v.veritabani);
        std::printf("%-46s %8.3f s (median), %8.3f s (min)\n", "  of which the dataset's open",
                    v.okuma.ortanca() / 1000, v.okuma.enAz() / 1000);
        yaz("rows made in memory (report alone)", v.bellek);
        std::printf("pages/s, database / in memory: %.1f / %.1f = %.2f (median runs)\n",
                    d.sayfa / d.saniye, b.sayfa / b.saniye,
                    (d.sayfa / d.saniye) / (b.sayfa / b.saniye));
        std::fflush(stdout);
    }
    PgTestServer::instance().stop();
    return rc;
}
