#pragma once
// Where the edits' popups (calendar, calculator) open: below the control, right edges
// aligned, above it when there is no room below, kept on the screen.

class QWidget;

void placePopupBelow(QWidget *popup, const QWidget *anchor);
