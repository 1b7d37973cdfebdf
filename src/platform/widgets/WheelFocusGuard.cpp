#include "WheelFocusGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

bool takesWheelForValue(const QObject *o)
{
    return qobject_cast<const QComboBox *>(o) || qobject_cast<const QAbstractSpinBox *>(o) ||
           (qobject_cast<const QAbstractSlider *>(o) && !qobject_cast<const QScrollBar *>(o));
}

bool hasFocusWithin(const QWidget *w)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

// Qt gives a wheel-focus control the focus before anyone sees the wheel event.
void noWheelFocus(QWidget *w)
{
    if (w->focusPolicy() == Qt::WheelFocus)
        w->setFocusPolicy(Qt::StrongFocus);
}

// Hands the wheel to the control's parents, nearest first, until one takes it: what Qt does
// with a wheel event the control ignores, for synthetic events too (Qt passes only the
// spontaneous ones on).
void passToParents(QWidget *control, const QWheelEvent *event)
{
    QPointer<QWidget> from = control;
    QPointF position = event->position();
    while (from && !from->isWindow() && !from->testAttribute(Qt::WA_NoMousePropagation)) {
        QWidget *parent = from->parentWidget();
        if (!parent)
            return;
        position = from->mapToParent(position);
        QWheelEvent copy(position, event->globalPosition(), event->pixelDelta(),
                         event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                         event->inverted(), event->source());
        copy.setTimestamp(event->timestamp());
        copy.setAccepted(true);
        QCoreApplication::sendEvent(parent, &copy);
        if (copy.isAccepted())
            return;
        from = parent;
    }
}

class WheelFocusFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && takesWheelForValue(watched)) {
            noWheelFocus(static_cast<QWidget *>(watched));
        } else if (event->type() == QEvent::Wheel && takesWheelForValue(watched)) {
            auto *control = static_cast<QWidget *>(watched);
            if (!hasFocusWithin(control)) {
                passToParents(control, static_cast<QWheelEvent *>(event));
                // Taken here: Qt must not pass it on a second time.
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installWheelFocusGuard()
{
    static QPointer<WheelFocusFilter> filter;
    if (filter || !qApp)
        return;
    filter = new WheelFocusFilter(qApp);
    qApp->installEventFilter(filter);
    // Controls polished before the guard came.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *w : widgets)
        if (takesWheelForValue(w))
            noWheelFocus(w);
}
