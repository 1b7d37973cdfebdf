#include "BalloonTip.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

// A window with two edits; the balloon points at one of them.
class tst_BalloonTip : public QObject
{
    Q_OBJECT

private:
    QWidget *window = nullptr;
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    BalloonTip *balloon = nullptr;

    static QRect globalRect(QWidget *w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

private slots:
    void init()
    {
        window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        first = new QLineEdit(window);
        second = new QLineEdit(window);
        layout->addWidget(first);
        layout->addWidget(second);
        window->setGeometry(100, 100, 300, 120);
        balloon = new BalloonTip(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        second->setFocus();
    }
    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    void showsHeaderTextIconAndTarget_data()
    {
        QTest::addColumn<BalloonTip::Icon>("icon");
        QTest::newRow("error") << BalloonTip::Icon::Error;
        QTest::newRow("information") << BalloonTip::Icon::Information;
        QTest::newRow("question") << BalloonTip::Icon::Question;
        QTest::newRow("warning") << BalloonTip::Icon::Warning;
        QTest::newRow("none") << BalloonTip::Icon::None;
    }
    void showsHeaderTextIconAndTarget()
    {
        QFETCH(BalloonTip::Icon, icon);
        balloon->showAt(first, "Başlık", "Bir uyarı metni.", icon, 60000);
        QVERIFY(balloon->isVisible());
        QVERIFY(balloon->isWindow());
        QCOMPARE(balloon->header(), QString("Başlık"));
        QCOMPARE(balloon->text(), QString("Bir uyarı metni."));
        QCOMPARE(balloon->icon(), icon);
        QCOMPARE(balloon->target(), first);
        // It did not take the focus from where it was.
        QVERIFY(second->hasFocus());
        QCOMPARE(QApplication::activeWindow(), window);
    }

    void hidesAfterTime()
    {
        balloon->showAt(first, "H", "T", BalloonTip::Icon::Warning, 100);
        QVERIFY(balloon->isVisible());
        QTRY_VERIFY(!balloon->isVisible());
    }

    void staysWhenTargetTakesFocus()
    {
        balloon->showAt(first, "H", "T", BalloonTip::Icon::Warning, 60000);
        first->setFocus();
        window->activateWindow();
        QTest::qWait(50);
        QVERIFY(first->hasFocus());
        QVERIFY(balloon->isVisible());
    }

    void showingAgainReplaces()
    {
        balloon->showAt(first, "One", "1", BalloonTip::Icon::Error, 50);
        balloon->showAt(second, "Two", "2", BalloonTip::Icon::Information, 60000);
        QCOMPARE(balloon->target(), second);
        QCOMPARE(balloon->header(), QString("Two"));
        // The first timer no longer runs.
        QTest::qWait(200);
        QVERIFY(balloon->isVisible());
        QCOMPARE(window->findChildren<BalloonTip *>().size(), 1);
    }

    void hideBalloonHides()
    {
        balloon->showAt(first, "H", "T", BalloonTip::Icon::Warning, 60000);
        balloon->hideBalloon();
        QVERIFY(!balloon->isVisible());
    }

    void noControlShowsNothing()
    {
        balloon->showAt(nullptr, "H", "T", BalloonTip::Icon::Warning, 60000);
        QVERIFY(!balloon->isVisible());
    }

    void pointsBelowOrAbove()
    {
        // Room below: the balloon hangs under the control.
        balloon->showAt(first, "H", "T", BalloonTip::Icon::Information, 60000);
        QVERIFY(balloon->geometry().top() > globalRect(first).bottom());
        // At the bottom of the screen: it sits above.
        const QRect screen = window->screen()->availableGeometry();
        window->move(window->x(), screen.bottom() - window->frameGeometry().height() + 1);
        QTRY_VERIFY(globalRect(second).bottom() > screen.bottom() - 60);
        balloon->showAt(second, "H", "T", BalloonTip::Icon::Information, 60000);
        QVERIFY(balloon->geometry().bottom() < globalRect(second).top());
    }

    void targetDeletedHides()
    {
        balloon->showAt(first, "H", "T", BalloonTip::Icon::Information, 60000);
        delete first;
        first = nullptr;
        QVERIFY(!balloon->isVisible());
        QVERIFY(balloon->target() == nullptr);
    }
};

QTEST_MAIN(tst_BalloonTip)
#include "tst_balloontip.moc"
