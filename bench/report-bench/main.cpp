// report-bench [rows]: times the report runner writing the shipped "Ödeme Raporu" to PDF
// against Qt's QTextDocument printing the same rows as an HTML table to PDF, in one run.
// The program folder is a temporary one; nothing is opened on the desktop.

#include "Dataset.h"
#include "Services.h"
#include "vkKlasor.h"
#include "vkRapor.h"
#include "vkYerel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>

namespace {

// Keeps exported files off the desktop.
class SessizServisler : public Services
{
public:
    bool openFile(const QString &) override { return true; }
    bool startProgram(const QString &, const QStringList &) override { return true; }
};

struct Satir
{
    QDateTime islem;
    QDateTime vade;
    QString adi;
    QString soyadi;
    double borc;
    double alacak;
    QString aciklama1;
    QString aciklama2;
    QString odendi;
};

QList<Satir> satirlar(int n)
{
    static const char *adlar[] = {"Ayşe", "Mehmet", "Fatma", "Ömer", "Şule", "İsmail", "Gül"};
    static const char *soyadlar[] = {"Yılmaz", "Kaya", "Demir", "Çelik", "Şahin", "Öztürk"};
    QList<Satir> s;
    s.reserve(n);
    const QDateTime bas(QDate(2025, 1, 1), QTime(0, 0));
    for (int i = 0; i < n; ++i) {
        s.append({bas.addDays(i % 700), bas.addDays(i % 700 + 30), QString::fromUtf8(adlar[i % 7]),
                  QString::fromUtf8(soyadlar[i % 6]), 1000.0 + (i % 997) * 1.25,
                  i % 3 == 0 ? 250.0 : 0.0, QStringLiteral("Taksit %1").arg(i % 12 + 1),
                  QStringLiteral("Senet"), QString::fromLatin1(i % 2 ? "E" : "H")});
    }
    return s;
}

int pdfSayfaSayisi(const QString &pdf)
{
    // The page tree's "/Count n" is the largest count in a PDF that QPdfWriter writes.
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString data = QString::fromLatin1(f.readAll());
    int pages = -1;
    auto it = QRegularExpression(QStringLiteral("/Count (\\d+)")).globalMatch(data);
    while (it.hasNext())
        pages = qMax(pages, it.next().captured(1).toInt());
    return pages;
}

QString metin(const QString &s)
{
    return s.toHtmlEscaped();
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
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const QList<Satir> veri = satirlar(n);

    Dataset liste;
    liste.setObjectName(QStringLiteral("qrListe"));
    for (const char *alan : {"IslemTarihi", "VadeTarihi"})
        liste.addField(QString::fromLatin1(alan), FieldType::DateTime);
    for (const char *alan : {"Adi", "Soyadi"})
        liste.addField(QString::fromLatin1(alan), FieldType::Text);
    for (const char *alan : {"Borc", "Alacak"})
        liste.addField(QString::fromLatin1(alan), FieldType::Float);
    for (const char *alan : {"Aciklama1", "Aciklama2", "Odendi"})
        liste.addField(QString::fromLatin1(alan), FieldType::Text);
    liste.addField(QStringLiteral("tblOdemeID"), FieldType::Integer);
    liste.open();
    for (int i = 0; i < veri.size(); ++i) {
        const Satir &s = veri.at(i);
        liste.appendRow({s.islem, s.vade, s.adi, s.soyadi, s.borc, s.alacak, s.aciklama1,
                         s.aciklama2, s.odendi, i + 1});
    }
    liste.first();
    Dataset parametreler;
    parametreler.setObjectName(QStringLiteral("CdsParametreler"));
    parametreler.addField(QStringLiteral("FirmaBilgileri_Unvani"), FieldType::Text);
    parametreler.open();
    parametreler.appendRow({QStringLiteral("Yıldız Mobilya Ltd. Şti.")});
    vkRaporlariKur();

    // The runner: template read, data bound, laid out, PDF written.
    QElapsedTimer t;
    t.start();
    vkRaporYazdir(QStringLiteral("Ödeme Raporu"), {&liste, &parametreler}, vkPtPDF);
    const double rapor = t.nsecsElapsed() / 1e9;
    const QString raporPdf = vkRaporPdfYolu(QStringLiteral("Ödeme Raporu"));
    const int raporSayfa = pdfSayfaSayisi(raporPdf);

    // Qt alone: the same rows as an HTML table, printed to PDF.
    t.restart();
    QString html;
    html.reserve(n * 260);
    QTextStream out(&html);
    out << "<h2>ÖDEME RAPORU</h2><table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" "
           "border=\"0\" style=\"font-size:8pt\"><thead><tr><th>Sıra</th><th>İşlem Tarihi</th>"
           "<th>Vade Tarihi</th><th>Adı Soyadı</th><th>Açıklama</th><th>Borç</th>"
           "<th>Alacak</th><th>Ödendi</th></tr></thead>";
    double borc = 0;
    double alacak = 0;
    for (int i = 0; i < veri.size(); ++i) {
        const Satir &s = veri.at(i);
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
    const QString qtPdf = home.filePath(QStringLiteral("qtextdocument.pdf"));
    QTextDocument belge;
    belge.setHtml(html);
    {
        QPdfWriter yazici(qtPdf);
        yazici.setPageSize(QPageSize(QPageSize::A4));
        yazici.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        yazici.setResolution(1200);
        belge.print(&yazici);
    }
    const double qt = t.nsecsElapsed() / 1e9;
    const int qtSayfa = pdfSayfaSayisi(qtPdf);

    std::printf("rows: %d\n", n);
    std::printf("report runner (Ödeme Raporu -> PDF): %8.3f s  %5d pages  %8.1f pages/s  "
                "%7.0f KB\n",
                rapor, raporSayfa, raporSayfa / rapor, QFileInfo(raporPdf).size() / 1024.0);
    std::printf("QTextDocument table -> PDF:          %8.3f s  %5d pages  %8.1f pages/s  "
                "%7.0f KB\n",
                qt, qtSayfa, qtSayfa / qt, QFileInfo(qtPdf).size() / 1024.0);
    std::printf("ratio runner / QTextDocument (time): %.2f\n", rapor / qt);
    std::printf("ratio per page (runner s/page over QTextDocument s/page): %.2f\n",
                (rapor / raporSayfa) / (qt / qtSayfa));
    return 0;
}
