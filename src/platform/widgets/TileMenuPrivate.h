#pragma once
// State shared by the tile menu's content, layout, painting and input files.

#include "TileMenu.h"

#include <QHash>
#include <QLinearGradient>
#include <QPointer>

class QLineEdit;

struct TileMenu::Private
{
    struct Tile
    {
        QString name;
        QString text;
        QString group;
        QIcon glyph;
        TileSize size = TileSize::Regular;
        bool wordWrap = false;
    };
    struct Group
    {
        QString name;
        QString caption;
        QStringList tiles; // position order
    };
    struct BarItem
    {
        QString name;
        QString text;
        BarEdge edge = BarEdge::TopLeft;
    };
    enum class Drag
    {
        None,
        Tile,
        Group
    };

    // Metrics, in pixels.
    static constexpr int Cell = 120;
    static constexpr int Gap = 10;
    static constexpr int SideMargin = 40;
    static constexpr int GroupSpacing = 50;
    static constexpr int EdgeMargin = 16; // above the captions / below the tiles without a bar
    static constexpr int BarHeight = 44;  // a bar edge with items
    static constexpr int CaptionGap = 12; // between a caption and its tiles
    static constexpr int FrameOffset = 4; // hot and focus frame outside the tile
    static constexpr int ScrollStep = 60;

    QList<Group> groups; // group order
    QList<Tile> tiles;   // item order
    QList<BarItem> barItems;

    QColor backgroundTop{4, 147, 255};
    QColor backgroundBottom{25, 61, 82};
    QColor tileTop{4, 147, 255};
    QColor tileBottom{25, 61, 82};
    QColor frameColor{Qt::white};
    QColor tileTextColor{Qt::white};
    QColor captionText{Qt::white};
    QColor captionBackground{25, 61, 82};
    QFont captionFont;
    QFont tileFont;
    QFont barFont;
    bool barFontSet = false;
    QString captionHint;
    bool editing = false;

    // Layout cache, content coordinates (the horizontal scroll offset not applied).
    bool dirty = true;
    QHash<QString, QRect> tileRects;
    QHash<QString, QRect> captionRects;
    QHash<QString, QRect> groupRects; // caption and tile area of a group
    QHash<QString, QRect> barRects;   // widget coordinates: bars do not scroll
    int contentWidth = 0;
    int offset = 0;

    // Interaction.
    QString hotTile;
    QString hotBar;
    QString focused;
    QString pressedTile;
    QString pressedBar;
    QString pressedCaption;
    Qt::MouseButton pressButton = Qt::NoButton;
    QPoint pressPos;
    Drag drag = Drag::None;
    QString dragName;
    QPoint dragPos;  // widget coordinates of the cursor
    QPoint dragGrab; // cursor position inside the dragged tile or caption
    QString dropGroup;
    int dropIndex = -1;
    QRect dropIndicator; // content coordinates
    QPointer<QLineEdit> editor;
    QString editorGroup;

    Tile *tile(const QString &name);
    const Tile *tile(const QString &name) const;
    int groupAt(const QString &name) const; // index in group order, -1 when unknown
    bool hasBar(bool top) const;
    QFont barItemFont() const { return barFontSet ? barFont : tileFont; }
};
