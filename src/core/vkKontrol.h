#pragma once
// Helpers for groups of controls: enabling and disabling with the matching background,
// finding the tab page or panel around a control, and bringing a control into view.
//
// Terms used here:
// - a control "takes a colour" when it is a QLineEdit, QAbstractSpinBox, QPlainTextEdit,
//   QTextEdit or QComboBox (or derives from one); its colour is its palette's Base role;
// - a tab page is a page of a QTabWidget (a widget whose parent is the QStackedWidget of a
//   QTabWidget);
// - a panel is a QFrame used as a container: any QFrame except the widgets that merely
//   derive from it (labels, scroll areas and item views, text edits, stacked widgets,
//   splitters, tool boxes, LCD numbers).

#include <QColor>
#include <QList>
#include <QString>

class QFrame;
class QWidget;

// Background of a disabled input (the grey-text colour). A fixed value, so that a control
// painted grey is recognised again whatever the style.
inline const QColor vkRenkGriYazi{0x6D, 0x6D, 0x6D};
// Background of required inputs and of inputs enabled again after being grey: the
// palette's tool tip background.
QColor vkRenkBilgiZemini();
// The ordinary background of an input: the palette's Base.
QColor vkRenkPencere();

// The colour of a control (its palette's Base) and setting it (every colour group).
QColor vkNesneRengi(const QWidget *control);
void vkNesneRengiVer(QWidget *control, const QColor &colour);
bool vkRenkAlirMi(const QWidget *control);

bool vkSekmeMi(const QWidget *widget);
bool vkPanelMi(const QWidget *widget);

// Enables or disables one control. Enabling a control that takes a colour gives it colour
// (unless colour is vkRenkGriYazi), and one that is then still grey gets
// vkRenkBilgiZemini(); disabling paints it vkRenkGriYazi.
void vkNesneEtkin(QWidget *control, bool enable, const QColor &colour);
// vkNesneEtkin on every listed control and, through any depth of panels, group boxes and
// tab pages, on every control inside a listed one.
void vkNesneleriEtkinlestir(const QList<QWidget *> &controls, bool enable, const QColor &colour);

// The nearest tab page above the control (its parents only), or nullptr.
QWidget *vkUstSekme(QWidget *control);
// The caption of a tab page on its tab; empty for anything else.
QString vkSekmeBasligi(const QWidget *page);
// The nearest panel above the control (its parents only), or nullptr.
QFrame *vkUstPanel(QWidget *control);

// Brings the control into view (its tab pages to the front, scrolled into sight) and gives
// it the focus, when it exists, accepts the focus, and is neither disabled nor hidden by
// its own flags. Otherwise nothing.
void vkOdakla(QWidget *control);
