// The settings table (settings rows and per-screen state rows), the fixed settings and the
// settings dataset of the reports, on both engines.

#include "CoreDataFixture.h"
#include "PgTestServer.h"
#include "TestHome.h"
#include "vkKayit.h"
#include "vkParametre.h"
#include "vkParametreler.h"
#include "vkSql.h"

#include <QApplication>
#include <QTest>

namespace {

// Counts the rows of tblParametreler. A non-empty condition is appended after " Where " as raw
// SQL.
int rows(const QString &condition = QString())
{
    return vkAnaBaglanti
        ->scalar(QStringLiteral("Select COUNT(*) From tblParametreler") +
                 (condition.isEmpty() ? QString() : QStringLiteral(" Where ") + condition))
        .toInt();
}

// The value an empty date setting reads as, compared in typedReads.
const QDateTime zeroDate(QDate(1899, 12, 30), QTime(0, 0));

// The 19 field names of the report dataset, in order; fixedSettings compares the list whole. Each
// name joins the group and the setting name, with spaces removed and Turkish letters folded, e.g.
// "Firma Bilgileri"/"Tc No / Vergi No" becomes FirmaBilgileri_TcNo/VergiNo.
const QStringList fieldNames = {"Genel_RaporUstBilgi1",
                                "Genel_RaporAltBilgi1",
                                "Genel_RaporAltBilgi2",
                                "Genel_HerProgramKapanisindaYedekAl",
                                "FirmaBilgileri_Unvani",
                                "FirmaBilgileri_YetkiliAdi",
                                "FirmaBilgileri_YetkiliSoyadi",
                                "FirmaBilgileri_Adres",
                                "FirmaBilgileri_AdresIli",
                                "FirmaBilgileri_AdresIlcesi",
                                "FirmaBilgileri_SabitTelefon",
                                "FirmaBilgileri_CepTelefonu1",
                                "FirmaBilgileri_CepTelefonu2",
                                "FirmaBilgileri_TcNo/VergiNo",
                                "FirmaBilgileri_VergiDairesi",
                                "SMS_SmsFirmasi",
                                "SMS_SmsBasligi",
                                "SMS_KullaniciAdi",
                                "SMS_KullaniciSifre"};

// Writes Degeri straight into the row with this group and name, without the settings functions, so
// a test can fake a value saved earlier. It changes nothing when no such row exists.
void setStored(const QString &group, const QString &name, const QVariant &value)
{
    QString e;
    vkSqlParametreliCalistir(
        nullptr, QStringLiteral("Update tblParametreler Set Degeri=:D Where GrupAdi=:G And Adi=:A"),
        {value, group, name}, e);
    // Any error text the call reports fails the test.
    QVERIFY2(e.isEmpty(), qPrintable(e));
}

} // namespace

class TestParametre : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { PgTestServer::instance().stop(); }

    void declareOnce_data() { addKindRows(); }
    // vkParametreKaydet is called here with update false. The first call inserts one row for user
    // 0 with the value, items and input type, and returns the value it was given.
    void declareOnce()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        const QString g = QStringLiteral("SMS"), n = QString::fromUtf8("Sms Firması");
        const QString items = QString::fromUtf8("NetGSM,DakikSMS,İletiMerkezi");
        QCOMPARE(vkParametreKaydet(g, n, QStringLiteral("NetGSM"), 0, items, 2, false).toString(),
                 QStringLiteral("NetGSM"));
        QCOMPARE(rows(), 1);
        Dataset ds(vkAnaBaglanti);
        ds.setSql(QStringLiteral("Select * From tblParametreler"));
        ds.open();
        QCOMPARE(ds.asInt(QStringLiteral("KullaniciID")), 0);
        QCOMPARE(ds.text(QStringLiteral("GrupAdi")), g);
        QCOMPARE(ds.text(QStringLiteral("Adi")), n);
        QCOMPARE(ds.text(QStringLiteral("Degeri")), QStringLiteral("NetGSM"));
        QCOMPARE(ds.text(QStringLiteral("Items")), items);
        QCOMPARE(ds.asInt(QStringLiteral("InputType")), 2);
        // Declared again: nothing written, the stored value comes back.
        setStored(g, n, QStringLiteral("DakikSMS"));
        QCOMPARE(vkParametreKaydet(g, n, QStringLiteral("NetGSM"), 0, items, 2, false).toString(),
                 QStringLiteral("DakikSMS"));
        QCOMPARE(rows(), 1);
        // An empty stored value counts as unset: the default in memory, the row untouched.
        setStored(g, n, QString());
        QCOMPARE(vkParametreKaydet(g, n, QStringLiteral("NetGSM"), 0, items, 2, false).toString(),
                 QStringLiteral("NetGSM"));
        QCOMPARE(rows(), 1);
        QCOMPARE(rows(QStringLiteral("Degeri = ''")), 1);
        // update: always written into the existing row.
        QCOMPARE(vkParametreKaydet(g, n, QStringLiteral("İleti"), 0, QString(), 1, true).toString(),
                 QStringLiteral("İleti"));
        QCOMPARE(rows(), 1);
        QCOMPARE(vkParametreDegeriAl(g, n, 0, false).toString(), QStringLiteral("İleti"));
        // update with no row inserts it.
        vkParametreKaydet(g, QStringLiteral("Yeni"), QStringLiteral("1"), 0, QString(), 1, true);
        QCOMPARE(rows(), 2);
    }

    void inputKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("stored");
        // 1 and 9 map to themselves, and 3 and 5 swap.
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("3") << 3 << 5;
        QTest::newRow("5") << 5 << 3;
        QTest::newRow("9") << 9 << 9;
        // 12, 0 and -1 all map to 0.
        QTest::newRow("12") << 12 << 0;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("-1") << -1 << 0;
    }
    void inputKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, stored);
        QCOMPARE(vkSaklananGirisTuru(kind), stored);
    }

    void typedReads_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("valueClass");
        QTest::addColumn<QVariant>("value");
        for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
            const char *k = kind == dbSQLite ? "sqlite" : "postgresql";
            // Value class 0 reads the text as it is.
            QTest::addRow("%s text", k) << kind << "abc" << 0 << QVariant(QStringLiteral("abc"));
            // Class 2 reads a number with a comma as the decimal mark. "abc" reads as 0.0 rather
            // than failing.
            QTest::addRow("%s number", k) << kind << "1234,5" << 2 << QVariant(1234.5);
            QTest::addRow("%s not a number", k) << kind << "abc" << 2 << QVariant(0.0);
            // Class 3 reads day.month.year text. An empty text reads as zeroDate.
            QTest::addRow("%s date", k)
                << kind << "01.02.2024 10:11:12" << 3
                << QVariant(QDateTime(QDate(2024, 2, 1), QTime(10, 11, 12)));
            QTest::addRow("%s empty date", k) << kind << "" << 3 << QVariant(zeroDate);
            // Class 7 gives an empty QVariant, even when a value is stored.
            QTest::addRow("%s class 7", k) << kind << "abc" << 7 << QVariant();
        }
    }
    void typedReads()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, valueClass);
        QFETCH(QVariant, value);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        // Stores the text with items "i1,i2" and input type 6. Update true makes the row exist
        // before the read.
        vkParametreKaydet(QStringLiteral("G"), QStringLiteral("A"), text, 0,
                          QStringLiteral("i1,i2"), 6, true);
        QCOMPARE(vkParametreDegeriAl(QStringLiteral("G"), QStringLiteral("A"), valueClass, false),
                 value);
        // With the last argument true, the read returns the Items column instead of the value.
        QCOMPARE(vkParametreDegeriAl(QStringLiteral("G"), QStringLiteral("A"), 2, true).toString(),
                 QStringLiteral("i1,i2"));
        // A name with no row gives an invalid QVariant, not an empty string.
        QVERIFY(
            !vkParametreDegeriAl(QStringLiteral("G"), QStringLiteral("Yok"), 0, false).isValid());
    }

    void typedWriteReadsBack_data() { addKindRows(); }
    void typedWriteReadsBack()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        // A number and a date saved through their own classes must read back unchanged.
        vkParametreKaydet(QStringLiteral("G"), QStringLiteral("N"), 1234.75, 2, QString(), 6, true);
        QCOMPARE(vkParametreDegeriAl(QStringLiteral("G"), QStringLiteral("N"), 2, false).toDouble(),
                 1234.75);
        const QDateTime d(QDate(2024, 5, 6), QTime(7, 8, 9));
        vkParametreKaydet(QStringLiteral("G"), QStringLiteral("D"), d, 3, QString(), 8, true);
        QCOMPARE(
            vkParametreDegeriAl(QStringLiteral("G"), QStringLiteral("D"), 3, false).toDateTime(),
            d);
        // A stored 0 counts as unset for the number class: the default comes back.
        vkParametreKaydet(QStringLiteral("G"), QStringLiteral("Z"), 0.0, 2, QString(), 6, true);
        // The 0 stored above is treated as unset, so this declare returns its default of 5.0.
        QCOMPARE(
            vkParametreKaydet(QStringLiteral("G"), QStringLiteral("Z"), 5.0, 2, QString(), 6, false)
                .toDouble(),
            5.0);
    }

    void stateRows_data() { addKindRows(); }
    void stateRows()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        // The first read of a missing state row inserts it with the given default. That row has no
        // group, items or input type.
        QCOMPARE(vkParametreOku(QStringLiteral("Cari_Grid"), QStringLiteral("varsayılan")),
                 QStringLiteral("varsayılan"));
        QCOMPARE(rows(), 1);
        QCOMPARE(rows(QStringLiteral("GrupAdi Is Null And Items Is Null And InputType Is Null")),
                 1);
        // Once the row exists, the stored text wins over a different default.
        QCOMPARE(vkParametreOku(QStringLiteral("Cari_Grid"), QStringLiteral("başka")),
                 QStringLiteral("varsayılan"));
        QCOMPARE(rows(), 1);
        // Writing rewrites that same row, keeping the CR LF inside the text, and adds no row.
        vkParametreYaz(QStringLiteral("Cari_Grid"), QStringLiteral("satır1\r\nsatır2"));
        QCOMPARE(rows(), 1);
        QCOMPARE(vkParametreOku(QStringLiteral("Cari_Grid"), QString()),
                 QStringLiteral("satır1\r\nsatır2"));
        // An unknown state name gets a row of its own.
        vkParametreYaz(QStringLiteral("Yeni_Durum"), QStringLiteral("x"));
        QCOMPARE(rows(), 2);
    }

    void stateRowNeverOverwritesSetting_data() { addKindRows(); }
    void stateRowNeverOverwritesSetting()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        // The setting row Genel/Adres and the state row Adres share a name but must stay two
        // separate rows.
        vkParametreKaydet(QStringLiteral("Genel"), QStringLiteral("Adres"), QStringLiteral("ayar"),
                          0, QString(), 1, true);
        vkParametreYaz(QStringLiteral("Adres"), QStringLiteral("durum"));
        QCOMPARE(rows(), 2);
        // Each reader sees only its own kind of row: the setting "ayar" and the state "durum".
        QCOMPARE(vkParametreDegeriAl(QStringLiteral("Genel"), QStringLiteral("Adres"), 0, false)
                     .toString(),
                 QStringLiteral("ayar"));
        QCOMPARE(vkParametreOku(QStringLiteral("Adres"), QString()), QStringLiteral("durum"));
    }

    void firstRowIsLowestId_data() { addKindRows(); }
    void firstRowIsLowestId()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        for (const char *v : {"ilk", "ikinci"})
            vkKayitYaz(QStringLiteral("tblParametreler"), QStringLiteral("ID"), 0,
                       {QStringLiteral("KullaniciID"), QStringLiteral("GrupAdi"),
                        QStringLiteral("Adi"), QStringLiteral("Degeri")},
                       {0, QStringLiteral("G"), QStringLiteral("A"), QString::fromUtf8(v)});
        // Make the second row the one an engine might return first.
        vkAnaBaglanti->execute(
            QStringLiteral("Update tblParametreler Set Degeri = Degeri Where ID = 1"));
        // Of two rows with the same group and name, the one with the lower ID, "ilk", must be
        // returned.
        QCOMPARE(vkParametreDegeriAl(QStringLiteral("G"), QStringLiteral("A"), 0, false).toString(),
                 QStringLiteral("ilk"));
    }

    void fixedSettings_data() { addKindRows(); }
    void fixedSettings()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        Dataset cds;
        // Declares the fixed settings, reads them into the global settings, and rebuilds the
        // report dataset with one record.
        vkParametreleriYukle(&cds);
        // The table gets 20 setting rows, while the dataset holds 19 fields.
        QCOMPARE(rows(), 20);
        QCOMPARE(rows(QStringLiteral("InputType = 3")), 1);
        QCOMPARE(rows(QStringLiteral("InputType = 9")), 1);
        QVERIFY(vkParametreler.Genel_KapanistaYedek);
        QCOMPARE(vkSmsFirmasi, QStringLiteral("NetGSM"));
        QCOMPARE(cds.fieldNames(), fieldNames);
        QCOMPARE(cds.recordCount(), 1);
        QCOMPARE(cds.text(QStringLiteral("SMS_SmsFirmasi")), QStringLiteral("NetGSM"));
        // Text fields are 200 characters wide, which is why datasetFields sees a 250-character
        // title cut to 200.
        QCOMPARE(cds.fieldDef(0).size, 200);
        // A second run writes nothing.
        vkParametreleriYukle(&cds);
        QCOMPARE(rows(), 20);
        // A second load builds the same 19 fields again rather than adding new ones.
        QCOMPARE(cds.fieldCount(), 19);
    }

    void backupSwitch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        for (int kind : {int(dbSQLite), int(dbPostgreSQL)}) {
            const char *k = kind == dbSQLite ? "sqlite" : "postgresql";
            // The switch is on only for an uppercase "E" or an empty value. A lowercase "e" and
            // "H" turn it off.
            QTest::addRow("%s E", k) << kind << "E" << true;
            QTest::addRow("%s e", k) << kind << "e" << false;
            QTest::addRow("%s empty", k) << kind << "" << true;
            QTest::addRow("%s H", k) << kind << "H" << false;
        }
    }
    void backupSwitch()
    {
        QFETCH(int, kind);
        QFETCH(QString, stored);
        QFETCH(bool, on);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        Dataset cds;
        // The first load declares the rows, which gives setStored a row to update. The second load
        // reads the changed text.
        vkParametreleriYukle(&cds);
        setStored(QStringLiteral("Genel"), QString::fromUtf8("Her Program Kapanışında Yedek Al"),
                  stored);
        vkParametreleriYukle(&cds);
        QCOMPARE(vkParametreler.Genel_KapanistaYedek, on);
    }

    void datasetFields_data() { addKindRows(); }
    void datasetFields()
    {
        QFETCH(int, kind);
        CoreData data;
        NEW_DATABASE(data, TvkKeyDB(kind));
        // Settings rows added by hand also reach the dataset, each under its folded group_name.
        Dataset cds;
        vkParametreleriYukle(&cds);
        const QString uzun(250, QLatin1Char('x'));
        setStored(QStringLiteral("Firma Bilgileri"), QString::fromUtf8("Ünvanı"), uzun);
        setStored(QStringLiteral("Firma Bilgileri"), QStringLiteral("Tc No / Vergi No"),
                  QStringLiteral("123"));
        setStored(QStringLiteral("SMS"), QString::fromUtf8("Kullanıcı Şifre"),
                  QStringLiteral("gizli"));
        const QString t = QStringLiteral("tblParametreler"), id = QStringLiteral("ID");
        const QStringList cols = {QStringLiteral("KullaniciID"), QStringLiteral("GrupAdi"),
                                  QStringLiteral("Adi"), QStringLiteral("Degeri"),
                                  QStringLiteral("InputType")};
        // Input type 6 becomes a number field, so "12,5" reads as 12.5.
        vkKayitYaz(t, id, 0, cols,
                   {0, QStringLiteral("Diğer"), QStringLiteral("Oran"), QStringLiteral("12,5"), 6});
        // Input type 8 becomes a DateTime field read from day.month.year text.
        vkKayitYaz(t, id, 0, cols,
                   {0, QStringLiteral("Diğer"), QStringLiteral("Gün"),
                    QStringLiteral("01.02.2024 00:00:00"), 8});
        // Input type 9 (the folder row) gets no field in the dataset.
        vkKayitYaz(
            t, id, 0, cols,
            {0, QStringLiteral("Diğer"), QStringLiteral("Klasör"), QStringLiteral("/tmp"), 9});
        // This row belongs to user 7, yet it is still loaded. "Ad Soyad" and "AdSoyad" fold to the
        // same field name.
        vkKayitYaz(
            t, id, 0, cols,
            {7, QStringLiteral("Diğer"), QStringLiteral("Ad Soyad"), QStringLiteral("birinci"), 1});
        vkKayitYaz(
            t, id, 0, cols,
            {0, QStringLiteral("Diğer"), QStringLiteral("AdSoyad"), QStringLiteral("ikinci"), 1});
        vkParametreleriYukle(&cds);
        // Three fields are added to the 19: Diger_Oran, Diger_Gun and Diger_AdSoyad.
        QCOMPARE(cds.fieldCount(), 19 + 3);
        // The 250-character title is cut to the 200-character field width.
        QCOMPARE(cds.text(QStringLiteral("FirmaBilgileri_Unvani")), uzun.left(200));
        QCOMPARE(cds.text(QStringLiteral("FirmaBilgileri_TcNo/VergiNo")), QStringLiteral("123"));
        QCOMPARE(cds.asDouble(QStringLiteral("Diger_Oran")), 12.5);
        QCOMPARE(cds.fieldDef(cds.fieldIndex(QStringLiteral("Diger_Gun"))).type,
                 FieldType::DateTime);
        QCOMPARE(cds.asDateTime(QStringLiteral("Diger_Gun")),
                 QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
        QVERIFY(!cds.hasField(QStringLiteral("Diger_Klasor")));
        // Rows of every user; the first of two names that fold alike gives the value.
        QCOMPARE(cds.text(QStringLiteral("Diger_AdSoyad")), QStringLiteral("birinci"));
        // The SMS password stays out of the report dataset.
        QCOMPARE(vkSmsSifre, QStringLiteral("gizli"));
        QVERIFY(cds.hasField(QStringLiteral("SMS_KullaniciSifre")));
        // The password has a field, but that field stays NULL, while vkSmsSifre holds the stored
        // value.
        QVERIFY(cds.isNull(QStringLiteral("SMS_KullaniciSifre")));
    }
};

SENET_TEST_MAIN(TestParametre)
#include "tst_parametre.moc"
