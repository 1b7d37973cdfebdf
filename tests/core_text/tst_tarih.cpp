// Default dates of the screens, day bounds, and numbers and amounts in Turkish words.

#include "Dispatcher.h"
#include "Services.h"
#include "vkTarih.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// The clock stands still, so "now" can be compared exactly.
class FixedClock : public Services
{
public:
    // The instant that now() returns. initTestCase sets it to fixedNow before the clock is
    // installed, so every row that resolves "now" compares against one exact value, milliseconds
    // included.
    QDateTime at;
    QDateTime now() const override { return at; }
};

// Builds a QDateTime from its parts, with hour, minute, second and millisecond defaulting to zero,
// so dt(2024, 2, 15) is midnight of that day. The expected values of every table are written with
// it.
QDateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// The frozen "now" is in a leap February and has a non-zero millisecond part. This lets the "now"
// rows check that month end gives the 29th and that mode 0 keeps the time to the millisecond.
const QDateTime fixedNow = dt(2024, 2, 15, 14, 30, 45, 123);

} // namespace

class TestTarih : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void modes_data();
    void modes();
    void offsetCode_data();
    void offsetCode();
    void badOffsetCode_data();
    void badOffsetCode();
    void dayBounds_data();
    void dayBounds();
    void dayCount_data();
    void dayCount();
    void threeDigitGroups_data();
    void threeDigitGroups();
    void threeDigitGroupsRefuseOtherTexts();
    void amountInWords_data();
    void amountInWords();
    void amountOutOfRange_data();
    void amountOutOfRange();

private:
    // Holds the services that were installed before the fixed clock. setServices hands them back,
    // and cleanupTestCase puts them back.
    std::unique_ptr<Services> m_previous;
};

// Installs the fixed clock once for the whole test case. Every row that passes an invalid date, or
// an empty offset code, relies on this running first.
void TestTarih::initTestCase()
{
    auto clock = std::make_unique<FixedClock>();
    clock->at = fixedNow;
    m_previous = setServices(std::move(clock));
}

// Reinstalls the services that were saved in initTestCase, so the fixed clock does not outlive
// this test case.
void TestTarih::cleanupTestCase()
{
    setServices(std::move(m_previous));
}

// Rows for modes 0 to 7, each with an empty offset code. A default-constructed QDateTime is
// resolved against the fixed clock, so those rows expect dates derived from 15 February 2024. Of
// these modes, only mode 4 reads n.
void TestTarih::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime now;
    // Mode 0 returns the given date untouched. With no date, it returns now with its full time of
    // day.
    QTest::newRow("0, now keeps its time") << 0 << 0 << now << fixedNow;
    QTest::newRow("0, date unchanged")
        << 0 << 0 << dt(2021, 5, 6, 7, 8, 9, 10) << dt(2021, 5, 6, 7, 8, 9, 10);
    QTest::newRow("1, today") << 1 << 0 << now << dt(2024, 2, 15);
    // The end of the day is 23:59:59 with the milliseconds dropped, not 23:59:59.999.
    QTest::newRow("2, today's end") << 2 << 0 << now << dt(2024, 2, 15, 23, 59, 59);
    QTest::newRow("1, date with ms") << 1 << 0 << dt(2021, 5, 6, 7, 8, 9, 10) << dt(2021, 5, 6);
    QTest::newRow("3, first of month") << 3 << 0 << now << dt(2024, 2, 1);
    QTest::newRow("3, on the first") << 3 << 0 << dt(2023, 3, 1, 0, 0, 1) << dt(2023, 3, 1);
    // Mode 4 gives 1 January of the year that lies n years before the date's year. With n 0 and
    // now it is 1 January 2024.
    QTest::newRow("4, n 0") << 4 << 0 << now << dt(2024, 1, 1);
    QTest::newRow("4, n 1 in 2020") << 4 << 1 << dt(2020, 7, 19, 12) << dt(2019, 1, 1);
    // Only the year counts. The last second of 2020 with n 1 still gives 1 January 2019.
    QTest::newRow("4, n 1 on new year's eve")
        << 4 << 1 << dt(2020, 12, 31, 23, 59, 59) << dt(2019, 1, 1);
    QTest::newRow("4, n 5") << 4 << 5 << dt(2020, 1, 1) << dt(2015, 1, 1);
    QTest::newRow("5, 31 January") << 5 << 0 << dt(2021, 1, 31, 10) << dt(2021, 1, 31);
    QTest::newRow("5, leap February") << 5 << 0 << now << dt(2024, 2, 29);
    QTest::newRow("5, plain February") << 5 << 0 << dt(2023, 2, 15) << dt(2023, 2, 28);
    // 2100 is divisible by 100 but not by 400, so February has 28 days. The next row, 2000, is
    // divisible by 400 and gets the 29th.
    QTest::newRow("5, century not leap") << 5 << 0 << dt(2100, 2, 1) << dt(2100, 2, 28);
    QTest::newRow("5, 400 years leap") << 5 << 0 << dt(2000, 2, 1) << dt(2000, 2, 29);
    QTest::newRow("5, April") << 5 << 0 << dt(2023, 4, 30, 23) << dt(2023, 4, 30);
    QTest::newRow("5, December") << 5 << 0 << dt(2023, 12, 10) << dt(2023, 12, 31);
    // Mode 6 gives 31 December of the date's year, with the time cleared.
    QTest::newRow("6, same year") << 6 << 0 << dt(2020, 3, 3, 3) << dt(2020, 12, 31);
    QTest::newRow("6, now") << 6 << 0 << now << dt(2024, 12, 31);
    // Mode 7 gives the last day of the month before the date. From 1 March 2024 that is 29
    // February, from January 2024 it is 31 December 2023, and from now it is 31 January 2024.
    QTest::newRow("7, 1 March leap") << 7 << 0 << dt(2024, 3, 1) << dt(2024, 2, 29);
    QTest::newRow("7, 1 March plain") << 7 << 0 << dt(2023, 3, 1, 9) << dt(2023, 2, 28);
    QTest::newRow("7, January") << 7 << 0 << dt(2024, 1, 15) << dt(2023, 12, 31);
    QTest::newRow("7, now") << 7 << 0 << now << dt(2024, 1, 31);
}

void TestTarih::modes()
{
    QFETCH(int, mode);
    QFETCH(int, n);
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, expected);
    // Mode 8 is not used here, and the empty code is passed so that only the mode decides the
    // result. The comparison is exact, milliseconds included.
    QCOMPARE(vkTarihHesapla(mode, n, QString(), date), expected);
}

// Offset codes for mode 8: a sign, then days, months and years, separated by any single
// characters. The rows show days applied before months and months before years, with the time of
// day kept. For example, "+1.2.10" on 15 February 2024 gives the 16th, then 16 April, then 16
// April 2034.
void TestTarih::offsetCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime d = dt(2024, 2, 15, 14, 30, 45, 123);
    QTest::newRow("a week later") << QStringLiteral("+7 0 0") << d
                                  << dt(2024, 2, 22, 14, 30, 45, 123);
    QTest::newRow("a month later")
        << QStringLiteral("+0 1 0") << d << dt(2024, 3, 15, 14, 30, 45, 123);
    QTest::newRow("a year earlier")
        << QStringLiteral("-0 0 1") << d << dt(2023, 2, 15, 14, 30, 45, 123);
    QTest::newRow("day, months, years")
        << QStringLiteral("+1.2.10") << d << dt(2034, 4, 16, 14, 30, 45, 123);
    QTest::newRow("nothing") << QStringLiteral("+0 0 0") << d << d;
    QTest::newRow("week earlier over a month end")
        << QStringLiteral("-7 0 0") << dt(2024, 3, 3, 8) << dt(2024, 2, 25, 8);
    // A month step that lands past the end of the target month is clamped to its last day: 31
    // January 2023 plus one month gives 28 February.
    QTest::newRow("31 January + 1 month, plain year")
        << QStringLiteral("+0 1 0") << dt(2023, 1, 31, 9) << dt(2023, 2, 28, 9);
    QTest::newRow("31 January + 1 month, leap year")
        << QStringLiteral("+0 1 0") << dt(2024, 1, 31) << dt(2024, 2, 29);
    QTest::newRow("31 March - 1 month")
        << QStringLiteral("-0 1 0") << dt(2024, 3, 31) << dt(2024, 2, 29);
    QTest::newRow("29 February + 1 year")
        << QStringLiteral("+0 0 1") << dt(2024, 2, 29) << dt(2025, 2, 28);
    // This row shows that days come first. 30 January plus one day is 31 January, and one month
    // later is clamped to 29 February; applying the month first would give 29 February plus one
    // day, that is 1 March.
    QTest::newRow("days before months, adding")
        << QStringLiteral("+1 1 0") << dt(2024, 1, 30) << dt(2024, 2, 29);
    // Subtracting also takes days first: 1 March 2024 minus one day is 29 February, and minus one
    // month is 29 January.
    QTest::newRow("days before months, subtracting")
        << QStringLiteral("-1 1 0") << dt(2024, 3, 1) << dt(2024, 1, 29);
    QTest::newRow("years of two digits")
        << QStringLiteral("+0 0 12") << dt(2020, 6, 1) << dt(2032, 6, 1);
    // The separators need not be blanks or dots. From 1 June 2020, "+2x3y0" adds two days to reach
    // 3 June, then three months to reach 3 September.
    QTest::newRow("any separators") << QStringLiteral("+2x3y0") << dt(2020, 6, 1) << dt(2020, 9, 3);
    // With no date, the offset is applied to now and keeps now's time of day.
    QTest::newRow("no date means now")
        << QStringLiteral("+7 0 0") << QDateTime() << dt(2024, 2, 22, 14, 30, 45, 123);
    // An empty code returns now even when a date is given.
    QTest::newRow("empty code gives now, date ignored") << QString() << dt(2020, 1, 1) << fixedNow;
    QTest::newRow("empty code, no date") << QString() << QDateTime() << fixedNow;
}

void TestTarih::offsetCode()
{
    QFETCH(QString, code);
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, expected);
    // Mode 8 selects the offset code, and n is passed as 0.
    QCOMPARE(vkTarihHesapla(8, 0, code, date), expected);
}

// Every row here must be refused: a non-digit day or month, missing or empty years, years that are
// not a whole number or that carry a trailing blank, a lone sign, a sign other than + or -, and
// free text.
void TestTarih::badOffsetCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("days not a digit") << QStringLiteral("+a 0 0");
    QTest::newRow("months not a digit") << QStringLiteral("+0 b 0");
    QTest::newRow("years missing") << QStringLiteral("+0 0");
    QTest::newRow("years empty") << QStringLiteral("+0 0 ");
    QTest::newRow("years not a number") << QStringLiteral("+0 0 x");
    QTest::newRow("years with a fraction") << QStringLiteral("+0 0 1.5");
    QTest::newRow("years with a blank") << QStringLiteral("+0 0 1 ");
    QTest::newRow("sign only") << QStringLiteral("+");
    QTest::newRow("no sign") << QStringLiteral("*0 0 0");
    QTest::newRow("text") << QStringLiteral("yarın");
}

void TestTarih::badOffsetCode()
{
    QFETCH(QString, code);
    try {
        // Only an EHata is caught. Any other exception type escapes and fails the row, and QFAIL
        // is reached only when nothing is thrown.
        vkTarihHesapla(8, 0, code, fixedNow);
        QFAIL("a malformed code must raise");
    } catch (const EHata &e) {
        QVERIFY(e.message().contains(QStringLiteral("geçersiz")));
        // The message must quote the refused code itself, not only say that it is invalid.
        QVERIFY(e.message().contains(code));
    }
}

// vkGunSiniri clamps a date to its day. 0 gives midnight, and every other value, negative ones
// included, gives 23:59:59 with the milliseconds dropped.
void TestTarih::dayBounds_data()
{
    QTest::addColumn<int>("endOfDay");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime d = dt(2024, 2, 15, 14, 30, 45, 123);
    QTest::newRow("start") << 0 << d << dt(2024, 2, 15);
    QTest::newRow("end") << 1 << d << dt(2024, 2, 15, 23, 59, 59);
    QTest::newRow("any other value is the end") << 7 << d << dt(2024, 2, 15, 23, 59, 59);
    QTest::newRow("negative is the end too") << -1 << d << dt(2024, 2, 15, 23, 59, 59);
    QTest::newRow("start at midnight") << 0 << dt(2024, 2, 29) << dt(2024, 2, 29);
    QTest::newRow("end of a last second")
        << 1 << dt(2023, 12, 31, 23, 59, 59, 999) << dt(2023, 12, 31, 23, 59, 59);
    // An invalid date counts as day zero, 30 December 1899, so the end bound falls on that day.
    QTest::newRow("no date is the zero date") << 1 << QDateTime() << dt(1899, 12, 30, 23, 59, 59);
}

void TestTarih::dayBounds()
{
    QFETCH(int, endOfDay);
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, expected);
    QCOMPARE(vkGunSiniri(endOfDay, date), expected);
}

// Day counts from 30 December 1899, with the fraction giving the time of day. 18:00 on 1 January
// 1900 is 2 + 18/24 = 2.75. Before day zero, the fraction takes the sign of the whole, so 06:00 on
// 29 December 1899 is -1.25, not -0.75.
void TestTarih::dayCount_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<double>("days");
    QTest::newRow("zero date") << dt(1899, 12, 30) << 0.0;
    QTest::newRow("evening of 1 January 1900") << dt(1900, 1, 1, 18) << 2.75;
    QTest::newRow("before the zero date") << dt(1899, 12, 29, 6) << -1.25;
    QTest::newRow("2024") << dt(2024, 2, 15, 12) << 45337.5;
}

void TestTarih::dayCount()
{
    QFETCH(QDateTime, date);
    QFETCH(double, days);
    // Both directions are checked on the same row, so the conversion has to be exact and not only
    // close.
    QCOMPARE(vkTarihGunSayisi(date), days);
    QCOMPARE(vkGunSayisiTarih(days), date);
    // Milliseconds survive the round trip.
    const QDateTime precise = date.addMSecs(123);
    // 123 ms is about 1.4e-6 of a day, yet it must come back exactly through the double.
    QCOMPARE(vkGunSayisiTarih(vkTarihGunSayisi(precise)), precise);
}

// vkUcHaneYazi reads exactly 18 digits as six groups of three, from quadrillions down to units. It
// writes the words of each non-zero group followed by its scale word, with no spaces, and all
// zeros give nothing. A thousands group of exactly 1 is written "BİN" alone, but 1 million is
// "BİRMİLYON".
void TestTarih::threeDigitGroups_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << QStringLiteral("000000000000000000") << QString();
    QTest::newRow("one") << QStringLiteral("000000000000000001") << QStringLiteral("BİR");
    QTest::newRow("one thousand") << QStringLiteral("000000000000001000") << QStringLiteral("BİN");
    QTest::newRow("two thousand") << QStringLiteral("000000000000002000")
                                  << QStringLiteral("İKİBİN");
    QTest::newRow("eleven thousand")
        << QStringLiteral("000000000000011000") << QStringLiteral("ONBİRBİN");
    QTest::newRow("one million one thousand")
        << QStringLiteral("000000000001001000") << QStringLiteral("BİRMİLYONBİN");
    QTest::newRow("hundreds") << QStringLiteral("000000000000000999")
                              << QStringLiteral("DOKUZYÜZDOKSANDOKUZ");
    // The groups are 100|001|001|001|001|001, one non-zero group at each scale. Only the thousands
    // group drops its "BİR".
    QTest::newRow("every scale") << QStringLiteral("100001001001001001")
                                 << QStringLiteral(
                                        "YÜZKATRİLYONBİRTRİLYONBİRMİLYARBİRMİLYONBİNBİR");
}

void TestTarih::threeDigitGroups()
{
    QFETCH(QString, digits);
    QFETCH(QString, expected);
    // Starts empty so that the first comparison sees the words alone.
    QString out;
    vkUcHaneYazi(digits, out);
    QCOMPARE(out, expected);
    // The words are appended to what the caller passes.
    QString prefilled = QStringLiteral("X");
    vkUcHaneYazi(digits, prefilled);
    QCOMPARE(prefilled, QStringLiteral("X") + expected);
}

// A text that is not 18 digits, whether too short or holding a letter, raises EHata. Nothing is
// appended to out before the throw.
void TestTarih::threeDigitGroupsRefuseOtherTexts()
{
    QString out;
    QVERIFY_THROWS_EXCEPTION(EHata, vkUcHaneYazi(QStringLiteral("12"), out));
    QVERIFY_THROWS_EXCEPTION(EHata, vkUcHaneYazi(QStringLiteral("00000000000000000a"), out));
    QVERIFY(out.isEmpty());
}

// With units, the result is integer words, ". ", the currency label, " , ", cent words, ". ", the
// subunit label and a trailing blank. An empty currency, "TL" or "₺" is written as TL with KR.
// "USD", "€", "EURO" and "$" keep their own text with C. Any other text, compared
// case-sensitively, gets an empty subunit, which leaves two blanks. Without units, the cents
// follow "VİRGÜL" only when they are non-zero.
void TestTarih::amountInWords_data()
{
    QTest::addColumn<bool>("withUnits");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    // The worked examples.
    QTest::newRow("TL 1234.50") << true << QStringLiteral("TL") << 1234.50
                                << QStringLiteral("BİNİKİYÜZOTUZDÖRT. TL , ELLİ. KR ");
    QTest::newRow("no currency 100")
        << true << QString() << 100.0 << QStringLiteral("YÜZ. TL , SIFIR. KR ");
    QTest::newRow("₺ 2001.05") << true << QStringLiteral("₺") << 2001.05
                               << QStringLiteral("İKİBİNBİR. TL , BEŞ. KR ");
    QTest::newRow("USD 0.75") << true << QStringLiteral("USD") << 0.75
                              << QStringLiteral("SIFIR. USD , YETMİŞBEŞ. C ");
    QTest::newRow("€ 12") << true << QStringLiteral("€") << 12.0
                          << QStringLiteral("ONİKİ. € , SIFIR. C ");
    QTest::newRow("GBP 7") << true << QStringLiteral("GBP") << 7.0
                           << QStringLiteral("YEDİ. GBP , SIFIR.  ");
    // Without units, the integer words alone are written, and 0 gives an empty string.
    QTest::newRow("15") << false << QString() << 15.0 << QStringLiteral("ONBEŞ");
    QTest::newRow("2019") << false << QString() << 2019.0 << QStringLiteral("İKİBİNONDOKUZ");
    // The cents are written as a whole number from 0 to 99. Here .5 is 50 cents, so the result is
    // "ELLİ", not "BEŞ".
    QTest::newRow("12.5") << false << QString() << 12.5 << QStringLiteral("ONİKİVİRGÜLELLİ");
    QTest::newRow("0") << false << QString() << 0.0 << QString();
    QTest::newRow("101000") << false << QString() << 101000.0 << QStringLiteral("YÜZBİRBİN");
    QTest::newRow("1001000") << false << QString() << 1001000.0 << QStringLiteral("BİRMİLYONBİN");
    // A zero integer part is written out.
    QTest::newRow("TL 0.50") << true << QStringLiteral("TL") << 0.50
                             << QStringLiteral("SIFIR. TL , ELLİ. KR ");
    QTest::newRow("TL 0") << true << QStringLiteral("TL") << 0.0
                          << QStringLiteral("SIFIR. TL , SIFIR. KR ");
    QTest::newRow("0.5 without units")
        << false << QString() << 0.5 << QStringLiteral("SIFIRVİRGÜLELLİ");
    // Only the thousands group is shortened.
    QTest::newRow("1000") << false << QString() << 1000.0 << QStringLiteral("BİN");
    QTest::newRow("1100") << false << QString() << 1100.0 << QStringLiteral("BİNYÜZ");
    QTest::newRow("1000000") << false << QString() << 1000000.0 << QStringLiteral("BİRMİLYON");
    // 2^53 is the largest power of two up to which every integer is exact in a double. It still
    // fills the groups 9|007|199|254|740|992 digit for digit.
    QTest::newRow("2^53") << false << QString() << 9007199254740992.0
                          << QStringLiteral("DOKUZKATRİLYONYEDİTRİLYONYÜZDOKSANDOKUZMİLYAR"
                                            "İKİYÜZELLİDÖRTMİLYONYEDİYÜZKIRKBİNDOKUZYÜZDOKSANİKİ");
    // Rounding half away from zero on the decimal value as typed.
    QTest::newRow("1.005") << true << QStringLiteral("TL") << 1.005
                           << QStringLiteral("BİR. TL , BİR. KR ");
    QTest::newRow("2.675") << true << QStringLiteral("TL") << 2.675
                           << QStringLiteral("İKİ. TL , ALTMIŞSEKİZ. KR ");
    // 0.995 rounds to 100 cents, which carries into the integer part: one TL and zero KR.
    QTest::newRow("0.995 carries")
        << true << QStringLiteral("TL") << 0.995 << QStringLiteral("BİR. TL , SIFIR. KR ");
    // 999.999 rounds to 1000.00, so the carry also reaches the thousands group and gives "BİN".
    QTest::newRow("999.999 carries")
        << true << QStringLiteral("TL") << 999.999 << QStringLiteral("BİN. TL , SIFIR. KR ");
    QTest::newRow("1.004 down") << true << QStringLiteral("TL") << 1.004
                                << QStringLiteral("BİR. TL , SIFIR. KR ");
    // 0.004 rounds to zero cents and has a zero integer part, so without units nothing at all is
    // written.
    QTest::newRow("0.004 without units") << false << QString() << 0.004 << QString();
    // 3.05 has 5 cents, written as "BEŞ" without a leading zero word.
    QTest::newRow("fraction 05") << false << QString() << 3.05 << QStringLiteral("ÜÇVİRGÜLBEŞ");
    // Currencies.
    QTest::newRow("EURO") << true << QStringLiteral("EURO") << 5.0
                          << QStringLiteral("BEŞ. EURO , SIFIR. C ");
    QTest::newRow("$") << true << QStringLiteral("$") << 3.0 << QStringLiteral("ÜÇ. $ , SIFIR. C ");
    QTest::newRow("currency compared exactly")
        << true << QStringLiteral("tl") << 1.0 << QStringLiteral("BİR. tl , SIFIR.  ");
    // The sign is dropped, and -12 is written like 12.
    QTest::newRow("negative written by its size")
        << false << QString() << -12.0 << QStringLiteral("ONİKİ");
}

void TestTarih::amountInWords()
{
    QFETCH(bool, withUnits);
    QFETCH(QString, currency);
    QFETCH(double, amount);
    QFETCH(QString, expected);
    // result is filled with text first, so the comparison shows that vkTutarYazi replaces its
    // output, unlike vkUcHaneYazi, which appends.
    QString result = QStringLiteral("önceki değer");
    vkTutarYazi(withUnits, currency, result, amount);
    QCOMPARE(result, expected);
}

// 1e18 needs 19 integer digits, one more than the 18 the groups hold. NaN and infinity have no
// digits at all, and all three must raise EHata.
void TestTarih::amountOutOfRange_data()
{
    QTest::addColumn<double>("amount");
    QTest::newRow("10^18") << 1e18;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

void TestTarih::amountOutOfRange()
{
    QFETCH(double, amount);
    QString result;
    QVERIFY_THROWS_EXCEPTION(EHata, vkTutarYazi(true, QStringLiteral("TL"), result, amount));
}

QTEST_GUILESS_MAIN(TestTarih)
#include "tst_tarih.moc"
