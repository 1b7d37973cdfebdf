#pragma once
// Process-wide values of the library: set once at start or at sign-in and read on the
// user-interface thread. The references do not own what they point to.

#include <QString>

class QSystemTrayIcon;
class BalloonTip;
class TvkGenelForm;
class ImageList;

// The program's name as the user reads it: the caption of a box that has none of its own,
// the tray hint. (The executable and its data folder keep the name "tenvar-senet".)
QString vkProgramAdi();
extern QString vkProgramVersiyonu; // "1.02.15", set by the main window
extern QString vkSonHata;          // the last error text
// Set when the program must end without running its main window (guard, login cancelled).
extern bool vkUygulamaSonlaniyor;
extern TvkGenelForm *vkGenelForm; // hidden host of run-time handlers
extern BalloonTip *vkBalonIpucu;  // balloons at controls
extern QSystemTrayIcon *vkTepsiSimgesi;
extern ImageList *vkImg24;
extern ImageList *vkImg32;
extern ImageList *vkImg48;
extern ImageList *vkImg64;
extern ImageList *vkImg128;
