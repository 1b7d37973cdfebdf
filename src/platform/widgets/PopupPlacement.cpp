#include "PopupPlacement.h"

#include <QScreen>
#include <QWidget>

void placePopupBelow(QWidget *popup, const QWidget *anchor)
{
    popup->adjustSize();
    QPoint at = anchor->mapToGlobal(QPoint(anchor->width() - popup->width(), anchor->height()));
    if (const QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        if (at.y() + popup->height() > area.bottom())
            at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - popup->height());
        at.setX(qBound(area.left(), at.x(), area.right() - popup->width()));
    }
    popup->move(at);
}
