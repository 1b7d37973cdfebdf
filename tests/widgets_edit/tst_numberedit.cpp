#include "CalculatorEngine.h"
#include "EditTestWindow.h"
#include "NumberEdit.h"
#include "NumberText.h"

#include <QSignalSpy>

using OptionalNumber = std::optional<double>;
Q_DECLARE_METATYPE(OptionalNumber)
Q_DECLARE_METATYPE(NumberText::ParseStatus)

class tst_NumberEdit : public QObject
{
    Q_OBJECT

private slots:
    void format_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped") << ",0.00" << 1234.5 << "1.234,50";
        QTest::newRow("zero") << ",0.00" << 0.0 << "0,00";
        QTest::newRow("negative") << ",0.00" << -1234.5 << "-1.234,50";
        QTest::newRow("millions") << ",0.00" << 1234567.891 << "1.234.567,89";
        QTest::newRow("below a thousand") << ",0.00" << 999.0 << "999,00";
        QTest::newRow("half up, binary just below") << ",0.00" << 1.005 << "1,01";
        QTest::newRow("half away from zero") << ",0.00" << -2.675 << "-2,68";
        QTest::newRow("carry into thousands") << ",0.00" << 999.995 << "1.000,00";
        QTest::newRow("tiny negative is not -0") << ",0.00" << -0.004 << "0,00";
        QTest::newRow("optional decimals") << "0.##" << 1.5 << "1,5";
        QTest::newRow("optional decimals, whole") << "0.##" << 2.0 << "2";
        QTest::newRow("no decimals") << ",0" << 1234.5 << "1.235";
        QTest::newRow("no grouping") << "0.00" << 1234.5 << "1234,50";
        QTest::newRow("prefix") << "%,0.00" << 12.3 << "%12,30";
        QTest::newRow("suffix") << ",0.00 TL" << 5.0 << "5,00 TL";
    }
    void format()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberText::format(value, NumberText::Pattern::parse(pattern)), expected);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<NumberText::ParseStatus>("status");
        QTest::addColumn<double>("value");
        using S = NumberText::ParseStatus;
        QTest::newRow("grouped") << "1.234,50" << S::Valid << 1234.5;
        QTest::newRow("plain") << "1234,5" << S::Valid << 1234.5;
        QTest::newRow("negative") << "-1.234,50" << S::Valid << -1234.5;
        QTest::newRow("millions") << "12.345.678" << S::Valid << 12345678.0;
        QTest::newRow("thousand") << "1.234" << S::Valid << 1234.0;
        QTest::newRow("fraction") << "0,5" << S::Valid << 0.5;
        QTest::newRow("no integer digits") << ",5" << S::Valid << 0.5;
        QTest::newRow("trailing comma") << "12," << S::Valid << 12.0;
        QTest::newRow("spaces around") << "  7,25 " << S::Valid << 7.25;
        QTest::newRow("empty") << "" << S::Empty << 0.0;
        QTest::newRow("blank") << "   " << S::Empty << 0.0;
        QTest::newRow("dot as decimal") << "1.5" << S::Invalid << 0.0;
        QTest::newRow("short group") << "1.23" << S::Invalid << 0.0;
        QTest::newRow("long first group") << "1234.567" << S::Invalid << 0.0;
        QTest::newRow("dot after comma") << "1,234.5" << S::Invalid << 0.0;
        QTest::newRow("two commas") << "1,2,3" << S::Invalid << 0.0;
        QTest::newRow("letters") << "abc" << S::Invalid << 0.0;
        QTest::newRow("minus alone") << "-" << S::Invalid << 0.0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(NumberText::ParseStatus, status);
        QFETCH(double, value);
        const NumberText::ParseResult result = NumberText::parse(text);
        QCOMPARE(result.status, status);
        if (status == NumberText::ParseStatus::Valid)
            QCOMPARE(result.value, value);
    }

    void parseStripsPatternText()
    {
        const auto pattern = NumberText::Pattern::parse(",0.00 TL");
        QCOMPARE(NumberText::parse("1.234,50 TL", pattern).value, 1234.5);
        QCOMPARE(NumberText::parse("1.234,50", pattern).value, 1234.5);
    }

    // What the edit shows, it reads back.
    void formatParseRoundTrip()
    {
        const auto pattern = NumberText::Pattern::parse(",0.00");
        for (double v : {0.0, 0.01, -0.5, 12.34, 1000.0, -98765.43, 123456789.12}) {
            const NumberText::ParseResult back = NumberText::parse(NumberText::format(v, pattern));
            QCOMPARE(back.status, NumberText::ParseStatus::Valid);
            QCOMPARE(back.value, v);
        }
    }

    void setValueKeepsValueAndDoesNotEmit_data()
    {
        QTest::addColumn<OptionalNumber>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("value") << OptionalNumber(1234.5) << "1.234,50";
        QTest::newRow("more decimals than shown") << OptionalNumber(1.2345) << "1,23";
        QTest::newRow("no value") << OptionalNumber() << "";
        QTest::newRow("zero is a value") << OptionalNumber(0.0) << "0,00";
    }
    void setValueKeepsValueAndDoesNotEmit()
    {
        QFETCH(OptionalNumber, value);
        QFETCH(QString, shown);
        NumberEdit edit;
        edit.setValue(42.0);
        QSignalSpy edited(&edit, &NumberEdit::edited);
        edit.setValue(value);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.value(), value);
        QCOMPARE(edited.count(), 0);
    }

    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<OptionalNumber>("value");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("decimal comma") << "1234,5" << OptionalNumber(1234.5) << "1.234,50";
        QTest::newRow("negative") << "-12,75" << OptionalNumber(-12.75) << "-12,75";
        QTest::newRow("letters refused") << "1a2b" << OptionalNumber(12) << "12,00";
        QTest::newRow("decimals limited") << "1,2345" << OptionalNumber(1.23) << "1,23";
        QTest::newRow("grouped typing") << "1.234,5" << OptionalNumber(1234.5) << "1.234,50";
        // "1.5" is not a number here: the last number typed ("1") stays.
        QTest::newRow("dot is no decimal") << "1.5" << OptionalNumber(1) << "1,00";
    }
    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(OptionalNumber, value);
        QFETCH(QString, shownAfter);
        EditTestWindow w;
        auto *edit = w.add(new NumberEdit);
        QVERIFY(w.show());
        edit->setFocus();
        QSignalSpy edited(edit, &NumberEdit::edited);
        QTest::keyClicks(edit, keys);
        QVERIFY(edited.count() > 0);
        QCOMPARE(edit->value(), value);
        w.other->setFocus();
        QCOMPARE(edit->text(), shownAfter);
        QCOMPARE(edit->value(), value);
    }

    // However the edit is entered, what is typed replaces the value shown: a click left or
    // right of "0,00", a Tab, or the focus a window gives its first field when it opens.
    void typingReplacesShownValue_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click before the text") << "left";
        QTest::newRow("click after the text") << "right";
        QTest::newRow("tab") << "tab";
        QTest::newRow("focus set by the program") << "program";
        QTest::newRow("opening window") << "window";
    }
    void typingReplacesShownValue()
    {
        QFETCH(QString, how);
        EditTestWindow w;
        auto *edit = w.add(new NumberEdit);
        edit->setDisplayFormat(QStringLiteral(",0.00"));
        edit->setValue(0);
        const bool opening = how == QLatin1String("window");
        if (opening)
            edit->setFocus(); // the field the window opens with, focused as it becomes active
        QVERIFY(w.show());
        if (!opening)
            w.other->setFocus();
        if (how == QLatin1String("tab")) {
            QTest::keyClick(w.other, Qt::Key_Tab);
        } else if (how == QLatin1String("program")) {
            edit->setFocus();
        } else if (!opening) {
            const int x = how == QLatin1String("left") ? 4 : edit->width() - 4;
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
        }
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, "1200");
        QCOMPARE(edit->value(), OptionalNumber(1200));
        w.other->setFocus();
        QCOMPARE(edit->text(), "1.200,00");
    }

    // A drag over part of the text keeps that selection: typing replaces only it.
    void dragKeepsItsSelection()
    {
        EditTestWindow w;
        auto *edit = w.add(new NumberEdit);
        edit->setValue(1234);
        QVERIFY(w.show());
        w.other->setFocus();
        QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
        edit->setSelection(0, 2); // what the drag chose: "12"
        QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
        QCOMPARE(edit->selectedText(), "12");
    }

    void keypadPeriodTypesDecimalComma()
    {
        EditTestWindow w;
        auto *edit = w.add(new NumberEdit);
        QVERIFY(w.show());
        edit->setFocus();
        QTest::keyClicks(edit, "12");
        QTest::keyClick(edit, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(edit, "5");
        QCOMPARE(edit->text(), "12,5");
        QCOMPARE(edit->value(), OptionalNumber(12.5));
    }

    void editingShowsPlainNumber()
    {
        EditTestWindow w;
        auto *edit = w.add(new NumberEdit);
        edit->setValue(1234567.5);
        QVERIFY(w.show());
        QCOMPARE(edit->text(), "1.234.567,50");
        edit->setFocus();
        QCOMPARE(edit->text(), "1234567,50");
        // Entering and leaving without typing changes nothing, hidden decimals included.
        edit->setValue(1.2345);
        w.other->setFocus();
        QCOMPARE(edit->value(), OptionalNumber(1.2345));
    }

    void clearingGivesNoValue()
    {
        EditTestWindow w;
        auto *edit = w.add(new NumberEdit);
        edit->setValue(5);
        QVERIFY(w.show());
        edit->setFocus();
        QSignalSpy edited(edit, &NumberEdit::edited);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->value(), OptionalNumber());
        QCOMPARE(edited.count(), 1);
        w.other->setFocus();
        QCOMPARE(edit->text(), QString());
    }

    void calculatorEngine_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("error");
        QTest::newRow("typing replaces the start") << 5.0 << "12,5"
                                                   << "12,5" << false;
        QTest::newRow("operate on the start") << 1234.5 << "*2="
                                              << "2469" << false;
        QTest::newRow("left to right") << 0.0 << "2+3*4="
                                       << "20" << false;
        QTest::newRow("decimals") << 0.0 << "0,1+0,2="
                                  << "0,3" << false;
        QTest::newRow("negative result") << 10.0 << "-12,5="
                                         << "-2,5" << false;
        QTest::newRow("thirds") << 0.0 << "1/3="
                                << "0,3333333333" << false;
        QTest::newRow("division by zero") << 8.0 << "/0="
                                          << "8" << true;
        QTest::newRow("backspace") << 0.0 << "123\b"
                                   << "12" << false;
        QTest::newRow("clear") << 7.0 << "+5C"
                               << "0" << false;
        QTest::newRow("one comma") << 0.0 << "1,,5"
                                   << "1,5" << false;
        QTest::newRow("operator changes") << 6.0 << "+-2="
                                          << "4" << false;
    }
    void calculatorEngine()
    {
        QFETCH(double, start);
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(bool, error);
        CalculatorEngine engine;
        engine.start(start);
        keys.replace("\\b", "\b");
        for (QChar key : keys)
            QVERIFY(engine.press(key));
        QCOMPARE(engine.display(), display);
        QCOMPARE(engine.hasError(), error);
    }

    void calculatorResultIsUserEdit()
    {
        EditTestWindow w;
        auto *edit = w.add(new NumberEdit);
        edit->setCalculatorEnabled(true);
        edit->setValue(100);
        QVERIFY(w.show());
        edit->setFocus();
        QSignalSpy edited(edit, &NumberEdit::edited);
        QTest::keyClick(edit, Qt::Key_F4);
        QWidget *calculator = edit->calculator();
        QVERIFY(calculator);
        QTest::keyClicks(calculator, "*1,5");
        QTest::keyClick(calculator, Qt::Key_Return);
        QCOMPARE(edit->value(), OptionalNumber(150));
        QCOMPARE(edited.count(), 1);
        QTRY_VERIFY(!edit->calculator());

        // Escape closes it without a result.
        edit->showCalculator();
        QTest::keyClicks(edit->calculator(), "+1");
        QTest::keyClick(edit->calculator(), Qt::Key_Escape);
        QTRY_VERIFY(!edit->calculator());
        QCOMPARE(edit->value(), OptionalNumber(150));
        QCOMPARE(edited.count(), 1);
    }

    void displayFormatChangesShownText()
    {
        NumberEdit edit;
        edit.setValue(1234.5);
        edit.setDisplayFormat("0.###");
        QCOMPARE(edit.text(), "1234,5");
        QCOMPARE(edit.value(), OptionalNumber(1234.5));
    }
};

QTEST_MAIN(tst_NumberEdit)
#include "tst_numberedit.moc"
