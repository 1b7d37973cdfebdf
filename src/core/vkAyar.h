#pragma once
// The settings file Sets/Ayarlar.ini and the reversible escaping of its keys and values.

#include <QString>

class IniFile;

// The INI object of Sets/Ayarlar.ini, made on first use and kept for the run.
IniFile &vkAyarlarIni();

void vkAyarYaz(const QString &key, const QString &value, const QString &section, bool escape);
void vkAyarOku(const QString &key, const QString &defaultValue, const QString &section, bool escape,
               QString &value);

// Escapes a text so that it can never start an INI line with ";" nor hold "=".
QString vkKodla(const QString &text);
QString vkKodCoz(const QString &text);
