#pragma once
// Backups of the working database into zip archives (a folder per database and program
// version), restores from a backup file or from such an archive, and the zip step itself.
// Progress and results are reported as tray balloons; failures also leave their text in
// vkSonHata.
//
// SQLite: the engine's own copy (VACUUM INTO) into "<name>.sqlite"; PostgreSQL: pg_dump in
// its custom format into "<name>.dump". A raw backup file is deleted only after the archive
// has been read back and found to hold it whole.

#include "vkBaglanti.h"

#include <QDateTime>
#include <QString>

class Connection;

// File name prefixes of the callers.
inline constexpr const char *vkYedekOnekiGuncelleme = "UPD_";
inline constexpr const char *vkYedekOnekiGeriYukleme = "GeriYuklemeOncesi";

// --- names ---------------------------------------------------------------------------------
// Root of the backups: the folder given; when empty the setting "Yedekleme Klasörü"; when
// that is empty Database/Backups/ of the program folder. Always with a trailing "/".
QString vkYedekKokKlasoru(const QString &folder);
// root + "<database>_vs<version without punctuation>/" (not created here).
QString vkYedekKlasoruAdi(const QString &root, const QString &database);
// prefix + "yyyyMMdd_HHmmss" + "_" + database + ".sqlite" / ".dump".
QString vkYedekDosyaAdi(const QString &prefix, const QDateTime &time, const QString &database,
                        TvkKeyDB kind);
// The extension of an engine's raw backup file: ".sqlite" or ".dump".
QString vkYedekUzantisi(TvkKeyDB kind);
// The work copy a restore reads: the backup copied or taken out of its archive. PostgreSQL:
// _Takas/Restore.dump; SQLite: Database/Restore.sqlite.geriyukle, on the file system of the
// database files, as it is renamed into the database's place.
QString vkGeriYuklemeKopyasi(TvkKeyDB kind);
// The SQLite work copy's name when the backup chosen is vkGeriYuklemeKopyasi itself.
QString vkGeriYuklemeIkinciKopyasi();
// The working name a backup is written under until it is complete:
// "<path>.<process id>.yaziliyor" (SQLite may add "-journal" beside it), the one form of
// every file in the making (WorkingFile).
QString vkYedekCalismaAdi(const QString &path);
// The archive of a file: its extension replaced by ".zip"; a pattern "<folder>/*.*"
// gives the folder's path + ".zip".
QString vkArsivAdi(const QString &filePattern);

// --- backup, restore, zip ------------------------------------------------------------------
// One backup of the database into the backup folder; true when the backup was written. Does
// nothing and returns false when the data is not in the program's folder
// (vkVeritabaniDosyasiVar). The connection is the master connection (PostgreSQL: connected
// when closed; SQLite does not use it).
bool vkYedekAl(Connection *connection, const QString &database, const QString &folder,
               const QString &prefix);

// Restores the database from a raw backup or from the program's archive of one. The file is
// checked before anything is closed; a backup newer than the program is refused. The old
// database stays until the new one is complete. True when the database was replaced; the
// main connection is then closed (the program starts anew). False: the reason is in
// vkSonHata and the main connection is open on the old database as before.
bool vkYedektenYukle(Connection *connection, const QString &database, const QString &backupFile);
// How many connections pg_restore loads a PostgreSQL backup over.
int vkGeriYuklemeIsSayisi();

// Adds the file (or every file of "<folder>/*.*") to a new zip archive (archiveName, or when
// empty vkArsivAdi of the pattern) and reads it back; true when the archive holds the
// files whole.
bool vkSikistir(const QString &filePattern, const QString &archiveName);
