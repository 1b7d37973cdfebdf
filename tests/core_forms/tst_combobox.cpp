// Value combo boxes: the texts they show and the values they give back.

#include "Dispatcher.h"
#include "TestHome.h"
#include "vkCombobox.h"

#include <QLineEdit>
#include <QTest>

// Each slot builds its own box, so nothing carries over between cases. The _data slots feed rows
// to the test of the same name through QFETCH and QTEST.
class TestCombobox : public QObject
{
    Q_OBJECT

private slots:
    // Every row uses the item texts Bir and İki. With an empty first list, GetValue gives the
    // chosen item's text. With an empty second list, GetValue2 also falls back to the text, so in
    // row first list only, index 0 yields 1 and Bir.
    void getValue_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("values2");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("value2");
        const QStringList v{QStringLiteral("1"), QStringLiteral("2")};
        const QStringList w{QStringLiteral("x"), QStringLiteral("y")};
        QTest::newRow("values") << v << w << 1 << QStringLiteral("2") << QStringLiteral("y");
        QTest::newRow("own values") << QStringList() << QStringList() << 1 << QStringLiteral("İki")
                                    << QStringLiteral("İki");
        QTest::newRow("first list only")
            << v << QStringList() << 0 << QStringLiteral("1") << QStringLiteral("Bir");
        // Index -1 leaves nothing chosen, and both getters then return a null QString even though
        // both lists are filled.
        QTest::newRow("nothing chosen") << v << w << -1 << QString() << QString();
    }
    void getValue()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, values2);
        QFETCH(int, chosen);
        TvkCombobox box;
        // ItemlariAta takes the texts and then the two value lists; an empty list leaves that
        // getter on the text fallback.
        box.ItemlariAta({QStringLiteral("Bir"), QStringLiteral("İki")}, values, values2);
        box.setCurrentIndex(chosen);
        QTEST(box.GetValue(), "value");
        QTEST(box.GetValue2(), "value2");
        // GetItems joins every item text regardless of the selection; an empty separator simply
        // concatenates them, giving Birİki.
        QCOMPARE(box.GetItems(QStringLiteral(",")), QStringLiteral("Bir,İki"));
        QCOMPARE(box.GetItems(QString()), QStringLiteral("Birİki"));
    }

    // Typed text that is no item is the value, even with a value list.
    void typedTextIsTheValue()
    {
        TvkCombobox box;
        box.setEditable(true);
        box.ItemlariAta({QStringLiteral("Bir"), QStringLiteral("İki")},
                        {QStringLiteral("1"), QStringLiteral("2")});
        box.setCurrentIndex(1);
        QCOMPARE(box.GetValue(), QStringLiteral("2"));
        // selectAll makes the typed keys replace the shown İki rather than add to it, so the edit
        // text becomes exactly Yedi.
        box.lineEdit()->selectAll();
        QTest::keyClicks(box.lineEdit(), QStringLiteral("Yedi"));
        // The typed text matches no item, so the box reports no selection while both getters hand
        // back the text itself.
        QCOMPARE(box.SeciliIndeks(), -1);
        QCOMPARE(box.GetValue(), QStringLiteral("Yedi"));
        QCOMPARE(box.GetValue2(), QStringLiteral("Yedi"));
    }

    void emptyBox()
    {
        TvkCombobox box;
        QCOMPARE(box.GetItems(QStringLiteral(",")), QString());
        QCOMPARE(box.GetValue(), QString());
        // A fresh box has none of its lists filled, and its getters give empty strings instead of
        // failing.
        QVERIFY(box.Values.isEmpty() && box.Values2.isEmpty() && box.ItemStr.isEmpty());
    }

    // A value list out of step with the items is a program error, not a wrong value.
    void valuesOutOfStep()
    {
        TvkCombobox box;
        // addItems bypasses ItemlariAta, so Values is set by hand to one entry for two items.
        // Choosing index 1 then has no value at that position.
        box.addItems({QStringLiteral("A"), QStringLiteral("B")});
        box.Values = {QStringLiteral("1")};
        box.setCurrentIndex(1);
        // Passes only if GetValue throws EHata, so a silent fallback to the text B would fail this
        // test.
        QVERIFY_THROWS_EXCEPTION(EHata, box.GetValue());
    }

    void chooseByValueAndText()
    {
        TvkCombobox box;
        box.ItemlariAta({QStringLiteral("Bir"), QStringLiteral("İki")},
                        {QStringLiteral("a1"), QStringLiteral("i2")});
        // The value search treats İ and i as the same letter, so İ2 finds i2 at index 1 and also
        // selects it.
        QCOMPARE(box.DegereGoreSec(QStringLiteral("İ2")), 1);
        QCOMPARE(box.currentIndex(), 1);
        QCOMPARE(box.DegereGoreSec(QStringLiteral("I2")), -1); // dotless I is another letter
        // A failed search also clears the selection to -1 rather than keeping index 1.
        QCOMPARE(box.currentIndex(), -1);
        // The same kind of matching applies to item texts, so iki finds İki, while a text absent
        // from the items gives -1.
        QCOMPARE(box.MetneGoreSec(QStringLiteral("iki")), 1);
        QCOMPARE(box.MetneGoreSec(QStringLiteral("Üç")), -1);
    }

    // With Values empty, the ticked item texts are joined instead, so ticking 1 and 2 gives B,C.
    // Nothing ticked gives a null string, and the separator is used verbatim whatever its length,
    // as 1 - 2 - 3 shows.
    void checkComboValues_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        const QStringList v{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        QTest::newRow("values") << v << QList<int>{1, 2} << QStringLiteral(",")
                                << QStringLiteral("2,3");
        QTest::newRow("texts") << QStringList() << QList<int>{1, 2} << QStringLiteral(",")
                               << QStringLiteral("B,C");
        QTest::newRow("nothing ticked") << v << QList<int>{} << QStringLiteral(",") << QString();
        QTest::newRow("all, long separator")
            << v << QList<int>{0, 1, 2} << QStringLiteral(" - ") << QStringLiteral("1 - 2 - 3");
        QTest::newRow("no separator") << v << QList<int>{0, 2} << QString() << QStringLiteral("13");
    }
    void checkComboValues()
    {
        QFETCH(QStringList, values);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, separator);
        TvkCheckCombobox box;
        box.addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        box.Values = values;
        // Ticks are set by index, and every index in the rows falls within the three items.
        for (int k : ticked)
            box.setChecked(k, true);
        QTEST(box.GetValues(separator), "expected");
        // GetItems lists all three texts whatever is ticked.
        QCOMPARE(box.GetItems(QStringLiteral(",")), QStringLiteral("A,B,C"));
    }
};

SENET_TEST_MAIN(TestCombobox)
#include "tst_combobox.moc"
