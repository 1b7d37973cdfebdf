#pragma once
// The tile menu's layout (group order and captions, tile groups and positions) kept as two
// per-screen state rows: "<form caption>_<menu name>_Groups" and "..._Items".
// Both routines do nothing while the main connection is closed.

#include <QString>

class TileMenu;

void vkTileDuzenKaydet(TileMenu *menu);
void vkTileDuzenYukle(TileMenu *menu);

// The two texts as the save writes them (lines ended by CR LF).
QString vkTileGruplariMetni(const TileMenu *menu);
QString vkTileOgeleriMetni(const TileMenu *menu);
// Applies saved texts to a menu (the load's second half; no database involved).
void vkTileDuzenUygula(TileMenu *menu, const QString &groups, const QString &items);
