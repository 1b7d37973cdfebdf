#pragma once
// A tile menu: groups of tiles laid out left to right, each group a block of tiles in
// cells (regular 1x1, large 2x1, extra large 2x2), a gradient background, gradient tiles,
// a hot and focus frame, keyboard navigation, action-bar items at the top and bottom
// edges, and an editing mode in which tiles can be dragged (within and between groups)
// and group captions renamed.
//
// Groups and tiles are addressed by name. Groups have an order (index); tiles keep their
// creation order ("item order") and have a group and a position in that group.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QStringList>
#include <QWidget>
#include <memory>

class QPainter;

class TileMenu : public QWidget
{
    Q_OBJECT
public:
    enum class TileSize
    {
        Regular,
        Large,
        ExtraLarge
    };
    enum class BarEdge
    {
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight
    };

    explicit TileMenu(QWidget *parent = nullptr);
    ~TileMenu() override;

    // Appearance.
    void setBackgroundGradient(const QColor &top, const QColor &bottom);
    void setTileGradient(const QColor &top, const QColor &bottom);
    void setFrameColor(const QColor &color); // tile border and hot/focus frame
    void setGroupCaptionStyle(const QFont &font, const QColor &text, const QColor &background);
    void setTileFont(const QFont &font);
    // Tooltip of a caption while editing; also shown in an empty caption and its editor.
    void setGroupCaptionHint(const QString &hint);
    void setTileTextColor(const QColor &color); // white unless set
    void setBarItemFont(const QFont &font);     // the tile font unless set

    // Content. Names are unique: a second group or tile of a name, or a tile of an unknown
    // group, is ignored. Glyphs are drawn at 50 px (100 px on extra large tiles).
    void addGroup(const QString &name, const QString &caption);
    void addTile(const QString &group, const QString &name, const QString &text, const QIcon &glyph,
                 TileSize size, bool wordWrap = false);
    void addBarItem(const QString &name, const QString &text, BarEdge edge);

    QStringList groupNames() const; // in group order
    bool hasGroup(const QString &name) const;
    QString groupCaption(const QString &group) const;
    void setGroupCaption(const QString &group, const QString &caption);
    int groupIndex(const QString &group) const;
    // Moves the group to the index (clamped to the valid range); false for an unknown group.
    bool setGroupIndex(const QString &group, int index);

    QStringList tileNames() const; // item (creation) order
    bool hasTile(const QString &name) const;
    QString tileText(const QString &name) const;
    QString tileGroup(const QString &name) const;
    int tileIndexInGroup(const QString &name) const;
    QStringList tilesOfGroup(const QString &group) const; // in position order
    // Moves the tile to the group (index in group order) and position in it; false when
    // the group index or tile does not exist. A position past the end appends; a negative
    // one inserts first.
    bool moveTile(const QString &name, int groupIndex, int indexInGroup);

    // Editing mode: group renaming (double click on a caption), group moving (drag a
    // caption) and item moving (drag a tile) together. Switching it off ends a drag without
    // a signal and keeps a caption being typed.
    bool isEditing() const;
    void setEditing(bool on);

    // Geometry of a tile or group caption in widget coordinates (for tests and drags).
    QRect tileRect(const QString &name) const;
    QRect groupCaptionRect(const QString &group) const;
    QRect barItemRect(const QString &name) const;
    QString focusedTile() const;

    QSize sizeHint() const override;

signals:
    void tileClicked(const QString &name);
    // Right click on a tile (the tile's check event).
    void tileChecked(const QString &name);
    // A tile drag ended (dropped, or cancelled) in editing mode.
    void tileDragEnded(const QString &name);
    void barItemClicked(const QString &name);
    void groupCaptionEdited(const QString &group, const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;

    void invalidateLayout();
    void ensureLayout() const;
    int rowsFor(int height) const;
    int tileTop() const;
    void setOffset(int offset);
    void ensureVisible(const QRect &contentRect);
    QPoint toContent(const QPoint &widgetPos) const;
    QString tileAt(const QPoint &widgetPos) const;
    QString captionAt(const QPoint &widgetPos) const;
    QString barItemAt(const QPoint &widgetPos) const;

    void paintGroup(QPainter &p, int group) const;
    void paintTile(QPainter &p, const QRectF &rect, const QString &name, bool hot,
                   bool pressed) const;
    void paintBarItems(QPainter &p) const;
    void paintScrollIndicator(QPainter &p) const;

    void startDrag(const QPoint &widgetPos);
    void updateDropTarget(const QPoint &widgetPos);
    void finishDrag(bool drop);
    void startCaptionEdit(const QString &group);
    void finishCaptionEdit(bool accept);
    void moveFocus(int key);
};
