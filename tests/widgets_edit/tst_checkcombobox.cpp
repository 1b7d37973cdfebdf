#include "CheckComboBox.h"
#include "EditTestWindow.h"

#include <QAbstractItemView>
#include <QSignalSpy>

class tst_CheckComboBox : public QObject
{
    Q_OBJECT

private:
    static void fill(CheckComboBox &box, bool withValues)
    {
        const QStringList texts{"A", "B", "C"};
        for (int i = 0; i < texts.size(); ++i) {
            if (withValues)
                box.addItem(texts[i], QString::number(i + 1));
            else
                box.addItem(texts[i]);
        }
    }

private slots:
    void values_data()
    {
        QTest::addColumn<bool>("withValues");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("shown");
        QTest::newRow("values of ticked items")
            << true << QList<int>{2, 1} << QStringList{"2", "3"} << "B,C";
        QTest::newRow("texts without values")
            << false << QList<int>{1, 2} << QStringList{"B", "C"} << "B,C";
        QTest::newRow("nothing ticked") << true << QList<int>{} << QStringList{} << "";
        QTest::newRow("all ticked")
            << true << QList<int>{0, 1, 2} << QStringList{"1", "2", "3"} << "A,B,C";
    }
    void values()
    {
        QFETCH(bool, withValues);
        QFETCH(QList<int>, checked);
        QFETCH(QStringList, values);
        QFETCH(QString, shown);
        CheckComboBox box;
        fill(box, withValues);
        QSignalSpy edited(&box, &CheckComboBox::edited);
        for (int i : checked)
            box.setChecked(i, true);
        QCOMPARE(box.checkedValues(), values); // item order, not the order of ticking
        QCOMPARE(box.checkedText(), shown);
        QCOMPARE(box.itemTexts(), QStringList({"A", "B", "C"}));
        QCOMPARE(edited.count(), 0);
    }

    void setCheckedValues()
    {
        CheckComboBox box;
        fill(box, true);
        box.setChecked(0, true);
        QSignalSpy edited(&box, &CheckComboBox::edited);
        box.setCheckedValues({"3", "2", "9"});
        QCOMPARE(box.checkedTexts(), QStringList({"B", "C"}));
        QCOMPARE(box.checkedValues(), QStringList({"2", "3"}));
        box.setCheckedValues({});
        QVERIFY(box.checkedValues().isEmpty());
        QCOMPARE(edited.count(), 0);
    }

    void separator()
    {
        CheckComboBox box;
        fill(box, false);
        box.setAllChecked(true);
        box.setSeparator(" - ");
        QCOMPARE(box.checkedText(), "A - B - C");
        QCOMPARE(box.toolTip(), "A - B - C");
        box.setSeparator(QString());
        QCOMPARE(box.checkedText(), "ABC");
    }

    // A click in the list ticks the item and leaves the list open for the next one.
    void clickTicksAndStaysOpen()
    {
        EditTestWindow w;
        auto *box = w.add(new CheckComboBox);
        fill(*box, true);
        QVERIFY(w.show());
        QSignalSpy edited(box, &CheckComboBox::edited);
        box->showPopup();
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        const auto click = [&](int row) {
            const QRect r = list->visualRect(list->model()->index(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        };
        click(2);
        QCOMPARE(box->checkedValues(), QStringList({"3"}));
        QVERIFY(list->isVisible());
        click(0);
        QCOMPARE(box->checkedValues(), QStringList({"1", "3"}));
        click(2);
        QCOMPARE(box->checkedValues(), QStringList({"1"}));
        QCOMPARE(edited.count(), 3);

        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(box->checkedValues(), QStringList({"1", "2"}));
        QCOMPARE(edited.count(), 4);
        box->hidePopup();
        QCOMPARE(box->checkedText(), "A,B");
    }

    // A cleared text stays empty until the ticks change, by the user or the program.
    void clearedTextUntilTheNextTick()
    {
        EditTestWindow w;
        auto *box = w.add(new CheckComboBox);
        fill(*box, true);
        box->setChecked(0, true);
        box->setChecked(2, true);
        QCOMPARE(box->shownText(), "A,C");
        box->clearShownText();
        QCOMPARE(box->shownText(), QString());
        QCOMPARE(box->checkedText(), "A,C");
        QVERIFY(w.show());
        box->showPopup();
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        const QRect r = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        box->hidePopup();
        QCOMPARE(box->shownText(), "A,B,C");
        box->clearShownText();
        box->setChecked(1, false);
        QCOMPARE(box->shownText(), "A,C");
    }

    void itemsAddedAnyWayAreCheckable()
    {
        CheckComboBox box;
        fill(box, true);
        box.setChecked(1, true);
        box.clear();
        QVERIFY(box.itemTexts().isEmpty());
        QCOMPARE(box.checkedText(), QString());
        box.addItems({"D", "E"});
        box.insertItem(0, "C", "c");
        QCOMPARE(box.itemTexts(), QStringList({"C", "D", "E"}));
        box.setAllChecked(true);
        QCOMPARE(box.checkedValues(), QStringList({"c", "D", "E"}));
    }
};

QTEST_MAIN(tst_CheckComboBox)
#include "tst_checkcombobox.moc"
