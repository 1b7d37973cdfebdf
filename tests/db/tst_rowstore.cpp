// Rows kept column by column: every value comes back exactly as it went in, in its own type,
// through appends, edits, removals and columns whose values change type; repeated values are
// kept once, and columns of many distinct values and wide numbers read back the same.

#include "RowStore.h"

#include <QDateTime>
#include <QtTest>
#include <cmath>
#include <limits>

class TestRowStore : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void mixedTypesKeepTheirValues();
    void editsAndRemovals();
    void datesByParts_data();
    void datesByParts();
    void appendRowsAndSqueeze();
    void sharedTexts();
    void nulls_data();
    void nulls();
    void manyRows_data();
    void manyRows();
    void signedZeroAndExtremes();
    void typedSetters_data();
    void typedSetters();
    void packedInts_data();
    void packedInts();
};

void TestRowStore::roundTrip_data()
{
    QTest::addColumn<QVariantList>("values");
    const QDateTime d(QDate(2027, 3, 15), QTime(14, 30, 15, 123));
    QTest::newRow("int") << QVariantList{1, QVariant(), -7, 0};
    QTest::newRow("long long") << QVariantList{qlonglong(1) << 40, QVariant(), qlonglong(-3)};
    QTest::newRow("double") << QVariantList{1234.5, QVariant(), -0.0, 1e300};
    QTest::newRow("date-time") << QVariantList{d, QVariant(),
                                               QDateTime(QDate(1899, 12, 30), QTime(0, 0))};
    QTest::newRow("text") << QVariantList{QStringLiteral("Ayşe"), QVariant(), QStringLiteral(""),
                                          QString(), QStringLiteral("İğüş")};
    QTest::newRow("other types") << QVariantList{true, QByteArray("\x01\x02"), QDate(2027, 1, 1)};
    QTest::newRow("utc date-time")
        << QVariantList{QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC)};
    QTest::newRow("all empty") << QVariantList{QVariant(), QVariant()};
}

void TestRowStore::roundTrip()
{
    QFETCH(QVariantList, values);
    RowStore s;
    s.reset(1);
    for (const QVariant &v : values)
        s.appendRow({v});
    QCOMPARE(s.rowCount(), values.size());
    for (int r = 0; r < values.size(); ++r) {
        const QVariant got = s.value(r, 0);
        QCOMPARE(got.typeId(), values.at(r).typeId());
        QCOMPARE(got.isValid(), values.at(r).isValid());
        QCOMPARE(got, values.at(r));
        if (values.at(r).typeId() == QMetaType::QString)
            QCOMPARE(got.toString().isNull(), values.at(r).toString().isNull());
        if (values.at(r).typeId() == QMetaType::QDateTime)
            QCOMPARE(got.toDateTime().timeSpec(), values.at(r).toDateTime().timeSpec());
    }
}

// SQLite gives a column whose declared type is unknown in whatever type each value has.
void TestRowStore::mixedTypesKeepTheirValues()
{
    RowStore s;
    s.reset(2);
    s.appendRow({1, QStringLiteral("a")});
    s.appendRow({2.5, 7});
    s.appendRow({QVariant(), QStringLiteral("b")});
    QCOMPARE(s.value(0, 0), QVariant(1));
    QCOMPARE(s.value(0, 0).typeId(), QMetaType::Int);
    QCOMPARE(s.value(1, 0), QVariant(2.5));
    QVERIFY(!s.value(2, 0).isValid());
    QCOMPARE(s.value(0, 1), QVariant(QStringLiteral("a")));
    QCOMPARE(s.value(1, 1), QVariant(7));
    QCOMPARE(s.value(2, 1), QVariant(QStringLiteral("b")));
    // Out of range gives nothing.
    QVERIFY(!s.value(3, 0).isValid());
    QVERIFY(!s.value(0, 2).isValid());
}

void TestRowStore::editsAndRemovals()
{
    RowStore s;
    s.reset(3);
    s.appendRow({1, QStringLiteral("bir"), 1.5});
    s.appendRow({2, QStringLiteral("iki"), 2.5});
    s.appendRow({3, QStringLiteral("üç"), 3.5});
    const QVariantList backup = s.row(1);
    s.setValue(1, 1, QStringLiteral("değişti"));
    s.setValue(1, 2, QVariant());
    QCOMPARE(s.value(1, 1), QVariant(QStringLiteral("değişti")));
    QVERIFY(!s.value(1, 2).isValid());
    s.setRow(1, backup);
    QCOMPARE(s.row(1), backup);
    s.removeRow(0);
    QCOMPARE(s.rowCount(), 2);
    QCOMPARE(s.row(0), backup);
    QCOMPARE(s.row(1), (QVariantList{3, QStringLiteral("üç"), 3.5}));
    s.appendRow({});
    QCOMPARE(s.row(2), (QVariantList{QVariant(), QVariant(), QVariant()}));
    s.clear();
    QVERIFY(s.isEmpty());
    QCOMPARE(s.columnCount(), 3);
}

void TestRowStore::datesByParts_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::newRow("ordinary") << QDate(2027, 3, 15) << QTime(23, 59, 59, 999);
    QTest::newRow("midnight") << QDate(2027, 1, 1) << QTime(0, 0);
    QTest::newRow("old") << QDate(1, 1, 1) << QTime(12, 0);
    QTest::newRow("before the common era") << QDate(-10, 6, 1) << QTime(6, 30);
}

void TestRowStore::datesByParts()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    RowStore s;
    s.reset(1);
    s.appendEmptyRow();
    s.setDateTime(0, 0, date, time);
    QCOMPARE(s.value(0, 0), QVariant(QDateTime(date, time)));
    // Into a column of texts, the date-time goes in as itself.
    RowStore t;
    t.reset(1);
    t.appendRow({QStringLiteral("x")});
    t.setDateTime(0, 0, date, time);
    QCOMPARE(t.value(0, 0), QVariant(QDateTime(date, time)));
}

void TestRowStore::appendRowsAndSqueeze()
{
    RowStore a;
    a.reset(2);
    a.appendRow({1, QStringLiteral("a")});
    RowStore b;
    b.reset(2);
    b.appendRow({2, QStringLiteral("b")});
    b.appendRow({3, QVariant()});
    a.appendRows(std::move(b));
    a.squeeze();
    QCOMPARE(a.rowCount(), 3);
    QCOMPARE(a.row(2), (QVariantList{3, QVariant()}));
    QVERIFY(b.isEmpty());
    RowStore empty;
    empty.reset(2);
    RowStore c;
    c.reset(2);
    c.appendRow({4, QStringLiteral("d")});
    empty.appendRows(std::move(c));
    QCOMPARE(empty.row(0), (QVariantList{4, QStringLiteral("d")}));
}

// The same few texts down many rows, with nulls, empty texts and null QStrings between them;
// a text longer than a storage block; values added after the store was squeezed.
void TestRowStore::sharedTexts()
{
    const QStringList names{QStringLiteral("Ayşe"), QStringLiteral("Çağrı"), QStringLiteral(""),
                            QStringLiteral("İĞÜŞÖÇ ığüşöç"), QString(80000, QChar(u'ş'))};
    RowStore s;
    s.reset(2);
    QVariantList expected;
    for (int r = 0; r < 50000; ++r) {
        QVariant v;
        if (r % 7 == 3)
            v = QVariant();
        else if (r % 11 == 5)
            v = QString();
        else
            v = names.at((r / 3) % names.size());
        expected << v;
        s.appendRow({v, r});
    }
    s.squeeze();
    s.appendRow({names.at(1), -1});
    expected << names.at(1);
    s.appendRow({QStringLiteral("yeni"), -2});
    expected << QStringLiteral("yeni");
    QCOMPARE(s.rowCount(), expected.size());
    for (int r = 0; r < expected.size(); ++r) {
        const QVariant got = s.value(r, 0);
        QCOMPARE(got.isValid(), expected.at(r).isValid());
        if (!got.isValid())
            continue;
        QCOMPARE(got.typeId(), QMetaType::QString);
        QCOMPARE(got.toString(), expected.at(r).toString());
        QCOMPARE(got.toString().isNull(), expected.at(r).toString().isNull());
    }
    QCOMPARE(s.value(expected.size() - 1, 1), QVariant(-2));
}

void TestRowStore::nulls_data()
{
    QTest::addColumn<QVariantList>("values");
    const QDateTime d(QDate(2027, 3, 15), QTime(14, 30, 15, 123));
    // Nulls before the first value, between values and at the end, in every kind of column.
    QTest::newRow("int") << QVariantList{QVariant(), QVariant(), 5, QVariant(), 300000, QVariant()};
    QTest::newRow("long long") << QVariantList{QVariant(), qlonglong(-1) << 50, QVariant()};
    QTest::newRow("double") << QVariantList{QVariant(), 0.0, QVariant(), 0.0, 2.5, QVariant()};
    QTest::newRow("date-time") << QVariantList{QVariant(), d, QVariant(), d, QVariant()};
    QTest::newRow("text") << QVariantList{QVariant(), QString(),           QStringLiteral(""),
                                          QVariant(), QStringLiteral("a"), QString(),
                                          QVariant()};
    QTest::newRow("other") << QVariantList{QVariant(), QByteArray("x"), QVariant()};
    QTest::newRow("only nulls") << QVariantList{QVariant(), QVariant(), QVariant()};
}

// A null stays a null and a value stays a value, when appended and when edited both ways.
void TestRowStore::nulls()
{
    QFETCH(QVariantList, values);
    RowStore s;
    s.reset(1);
    for (const QVariant &v : values)
        s.appendRow({v});
    const auto check = [&](const QVariantList &want) {
        for (int r = 0; r < want.size(); ++r) {
            const QVariant got = s.value(r, 0);
            QCOMPARE(got.isValid(), want.at(r).isValid());
            QCOMPARE(got, want.at(r));
            if (want.at(r).typeId() == QMetaType::QString)
                QCOMPARE(got.toString().isNull(), want.at(r).toString().isNull());
        }
    };
    check(values);
    // Every value becomes null and every null takes the first value.
    QVariant first;
    for (const QVariant &v : values) {
        if (v.isValid()) {
            first = v;
            break;
        }
    }
    QVariantList flipped;
    for (int r = 0; r < values.size(); ++r) {
        flipped << (values.at(r).isValid() ? QVariant() : first);
        s.setValue(r, 0, flipped.last());
    }
    check(flipped);
    s.removeRow(0);
    flipped.removeFirst();
    check(flipped);
}

void TestRowStore::manyRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("distinct");
    QTest::addColumn<int>("rows");
    // Past the size of one storage block, and past the point where a column stops keeping
    // ids for its values (texts: stops looking them up), in both directions.
    QTest::newRow("texts, few distinct") << "text" << 40 << 140000;
    QTest::newRow("texts, all distinct") << "text" << 0 << 140000;
    // More distinct texts than the lookup table keeps, each met a few times.
    QTest::newRow("texts, many repeated") << "text" << 100000 << 300000;
    QTest::newRow("doubles, few distinct") << "double" << 300 << 140000;
    QTest::newRow("doubles, many repeated") << "double" << 70000 << 300000;
    QTest::newRow("doubles, all distinct") << "double" << 0 << 140000;
    QTest::newRow("date-times, few distinct") << "date" << 300 << 140000;
    QTest::newRow("date-times, all distinct") << "date" << 0 << 140000;
    QTest::newRow("ints, growing") << "int" << 0 << 140000;
    QTest::newRow("long longs, growing") << "longlong" << 0 << 140000;
}

void TestRowStore::manyRows()
{
    QFETCH(QString, kind);
    QFETCH(int, distinct);
    QFETCH(int, rows);
    const auto valueAt = [&](int r) -> QVariant {
        if (r % 13 == 0)
            return {};
        // Repeated values in a scattered order: runs, returns and first sightings mixed.
        const int k = distinct > 0 ? int(((quint32(r) * 2654435761u) >> 8) % quint32(distinct)) : r;
        if (kind == QLatin1String("text"))
            return QStringLiteral("%1 nolu senet ödemesi").arg(k, 6, 10, QLatin1Char('0'));
        if (kind == QLatin1String("double"))
            return k * 0.01 - 100;
        if (kind == QLatin1String("date"))
            return QDateTime(QDate(2020, 1, 1).addDays(k % 3000), QTime(0, 0).addMSecs(k));
        if (kind == QLatin1String("int"))
            return (r % 2 ? -1 : 1) * (k % 140000) * 15000;
        return (r % 2 ? -1 : 1) * qlonglong(k) * 70000000000LL;
    };
    RowStore s;
    s.reset(1);
    for (int r = 0; r < rows; ++r)
        s.appendRow({valueAt(r)});
    s.squeeze();
    s.removeRow(5);
    for (int r = 0; r < rows - 1; ++r) {
        const QVariant want = valueAt(r < 5 ? r : r + 1);
        const QVariant got = s.value(r, 0);
        if (got != want || got.typeId() != want.typeId())
            QFAIL(qPrintable(
                QStringLiteral("row %1: %2 for %3").arg(r).arg(got.toString(), want.toString())));
    }
}

// Values keep their exact bits: -0.0 apart from 0.0, the ends of the integer ranges.
void TestRowStore::signedZeroAndExtremes()
{
    RowStore s;
    s.reset(3);
    s.appendRow({0.0, std::numeric_limits<int>::min(), std::numeric_limits<qlonglong>::min()});
    s.appendRow({-0.0, std::numeric_limits<int>::max(), std::numeric_limits<qlonglong>::max()});
    s.appendRow({std::numeric_limits<double>::denorm_min(), 0, qlonglong(0)});
    QVERIFY(!std::signbit(s.value(0, 0).toDouble()));
    QVERIFY(std::signbit(s.value(1, 0).toDouble()));
    QCOMPARE(s.value(2, 0).toDouble(), std::numeric_limits<double>::denorm_min());
    QCOMPARE(s.value(0, 1), QVariant(std::numeric_limits<int>::min()));
    QCOMPARE(s.value(1, 1), QVariant(std::numeric_limits<int>::max()));
    QCOMPARE(s.value(0, 2), QVariant(std::numeric_limits<qlonglong>::min()));
    QCOMPARE(s.value(1, 2), QVariant(std::numeric_limits<qlonglong>::max()));
    QCOMPARE(s.value(2, 2), QVariant(qlonglong(0)));
}

void TestRowStore::typedSetters_data()
{
    QTest::addColumn<QVariantList>("values");
    const QDateTime d(QDate(2027, 3, 15), QTime(14, 30, 15, 123));
    QTest::newRow("ints") << QVariantList{1, -2, 1, 300000};
    QTest::newRow("int, then a double") << QVariantList{1, 2.5, 3};
    QTest::newRow("double, then an int") << QVariantList{2.5, 2.5, 1};
    QTest::newRow("text, then an int") << QVariantList{QStringLiteral("a"), 7, QStringLiteral("a")};
    QTest::newRow("int, then a text") << QVariantList{7, QStringLiteral("ğüş")};
    QTest::newRow("date-time, then a text") << QVariantList{d, d, QStringLiteral("x")};
    QTest::newRow("text, then a date-time") << QVariantList{QStringLiteral("x"), d};
    QTest::newRow("nulls between") << QVariantList{QVariant(), 5, QVariant(), QStringLiteral("a")};
    QTest::newRow("texts") << QVariantList{QStringLiteral(""), QStringLiteral("Şişli"),
                                           QStringLiteral("Şişli"), QVariant()};
}

// The setters of a native reader store each value as setValue stores it, whatever the column
// held before; bytes that are no UTF-8 are refused and leave the cell as it was.
void TestRowStore::typedSetters()
{
    QFETCH(QVariantList, values);
    RowStore typed;
    RowStore plain;
    typed.reset(1);
    plain.reset(1);
    for (int r = 0; r < values.size(); ++r) {
        const QVariant &v = values.at(r);
        typed.appendEmptyRow();
        plain.appendEmptyRow();
        plain.setValue(r, 0, v);
        switch (v.typeId()) {
        case QMetaType::Int:
            typed.setInt(r, 0, v.toInt());
            break;
        case QMetaType::Double:
            typed.setDouble(r, 0, v.toDouble());
            break;
        case QMetaType::QDateTime:
            typed.setDateTime(r, 0, v.toDateTime().date(), v.toDateTime().time());
            break;
        case QMetaType::QString: {
            const QByteArray utf8 = v.toString().toUtf8();
            if (r % 2)
                typed.setText(r, 0, utf8);
            else
                QVERIFY(typed.setCheckedText(r, 0, utf8));
            break;
        }
        default:
            typed.setNull(r, 0);
            break;
        }
        QCOMPARE(typed.value(r, 0), plain.value(r, 0));
        QCOMPARE(typed.value(r, 0).typeId(), plain.value(r, 0).typeId());
    }
    for (int r = 0; r < values.size(); ++r)
        QCOMPARE(typed.value(r, 0), plain.value(r, 0));
    typed.appendEmptyRow();
    QVERIFY(!typed.setCheckedText(int(values.size()), 0, QByteArrayView("\xc3\x28")));
    QVERIFY(!typed.value(int(values.size()), 0).isValid());
}

void TestRowStore::packedInts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("wideFrom"); // from this value on, every tenth needs 8 bytes
    QTest::addColumn<int>("erased");   // the value taken out, then squeezed and one pushed
    const int block = int(PackedInts::BlockSize);
    QTest::newRow("few") << 5 << 3 << 0;
    QTest::newRow("first block full") << block << block - 1 << block - 1;
    QTest::newRow("one past a block") << block + 1 << 0 << block;
    QTest::newRow("wide in the second block") << 3 * block + 7 << block + 3 << block - 1;
    QTest::newRow("wide at the last value") << 2 * block << 2 * block - 1 << 10;
    QTest::newRow("narrow throughout") << 2 * block + 1 << 3 * block << 2 * block;
}

// Values of growing widths across block ends read back as pushed, set, erased, resized and
// pushed again after the room kept for growth was given back.
void TestRowStore::packedInts()
{
    QFETCH(int, count);
    QFETCH(int, wideFrom);
    QFETCH(int, erased);
    const auto value = [&](int i) -> quint64 {
        if (i >= wideFrom && i % 10 == wideFrom % 10)
            return quint64(i) << 40;
        return quint64(i) % 300;
    };
    PackedInts p;
    std::vector<quint64> want;
    for (int i = 0; i < count; ++i) {
        p.push(value(i));
        want.push_back(value(i));
    }
    p.set(count / 2, 70000);
    want[std::size_t(count / 2)] = 70000;
    p.erase(erased);
    want.erase(want.begin() + erased);
    // Grown again with zeros over the room the erased value left; cut back past values and
    // grown again: zeros where they were.
    p.resize(p.size() + 3);
    want.insert(want.end(), 3, 0);
    p.resize(p.size() - 5);
    want.resize(want.size() - 5);
    p.resize(p.size() + 2);
    want.insert(want.end(), 2, 0);
    p.squeeze();
    p.push(1);
    want.push_back(1);
    p.push(quint64(1) << 33);
    want.push_back(quint64(1) << 33);
    QCOMPARE(p.size(), qsizetype(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i)
        if (p.at(qsizetype(i)) != want[i])
            QFAIL(qPrintable(
                QStringLiteral("%1: %2 for %3").arg(i).arg(p.at(qsizetype(i))).arg(want[i])));
    p.clear();
    QCOMPARE(p.size(), 0);
    p.push(7);
    QCOMPARE(p.at(0), quint64(7));
}

QTEST_MAIN(TestRowStore)
#include "tst_rowstore.moc"
