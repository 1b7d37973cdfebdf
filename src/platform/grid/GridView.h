#pragma once
// The tree view under the grid: one height for every row, group rows drawn as bands with
// their totals under the columns, a focused column that Left and Right move, and
// incremental search through the caller's text compare.

#include "GridTypes.h"

#include <QElapsedTimer>
#include <QStyledItemDelegate>
#include <QTreeView>

class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setRowHeight(int height) { m_rowHeight = height; }
    int rowHeight() const { return m_rowHeight; }
    // Marks these (folded) find terms inside the cells' texts.
    void setHighlight(const QStringList &foldedTerms, UpperCase fold);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    int m_rowHeight = 22;
    QStringList m_terms;
    UpperCase m_fold;
};

class GridView;

// The narrow column left of a grid's rows that marks the current row.
class RowIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit RowIndicator(GridView *view, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(14, 100); }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Dragging a row's lower edge here sets the height of every row.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The top of the row whose lower edge is at y (viewport coordinates), or -1.
    int rowTopAtEdge(int y) const;

    GridView *m_view;
    int m_dragTop = -1;
};

class GridView : public QTreeView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);

    // Paints the row indicator column (see RowIndicator) in viewport coordinates.
    void paintIndicator(QPainter *painter, int width) const;
    void setRowHeight(int height);
    int rowHeight() const { return m_delegate->rowHeight(); }
    GridDelegate *gridDelegate() const { return m_delegate; }
    void setTextCompare(TextCompare compare) { m_compare = std::move(compare); }
    QString searchText() const { return m_searchText; }
    void clearSearchText() { m_searchText.clear(); }
    // Moves the current row to the next row (from the current one on) whose text in the
    // focused column matches the typed text; false when none does.
    bool incrementalSearch(const QString &typed);

    void keyboardSearch(const QString &search) override;
    void doItemsLayout() override;
    // Whether the model should hand over its further rows now: always, except while the rows
    // are laid out and those already there fill the screen. The tree view's layout reads one
    // more batch whenever the model has one, which would double a slow cursor's work before
    // the first screen shows.
    bool wantsMoreRows() const;
    // Under groups: every data row, not the group rows.
    void selectAll() override;

signals:
    void groupToggled();
    void viewportPainted();
    void viewDoubleClicked(const QModelIndex &index);

protected:
    bool viewportEvent(QEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
    void drawBranches(QPainter *painter, const QRect &rect,
                      const QModelIndex &index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    bool findFrom(const QModelIndex &start, bool includeStart, bool forward = true);
    int adjacentColumn(int logical, int step) const;

    GridDelegate *m_delegate;
    TextCompare m_compare;
    QString m_searchText;
    QElapsedTimer m_lastKey;
    bool m_layingOut = false;
};
