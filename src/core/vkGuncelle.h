#pragma once
// The schema update runner: at every sign-in it brings the database of the main connection
// up to the last item of the engine's script list. Item N produces version N; item 0 never
// runs. Each item and its version row are kept together or not at all (one transaction).

#include <QDateTime>
#include <QString>
#include <QStringList>

extern int vkVeritabaniVersiyonu;  // version of the connected database
extern QDateTime vkVersiyonTarihi; // the time recorded with it

// Shown (and left in vkSonHata) when the database is newer than the program.
extern const QString vkEskiVersiyonMetni;

// True when the database is at the list's last version afterwards (or already was); false
// when it is newer than the list or a step failed or was refused, with the reason in
// vkSonHata.
bool vkVeritabaniGuncelle(const QStringList &scripts);

// The runner's inner steps; only vkVeritabaniGuncelle calls them.
// Before item `versiyon`: the backup before the first change of an existing database and
// the progress message.
void vkGuncellemeAdimi(int versiyon);
// Records the version row; false (the text in vkSonHata) when it could not be written.
bool vkVersiyonKaydet(int versiyon, const QDateTime &zaman);
