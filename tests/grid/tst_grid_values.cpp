// Number patterns, masks, typed comparison and the find panel's search syntax.

#include "CellValue.h"
#include "FindQuery.h"
#include "NumberFormat.h"
#include "TableFixture.h"
#include "TextMask.h"

#include <QDateTime>
#include <QTest>

// Data-driven Qt Test case: each _data slot declares columns and adds named rows, and QTest then
// runs the slot of the same name once per row, reading each column with QFETCH by name and type.
class TestGridValues : public QObject
{
    Q_OBJECT
private slots:
    void numberFormat_data();
    void numberFormat();
    void spreadsheetFormat_data();
    void spreadsheetFormat();
    void plainNumber_data();
    void plainNumber();
    void phoneMask_data();
    void phoneMask();
    void typedCompare_data();
    void typedCompare();
    void findQuery_data();
    void findQuery();
    void findQueryTerms();
};

void TestGridValues::numberFormat_data()
{
    // The values streamed into each newRow must follow the order and types of these addColumn
    // calls.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // A leading comma turns on thousands grouping (compare the "no grouping" row). Groups are
    // split by points and decimals by a comma, so 1234.5 with ",0.00" gives "1.234,50".
    QTest::newRow("money") << ",0.00" << 1234.5 << "1.234,50";
    QTest::newRow("money millions") << ",0.00" << 1234567.891 << "1.234.567,89";
    QTest::newRow("money zero") << ",0.00" << 0.0 << "0,00";
    QTest::newRow("money negative") << ",0.00" << -1234.5 << "-1.234,50";
    // -0.001 rounds to zero at two places, and the expected text carries no minus sign.
    QTest::newRow("negative rounds to zero") << ",0.00" << -0.001 << "0,00";
    QTest::newRow("money small") << ",0.00" << 0.5 << "0,50";
    // Rounding 999.999 to two places carries into the integer part and adds a group: 1.000,00.
    QTest::newRow("rounding carries") << ",0.00" << 999.999 << "1.000,00";
    QTest::newRow("quantity") << ",0.0" << 1500.25 << "1.500,3";
    QTest::newRow("quantity integer") << ",0.0" << 7.0 << "7,0";
    // "##" marks optional decimals: 1234.0 shows none and no comma, 1234.5 shows one, and 2.675 is
    // expected as "2,68".
    QTest::newRow("other drops zero decimals") << ",0.##" << 1234.0 << "1.234";
    QTest::newRow("other keeps one decimal") << ",0.##" << 1234.5 << "1.234,5";
    QTest::newRow("other two decimals") << ",0.##" << 2.675 << "2,68";
    QTest::newRow("other zero") << ",0.##" << 0.0 << "0";
    QTest::newRow("other negative") << ",0.##" << -12345.6 << "-12.345,6";
    // The percent sign is kept as a literal prefix and the value is not scaled (18 gives %18,00).
    // For a negative value the minus goes before the sign.
    QTest::newRow("percent") << "%,0.00" << 18.0 << "%18,00";
    QTest::newRow("percent thousands") << "%,0.00" << 1250.456 << "%1.250,46";
    QTest::newRow("percent negative") << "%,0.00" << -3.5 << "-%3,50";
    QTest::newRow("no grouping") << "0.00" << 1234.5 << "1234,50";
    // Text after the digit pattern is copied through unchanged.
    QTest::newRow("suffix literal") << ",0.00 TL" << 10.0 << "10,00 TL";
}

void TestGridValues::numberFormat()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(NumberFormat(pattern).format(value), expected);
}

void TestGridValues::spreadsheetFormat_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // The grouping comma becomes the spreadsheet code "#,##0…". The decimal part is kept as
    // written.
    QTest::newRow("money") << ",0.00"
                           << "#,##0.00";
    QTest::newRow("quantity") << ",0.0"
                              << "#,##0.0";
    QTest::newRow("other") << ",0.##"
                           << "#,##0.##";
    // The percent is quoted so that a spreadsheet shows it as text and does not multiply the value
    // by 100. An empty pattern maps to "General".
    QTest::newRow("percent stays literal") << "%,0.00"
                                           << "\"%\"#,##0.00";
    QTest::newRow("none") << ""
                          << "General";
}

void TestGridValues::spreadsheetFormat()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(NumberFormat(pattern).spreadsheetFormat(), expected);
}

void TestGridValues::plainNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // plain() uses no grouping and no fixed decimals, but still writes a decimal comma.
    QTest::newRow("integer") << 1234.0 << "1234";
    QTest::newRow("decimal comma") << 12.75 << "12,75";
    QTest::newRow("negative") << -0.5 << "-0,5";
}

void TestGridValues::plainNumber()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(NumberFormat::plain(value), expected);
}

void TestGridValues::phoneMask_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    // Stored values hold only digits, and the mask adds the brackets and spaces. Slots with no
    // digit are filled with "_".
    QTest::newRow("ten digits") << "5321234567"
                                << "(532) 123 45 67";
    QTest::newRow("short fills blanks") << "532123"
                                        << "(532) 123 __ __";
    // Empty input stays empty instead of showing a blank mask. Input that is not digits is
    // returned as it is.
    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("not digits unchanged") << "yok"
                                          << "yok";
    // Only the first ten digits fill the ten slots: "0532123456" gives "(053) 212 34 56", and the
    // trailing "78" is dropped.
    QTest::newRow("extra digits dropped") << "053212345678"
                                          << "(053) 212 34 56";
}

void TestGridValues::phoneMask()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(TextMask(QStringLiteral("(999) 999 99 99;0;_")).apply(stored), expected);
}

void TestGridValues::typedCompare_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<int>("sign");
    // Compared as numbers, 9 < 10, where the texts "9" and "10" would order the other way.
    QTest::newRow("numbers as numbers") << QVariant(9) << QVariant(10) << -1;
    QTest::newRow("doubles") << QVariant(2.5) << QVariant(2.25) << 1;
    // DateTimes are compared by time, so 2 January 2024 is after 31 December 2023.
    QTest::newRow("dates as dates") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(0, 0)))
                                    << QVariant(QDateTime(QDate(2023, 12, 31), QTime(0, 0))) << 1;
    // A null value sorts before any value, even a negative one.
    QTest::newRow("null first") << QVariant() << QVariant(-5) << -1;
    QTest::newRow("both null") << QVariant() << QVariant() << 0;
    QTest::newRow("texts") << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("abd"))
                           << -1;
}

void TestGridValues::typedCompare()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(int, sign);
    // Only the sign of the result is checked. (c > 0) - (c < 0) maps any magnitude to -1, 0 or 1.
    const int c = CellValue::compare(a, b, {});
    QCOMPARE((c > 0) - (c < 0), sign);
}

void TestGridValues::findQuery_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("matches");
    // One row of four cells. A search matches against the whole row, not a single cell.
    const QStringList row{QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"),
                          QStringLiteral("İstanbul"), QStringLiteral("öğretmen")};
    QTest::newRow("empty matches all") << "" << row << true;
    QTest::newRow("one word in a cell") << "yıl" << row << true;
    QTest::newRow("substring inside") << "tanb" << row << true;
    // Every plain word must be found somewhere in the row. "ankara" is in no cell, so the row
    // fails.
    QTest::newRow("all words needed") << "ayşe ankara" << row << false;
    QTest::newRow("words in different cells") << "ayşe istanbul" << row << true;
    // turkishUpper folds "i" to "İ", so "istanbul" becomes "İSTANBUL" and matches the cell. "ı"
    // folds to "I", which does not match "İ".
    QTest::newRow("turkish i finds dotted capital") << "istanbul" << row << true;
    QTest::newRow("dotless does not find dotted") << "ıstanbul" << row << false;
    // A quoted phrase is one term, matched as a substring with its word order kept.
    QTest::newRow("quoted phrase") << "\"ayşe yıl\"" << QStringList{"Ayşe Yılmaz"} << true;
    QTest::newRow("quoted phrase order")
        << "\"yılmaz ayşe\"" << QStringList{"Ayşe Yılmaz"} << false;
    // "+" marks a term the row must contain and "-" one it must not contain. A failing "+" term
    // fails the row even when the other words match.
    QTest::newRow("must") << "+öğret" << row << true;
    QTest::newRow("must missing") << "+doktor ayşe" << row << false;
    QTest::newRow("must not present") << "ayşe -yılmaz" << row << false;
    QTest::newRow("must not absent") << "ayşe -ankara" << row << true;
    // A quoted phrase can also be excluded. "AYŞE Y" occurs in the cell, so the row is rejected.
    QTest::newRow("must not quoted") << "-\"ayşe y\"" << QStringList{"Ayşe Yılmaz"} << false;
}

void TestGridValues::findQuery()
{
    QFETCH(QString, search);
    QFETCH(QStringList, cells);
    QFETCH(bool, matches);
    // The query folds its terms with the function it is given. matches() receives cells that are
    // already folded, so the test folds them with the same function first.
    const FindQuery query(search, turkishUpper);
    QStringList folded;
    for (const QString &cell : cells)
        folded << turkishUpper(cell);
    QCOMPARE(query.matches(folded), matches);
}

void TestGridValues::findQueryTerms()
{
    // Runs of spaces are skipped and the empty quotes add no term, which leaves three terms. Term
    // text is folded ("ali" becomes "ALİ") and does not keep its "+" or "-" sign.
    const FindQuery query(QStringLiteral("  ali  +\"veli can\" -x \"\" "), turkishUpper);
    QCOMPARE(query.terms().size(), 3);
    QCOMPARE(query.terms().at(0).text, QStringLiteral("ALİ"));
    QCOMPARE(query.terms().at(1).text, QStringLiteral("VELİ CAN"));
    QCOMPARE(query.terms().at(1).mode, FindQuery::Mode::Must);
    QCOMPARE(query.terms().at(2).mode, FindQuery::Mode::MustNot);
}

// QTEST_APPLESS_MAIN creates no QApplication, so these value tests must not depend on one.
QTEST_APPLESS_MAIN(TestGridValues)
#include "tst_grid_values.moc"
