// The shipped templates written to PDF page by page as they are laid out give the same text
// and page count as the document laid out whole first.

#include "RaporFixture.h"
#include "ReportOutput.h"
#include "ReportRenderer.h"
#include "TemplateFile.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkKlasor.h"
#include "vkRapor.h"
#include "vkRaporVerisi.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace rapor_fixture;

namespace {

// Builds n rows of thirteen values for cariVerisi. The first value counts 1 to n and several texts
// carry i, so every row differs. The seventh value is always empty and the eleventh is filled only
// for odd i, so a template meets both empty and filled values. For n = 3 the first values are 1,
// 2, 3, and only row i = 1 has the eleventh set.
Dataset *cariler(QObject *owner, const QString &ad, int n)
{
    QList<QVariantList> satirlar;
    for (int i = 0; i < n; ++i) {
        satirlar.append({i + 1, QStringLiteral("Ayşe%1").arg(i), QStringLiteral("Çelik"),
                         QStringLiteral("Öğretmen"), QStringLiteral("1234567%1").arg(1000 + i),
                         QStringLiteral("532%1").arg(1000000 + i), QString(),
                         QStringLiteral("3322123456"), QStringLiteral("ayse@ornek.com.tr"),
                         QStringLiteral("Karatay Mah. Şükran Sok. No: %1 Karatay / Konya").arg(i),
                         i % 2 ? QStringLiteral("Mehmet Çelik") : QString(),
                         QStringLiteral("98765432109"), QStringLiteral("TL")});
    }
    return cariVerisi(owner, ad, satirlar);
}

// Builds n payment rows a day apart. For row i the dates are 1 January and 1 February 2026 plus i
// days, and Borc is 1234.5 + i. Alacak is 200 only when i is a multiple of 3, and Odendi is "H"
// for even i and "E" for odd i. Row i = 3 gives 4 January, 4 February, 1237.5, 200.0 and "E".
Dataset *odemeler(QObject *owner, const QString &ad, int n)
{
    QList<QVariantList> satirlar;
    for (int i = 0; i < n; ++i) {
        satirlar.append({gun(2026, 1, 1).addDays(i), gun(2026, 2, 1).addDays(i),
                         QStringLiteral("Müşteri%1").arg(i + 1), QStringLiteral("Öztürk"),
                         1234.5 + i, i % 3 ? 0.0 : 200.0, QStringLiteral("Taksit"),
                         QStringLiteral("%1").arg(i + 1), QString::fromLatin1(i % 2 ? "E" : "H"),
                         i + 1, QStringLiteral("S-%1").arg(i + 1), QStringLiteral("Senet"),
                         QStringLiteral("Borç")});
    }
    // Each row above lists its thirteen values in this field order.
    return dataset(owner, ad,
                   {{"IslemTarihi", FieldType::DateTime},
                    {"VadeTarihi", FieldType::DateTime},
                    {"Adi", FieldType::Text},
                    {"Soyadi", FieldType::Text},
                    {"Borc", FieldType::Float},
                    {"Alacak", FieldType::Float},
                    {"Aciklama1", FieldType::Text},
                    {"Aciklama2", FieldType::Text},
                    {"Odendi", FieldType::Text},
                    {"ID", FieldType::Integer},
                    {"EvrakNo", FieldType::Text},
                    {"IslemTuru", FieldType::Text},
                    {"IslemTipi", FieldType::Text}},
                   satirlar);
}

// The datasets a screen hands to each shipped template, enough for several pages.
QList<Dataset *> veriler(QObject *o, const QString &rapor)
{
    // Each branch names its datasets the way that template reads them and puts parametreler last.
    // An unlisted name falls through to an empty list, and ayniMetinVeSayfa stops on that with
    // QVERIFY.
    if (rapor == QStringLiteral("Ödeme Raporu"))
        return {odemeler(o, QStringLiteral("qrListe"), 260), parametreler(o)};
    if (rapor == QLatin1String("Senet Listesi"))
        return {odemeler(o, QStringLiteral("qryOdeme"), 140),
                cariler(o, QStringLiteral("qryCari"), 1), parametreler(o)};
    if (rapor == QLatin1String("Cari Listesi"))
        return {cariler(o, QStringLiteral("qryCari"), 120), parametreler(o)};
    if (rapor == QLatin1String("Cari Listesi Raporu"))
        return {cariler(o, QStringLiteral("qrListe"), 90), parametreler(o)};
    if (rapor == QLatin1String("Cari Listesi Raporu_Detayli")) {
        // Only 30 list rows here, since each list row brings one to four detail rows of its own.
        Dataset *liste = cariler(o, QStringLiteral("qrListe"), 30);
        Dataset *detay = listeDetayiVerisi(o);
        // As the list screen does: the detail follows the list's cursor.
        liste->addAfterScroll([liste, detay] {
            // Clearing first leaves the detail holding only the current list row's rows; without
            // it, rows from earlier list rows would pile up.
            detay->clearRows();
            const int id = liste->asInt(QStringLiteral("ID"));
            // The count is id % 4 + 1: ID 1 gives 2 rows, ID 3 gives 4 and ID 4 gives 1. Dates and
            // amounts depend on id, so the detail differs from one list row to the next.
            for (int i = 0; i < id % 4 + 1; ++i) {
                detay->appendRow({QString::fromLatin1(i % 2 ? "E" : "H"),
                                  gun(2026, 1, 1).addDays(id + i), 100.0 * id + i,
                                  QStringLiteral("Yatak odası"), QStringLiteral("%1").arg(i)});
            }
        });
        // Places the cursor on the first list row before the datasets are handed on, because the
        // callback reads ID at the cursor.
        liste->first();
        return {liste, dataset(o, QStringLiteral("qrDosya"), {{"X", FieldType::Text}}), detay,
                parametreler(o)};
    }
    if (rapor == QLatin1String("Toplu Senet")) {
        QList<QVariantList> taksitler;
        for (int i = 0; i < 7; ++i) {
            taksitler.append({gun(2026, 4, 15).addMonths(i), 1234.5,
                              QStringLiteral("%1. Taksit").arg(i + 1),
                              QStringLiteral("BİNİKİYÜZOTUZDÖRT TL ELLİ KR"),
                              QStringLiteral("ONBEŞ NİSAN İKİBİNYİRMİALTI")});
        }
        // CdsTaksitBilgileri holds one row, 500 and 7, and the 7 agrees with the seven CdsTaksit
        // rows built above.
        return {cariler(o, QStringLiteral("qryCari"), 1),
                dataset(o, QStringLiteral("CdsTaksitBilgileri"),
                        {{"PesinatTutari", FieldType::Float}, {"TaksitSayisi", FieldType::Integer}},
                        {{500.0, 7}}),
                dataset(o, QStringLiteral("CdsTaksit"),
                        {{"Vade", FieldType::DateTime},
                         {"TaksitTutari", FieldType::Float},
                         {"Aciklama", FieldType::Text},
                         {"TutarYazi", FieldType::Text},
                         {"VadeYazi", FieldType::Text}},
                        taksitler),
                parametreler(o)};
    }
    return {};
}

} // namespace

class TestRaporAkisi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Both PDFs are compared only through their extracted text and page counts, so without
        // pdftotext the whole class is skipped.
        if (!pdftotextVar())
            QSKIP("pdftotext (poppler-utils) is not installed");
        vkRaporlariKur();
    }

    void ayniMetinVeSayfa_data()
    {
        QTest::addColumn<QString>("rapor");
        QTest::addColumn<int>("enAzSayfa");
        const QStringList hazir = vkHazirRaporlar();
        // The fixed count makes adding or dropping a template fail here; otherwise a new name
        // would reach veriler and get an empty list.
        QCOMPARE(hazir.size(), 6);
        for (const QString &ad : hazir)
            QTest::newRow(qPrintable(ad))
                << ad << (ad == QLatin1String("Cari Listesi Raporu_Detayli") ? 2 : 3);
    }

    void ayniMetinVeSayfa()
    {
        QFETCH(QString, rapor);
        QFETCH(int, enAzSayfa);
        ScopedTestServices scoped;
        // With the clock fixed, any printed date or time is the same in both PDFs, so the text
        // comparison does not depend on when each file was written.
        scoped.get().clock = QDateTime(QDate(2026, 3, 9), QTime(14, 30));
        QObject o;
        const QList<Dataset *> ds = veriler(&o, rapor);
        QVERIFY(!ds.isEmpty());
        TvkRaporVerisi veri(ds);
        const ReportTemplate sablon = readTemplateFile(vkRaporSablonYolu(rapor));
        veri.detaylariBagla(sablon);
        RenderOptions ayar;
        ayar.now = scoped.get().clock;
        PdfOptions pdf;
        pdf.title = rapor;

        const QString butun = dir.filePath(QStringLiteral("butun.pdf"));
        const QString akan = dir.filePath(QStringLiteral("akan.pdf"));
        // The first file comes from the document rendered whole by ReportRenderer::render. The
        // second hands the template and data to writePdf, which writes pages as they are laid out.
        // Both use the same TvkRaporVerisi.
        ReportOutput::writePdf(ReportRenderer::render(sablon, veri.veri(), ayar), butun, pdf);
        ReportOutput::writePdf(sablon, veri.veri(), ayar, akan, pdf);

        const int sayfa = sayfaSayisi(butun);
        // The whole document's page count is the reference: it must reach the minimum, and the
        // streamed file must match it in pages and in text.
        QVERIFY2(sayfa >= enAzSayfa, qPrintable(QString::number(sayfa)));
        QCOMPARE(sayfaSayisi(akan), sayfa);
        const QString metin = pdfMetni(butun);
        // Looks for a fixed text from the fixture parameters, so two empty PDFs cannot pass by
        // matching each other.
        QVERIFY(metin.contains(QStringLiteral("Yıldız Mobilya")));
        QCOMPARE(pdfMetni(akan), metin);
    }

private:
    // One temporary directory serves the whole class, and each data row writes over butun.pdf and
    // akan.pdf in it.
    QTemporaryDir dir;
};

SENET_TEST_MAIN(TestRaporAkisi)
#include "tst_rapor_akis.moc"
