// The report runner: aliases, names and paths, the refused names, the missing template, the
// datasets that reach a report, the outputs and the shipped templates' installation.

#include "Dispatcher.h"
#include "FileSizeLimit.h"
#include "RaporFixture.h"
#include "ReportDesigner.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "ReportRenderer.h"
#include "TemplateFile.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkKlasor.h"
#include "vkMessages.h"
#include "vkRapor.h"
#include "vkRaporMetinleri.h"
#include "vkRaporVerisi.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace rapor_fixture;

namespace {

// Runs `inspect` on the next modal window once it is up, then closes it.
void modalPencereyiKapat(std::function<void(QWidget *)> inspect)
{
    // The timer is parented to qApp so it outlives this call and keeps ticking inside the nested
    // event loop of the modal window that the next report call opens. For that reason it must be
    // armed before that call, not after. It polls every 10 ms.
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        QWidget *modal = QApplication::activeModalWidget();
        // No modal window is up yet, so the next tick tries again.
        if (!modal)
            return;
        // The timer is stopped and scheduled for deletion before `inspect` runs, so only the first
        // modal window found is handled. `deleteLater` is used because the timer's own slot is
        // still executing.
        timer->stop();
        timer->deleteLater();
        inspect(modal);
        // Closing the window ends its modal loop, which lets the report call that opened it return
        // to the test.
        modal->close();
    });
    timer->start();
}

// Builds one text object for a band. The format defaults to empty.
ReportObject metin(const QString &text, QRectF rect, const QString &format = {})
{
    ReportObject o;
    o.text = text;
    o.rect = rect;
    o.format = format;
    // The name is "M" followed by the text's hash modulo 100000, so it lies between M0 and M99999.
    // Two objects with the same text get the same name.
    o.name = QStringLiteral("M%1").arg(qHash(text) % 100000);
    return o;
}

// A small list report over "Liste" with the company name and a total.
void listeSablonuYaz(const QString &raporAdi)
{
    // The template gets three bands: a title, a master data band and a summary. The tests that
    // open it in the designer expect exactly this count.
    ReportTemplate t = ReportTemplate::emptyA4(raporAdi);
    ReportBand title;
    title.type = BandType::ReportTitle;
    title.height = 10;
    // The title reads two fields of the "Parametreler" source, so a run that should print them
    // must also pass `parametreler(&owner)`.
    title.objects << metin(QStringLiteral("[Parametreler.\"FirmaBilgileri_Unvani\"] "
                                          "[Parametreler.\"FirmaBilgileri_TcNo/VergiNo\"]"),
                           {0, 0, 190, 8});
    ReportBand data;
    data.type = BandType::MasterData;
    data.height = 6;
    // "Liste" is the alias that `vkRaporTakmaAdi` derives from "qrListe", the default dataset name
    // of `liste()`.
    data.dataAlias = QStringLiteral("Liste");
    data.objects << metin(QStringLiteral("[Liste.\"Adi\"]"), {0, 0, 100, 6})
                 << metin(QStringLiteral("[Liste.\"Borc\"]"), {100, 0, 40, 6},
                          QStringLiteral(",0.00"));
    ReportBand summary;
    summary.type = BandType::Summary;
    summary.height = 6;
    // The sum over the two rows of `liste()` is 1234.5 + 10.0 = 1244.5, which the tests read back
    // as "Toplam 1.244,50".
    summary.objects << metin(QStringLiteral("Toplam [SUM(Liste.\"Borc\")]"), {0, 0, 140, 6},
                             QStringLiteral(",0.00"));
    t.bands << title << data << summary;
    // It is only called with names that the template path accepts, so the path is never empty
    // here.
    writeTemplateFile(t, vkRaporSablonYolu(raporAdi));
}

// Two rows with Turkish letters. The dataset name decides the alias (qrListe gives Liste), so
// callers pass other names to get other aliases.
Dataset *liste(QObject *owner, const QString &ad = QStringLiteral("qrListe"))
{
    return dataset(owner, ad, {{"Adi", FieldType::Text}, {"Borc", FieldType::Float}},
                   {{QStringLiteral("Ayşe Çelik"), 1234.5}, {QStringLiteral("Ömer Şahin"), 10.0}});
}

// The outputs written to a file: column "tur" (TvkPrintType).
void ciktiTurleri()
{
    // Shared by two data functions so they run over the same two file outputs. The value is stored
    // as an int and cast back to `TvkPrintType` in the test.
    QTest::addColumn<int>("tur");
    QTest::newRow("PDF") << int(vkPtPDF);
    QTest::newRow("spreadsheet") << int(vkPtXLS);
}

// Any value other than PDF maps to the spreadsheet path, which lives under _Takas. The PDF path
// lives under Reports.
QString ciktiYolu(int tur)
{
    return tur == vkPtPDF ? vkRaporPdfYolu(QStringLiteral("Liste"))
                          : vkRaporXlsYolu(QStringLiteral("Liste"));
}

} // namespace

// Each slot runs after `init()`, which installs fresh test services and empties the report and
// swap folders. Because of that, no test depends on files or messages left by another.
class TestRapor : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void takmaAd_data();
    void takmaAd();
    void disaAktarmaAdi_data();
    void disaAktarmaAdi();
    void sablonYolu_data();
    void sablonYolu();
    void ciktiYollari();

    void gecersizAdReddedilir_data();
    void gecersizAdReddedilir();
    void eksikSablonBosOlusturulurVeSoylenir_data();
    void eksikSablonBosOlusturulurVeSoylenir();
    void eksikSablonOnizlemedeBosAcilir();
    void eksikHazirSablonGeriKurulur();

    void kapaliDatasetAtlanir();
    void detayAnaImleciGezerVeGeriKoyar();

    void pdfRaporKlasorundeAcilir();
    void xlsTakasKlasorundeAcilir();
    void yaziciYoksaUyarir();
    void acamayanMasaustuSoylenir_data();
    void acamayanMasaustuSoylenir();
    void yazilamayanCiktiKullaniciHatasi_data();
    void yazilamayanCiktiKullaniciHatasi();
    void okunamayanSablonTurkceHata();
    void gecersizDegerliSablon_data();
    void gecersizDegerliSablon();
    void doluDiskteSablonKorunur_data();
    void doluDiskteSablonKorunur();
    void tasarimVeriyleAcilir();
    void onizlemeTurkceVeVeriyle();

    void hazirRaporlarKurulur();

private:
    // Points into `scoped`; it is valid only until the next `init()` resets it.
    TestServices *ts = nullptr;
    std::unique_ptr<ScopedTestServices> scoped;
};

void TestRapor::init()
{
    // The new guard must be created only after this one has restored the real services. Otherwise
    // it would record the previous test's fakes as the ones to restore.
    scoped.reset(); // the previous one puts back what it replaced
    scoped = std::make_unique<ScopedTestServices>();
    ts = &scoped->get();
    // Removing both folders means every test starts with no templates and no outputs. The
    // missing-template tests rely on this.
    QDir(vkRaporKlasoru()).removeRecursively();
    QDir(vkTakasKlasoru()).removeRecursively();
}

// The rows show the prefixes Cds, qry and qr being stripped in any case. "qry" is tried before
// "qr", or "qryListe" would become "yListe". A name with none of these prefixes gets "rpt" in
// front, so "cd", "q" and the empty string fall to that rule. A bare "qr" yields an empty alias.
void TestRapor::takmaAd_data()
{
    QTest::addColumn<QString>("bilesen");
    QTest::addColumn<QString>("takmaAd");
    QTest::newRow("Cds") << "CdsParametreler"
                         << "Parametreler";
    QTest::newRow("CDS upper") << "CDSTaksit"
                               << "Taksit";
    QTest::newRow("qry") << "qryCari"
                         << "Cari";
    QTest::newRow("QRY upper") << "QRYOdeme"
                               << "Odeme";
    QTest::newRow("qry before qr") << "qryListe"
                                   << "Liste";
    QTest::newRow("qr") << "qrListe"
                        << "Liste";
    QTest::newRow("Qr mixed") << "QrListeDetayi"
                              << "ListeDetayi";
    QTest::newRow("qr only") << "qr"
                             << "";
    QTest::newRow("other") << "Liste"
                           << "rptListe";
    QTest::newRow("cd is not cds") << "cdListe"
                                   << "rptcdListe";
    QTest::newRow("q alone") << "qListe"
                             << "rptqListe";
    QTest::newRow("empty") << ""
                           << "rpt";
}

void TestRapor::takmaAd()
{
    QFETCH(QString, bilesen);
    QFETCH(QString, takmaAd);
    QCOMPARE(vkRaporTakmaAdi(bilesen), takmaAd);
}

// The export name turns "/", "\" and "*" into "_", drops a trailing ".rapor", and keeps Turkish
// letters, spaces and existing underscores.
void TestRapor::disaAktarmaAdi_data()
{
    QTest::addColumn<QString>("rapor");
    QTest::addColumn<QString>("ad");
    QTest::newRow("plain") << "Cari Listesi"
                           << "Cari Listesi";
    QTest::newRow("Turkish") << "Ödeme Raporu"
                             << "Ödeme Raporu";
    QTest::newRow("slash") << "Borç/Alacak"
                           << "Borç_Alacak";
    QTest::newRow("backslash and star") << "A\\B*C"
                                        << "A_B_C";
    QTest::newRow("extension dropped") << "Cari Listesi.rapor"
                                       << "Cari Listesi";
    QTest::newRow("detailed") << "Cari Listesi Raporu_Detayli"
                              << "Cari Listesi Raporu_Detayli";
}

void TestRapor::disaAktarmaAdi()
{
    QFETCH(QString, rapor);
    QFETCH(QString, ad);
    QCOMPARE(vkRaporDisaAktarmaAdi(rapor), ad);
}

// The template name keeps "*" and any dot except a double one, and appends ".rapor" unless the
// name already ends with it in any case. Names with a slash, a backslash, "..", only blanks, no
// text, or nothing but the extension are refused.
void TestRapor::sablonYolu_data()
{
    QTest::addColumn<QString>("rapor");
    QTest::addColumn<QString>("dosya"); // under Reports; empty: refused
    QTest::newRow("plain") << "Cari Listesi"
                           << "Cari Listesi.rapor";
    QTest::newRow("has extension") << "Cari Listesi.rapor"
                                   << "Cari Listesi.rapor";
    QTest::newRow("extension any case") << "Cari.RAPOR"
                                        << "Cari.RAPOR";
    QTest::newRow("other dot kept") << "Rapor v1.2"
                                    << "Rapor v1.2.rapor";
    QTest::newRow("star kept") << "Borç*Alacak"
                               << "Borç*Alacak.rapor";
    QTest::newRow("slash") << "Borç/Alacak"
                           << "";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "";
    QTest::newRow("backslash") << "..\\Database\\x"
                               << "";
    QTest::newRow("parent") << "../Dışarı"
                            << "";
    QTest::newRow("dots alone") << ".."
                                << "";
    QTest::newRow("dots inside") << "a..b"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blank") << "   "
                           << "";
    QTest::newRow("extension only") << ".rapor"
                                    << "";
}

void TestRapor::sablonYolu()
{
    QFETCH(QString, rapor);
    QFETCH(QString, dosya);
    // Validity and the path must agree: a refused name gives a null path, never a path into
    // another folder.
    QCOMPARE(vkRaporAdiGecerliMi(rapor), !dosya.isEmpty());
    // The folder is joined without a separator, so `vkRaporKlasoru()` carries its trailing one.
    QCOMPARE(vkRaporSablonYolu(rapor), dosya.isEmpty() ? QString() : vkRaporKlasoru() + dosya);
}

void TestRapor::ciktiYollari()
{
    // The PDF lands in Reports and its "*" becomes "_". The spreadsheet goes to _Takas with the
    // .xlsx extension.
    QCOMPARE(vkRaporPdfYolu(QStringLiteral("Borç*Alacak")),
             testHome() + QStringLiteral("/Reports/Borç_Alacak.pdf"));
    QCOMPARE(vkRaporXlsYolu(QStringLiteral("Ödeme Raporu")),
             testHome() + QStringLiteral("/_Takas/Ödeme Raporu.xlsx"));
}

void TestRapor::gecersizAdReddedilir_data()
{
    QTest::addColumn<QString>("rapor");
    QTest::addColumn<int>("tur");
    QTest::newRow("parent, PDF") << "../Dışarı" << int(vkPtPDF);
    QTest::newRow("folder, designer") << "Alt/Rapor" << int(vkPtDizayn);
    QTest::newRow("empty, spreadsheet") << "" << int(vkPtXLS);
}

void TestRapor::gecersizAdReddedilir()
{
    QFETCH(QString, rapor);
    QFETCH(int, tur);
    QObject owner;
    // A refused name aborts every output type with `EAbort` after exactly one message. Nothing is
    // created: no file outside the folder, no subfolder and not even an empty template inside it.
    QVERIFY_THROWS_EXCEPTION(EAbort, vkRaporYazdir(rapor, {liste(&owner)}, TvkPrintType(tur)));
    QCOMPARE(ts->shown.size(), 1);
    QVERIFY(ts->last().text.contains(QStringLiteral("geçerli bir rapor adı değil")));
    QVERIFY(ts->openedFiles.isEmpty());
    QVERIFY(!QFile::exists(testHome() + QStringLiteral("/Dışarı.rapor")));
    QVERIFY(!QDir(vkRaporKlasoru() + QStringLiteral("Alt")).exists());
    QCOMPARE(QDir(vkRaporKlasoru()).entryList(QDir::Files), QStringList());
}

void TestRapor::eksikSablonBosOlusturulurVeSoylenir_data()
{
    QTest::addColumn<int>("tur");
    QTest::newRow("print") << int(vkPtYazdir);
    QTest::newRow("PDF") << int(vkPtPDF);
    QTest::newRow("spreadsheet") << int(vkPtXLS);
}

void TestRapor::eksikSablonBosOlusturulurVeSoylenir()
{
    QFETCH(int, tur);
    QObject owner;
    const QString ad = QStringLiteral("Yeni Rapor");
    // Unlike a refused name, a missing template does not throw. The call returns normally after
    // creating the template and saying so.
    vkRaporYazdir(ad, {liste(&owner)}, TvkPrintType(tur));

    const ReportTemplate t = readTemplateFile(vkRaporSablonYolu(ad));
    // The new template must equal a default `PageSetup`: A4 with 10 mm margins and no bands.
    QCOMPARE(t.page, PageSetup());
    QCOMPARE(t.page.paper, PaperSize::A4);
    QCOMPARE(t.page.marginLeft, 10.0);
    QCOMPARE(t.page.marginBottom, 10.0);
    QVERIFY(t.bands.isEmpty());
    QCOMPARE(ts->shown.size(), 1);
    QVERIFY(ts->last().text.contains(QStringLiteral("boş bir şablon oluşturuldu")));
    QVERIFY(ts->last().text.contains(QStringLiteral("Yeni Rapor.rapor")));
    // Nothing empty was printed, written or opened as if it were the report.
    QVERIFY(!QFile::exists(vkRaporPdfYolu(ad)));
    QVERIFY(!QFile::exists(vkRaporXlsYolu(ad)));
    QVERIFY(ts->openedFiles.isEmpty());

    // The next run finds the template: no second message.
    ts->clear();
    // Only the PDF row reruns; one output type is enough to show that the created template is
    // found the second time.
    if (tur == vkPtPDF) {
        vkRaporYazdir(ad, {liste(&owner)}, vkPtPDF);
        QVERIFY(ts->shown.isEmpty());
        QCOMPARE(ts->openedFiles, QStringList{vkRaporPdfYolu(ad)});
    }
}

void TestRapor::eksikSablonOnizlemedeBosAcilir()
{
    QObject owner;
    // -1 stays if no `ReportPreview` ever came up, so the comparison with 1 also proves that the
    // preview opened.
    int sayfa = -1;
    modalPencereyiKapat([&](QWidget *w) {
        if (auto *p = qobject_cast<ReportPreview *>(w))
            sayfa = p->document().pageCount();
    });
    vkRaporYazdir(QStringLiteral("Bos"), {liste(&owner)}, vkPtOnizleme);
    QCOMPARE(sayfa, 1);
    QVERIFY(QFile::exists(vkRaporSablonYolu(QStringLiteral("Bos"))));
    // In preview, the empty template opens as one blank page with no message, unlike print, PDF
    // and spreadsheet.
    QVERIFY(ts->shown.isEmpty());
}

void TestRapor::eksikHazirSablonGeriKurulur()
{
    QObject owner;
    const QString ad = QStringLiteral("Cari Listesi");
    // "Cari Listesi" is one of the shipped names, and `init` has removed its file. The run must
    // put the shipped template back silently and writable, then produce the PDF.
    QVERIFY(!QFile::exists(vkRaporSablonYolu(ad)));
    Dataset *cari = dataset(&owner, QStringLiteral("qryCari"),
                            {{"Adi", FieldType::Text}, {"Soyadi", FieldType::Text}},
                            {{QStringLiteral("Ayşe"), QStringLiteral("Çelik")}});
    vkRaporYazdir(ad, {cari, parametreler(&owner)}, vkPtPDF);
    QVERIFY(ts->shown.isEmpty());
    QVERIFY(QFileInfo(vkRaporSablonYolu(ad)).isWritable());
    QCOMPARE(readTemplateFile(vkRaporSablonYolu(ad)).name, ad);
    QCOMPARE(ts->openedFiles, QStringList{vkRaporPdfYolu(ad)});
}

void TestRapor::kapaliDatasetAtlanir()
{
    QObject owner;
    Dataset *dosya = liste(&owner, QStringLiteral("qrDosya"));
    dosya->close();
    Dataset *bagli = liste(&owner, QStringLiteral("qrBagliTablo1"));
    bagli->close();
    // Closed datasets and the null entry are skipped. The remaining aliases keep their input
    // order: qrListe gives Liste, qryCari gives Cari, and Parametreler is added the same way.
    const TvkRaporVerisi veri({liste(&owner), dosya, liste(&owner, QStringLiteral("qryCari")),
                               bagli, parametreler(&owner), nullptr});
    QCOMPARE(veri.takmaAdlari(), (QStringList{QStringLiteral("Liste"), QStringLiteral("Cari"),
                                              QStringLiteral("Parametreler")}));
    // The closed "qrDosya" gives no source at all, rather than an empty one.
    QVERIFY(!veri.veri().source(QStringLiteral("Dosya")));
    const ReportDataSource *p = veri.veri().source(QStringLiteral("Parametreler"));
    // A field name containing "/" is still found by name.
    QCOMPARE(p->value(p->currentRow(), p->fieldIndex(QStringLiteral("FirmaBilgileri_TcNo/VergiNo")))
                 .toString(),
             QStringLiteral("1234567890"));
}

void TestRapor::detayAnaImleciGezerVeGeriKoyar()
{
    // The list screen re-opens its detail query whenever the list's cursor moves.
    QObject owner;
    Dataset *ana = dataset(
        &owner, QStringLiteral("qrListe"), {{"Adi", FieldType::Text}, {"ID", FieldType::Integer}},
        {{QStringLiteral("Ayşe"), 1}, {QStringLiteral("Bora"), 2}, {QStringLiteral("Cem"), 3}});
    Dataset *detay = dataset(&owner, QStringLiteral("qrListeDetayi"),
                             {{"Tutar", FieldType::Float}, {"Aciklama1", FieldType::Text}});
    // Refills the detail rows for the list's current ID: id - 1 rows, each with Tutar 100 × id +
    // i. Bora (ID 2) gets 200, and Cem (ID 3) gets 300 and 301.
    const auto yukle = [ana, detay] {
        detay->clearRows();
        const int id = ana->asInt(QStringLiteral("ID"));
        for (int i = 0; i < id - 1; ++i) // Ayşe none, Bora one, Cem two
            detay->appendRow({100.0 * id + i, QStringLiteral("Taksit %1-%2").arg(id).arg(i + 1)});
    };
    // The hook makes every cursor move during rendering reload the detail rows, just as the list
    // screen does.
    ana->addAfterScroll(yukle);
    ana->setCurrentRow(1);
    // Loading again is harmless because `yukle` clears first. It leaves the state as Bora with one
    // detail row, which the final checks expect back.
    yukle();

    ReportTemplate t = ReportTemplate::emptyA4(QStringLiteral("Detay"));
    ReportBand m;
    m.type = BandType::MasterData;
    m.dataAlias = QStringLiteral("Liste");
    m.height = 5;
    m.objects << metin(QStringLiteral("[Liste.\"Adi\"]"), {0, 0, 50, 5});
    ReportBand d;
    d.type = BandType::DetailData;
    d.dataAlias = QStringLiteral("ListeDetayi");
    d.height = 5;
    d.objects << metin(QStringLiteral("[ListeDetayi.\"Aciklama1\"]"), {10, 0, 50, 5});
    ReportBand f;
    f.type = BandType::DetailFooter;
    f.height = 5;
    f.objects << metin(QStringLiteral("= [SUM(ListeDetayi.\"Tutar\")]"), {10, 0, 50, 5},
                       QStringLiteral(",0.00"));
    ReportBand s;
    s.type = BandType::Summary;
    s.height = 5;
    s.objects << metin(QStringLiteral("Genel [SUM(ListeDetayi.\"Tutar\")]"), {0, 0, 80, 5},
                       QStringLiteral(",0.00"));
    t.bands << m << d << f << s;

    // The data object lives only inside this block, so the checks below see the datasets after it
    // is gone.
    QStringList metinler;
    {
        TvkRaporVerisi veri({ana, detay});
        veri.detaylariBagla(t);
        const ReportDocument doc = ReportRenderer::render(t, veri.veri());
        for (const RenderedItem &item : doc.page(0).items)
            metinler << item.text;
    }
    // Ayşe has no detail rows, so neither a detail line nor a footer follows her. Bora's footer is
    // 200 and Cem's is 300 + 301 = 601. The summary adds all detail rows: 200 + 601 = 801.
    QCOMPARE(metinler, (QStringList{QStringLiteral("Ayşe"), QStringLiteral("Bora"),
                                    QStringLiteral("Taksit 2-1"), QStringLiteral("= 200,00"),
                                    QStringLiteral("Cem"), QStringLiteral("Taksit 3-1"),
                                    QStringLiteral("Taksit 3-2"), QStringLiteral("= 601,00"),
                                    QStringLiteral("Genel 801,00")}));
    // The screen's cursor and its detail rows are back as they were.
    QCOMPARE(ana->currentRow(), 1);
    QCOMPARE(detay->recordCount(), 1);
}

void TestRapor::pdfRaporKlasorundeAcilir()
{
    // The PDF's text is read back with pdftotext, so the test cannot check anything without it.
    if (!pdftotextVar())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QObject owner;
    // The template keeps the "*" in its file name while the PDF is written as Borç_Alacak.pdf.
    const QString ad = QStringLiteral("Borç*Alacak");
    listeSablonuYaz(ad);
    vkRaporYazdir(ad, {liste(&owner), parametreler(&owner)}, vkPtPDF);
    const QString pdf = testHome() + QStringLiteral("/Reports/Borç_Alacak.pdf");
    QCOMPARE(ts->openedFiles, QStringList{pdf});
    const QString text = sade(pdfMetni(pdf));
    QVERIFY2(text.contains(QStringLiteral("Yıldız Mobilya Ltd. Şti. 1234567890")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Ayşe Çelik 1.234,50")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Toplam 1.244,50")), qPrintable(text));
}

void TestRapor::xlsTakasKlasorundeAcilir()
{
    QObject owner;
    const QString ad = QStringLiteral("Liste/Raporu");
    // A "/" in the name is refused for the template; "*" is kept there and replaced outside.
    QVERIFY_THROWS_EXCEPTION(EAbort, vkRaporYazdir(ad, {liste(&owner)}, vkPtXLS));
    ts->clear();
    listeSablonuYaz(QStringLiteral("Liste*Raporu"));
    vkRaporYazdir(QStringLiteral("Liste*Raporu"), {liste(&owner), parametreler(&owner)}, vkPtXLS);
    const QString xlsx = testHome() + QStringLiteral("/_Takas/Liste_Raporu.xlsx");
    QCOMPARE(ts->openedFiles, QStringList{xlsx});
    QFile f(xlsx);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // An .xlsx file is a zip archive, so its first two bytes are "PK".
    QCOMPARE(f.read(2), QByteArray("PK")); // an .xlsx is a zip
    QVERIFY(ts->shown.isEmpty());
}

void TestRapor::yaziciYoksaUyarir()
{
    QObject owner;
    listeSablonuYaz(QStringLiteral("Liste"));
    // With no printer name, printing is refused with `EAbort` and one message instead of sending
    // output anywhere.
    ts->printer.clear();
    QVERIFY_THROWS_EXCEPTION(EAbort,
                             vkRaporYazdir(QStringLiteral("Liste"), {liste(&owner)}, vkPtYazdir));
    QCOMPARE(ts->shown.size(), 1);
    QVERIFY(ts->last().text.contains(QStringLiteral("varsayılan bir yazıcı tanımlı değil")));
}

void TestRapor::acamayanMasaustuSoylenir_data()
{
    ciktiTurleri();
}

// A desktop with no program for the file: the file is written, and the user reads where.
void TestRapor::acamayanMasaustuSoylenir()
{
    QFETCH(int, tur);
    QObject owner;
    listeSablonuYaz(QStringLiteral("Liste"));
    // The open attempt is still recorded in `openedFiles`. The user gets one message naming the
    // file and its folder with native separators.
    ts->shellFails = true;
    vkRaporYazdir(QStringLiteral("Liste"), {liste(&owner), parametreler(&owner)},
                  TvkPrintType(tur));
    const QString dosya = ciktiYolu(tur);
    QCOMPARE(ts->openedFiles, QStringList{dosya});
    QVERIFY(QFileInfo(dosya).size() > 0);
    QCOMPARE(ts->shown.size(), 1);
    QCOMPARE(ts->last().title, QStringLiteral("Dosya Açılamadı"));
    QCOMPARE(ts->last().text,
             QStringLiteral("\"%1\" dosyası kaydedildi, ancak bilgisayarda bu tür dosyaları "
                            "açacak bir program bulunamadı.\r\nDosyanın klasörü: %2")
                 .arg(QFileInfo(dosya).fileName(),
                      QDir::toNativeSeparators(QFileInfo(dosya).absolutePath())));
}

void TestRapor::yazilamayanCiktiKullaniciHatasi_data()
{
    ciktiTurleri();
}

// An output that cannot be written (here a folder stands in its place) is no fault of the
// program: its Turkish text alone, no crash frame, no crash log.
void TestRapor::yazilamayanCiktiKullaniciHatasi()
{
    QFETCH(int, tur);
    QObject owner;
    listeSablonuYaz(QStringLiteral("Liste"));
    const QString dosya = ciktiYolu(tur);
    // A non-empty folder at the output path keeps the output file from being written in its place.
    QVERIFY(QDir().mkpath(dosya + QStringLiteral("/engel")));
    const QString crashLog = vkProgramKlasoru() + QStringLiteral("HataRaporu.log");
    QFile::remove(crashLog);
    // Queues the OK answer for the one message box the failure shows.
    ts->answer({vkMrOk});
    QVERIFY(!runHandler([&] {
        vkRaporYazdir(QStringLiteral("Liste"), {liste(&owner), parametreler(&owner)},
                      TvkPrintType(tur));
    }));
    QCOMPARE(ts->shown.size(), 1);
    QCOMPARE(ts->last().text,
             QStringLiteral("\"%1\" dosyası yazılamadı.\r\nBu adda bir klasör var.").arg(dosya));
    QVERIFY(!QFileInfo::exists(crashLog));
    QVERIFY(ts->openedFiles.isEmpty());
    // No half-written file whose name contains "yaziliyor", hidden or not, may be left beside the
    // output.
    QCOMPARE(QDir(QFileInfo(dosya).path())
                 .entryList(QDir::Files | QDir::Hidden)
                 .filter(QStringLiteral("yaziliyor")),
             QStringList());
    // Removes the blocking folder so the next data row starts clean.
    QDir(dosya).removeRecursively();
}

void TestRapor::okunamayanSablonTurkceHata()
{
    QObject owner;
    const QString yol = vkRaporSablonYolu(QStringLiteral("Bozuk"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The XML parses, but the band type "yok" is unknown. The error must be an `EHata` whose
    // Turkish text names the file, and nothing may be opened.
    f.write("<report><band type=\"yok\"/></report>");
    f.close();
    try {
        vkRaporYazdir(QStringLiteral("Bozuk"), {liste(&owner)}, vkPtPDF);
        QFAIL("no error");
    } catch (const EHata &e) {
        QVERIFY2(e.message().contains(QStringLiteral("rapor şablonu okunamadı")),
                 qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral("Bozuk.rapor")));
    }
    QVERIFY(ts->openedFiles.isEmpty());
}

// Values that parse but cannot be used are refused when the template is read, naming the
// field in Turkish and the value as written, before a page is laid out.
void TestRapor::gecersizDegerliSablon_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("words"); // in the Turkish message
    // Wraps page attributes in an otherwise valid report, so each row fails only on the attribute
    // it sets.
    const auto page = [](const char *attributes) {
        return QByteArray("<report version=\"1\"><page ") + attributes +
               "/><band type=\"summary\" height=\"10\"/></report>";
    };
    const auto band = [](const char *inner) {
        return QByteArray("<report version=\"1\"><band type=\"summary\" height=\"10\">") + inner +
               "</band></report>";
    };
    QTest::newRow("page height 0")
        << page("paper=\"Custom\" width=\"210\" height=\"0\"") << "page.height"
        << "Sayfa yüksekliği (page height) için \"0\"";
    QTest::newRow("page width negative")
        << page("paper=\"Custom\" width=\"-5\" height=\"297\"") << "page.width"
        << "Sayfa genişliği (page width) için \"-5\"";
    QTest::newRow("page height inf") << page("paper=\"Custom\" height=\"inf\"") << "page.height"
                                     << "Sayfa yüksekliği";
    QTest::newRow("page width 1e300") << page("paper=\"Custom\" width=\"1e300\"") << "page.width"
                                      << "\"1e300\"";
    QTest::newRow("margin nan") << page("left=\"nan\"") << "page.left"
                                << "Sol kenar boşluğu";
    // A5 is 210 mm high; top 150 plus bottom 100 is 250 mm, which leaves no room for content.
    QTest::newRow("margins past the page")
        << page("paper=\"A5\" top=\"150\" bottom=\"100\"") << "page.margins"
        << "Kenar boşlukları";
    // Only version 1 is accepted, as the helpers use it. NaN, infinity, 1e300, 0 and 1.5 are
    // refused.
    QTest::newRow("version nan") << QByteArray("<report version=\"nan\"/>") << "report.version"
                                 << "Şablon sürümü (report version) için \"nan\"";
    QTest::newRow("version 1e300") << QByteArray("<report version=\"1e300\"/>") << "report.version"
                                   << "\"1e300\"";
    QTest::newRow("version inf") << QByteArray("<report version=\"inf\"/>") << "report.version"
                                 << "Şablon sürümü";
    QTest::newRow("version 0") << QByteArray("<report version=\"0\"/>") << "report.version"
                               << "\"0\"";
    QTest::newRow("version 1.5") << QByteArray("<report version=\"1.5\"/>") << "report.version"
                                 << "\"1.5\"";
    QTest::newRow("band height negative")
        << QByteArray("<report><band type=\"summary\" height=\"-1\"/></report>") << "band.height"
        << "Bant yüksekliği";
    QTest::newRow("font size 0") << band("<text size=\"0\">a</text>") << "text.size"
                                 << "Yazı boyutu (text size)";
    QTest::newRow("object width nan") << band("<rect width=\"nan\"/>") << "rect.width"
                                      << "Nesne genişliği (rect width)";
}

void TestRapor::gecersizDegerliSablon()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, field);
    QFETCH(QString, words);
    try {
        parseTemplate(xml, QStringLiteral("Bozuk.rapor"));
        QFAIL("accepted");
    } catch (const ReportError &e) {
        // The error carries a field id such as "page.height". `vkRaporHataMetni` turns it into the
        // Turkish text that begins with the file name and "\r\n".
        QCOMPARE(e.field(), field);
        const QString metin = vkRaporHataMetni(e);
        QVERIFY2(metin.startsWith(QStringLiteral("\"Bozuk.rapor\" rapor şablonu okunamadı.\r\n")),
                 qPrintable(metin));
        QVERIFY2(metin.contains(words), qPrintable(metin));
    }
}

// A template saved on a full disk (the text in the write buffer or past it): the old
// template stays whole, no temporary file is left, and the user reads why in Turkish.
void TestRapor::doluDiskteSablonKorunur_data()
{
    QTest::addColumn<int>("size"); // of a text in the template
    // Both sizes are far past the 2048-byte limit below. One leaves the text in the write buffer
    // and the other writes it at once.
    QTest::newRow("buffered") << 6000;
    QTest::newRow("at once") << 60000;
}

void TestRapor::doluDiskteSablonKorunur()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Liste.rapor"));
    ReportTemplate t = ReportTemplate::emptyA4(QStringLiteral("Liste"));
    writeTemplateFile(t, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A snapshot of the good template, compared byte for byte after the failed save.
    const QByteArray before = file.readAll();
    file.close();

    ReportBand band;
    band.type = BandType::Summary;
    ReportObject text;
    text.text = QString(size, u'x');
    band.objects << text;
    t.bands << band;
    const LimitedRun run = runWithFileSizeLimit(2048, [&] {
        try {
            writeTemplateFile(t, path);
            return QStringLiteral("kaydedildi");
        } catch (const ReportError &e) {
            return vkRaporHataMetni(e);
        }
    });
    // The limited run must have exited and must report the full-disk text instead of "kaydedildi".
    QVERIFY(run.exited);
    QCOMPARE(run.text, QStringLiteral("\"%1\" rapor şablonu kaydedilemedi; şablonun önceki hali "
                                      "korundu.\r\nDiskte yeterli boş yer yok.")
                           .arg(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Only the original file remains, with no hidden temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Liste.rapor")});
    QCOMPARE(readTemplateFile(path), ReportTemplate::emptyA4(QStringLiteral("Liste")));
}

void TestRapor::tasarimVeriyleAcilir()
{
    QObject owner;
    listeSablonuYaz(QStringLiteral("Liste"));
    QString dosya;
    int bant = 0;
    QString baslik;
    modalPencereyiKapat([&](QWidget *w) {
        if (auto *d = qobject_cast<ReportDesigner *>(w)) {
            dosya = d->filePath();
            // `listeSablonuYaz` wrote three bands, so the designer must have loaded that very
            // file.
            bant = int(d->currentTemplate().bands.size());
            baslik = d->windowTitle();
        }
    });
    vkRaporYazdir(QStringLiteral("Liste"), {liste(&owner), parametreler(&owner)}, vkPtDizayn);
    QCOMPARE(dosya, vkRaporSablonYolu(QStringLiteral("Liste")));
    QCOMPARE(bant, 3);
    QVERIFY2(baslik.contains(QStringLiteral("Rapor Tasarımı")), qPrintable(baslik));
}

void TestRapor::onizlemeTurkceVeVeriyle()
{
    QObject owner;
    listeSablonuYaz(QStringLiteral("Liste"));
    QStringList metinler;
    QStringList eylemler;
    modalPencereyiKapat([&](QWidget *w) {
        auto *p = qobject_cast<ReportPreview *>(w);
        if (!p)
            return;
        // Only page 0 is read; the two-row list fits on it.
        for (const RenderedItem &item : p->document().page(0).items)
            metinler << item.text;
        for (const QAction *a : p->findChildren<QAction *>())
            eylemler << a->text();
    });
    vkRaporYazdir(QStringLiteral("Liste"), {liste(&owner), parametreler(&owner)}, vkPtOnizleme);
    QVERIFY2(metinler.contains(QStringLiteral("1.234,50")), qPrintable(metinler.join('|')));
    QVERIFY(metinler.contains(QStringLiteral("Toplam 1.244,50")));
    // The preview's actions must carry Turkish labels, and preview must open no file.
    QVERIFY2(eylemler.contains(QStringLiteral("Yazdır")), qPrintable(eylemler.join('|')));
    QVERIFY(eylemler.contains(QStringLiteral("Kapat")));
    QVERIFY(ts->openedFiles.isEmpty());
}

void TestRapor::hazirRaporlarKurulur()
{
    // The six shipped names, in this order.
    const QStringList hazir = vkHazirRaporlar();
    QCOMPARE(
        hazir,
        (QStringList{QStringLiteral("Cari Listesi"), QStringLiteral("Cari Listesi Raporu"),
                     QStringLiteral("Cari Listesi Raporu_Detayli"), QStringLiteral("Senet Listesi"),
                     QStringLiteral("Toplu Senet"), QStringLiteral("Ödeme Raporu")}));
    // A template the user changed stays as it is.
    const QString degisen = vkRaporSablonYolu(QStringLiteral("Senet Listesi"));
    QFile f(degisen);
    // Overwrites one shipped template with user content, which the installer must then leave
    // untouched.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("kullanıcının");
    f.close();
    QStringList beklenen = hazir;
    beklenen.removeAll(QStringLiteral("Senet Listesi"));
    // The installer returns only the names it wrote. The altered "Senet Listesi" is skipped, and a
    // second call writes nothing and returns an empty list.
    QCOMPARE(vkRaporlariKur(), beklenen);
    QCOMPARE(vkRaporlariKur(), QStringList());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("kullanıcının"));
    for (const QString &ad : hazir) {
        if (ad == QLatin1String("Senet Listesi"))
            continue;
        // Every other shipped template must read back with its own name on A4 paper and stay
        // writable.
        const ReportTemplate t = readTemplateFile(vkRaporSablonYolu(ad));
        QCOMPARE(t.name, ad);
        QCOMPARE(t.page.paper, PaperSize::A4);
        QVERIFY(QFileInfo(vkRaporSablonYolu(ad)).isWritable());
    }
}

SENET_TEST_MAIN(TestRapor)
#include "tst_rapor.moc"
