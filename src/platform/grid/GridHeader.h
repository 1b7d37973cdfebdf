#pragma once
// Column header of the grid: sort on click, a filter button per column, drag of a column
// out of the header (to the group-by box), and a context menu request.

#include <QHeaderView>
#include <QSet>

class GridHeader : public QHeaderView
{
    Q_OBJECT
public:
    static constexpr const char *columnMimeType = "application/x-grid-column";

    explicit GridHeader(QWidget *parent = nullptr);

    void setFilterButtonsShown(bool shown);
    bool filterButtonsShown() const { return m_filterButtons; }
    void setFilterActive(int logical, bool active);
    void clearActiveFilters();
    void setGroupDragEnabled(bool enabled) { m_groupDrag = enabled; }
    QRect filterButtonRect(int logical) const;
    // A height of its own in pixels instead of the style's (0: the style's again), given as
    // the size hint, which is what the view places its rows below once it lays itself out.
    void setTitleHeight(int height);
    int titleHeight() const { return m_titleHeight; }
    QSize sizeHint() const override;

signals:
    void sortClicked(int logical, Qt::KeyboardModifiers modifiers);
    void filterClicked(int logical, const QPoint &globalPos);
    void menuRequested(const QPoint &globalPos);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    static constexpr int buttonWidth = 16;
    bool m_filterButtons = false;
    bool m_groupDrag = false;
    bool m_ignoreClick = false;
    int m_titleHeight = 0;
    QSet<int> m_activeFilters;
    QPoint m_pressPos;
    int m_pressed = -1;
    Qt::KeyboardModifiers m_pressModifiers;
};
