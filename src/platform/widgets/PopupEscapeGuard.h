#pragma once
// Esc while one of a window's popups is open (a drop-down list, a calendar, a menu) closes
// the popup only. A combo box closes its list at the shortcut check without taking the key,
// so the window's own Esc shortcut would run too, and the key press would then reach the
// window (a dialog closes on Esc). The guard takes the shortcut check for the popup and
// drops the Esc that reaches the window after the popup has closed.

#include <QObject>

class QWidget;

class PopupEscapeGuard : public QObject
{
    Q_OBJECT
public:
    // Guards the window; owned by it.
    explicit PopupEscapeGuard(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    // Set from the shortcut check of an Esc that closes a popup until that key is delivered.
    bool m_popupEsc = false;
};
