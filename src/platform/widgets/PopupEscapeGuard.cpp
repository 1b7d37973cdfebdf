#include "PopupEscapeGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

PopupEscapeGuard::PopupEscapeGuard(QWidget *window) : QObject(window), m_window(window)
{
    // The shortcut check goes to the popup's own widgets, which the window does not see.
    qApp->installEventFilter(this);
}

bool PopupEscapeGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        const QWidget *popup = QApplication::activePopupWidget();
        if (!popup || !popup->parentWidget() || popup->parentWidget()->window() != m_window)
            return false;
        event->accept();
        m_popupEsc = true;
        // The key press follows at once; a later Esc is the user's next one.
        QTimer::singleShot(0, this, [this] { m_popupEsc = false; });
        return false;
    }
    if (!m_popupEsc || watched != m_window)
        return false;
    m_popupEsc = false;
    event->accept();
    return true;
}
