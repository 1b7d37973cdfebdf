#pragma once
// Opening screens in one uniform way, finding the screen the user works in, and opening files
// and programs through the desktop shell.
//
// Screens opened through vkFormAc belong to the main window. The record a screen shows comes
// in its "Tag" property (0 for a new record), set before the screen is shown; a screen reads
// it with vkFormTag(this) in its showEvent.
//
//   vkFormAc<TCariDetay>(id, true);                        // modal, freed when it returns
//   auto *ekran = vkFormAc<TCariKartlari>(0, false);       // shown, lives on
//   auto *plan = vkFormAc<TTopluSenetEkrani>(id, false, true); // hidden: the caller sets it
//   plan->exec(); delete plan;                              // up, shows and frees it

#include <QString>
#include <QWidget>

// The main window that owns the screens; the main window sets it when it is made.
void vkAnaPencereAyarla(QWidget *anaPencere);
// The window set above, or the application's first top-level main window.
QWidget *vkAnaPencere();

int vkFormTag(const QWidget *form);

// Shows a screen made by vkFormAc (internal step of the template below): colour white, the
// tag, then modal (run, freed, nullptr returned), shown, or left hidden.
QWidget *vkFormAcIc(QWidget *form, int tag, bool modal, bool gosterme);

// Makes a screen of class T (constructor T(QWidget *parent)) owned by the main window.
template <class T> T *vkFormAc(int tag, bool modal, bool gosterme = false)
{
    return static_cast<T *>(vkFormAcIc(new T(vkAnaPencere()), tag, modal, gosterme));
}

// The first screen owned by the main window that is the active window; the main window when
// none is.
QWidget *vkAktifForm();

// Closes and frees, from the last to the first, the windows owned by the hidden host
// vkGenelForm, except a window named "KullaniciGirisi"; their close handlers do not run.
void vkFormlariKapat();

// Opens a document with its desktop application, or starts a program (an executable file)
// with the parameters (split as a command line). False when the desktop could not.
bool vkDosyaAc(const QString &dosya, const QString &parametreler = QString());
// Opens a file the program has just written (an export) with its desktop application; when
// the desktop has none for it, a balloon at the control names the file and its folder.
void vkCiktiDosyasiniAc(const QString &dosya, QWidget *yer);
