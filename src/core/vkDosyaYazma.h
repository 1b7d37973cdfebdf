#pragma once
// The Turkish words for a file that could not be written. Files are written with
// CarefulFile, so a failed write always leaves the old content in place.

#include <QString>

// "Diskte yeterli boş yer yok." when there was no room for the data; the system's words for a
// fault the user can mend (no permission, a read-only disk, a folder in the way) in Turkish;
// any other text as it is.
QString vkDosyaYazmaNedeni(const QString &systemText, bool noSpace);
// "\"Ayarlar.ini\" dosyasına yazılamadı: <reason>\r\nDosyanın önceki hali korundu."
QString vkDosyaYazmaHatasi(const QString &path, const QString &systemText, bool noSpace);
