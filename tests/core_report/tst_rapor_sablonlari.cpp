// Each shipped template run by the report runner from fixture data shaped like the screens'
// datasets, to PDF, and read back with pdftotext. With REPORT_PDF_DIR set the PDFs are kept
// there for a look.

#include "RaporFixture.h"
#include "ReportDataSource.h"
#include "ReportRenderer.h"
#include "TemplateFile.h"
#include "TestHome.h"
#include "TestServices.h"
#include "vkKlasor.h"
#include "vkRapor.h"
#include "vkRaporVerisi.h"
#include "vkTarih.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace rapor_fixture;

namespace {

// Handed to the services clock in init, so printed dates such as "Rapor Tarihi: 09.03.2026" and
// "Düzenleme Tarihi: 09.03.2026" come out the same on every run.
const QDateTime simdi(QDate(2026, 3, 9), QTime(14, 30));

// Two cari rows. ID 7 fills every value, while ID 8 leaves five of its values empty, so a template
// has to print both a full row and a sparse one.
Dataset *cari(QObject *owner, const QString &ad)
{
    return cariVerisi(
        owner, ad,
        {{7, QStringLiteral("Ayşe"), QStringLiteral("Çelik"), QStringLiteral("Öğretmen"),
          QStringLiteral("12345678901"), QStringLiteral("5321234567"), QStringLiteral("5429876543"),
          QStringLiteral("3322123456"), QStringLiteral("ayse@ornek.com.tr"),
          QStringLiteral("Karatay Mah. Şükran Sok. No: 5 Daire: 3 Karatay / Konya"),
          QStringLiteral("Mehmet Çelik"), QStringLiteral("98765432109"), QStringLiteral("TL")},
         {8, QStringLiteral("İsmail"), QStringLiteral("Güneş"), QStringLiteral("Esnaf"),
          QStringLiteral("23456789012"), QStringLiteral("5051112233"), QString(), QString(),
          QString(), QStringLiteral("Meram / Konya"), QString(), QString(), QStringLiteral("TL")}});
}

// Copies the PDF into REPORT_PDF_DIR under its own file name. When the variable is unset or empty,
// nothing is copied.
void sakla(const QString &pdf)
{
    const QString klasor = qEnvironmentVariable("REPORT_PDF_DIR");
    if (klasor.isEmpty())
        return;
    const QString hedef = klasor + QLatin1Char('/') + QFileInfo(pdf).fileName();
    // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is removed
    // first.
    QFile::remove(hedef);
    QFile::copy(pdf, hedef);
}

} // namespace

class TestRaporSablonlari : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void topluSenet();
    void senetListesi();
    void cariListesi();
    void cariListesiRaporu();
    void cariListesiRaporuDetayli();
    void odemeRaporu_data();
    void odemeRaporu();
    void hazirSablonlarAcilirVeIsimleriTutar();

private:
    // Runs one template through the runner and checks that exactly one PDF was opened and that it
    // has sayfa pages. Failures are recorded without stopping the caller, which goes on to check
    // the returned text.
    QString calistir(const QString &rapor, const QList<Dataset *> &veriler, int sayfa);

    // Held through a pointer so init can end the previous test's services before building the next
    // test's.
    std::unique_ptr<ScopedTestServices> scoped;
};

void TestRaporSablonlari::initTestCase()
{
    if (!pdftotextVar())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

void TestRaporSablonlari::init()
{
    // Without the reset, the assignment below would build the new services while the old ones
    // still stood, and the old ones would be torn down only afterwards.
    scoped.reset(); // the previous one puts back what it replaced
    scoped = std::make_unique<ScopedTestServices>();
    scoped->get().clock = simdi;
    // Each test starts from an emptied report folder and a fresh vkRaporlariKur, so nothing an
    // earlier test left there carries over.
    QDir(vkRaporKlasoru()).removeRecursively();
    vkRaporlariKur();
}

// Runs the shipped template to PDF through the runner; returns the PDF's text made plain.
QString TestRaporSablonlari::calistir(const QString &rapor, const QList<Dataset *> &veriler,
                                      int sayfa)
{
    // Prints with vkPtPDF, and the file is then found again through vkRaporPdfYolu.
    vkRaporYazdir(rapor, veriler, vkPtPDF);
    const QString pdf = vkRaporPdfYolu(rapor);
    // QCOMPARE needs a void function; a failure is recorded all the same.
    [&] { QCOMPARE(scoped->get().openedFiles, QStringList{pdf}); }();
    sakla(pdf);
    [&] { QCOMPARE(sayfaSayisi(pdf), sayfa); }();
    return sade(pdfMetni(pdf));
}

void TestRaporSablonlari::topluSenet()
{
    QObject o;
    Dataset *qryCari = cari(&o, QStringLiteral("qryCari"));
    // CdsTaksitBilgileri gets its field definitions only and no rows.
    Dataset *bilgiler = dataset(&o, QStringLiteral("CdsTaksitBilgileri"),
                                {{"PesinatTutari", FieldType::Float},
                                 {"IlkTaksitTarihi", FieldType::Float},
                                 {"TaksitSayisi", FieldType::Integer},
                                 {"VadeGunu", FieldType::Integer},
                                 {"AyinSonGunu", FieldType::Integer},
                                 {"BolunecekTutar", FieldType::Float},
                                 {"TaksitlerToplami", FieldType::Float}});
    QString yazi;
    // vkTutarYazi writes the amount 1234.5 TL in words into yazi. The same text goes into every
    // instalment row and is then searched for in the PDF, so the test never spells the words out
    // itself.
    vkTutarYazi(true, QStringLiteral("TL"), yazi, 1234.5);
    QList<QVariantList> satirlar;
    // Four instalments fall due on the 15th of April through July 2026. At three forms to a page
    // that makes 2 pages, 3 + 1.
    for (int i = 0; i < 4; ++i) {
        satirlar.append({gun(2026, 4 + i, 15), 1234.5, QStringLiteral("%1. Taksit").arg(i + 1),
                         yazi, QStringLiteral("ONBEŞ NİSAN İKİBİNYİRMİALTI")});
    }
    Dataset *taksit = dataset(&o, QStringLiteral("CdsTaksit"),
                              {{"Vade", FieldType::DateTime},
                               {"TaksitTutari", FieldType::Float},
                               {"Aciklama", FieldType::Text},
                               {"TutarYazi", FieldType::Text},
                               {"VadeYazi", FieldType::Text}},
                              satirlar);
    // Three forms to a page.
    const QString text =
        calistir(QStringLiteral("Toplu Senet"), {qryCari, bilgiler, taksit, parametreler(&o)}, 2);
    // "#1.234,50# TL" checks the amount with Turkish grouping and decimal comma. 15.04 and 15.07
    // are the first and last due dates, and "4. Taksit" and "No: 4" show that the last row was
    // printed.
    for (const QString &beklenen :
         {QStringLiteral("#1.234,50# TL"), QStringLiteral("15.04.2026"),
          QStringLiteral("15.07.2026"), QStringLiteral("Yıldız Mobilya Ltd. Şti."), yazi,
          QStringLiteral("Ayşe Çelik"), QStringLiteral("12345678901"),
          QStringLiteral("Şükran Sok."), QStringLiteral("Mehmet Çelik"),
          QStringLiteral("98765432109"), QStringLiteral("Düzenleme Yeri: Konya"),
          QStringLiteral("Düzenleme Tarihi: 09.03.2026"), QStringLiteral("4. Taksit"),
          QStringLiteral("No: 4"), QStringLiteral("Borçlu İmza"), QStringLiteral("Kefil İmza")})
        QVERIFY2(text.contains(beklenen), qPrintable(beklenen + QStringLiteral("\n") + text));
    // A phrase from the form's body, counted, proves there is one form per instalment: four in
    // all.
    QCOMPARE(text.count(QStringLiteral("emre yazılı senedin")), 4);
}

void TestRaporSablonlari::senetListesi()
{
    QObject o;
    Dataset *qryCari = cari(&o, QStringLiteral("qryCari"));
    // Two payments: 1234.5 with no credit and 1000 with 250 credit, due 5 February and 5 March.
    Dataset *odeme =
        dataset(&o, QStringLiteral("qryOdeme"),
                {{"ID", FieldType::Integer},
                 {"IslemTarihi", FieldType::DateTime},
                 {"VadeTarihi", FieldType::DateTime},
                 {"EvrakNo", FieldType::Text},
                 {"IslemTuru", FieldType::Text},
                 {"IslemTipi", FieldType::Text},
                 {"Borc", FieldType::Float},
                 {"Alacak", FieldType::Float},
                 {"Aciklama1", FieldType::Text},
                 {"Aciklama2", FieldType::Text},
                 {"Odendi", FieldType::Text}},
                {{1, gun(2026, 1, 5), gun(2026, 2, 5), QStringLiteral("S-001"),
                  QStringLiteral("Senet"), QStringLiteral("Borç"), 1234.5, 0.0,
                  QStringLiteral("Yatak odası"), QStringLiteral("1/2"), QStringLiteral("E")},
                 {2, gun(2026, 1, 5), gun(2026, 3, 5), QStringLiteral("S-002"),
                  QStringLiteral("Senet"), QStringLiteral("Borç"), 1000.0, 250.0,
                  QStringLiteral("Yatak odası"), QStringLiteral("2/2"), QStringLiteral("H")}});
    const QString text =
        calistir(QStringLiteral("Senet Listesi"), {odeme, qryCari, parametreler(&o)}, 1);
    // "Toplam: 2.234,50 250,00" is 1234.50 + 1000.00 and 0 + 250. "05.02.2026" is the first row's
    // VadeTarihi, and "Senet Sayısı: 2" counts both rows.
    for (const char *beklenen :
         {"SENET LİSTESİ", "Yıldız Mobilya Ltd. Şti.", "Ayşe Çelik", "12345678901", "05.02.2026",
          "S-002", "1.234,50", "Toplam: 2.234,50 250,00", "Senet Sayısı: 2", "Sayfa 1 / 1",
          "Taksitli satışlarımız için teşekkür ederiz"})
        QVERIFY2(text.contains(QString::fromUtf8(beklenen)),
                 qPrintable(QString::fromUtf8(beklenen) + QStringLiteral("\n") + text));
}

void TestRaporSablonlari::cariListesi()
{
    QObject o;
    // The two cari rows fit on one page. "Toplam Cari Sayısı: 2" counts them, and the report date
    // comes from the fixed clock.
    const QString text = calistir(QStringLiteral("Cari Listesi"),
                                  {cari(&o, QStringLiteral("qryCari")), parametreler(&o)}, 1);
    for (const char *beklenen :
         {"CARİ LİSTESİ", "Yıldız Mobilya Ltd. Şti.", "VKN/TCKN: 1234567890", "Ayşe Çelik",
          "İsmail Güneş", "5321234567", "Toplam Cari Sayısı: 2", "Sayfa 1 / 1",
          "Rapor Tarihi: 09.03.2026"})
        QVERIFY2(text.contains(QString::fromUtf8(beklenen)),
                 qPrintable(QString::fromUtf8(beklenen) + QStringLiteral("\n") + text));
}

void TestRaporSablonlari::cariListesiRaporu()
{
    QObject o;
    const QString text = calistir(QStringLiteral("Cari Listesi Raporu"),
                                  {cari(&o, QStringLiteral("qrListe")), parametreler(&o)}, 1);
    // One expected text is two of the first row's values printed side by side with a single space.
    // "5429876543" is a value only the first row has.
    for (const char *beklenen :
         {"CARİ LİSTESİ RAPORU", "Ayşe Çelik", "Öğretmen", "ayse@ornek.com.tr",
          "Mehmet Çelik 98765432109", "5429876543", "Toplam Cari Sayısı: 2", "Sayfa 1 / 1"})
        QVERIFY2(text.contains(QString::fromUtf8(beklenen)),
                 qPrintable(QString::fromUtf8(beklenen) + QStringLiteral("\n") + text));
}

void TestRaporSablonlari::cariListesiRaporuDetayli()
{
    QObject o;
    Dataset *liste = cari(&o, QStringLiteral("qrListe"));
    Dataset *detay = listeDetayiVerisi(&o);
    // As the list screen does while printing: the detail follows the list's cursor.
    liste->addAfterScroll([liste, detay] {
        detay->clearRows();
        if (liste->asInt(QStringLiteral("ID")) == 7) {
            detay->appendRow({QStringLiteral("E"), gun(2026, 1, 5), 1234.5,
                              QStringLiteral("Yatak odası"), QStringLiteral("1/2")});
            detay->appendRow({QStringLiteral("H"), gun(2026, 2, 5), 1000.0,
                              QStringLiteral("Yatak odası"), QStringLiteral("2/2")});
        } else {
            detay->appendRow(
                {QStringLiteral("H"), gun(2026, 3, 1), 99.9, QStringLiteral("Halı"), QString()});
        }
    });
    // Places the list on its first row before printing, so the detail starts out holding ID 7's
    // rows.
    liste->first();
    const QString text =
        calistir(QStringLiteral("Cari Listesi Raporu_Detayli"),
                 {liste, dataset(&o, QStringLiteral("qrDosya"), {{"X", FieldType::Text}}), detay,
                  parametreler(&o)},
                 1);
    for (const char *beklenen :
         {"CARİ LİSTESİ RAPORU (DETAYLI)", "Ayşe Çelik", "İsmail Güneş", "Yatak odası",
          "05.02.2026", "Toplam (2 kayıt): 2.234,50", "Toplam (1 kayıt): 99,90",
          "Genel Toplam Tutar: 2.334,40", "Sayfa 1 / 1"})
        QVERIFY2(text.contains(QString::fromUtf8(beklenen)),
                 qPrintable(QString::fromUtf8(beklenen) + QStringLiteral("\n") + text));
    // The list must end back on row 0, so a print that walks the rows leaves the cursor where it
    // started.
    QCOMPARE(liste->currentRow(), 0);
}

void TestRaporSablonlari::odemeRaporu_data()
{
    QTest::addColumn<int>("satir");
    QTest::addColumn<int>("sayfa");
    QTest::addColumn<QString>("toplam");
    // Three rows of 1234,50 and 200 sum to 3.703,50 and 600,00. In the 150-row case the credit
    // side is 150 × 200 = 30.000,00.
    QTest::newRow("one page") << 3 << 1 << "Genel Toplam: 3.703,50 600,00";
    // 1234,50 + (i+1) for i < 150: 185.175 + 11.325
    QTest::newRow("several pages") << 150 << 4 << "Genel Toplam: 196.500,00 30.000,00";
}

void TestRaporSablonlari::odemeRaporu()
{
    QFETCH(int, satir);
    QFETCH(int, sayfa);
    QFETCH(QString, toplam);
    QObject o;
    QList<QVariantList> satirlar;
    // With three rows every Borc stays 1234.5, which keeps the one-page total simple; otherwise
    // row i has 1234.5 + i + 1. Odendi alternates "H" and "E", starting with "H".
    for (int i = 0; i < satir; ++i) {
        satirlar.append({gun(2026, 1, 1).addDays(i), gun(2026, 2, 1).addDays(i),
                         QStringLiteral("Müşteri%1").arg(i + 1), QStringLiteral("Öztürk"),
                         satir == 3 ? 1234.5 : 1234.5 + i + 1, 200.0, QStringLiteral("Taksit"),
                         QStringLiteral("%1").arg(i + 1), QString::fromLatin1(i % 2 ? "E" : "H"),
                         i + 1});
    }
    // The last field here is tblOdemeID, which makes ten fields for the ten values in each row.
    Dataset *liste = dataset(&o, QStringLiteral("qrListe"),
                             {{"IslemTarihi", FieldType::DateTime},
                              {"VadeTarihi", FieldType::DateTime},
                              {"Adi", FieldType::Text},
                              {"Soyadi", FieldType::Text},
                              {"Borc", FieldType::Float},
                              {"Alacak", FieldType::Float},
                              {"Aciklama1", FieldType::Text},
                              {"Aciklama2", FieldType::Text},
                              {"Odendi", FieldType::Text},
                              {"tblOdemeID", FieldType::Integer}},
                             satirlar);
    const QString text = calistir(QStringLiteral("Ödeme Raporu"), {liste, parametreler(&o)}, sayfa);
    QVERIFY2(text.contains(toplam), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("ÖDEME RAPORU")));
    QVERIFY(text.contains(QStringLiteral("Müşteri1 Öztürk")));
    QVERIFY(text.contains(QStringLiteral("Kayıt Sayısı: %1").arg(satir)));
    QVERIFY(text.contains(QStringLiteral("Sayfa 1 / %1").arg(sayfa)));
    // With n pages both "Sayfa 1 / n" and "Sayfa n / n" must appear, and each page carries exactly
    // one page-total line, so 4 for 150 rows.
    QVERIFY(text.contains(QStringLiteral("Sayfa %1 / %1").arg(sayfa)));
    QCOMPARE(text.count(QStringLiteral("Sayfa Toplamı:")), sayfa);
    // For one page, the first row's whole line is checked in column order: the two dates, the
    // name, both descriptions, both amounts and "H".
    if (satir == 3)
        QVERIFY(text.contains(QStringLiteral("01.01.2026 01.02.2026 Müşteri1 Öztürk Taksit 1 "
                                             "1.234,50 200,00 H")));
}

void TestRaporSablonlari::hazirSablonlarAcilirVeIsimleriTutar()
{
    // Every field a shipped template reads is one the screens hand over.
    const QHash<QString, QStringList> alanlar = {
        {QStringLiteral("Parametreler"),
         {QStringLiteral("Genel_RaporUstBilgi1"), QStringLiteral("Genel_RaporAltBilgi1"),
          QStringLiteral("Genel_RaporAltBilgi2"), QStringLiteral("FirmaBilgileri_Unvani"),
          QStringLiteral("FirmaBilgileri_Adres"), QStringLiteral("FirmaBilgileri_AdresIli"),
          QStringLiteral("FirmaBilgileri_AdresIlcesi"),
          QStringLiteral("FirmaBilgileri_SabitTelefon"),
          QStringLiteral("FirmaBilgileri_CepTelefonu1"),
          QStringLiteral("FirmaBilgileri_TcNo/VergiNo"),
          QStringLiteral("FirmaBilgileri_VergiDairesi")}},
        {QStringLiteral("Cari"),
         {QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("TcNo"),
          QStringLiteral("CepTelefonu1"), QStringLiteral("SabitTelefon"), QStringLiteral("Adres"),
          QStringLiteral("KefilAdiSoyadi"), QStringLiteral("KefilTcVd"),
          QStringLiteral("DovizBirimi")}},
        {QStringLiteral("Taksit"),
         {QStringLiteral("Vade"), QStringLiteral("TaksitTutari"), QStringLiteral("Aciklama"),
          QStringLiteral("TutarYazi"), QStringLiteral("VadeYazi")}},
        {QStringLiteral("Odeme"),
         {QStringLiteral("IslemTarihi"), QStringLiteral("VadeTarihi"), QStringLiteral("EvrakNo"),
          QStringLiteral("IslemTuru"), QStringLiteral("Borc"), QStringLiteral("Alacak"),
          QStringLiteral("Aciklama1"), QStringLiteral("Aciklama2"), QStringLiteral("Odendi")}},
        {QStringLiteral("Liste"),
         {QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("Meslek"),
          QStringLiteral("TcNo"), QStringLiteral("CepTelefonu1"), QStringLiteral("CepTelefonu2"),
          QStringLiteral("SabitTelefon"), QStringLiteral("EMail"), QStringLiteral("Adres"),
          QStringLiteral("KefilAdiSoyadi"), QStringLiteral("KefilTcVd"),
          QStringLiteral("IslemTarihi"), QStringLiteral("VadeTarihi"), QStringLiteral("Borc"),
          QStringLiteral("Alacak"), QStringLiteral("Aciklama1"), QStringLiteral("Aciklama2"),
          QStringLiteral("Odendi")}},
        {QStringLiteral("ListeDetayi"),
         {QStringLiteral("Odendi"), QStringLiteral("IslemTarihi"), QStringLiteral("Tutar"),
          QStringLiteral("Aciklama1"), QStringLiteral("Aciklama2")}},
    };
    // Finds field references such as [Odeme."Borc" or [SUM(Odeme."Borc", optionally inside SUM( or
    // COUNT(. Group 1 is the dataset name and group 2 the quoted field, which may hold characters
    // such as "/" that \w does not match.
    const QRegularExpression alan(QStringLiteral("\\[(?:SUM\\(|COUNT\\()?(\\w+)\\.\"([^\"]+)\""));
    for (const QString &ad : vkHazirRaporlar()) {
        const ReportTemplate t = readTemplateFile(vkRaporSablonYolu(ad));
        for (const ReportBand &b : t.bands) {
            for (const ReportObject &obj : b.objects) {
                auto it = alan.globalMatch(obj.text);
                while (it.hasNext()) {
                    const QRegularExpressionMatch m = it.next();
                    // A dataset name missing from the table gives an empty list from value(), so
                    // it fails as well. The message names the template and the whole reference.
                    QVERIFY2(alanlar.value(m.captured(1)).contains(m.captured(2)),
                             qPrintable(ad + QStringLiteral(": ") + m.captured(0)));
                }
            }
        }
    }
}

SENET_TEST_MAIN(TestRaporSablonlari)
#include "tst_rapor_sablonlari.moc"
