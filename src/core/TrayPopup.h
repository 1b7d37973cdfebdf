#pragma once
// Balloons at the tray icon. Where the desktop has no tray that shows messages, the same
// text appears in a small popup at the bottom-right corner of the main window.

#include <QString>

// kind: 0 none, 1 error, 2 information, 3 warning.
void showTrayBalloon(const QString &title, const QString &text, int kind, int ms);
