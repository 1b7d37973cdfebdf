#include "vkKontrol.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QWidget>

QColor vkRenkBilgiZemini()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::ToolTipBase);
}

QColor vkRenkPencere()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor vkNesneRengi(const QWidget *control)
{
    return control->palette().color(QPalette::Active, QPalette::Base);
}

void vkNesneRengiVer(QWidget *control, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    // A combo box that cannot be typed into paints its face with Button.
    if (qobject_cast<QComboBox *>(control))
        palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
}

bool vkRenkAlirMi(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) ||
           qobject_cast<const QAbstractSpinBox *>(control) ||
           qobject_cast<const QPlainTextEdit *>(control) ||
           qobject_cast<const QTextEdit *>(control) || qobject_cast<const QComboBox *>(control);
}

namespace {

QTabWidget *tabWidgetOf(const QWidget *page)
{
    const QWidget *stack = page ? page->parentWidget() : nullptr;
    if (!qobject_cast<const QStackedWidget *>(stack))
        return nullptr;
    return qobject_cast<QTabWidget *>(stack->parentWidget());
}

bool isContainer(const QWidget *widget)
{
    return vkSekmeMi(widget) || vkPanelMi(widget) || qobject_cast<const QGroupBox *>(widget);
}

} // namespace

bool vkSekmeMi(const QWidget *widget)
{
    const QTabWidget *tabs = tabWidgetOf(widget);
    return tabs && tabs->indexOf(const_cast<QWidget *>(widget)) >= 0;
}

bool vkPanelMi(const QWidget *widget)
{
    return qobject_cast<const QFrame *>(widget) && !qobject_cast<const QLabel *>(widget) &&
           !qobject_cast<const QAbstractScrollArea *>(widget) &&
           !qobject_cast<const QStackedWidget *>(widget) &&
           !qobject_cast<const QSplitter *>(widget) && !qobject_cast<const QToolBox *>(widget) &&
           !qobject_cast<const QLCDNumber *>(widget);
}

void vkNesneEtkin(QWidget *control, bool enable, const QColor &colour)
{
    if (!control)
        return;
    control->setEnabled(enable);
    if (!vkRenkAlirMi(control))
        return;
    if (!enable) {
        vkNesneRengiVer(control, vkRenkGriYazi);
        return;
    }
    if (colour != vkRenkGriYazi)
        vkNesneRengiVer(control, colour);
    if (vkNesneRengi(control) == vkRenkGriYazi)
        vkNesneRengiVer(control, vkRenkBilgiZemini());
}

void vkNesneleriEtkinlestir(const QList<QWidget *> &controls, bool enable, const QColor &colour)
{
    for (QWidget *control : controls) {
        vkNesneEtkin(control, enable, colour);
        if (!control || !isContainer(control))
            continue;
        const QList<QWidget *> children =
            control->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            if (isContainer(child))
                vkNesneleriEtkinlestir({child}, enable, colour);
            vkNesneEtkin(child, enable, colour);
        }
    }
}

QWidget *vkUstSekme(QWidget *control)
{
    for (QWidget *w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (vkSekmeMi(w))
            return w;
    }
    return nullptr;
}

QString vkSekmeBasligi(const QWidget *page)
{
    const QTabWidget *tabs = tabWidgetOf(page);
    if (!tabs)
        return QString();
    return tabs->tabText(tabs->indexOf(const_cast<QWidget *>(page)));
}

QFrame *vkUstPanel(QWidget *control)
{
    for (QWidget *w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (vkPanelMi(w))
            return static_cast<QFrame *>(w);
    }
    return nullptr;
}

void vkOdakla(QWidget *control)
{
    // Own flags only, as a control that is merely inside a hidden tab page is still meant
    // to be shown by bringing that page forward.
    if (!control || control->focusPolicy() == Qt::NoFocus ||
        control->testAttribute(Qt::WA_ForceDisabled) || control->isHidden())
        return;
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (vkSekmeMi(w))
            tabWidgetOf(w)->setCurrentWidget(w);
    }
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(control);
    }
    control->setFocus(Qt::OtherFocusReason);
}
