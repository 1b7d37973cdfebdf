// The guards every window shares: a control changes its value by the wheel only while it has
// the focus (otherwise the panel around it scrolls), and Esc on an open popup closes the popup
// only.

#include "PopupEscapeGuard.h"
#include "WheelFocusGuard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A wheel notch down over the middle of the widget, as the platform delivers it.
bool wheelDown(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
    return event.isAccepted();
}

// The value a control shows, whatever its kind.
QString valueOf(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->text();
    if (auto *s = qobject_cast<QAbstractSlider *>(w))
        return QString::number(s->value());
    return {};
}

// Where the keyboard goes: the open popup, else the focused control.
QWidget *keyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

using Maker = std::function<QWidget *()>;

} // namespace

Q_DECLARE_METATYPE(Maker)

class tst_InputGuards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installWheelFocusGuard(); }

    void wheelNeedsFocus_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<bool>("guarded");
        auto combo = [](bool editable) {
            return [editable]() -> QWidget * {
                auto *c = new QComboBox;
                c->setEditable(editable);
                c->addItems({"Memur", "Emekli", "Esnaf"});
                return c;
            };
        };
        QTest::newRow("drop-down list") << Maker(combo(false)) << true;
        QTest::newRow("editable combo box") << Maker(combo(true)) << true;
        QTest::newRow("spin box") << Maker([]() -> QWidget * {
            auto *s = new QSpinBox;
            s->setValue(5);
            return s;
        }) << true;
        QTest::newRow("date edit")
            << Maker([]() -> QWidget * { return new QDateEdit(QDate(2027, 3, 15)); }) << true;
        QTest::newRow("slider") << Maker([]() -> QWidget * {
            auto *s = new QSlider(Qt::Horizontal);
            s->setValue(50);
            return s;
        }) << true;
        QTest::newRow("scroll bar") << Maker([]() -> QWidget * {
            auto *s = new QScrollBar(Qt::Horizontal);
            s->setRange(0, 100);
            s->setValue(50);
            return s;
        }) << false;
    }

    // Over a tall scrolling panel: without the focus the control keeps its value and the
    // panel scrolls; with it the control takes the wheel. A scroll bar is no value to guard.
    void wheelNeedsFocus()
    {
        QFETCH(Maker, make);
        QFETCH(bool, guarded);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QLineEdit;
        layout->addWidget(other);
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        QWidget *control = make();
        column->addWidget(control);
        column->addSpacing(2000);
        area->setWidget(content);
        layout->addWidget(area);
        window.setGeometry(100, 100, 320, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(control->focusPolicy() != Qt::WheelFocus);
        other->setFocus();
        QScrollBar *panel = area->verticalScrollBar();
        QCOMPARE(panel->value(), 0);

        const QString before = valueOf(control);
        wheelDown(control);
        if (guarded) {
            QCOMPARE(valueOf(control), before);
            QVERIFY(panel->value() > 0);
            QVERIFY(other->hasFocus());
        } else {
            QVERIFY(valueOf(control) != before);
        }

        // Focused, the control takes the wheel and the panel stays where it is.
        control->setFocus();
        QVERIFY(control->hasFocus());
        const int scrolled = panel->value();
        const QString focused = valueOf(control);
        wheelDown(control);
        QVERIFY(valueOf(control) != focused);
        QCOMPARE(panel->value(), scrolled);
    }

    void popupEscape_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<bool>("guarded");
        for (const char *p : {"drop-down list", "editable combo box", "menu"}) {
            QTest::newRow(p) << QString::fromLatin1(p) << true;
        }
        QTest::newRow("drop-down list, other window guarded") << "drop-down list" << false;
    }

    // Esc on an open popup closes the popup; the window, its Esc command and its content stay
    // until the next Esc. A guard watches its own window only.
    void popupEscape()
    {
        QFETCH(QString, popup);
        QFETCH(bool, guarded);
        QDialog window;
        QDialog elsewhere;
        new PopupEscapeGuard(guarded ? &window : &elsewhere);
        auto *layout = new QVBoxLayout(&window);
        auto *combo = new QComboBox;
        combo->setEditable(popup == QLatin1String("editable combo box"));
        combo->addItems({"", "Memur", "Emekli"});
        layout->addWidget(combo);
        int closes = 0;
        auto *close = new QAction(&window);
        close->setShortcut(Qt::Key_Escape);
        window.addAction(close);
        connect(close, &QAction::triggered, &window, [&] {
            ++closes;
            window.close();
        });
        QMenu menu(&window);
        menu.addAction(QStringLiteral("Sedece Boş Olanlar"));
        window.setGeometry(100, 100, 300, 120);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        combo->setFocus();

        QWidget *open = nullptr;
        if (popup == QLatin1String("menu")) {
            menu.popup(window.mapToGlobal(QPoint(10, 10)));
            open = &menu;
        } else {
            combo->showPopup();
            open = combo->view();
        }
        QTRY_VERIFY(open->isVisible());
        QTest::keyClick(keyTarget(), Qt::Key_Escape);
        QTRY_VERIFY(!open->isVisible());
        if (!guarded) {
            QVERIFY(!window.isVisible());
            return;
        }
        QVERIFY(window.isVisible());
        QCOMPARE(closes, 0);
        QTest::keyClick(keyTarget(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(closes, 1);
    }
};

QTEST_MAIN(tst_InputGuards)
#include "tst_inputguards.moc"
