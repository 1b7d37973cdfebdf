#pragma once
// The program's schema for the data layer (tables, columns, types, lengths), the layer's
// Turkish texts and vk_upper mapping, and the versioned schema scripts of each engine.

#include <QString>
#include <QStringList>

class SchemaMap;
enum TvkKeyDB : quint8;

// The schema of the final version (the same on both engines).
const SchemaMap &vkSemaHaritasi();

// Installs the schema map, vk_upper's mapping (vkBuyukHarf) and the Turkish error texts into
// the data layer. Cheap to call again; the connection routines call it before connecting.
void vkVeriKatmaniniKur();

// The script list of an engine: item N produces schema version N, item 0 is empty.
// DBUpdate_SQLITE (items 000-008) and DBUpdate_PGSQL (items 000-004).
QStringList DBUpdate_SQLITE();
QStringList DBUpdate_PGSQL();
QStringList vkGuncellemeScriptleri(TvkKeyDB kind);
