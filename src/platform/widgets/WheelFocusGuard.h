#pragma once
// A control that changes its value by the mouse wheel (a combo box, a spin box, a date or time
// edit, a slider) takes the wheel only while it has the focus. Otherwise the wheel goes on to
// the widgets around it, so a panel that scrolls scrolls instead of changing every value it
// passes over; and the wheel gives such a control no focus either (a click or Tab does).
// Scroll bars and views keep the wheel as they are.

// Installs the guard for the whole application (once; later calls do nothing).
void installWheelFocusGuard();
