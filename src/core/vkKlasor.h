#pragma once
// The program folder and the folders under it. Every path ends with "/".
//
// The program folder is SENET_HOME when set (tests always set it); else the executable's
// folder when it is writable and holds a file named "portable"; else the user's data folder.

#include <QString>

QString vkProgramKlasoru();
// Creates the folder with its missing parents, readable by this user alone (0700); returns
// the path with a trailing "/".
QString vkKlasorOlustur(const QString &path);

QString vkRaporKlasoru();
QString vkTakasKlasoru();
QString vkSetsKlasoru();
QString vkDatabaseKlasoru();
QString vkDownloadKlasoru();
// Database/Backups/ — "Database" is created, "Backups" is not.
QString vkYedekKlasoru();
