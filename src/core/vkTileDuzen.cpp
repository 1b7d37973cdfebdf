#include "vkTileDuzen.h"

#include "Connection.h"
#include "TileMenu.h"
#include "vkBaglanti.h"
#include "vkParametre.h"

#include <QStringList>
#include <climits>
#include <optional>

namespace {

const QString satirSonu = QStringLiteral("\r\n");

bool bagli()
{
    return vkAnaBaglanti && vkAnaBaglanti->isOpen();
}

QString satirAdi(const TileMenu *menu, const char *ending)
{
    return menu->window()->windowTitle() + QLatin1Char('_') + menu->objectName() +
           QLatin1Char('_') + QLatin1String(ending);
}

QStringList satirlar(const QString &text)
{
    QStringList lines = text.split(satirSonu);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ad(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

// The value of the first line with that name.
std::optional<QString> deger(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq) == name)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

std::optional<int> tamsayi(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString onEk(const QString &name, const QString &ending)
{
    return name.endsWith(ending) ? name.left(name.size() - ending.size()) : QString();
}

} // namespace

QString vkTileGruplariMetni(const TileMenu *menu)
{
    QString text;
    for (const QString &group : menu->groupNames()) {
        text += group + QStringLiteral("_Index=") + QString::number(menu->groupIndex(group)) +
                satirSonu;
        text += group + QStringLiteral("_Caption=") + menu->groupCaption(group) + satirSonu;
    }
    return text;
}

QString vkTileOgeleriMetni(const TileMenu *menu)
{
    QString text;
    const QStringList groups = menu->groupNames();
    for (const QString &tile : menu->tileNames()) {
        text += tile + QStringLiteral("_IndexInGroup=") +
                QString::number(menu->tileIndexInGroup(tile)) + satirSonu;
        text += tile + QStringLiteral("_GroupIndex=") +
                QString::number(groups.indexOf(menu->tileGroup(tile))) + satirSonu;
    }
    return text;
}

void vkTileDuzenKaydet(TileMenu *menu)
{
    if (!bagli() || !menu)
        return;
    vkParametreYaz(satirAdi(menu, "Groups"), vkTileGruplariMetni(menu));
    vkParametreYaz(satirAdi(menu, "Items"), vkTileOgeleriMetni(menu));
}

void vkTileDuzenUygula(TileMenu *menu, const QString &groups, const QString &items)
{
    // Lines come in pairs: an index line directly followed by its caption (groups) or a
    // position line followed by its group line (items).
    const QStringList groupLines = satirlar(groups);
    for (qsizetype i = 0; i + 1 < groupLines.size(); i += 2) {
        const QString group = onEk(ad(groupLines[i]), QStringLiteral("_Index"));
        if (group.isEmpty() || !menu->hasGroup(group) ||
            ad(groupLines[i + 1]) != group + QStringLiteral("_Caption"))
            continue;
        const int index = tamsayi(deger(groupLines, group + QStringLiteral("_Index")))
                              .value_or(menu->groupIndex(group));
        menu->setGroupIndex(group, index);
        if (const auto caption = deger(groupLines, group + QStringLiteral("_Caption")))
            menu->setGroupCaption(group, *caption);
    }

    const QStringList itemLines = satirlar(items);
    for (qsizetype i = 0; i + 1 < itemLines.size(); i += 2) {
        const QString tile = onEk(ad(itemLines[i]), QStringLiteral("_IndexInGroup"));
        if (tile.isEmpty() || !menu->hasTile(tile) ||
            ad(itemLines[i + 1]) != tile + QStringLiteral("_GroupIndex"))
            continue;
        const QStringList groupNames = menu->groupNames();
        const int current = static_cast<int>(groupNames.indexOf(menu->tileGroup(tile)));
        const int group =
            tamsayi(deger(itemLines, tile + QStringLiteral("_GroupIndex"))).value_or(current);
        // The group first, so that the position is taken within the new group.
        if (group != current && !menu->moveTile(tile, group, INT_MAX))
            continue;
        if (const auto position = tamsayi(deger(itemLines, tile + QStringLiteral("_IndexInGroup"))))
            menu->moveTile(tile, group, *position);
    }
}

void vkTileDuzenYukle(TileMenu *menu)
{
    if (!bagli() || !menu)
        return;
    const QString items = vkParametreOku(satirAdi(menu, "Items"), QString());
    const QString groups = vkParametreOku(satirAdi(menu, "Groups"), QString());
    vkTileDuzenUygula(menu, groups, items);
}
