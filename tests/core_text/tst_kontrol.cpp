// Enabling groups of controls with their colours, finding the tab page or panel around a
// control, and bringing a control into view with the focus.

#include "vkKontrol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Two colours distinct from vkRenkGriYazi and vkRenkBilgiZemini(), used in colourRule rows so that
// a kept, replaced or given colour can be told apart in the expected column.
const QColor yellow(0xFF, 0xFF, 0x80);
const QColor white(0xFF, 0xFF, 0xFF);

// Owned by parent.
QWidget *makeControl(const QString &kind, QWidget *parent)
{
    // Compared against the kind column of colourRule_data; any text that matches none of these,
    // such as "button", falls through to a QPushButton, so a misspelt kind yields a button instead
    // of failing.
    if (kind == u"line edit")
        return new QLineEdit(parent);
    if (kind == u"spin box")
        return new QSpinBox(parent);
    if (kind == u"date edit")
        return new QDateEdit(parent);
    if (kind == u"combo box")
        return new QComboBox(parent);
    if (kind == u"plain text edit")
        return new QPlainTextEdit(parent);
    if (kind == u"text edit")
        return new QTextEdit(parent);
    if (kind == u"check box")
        return new QCheckBox(parent);
    return new QPushButton(parent);
}

// A panel (framed QFrame) holding a group box that holds an edit, and a label.
struct PanelTree
{
    // Declared first so it is constructed before the members below, whose initialisers parent to
    // it; the raw pointers own nothing, and the whole tree is deleted with the window.
    QWidget window;
    QFrame *panel = new QFrame(&window);
    QGroupBox *group = new QGroupBox(QStringLiteral("Kimlik"), panel);
    // The edit sits two levels below the panel, so a change made on the panel has to reach it
    // through the group box.
    QLineEdit *edit = new QLineEdit(group);
    QLabel *label = new QLabel(QStringLiteral("Adı"), panel);
    // A QFrame starts with the NoFrame shape; here the panel is given a drawn frame, while
    // upperPanel works with frames left at NoFrame.
    PanelTree() { panel->setFrameShape(QFrame::Panel); }
};

} // namespace

// Each slot builds its own widgets under a stack-allocated top-level window, which deletes them on
// return, so no state passes between tests; each _data slot supplies the rows for the slot of the
// same name.
class TestKontrol : public QObject
{
    Q_OBJECT
private slots:
    void panelGroupBoxAndEdit();
    void listedTabPageIsEnteredButNotTheTabWidget();
    void colourRule_data();
    void colourRule();
    void upperTab();
    void upperPanel();
    void focusBringsHiddenTabForward();
    void focusScrollsIntoView();
    void focusDoesNothing_data();
    void focusDoesNothing();
};

// Disables then re-enables the panel, checking that the change reaches every descendant and that
// only the edit takes the given colour while the label keeps its own.
void TestKontrol::panelGroupBoxAndEdit()
{
    PanelTree t;
    // Read before any change, so both later compares prove the label's colour was left alone.
    const QColor labelColour = vkNesneRengi(t.label);

    vkNesneleriEtkinlestir({t.panel}, false, vkRenkGriYazi);
    // Each one is disabled by its own flag, not only through its parent.
    for (QWidget *w : {static_cast<QWidget *>(t.panel), static_cast<QWidget *>(t.group),
                       static_cast<QWidget *>(t.edit), static_cast<QWidget *>(t.label)})
        QVERIFY2(w->testAttribute(Qt::WA_ForceDisabled), w->metaObject()->className());
    QCOMPARE(vkNesneRengi(t.edit), vkRenkGriYazi);
    QCOMPARE(vkNesneRengi(t.label), labelColour);

    vkNesneleriEtkinlestir({t.panel}, true, vkRenkBilgiZemini());
    // isEnabled() is false while the widget or any ancestor carries WA_ForceDisabled, so these
    // four checks also show every flag set above was cleared.
    QVERIFY(t.panel->isEnabled());
    QVERIFY(t.group->isEnabled());
    QVERIFY(t.edit->isEnabled());
    QVERIFY(t.label->isEnabled());
    QCOMPARE(vkNesneRengi(t.edit), vkRenkBilgiZemini());
    QCOMPARE(vkNesneRengi(t.label), labelColour);
}

// Only the kind of a listed widget decides whether its children are walked: the tab widget is not
// entered, but its page given directly is.
void TestKontrol::listedTabPageIsEnteredButNotTheTabWidget()
{
    QWidget window;
    auto *tabs = new QTabWidget(&window);
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("Genel"));
    auto *edit = new QLineEdit(page);
    const QColor before = vkNesneRengi(edit);

    // A tab widget is neither a panel, a group box nor a tab page: its pages are left alone.
    vkNesneleriEtkinlestir({tabs}, false, vkRenkGriYazi);
    // The flag is checked instead of isEnabled(), which also turns false through any disabled
    // ancestor, so this shows the edit itself was not touched.
    QVERIFY(!edit->testAttribute(Qt::WA_ForceDisabled));
    QCOMPARE(vkNesneRengi(edit), before);

    // The tab widget is re-enabled first so the page test starts from an enabled tree.
    vkNesneleriEtkinlestir({tabs}, true, vkRenkPencere());
    vkNesneleriEtkinlestir({page}, false, vkRenkGriYazi);
    QVERIFY(edit->testAttribute(Qt::WA_ForceDisabled));
    QCOMPARE(vkNesneRengi(edit), vkRenkGriYazi);
}

// Columns: control kind, its colour before the call, the enable flag and colour passed to
// vkNesneEtkin, whether vkRenkAlirMi accepts the kind, and the colour expected after. For kinds
// that take a colour the rows show that disabling gives grey whatever is passed, enabling with a
// non-grey colour applies it, and enabling with grey gives vkRenkBilgiZemini() only when the
// control was grey, otherwise keeping its colour.
void TestKontrol::colourRule_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("initial");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QColor>("given");
    QTest::addColumn<bool>("takesColour");
    QTest::addColumn<QColor>("expected");
    const QColor grey = vkRenkGriYazi;
    const QColor info = vkRenkBilgiZemini();
    QTest::newRow("grey edit enabled with grey")
        << "line edit" << grey << true << grey << true << info;
    // Example: a white edit enabled with grey stays white, since grey is swapped for the info
    // colour only when the control was already grey.
    QTest::newRow("white edit enabled with grey keeps white")
        << "line edit" << white << true << grey << true << white;
    QTest::newRow("edit enabled with a colour")
        << "line edit" << white << true << yellow << true << yellow;
    QTest::newRow("grey edit enabled with a colour")
        << "line edit" << grey << true << yellow << true << yellow;
    QTest::newRow("edit disabled") << "line edit" << yellow << false << yellow << true << grey;
    QTest::newRow("spin box disabled") << "spin box" << white << false << white << true << grey;
    QTest::newRow("date edit re-enabled") << "date edit" << grey << true << grey << true << info;
    QTest::newRow("combo box enabled") << "combo box" << white << true << yellow << true << yellow;
    QTest::newRow("memo disabled") << "plain text edit" << white << false << white << true << grey;
    QTest::newRow("rich memo re-enabled") << "text edit" << grey << true << grey << true << info;
    // For kinds vkRenkAlirMi rejects, the colour set beforehand stays in both directions, even
    // with a different colour given.
    QTest::newRow("check box keeps its colour")
        << "check box" << white << false << yellow << false << white;
    QTest::newRow("button keeps its colour") << "button" << grey << true << yellow << false << grey;
}

void TestKontrol::colourRule()
{
    QFETCH(QString, kind);
    QFETCH(QColor, initial);
    QFETCH(bool, enable);
    QFETCH(QColor, given);
    QFETCH(bool, takesColour);
    QFETCH(QColor, expected);
    QWidget window;
    QWidget *control = makeControl(kind, &window);
    // Checked before any change, so a wrong takesColour value fails here rather than as a colour
    // mismatch.
    QCOMPARE(vkRenkAlirMi(control), takesColour);
    vkNesneRengiVer(control, initial);
    // Puts the control in the opposite state first, so every row exercises a real change of state.
    control->setEnabled(!enable);

    vkNesneEtkin(control, enable, given);
    QCOMPARE(control->isEnabled(), enable);
    QCOMPARE(vkNesneRengi(control), expected);
    // The colour holds in every colour group, so a disabled control shows it too.
    QCOMPARE(control->palette().color(QPalette::Disabled, QPalette::Base), expected);
}

// vkUstSekme is expected to return the nearest ancestor that is a page of a QTabWidget, passing
// over other parents such as the group box; a page's own result is the page around its tab widget,
// never itself.
void TestKontrol::upperTab()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget;
    layout->addWidget(tabs);
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("Genel"));
    auto *group = new QGroupBox(page);
    auto *edit = new QLineEdit(group);
    auto *innerTabs = new QTabWidget(group);
    auto *innerPage = new QWidget;
    innerTabs->addTab(innerPage, QStringLiteral("Kefil"));
    auto *innerEdit = new QLineEdit(innerPage);
    auto *outside = new QLineEdit(&window);
    layout->addWidget(outside);

    QCOMPARE(vkUstSekme(edit), page);
    QCOMPARE(vkUstSekme(innerEdit), innerPage);
    QCOMPARE(vkUstSekme(innerPage), page);
    // outside sits beside the tab widget, and page has no outer tab widget, so both give nullptr.
    QCOMPARE(vkUstSekme(outside), nullptr);
    QCOMPARE(vkUstSekme(page), nullptr);
    QCOMPARE(vkUstSekme(nullptr), nullptr);
    // vkSekmeBasligi gives the tab text of a page and an empty string for a widget that is not
    // one, such as edit.
    QCOMPARE(vkSekmeBasligi(vkUstSekme(edit)), QStringLiteral("Genel"));
    QCOMPARE(vkSekmeBasligi(vkUstSekme(innerEdit)), QStringLiteral("Kefil"));
    QCOMPARE(vkSekmeBasligi(edit), QString());
}

// vkUstPanel is expected to return the nearest enclosing QFrame that counts as a panel; these
// frames keep the default NoFrame shape and still count.
void TestKontrol::upperPanel()
{
    QWidget window;
    auto *tabs = new QTabWidget(&window);
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("Genel"));
    auto *onPage = new QLineEdit(page);
    auto *panel = new QFrame(page);
    auto *group = new QGroupBox(panel);
    auto *inGroup = new QLineEdit(group);
    auto *innerPanel = new QFrame(group);
    auto *inInner = new QLineEdit(innerPanel);
    auto *scroll = new QScrollArea(&window);
    auto *content = new QWidget;
    scroll->setWidget(content);
    auto *inScroll = new QLineEdit(content);
    auto *label = new QLabel(&window);
    auto *underLabel = new QLineEdit(label);

    QCOMPARE(vkUstPanel(inGroup), panel);
    // Both frames enclose inInner; the nearest one wins.
    QCOMPARE(vkUstPanel(inInner), innerPanel);
    // A panel's own result is the panel around it, never itself; panel has none above it, so the
    // next line expects nullptr.
    QCOMPARE(vkUstPanel(innerPanel), panel);
    QCOMPARE(vkUstPanel(panel), nullptr);
    // The stacked widget of a tab widget, a scroll area and a label are frames, not panels.
    QCOMPARE(vkUstPanel(onPage), nullptr);
    QCOMPARE(vkUstPanel(inScroll), nullptr);
    QCOMPARE(vkUstPanel(underLabel), nullptr);
    QCOMPARE(vkUstPanel(nullptr), nullptr);
}

// vkOdakla on a control on a hidden tab is expected to make that tab current, which shows the
// control, and then focus it; the group box checks that the page is found through a parent that is
// not a page.
void TestKontrol::focusBringsHiddenTabForward()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget;
    layout->addWidget(tabs);
    auto *first = new QWidget;
    auto *second = new QWidget;
    tabs->addTab(first, QStringLiteral("Genel"));
    tabs->addTab(second, QStringLiteral("Kefil"));
    auto *firstEdit = new QLineEdit(first);
    auto *group = new QGroupBox(second);
    auto *secondEdit = new QLineEdit(group);
    window.show();
    // Focus and visibility are checked only after the window is exposed, since a widget is
    // reported visible only once its window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    firstEdit->setFocus();
    QCOMPARE(tabs->currentWidget(), first);
    // second is not the current page, so its edit starts hidden.
    QVERIFY(!secondEdit->isVisible());

    vkOdakla(secondEdit);
    QCOMPARE(tabs->currentWidget(), second);
    QVERIFY(secondEdit->isVisible());
    QCOMPARE(window.focusWidget(), secondEdit);
}

void TestKontrol::focusScrollsIntoView()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *scroll = new QScrollArea;
    layout->addWidget(scroll);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    QLineEdit *last = nullptr;
    for (int i = 0; i < 40; ++i) {
        last = new QLineEdit;
        column->addWidget(last);
    }
    scroll->setWidget(content);
    // The window is kept small so 40 line edits overflow the viewport and the vertical scroll bar
    // gets a range.
    window.resize(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);

    vkOdakla(last);
    // Only checks that it scrolled, not the position, which depends on style metrics.
    QVERIFY(scroll->verticalScrollBar()->value() > 0);
    QCOMPARE(window.focusWidget(), last);
}

// Rows where vkOdakla is expected to change neither the current tab nor the focus: a disabled or
// hidden control, one that takes no focus, and a null pointer.
void TestKontrol::focusDoesNothing_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("disabled") << QStringLiteral("disabled");
    QTest::newRow("hidden") << QStringLiteral("hidden");
    QTest::newRow("takes no focus") << QStringLiteral("no focus");
    QTest::newRow("none") << QStringLiteral("none");
}

void TestKontrol::focusDoesNothing()
{
    QFETCH(QString, why);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget;
    layout->addWidget(tabs);
    auto *first = new QWidget;
    auto *second = new QWidget;
    tabs->addTab(first, QStringLiteral("Genel"));
    tabs->addTab(second, QStringLiteral("Kefil"));
    auto *firstEdit = new QLineEdit(first);
    QWidget *target = new QLineEdit(second);
    if (why == u"disabled")
        target->setEnabled(false);
    else if (why == u"hidden")
        target->hide();
    else if (why == u"no focus")
        target = new QLabel(QStringLiteral("Adı"), second);
    else
        target = nullptr;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Set after the window is exposed, so there is a starting focus widget to compare with
    // afterwards.
    firstEdit->setFocus();

    vkOdakla(target);
    // The second tab must not come forward either, so the tab switch is tied to the control being
    // able to take the focus.
    QCOMPARE(tabs->currentWidget(), first);
    QCOMPARE(window.focusWidget(), firstEdit);
}

// QTEST_MAIN creates a QApplication, which these tests need because they build widgets.
QTEST_MAIN(TestKontrol)
#include "tst_kontrol.moc"
