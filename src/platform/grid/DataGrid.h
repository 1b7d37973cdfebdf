#pragma once
// The data grid: a read-only view of any table model whose horizontal header DisplayRole
// gives each column's field name; raw values (numbers, dates, texts in their own types) are
// read with Qt::EditRole unless another role is set.
//
// Columns are rebuilt (caption = field name, default width) whenever the source resets.
// Full mode loads every row and offers footer summaries, find panel, group-by box, header
// filters and sorting; fast mode fetches rows only as they are shown and offers none of
// those. Source rows are the identity of a row in every call (selection, current row,
// row colours), whatever the sorting, filtering or grouping.

#include "FindQuery.h"
#include "GridColumns.h"
#include "GridTypes.h"

#include <QCollator>
#include <QItemSelection>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QAbstractItemModel;
class QTimer;
class FindPanel;
class FooterBar;
class GridHeader;
class GridView;
class GroupByBox;
class GroupModel;
class RowIndicator;
class RowProxyModel;

class DataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const;

    // --- settings installed by the caller
    // The role raw values are read with (Qt::EditRole unless set); before setSourceModel.
    void setValueRole(int role);
    void setTexts(const GridTexts &texts);
    const GridTexts &texts() const { return m_texts; }
    // Incremental search compares through this (text, typed, partial = true).
    void setTextCompare(TextCompare compare);
    // The find panel folds cell texts and terms with this before substring tests.
    void setUpperCase(UpperCase upper);
    void setCollator(const QCollator &collator);
    void setCollation(TextCollation collation);
    void setRowColorHook(RowColorHook hook);
    void setOddRowColor(const QColor &color);

    // --- columns, by field name (exact, letter case counts); -1 / false when missing
    int columnCount() const;
    QStringList fields() const;             // in column order (header order)
    int column(const QString &field) const; // the source column
    bool hasColumn(const QString &field) const { return column(field) >= 0; }
    void setCaption(const QString &field, const QString &caption);
    QString caption(const QString &field) const;
    void setColumnWidth(const QString &field, int width);
    int columnWidth(const QString &field) const;
    void setColumnVisible(const QString &field, bool visible);
    bool isColumnVisible(const QString &field) const;
    void setColumnReadOnly(const QString &field, bool readOnly);
    bool isColumnReadOnly(const QString &field) const;
    // Takes the column out of the grid for this result (no view, layout, chooser or export).
    void removeColumn(const QString &field);
    int visualPosition(const QString &field) const;
    // Moves to a position in column order; false for a position beyond the last column.
    bool moveColumn(const QString &field, int position);
    void setDisplayFormat(const QString &field, const QString &format);
    QString displayFormat(const QString &field) const;
    void setMask(const QString &field, const QString &mask);
    void setSummaries(const QString &field, const QList<SummaryItem> &items);
    void addSummary(const QString &field, const SummaryItem &item);
    QList<SummaryItem> summaries(const QString &field) const;
    void setHeaderStyle(const QString &field, const CellStyle &style);
    void setContentStyle(const QString &field, const CellStyle &style);
    CellStyle headerStyle(const QString &field) const;
    CellStyle contentStyle(const QString &field) const;

    void setRowHeight(int height);
    int rowHeight() const;
    // Column titles: their height in pixels (0: the style's) and a bold face.
    void setTitleHeight(int height);
    int titleHeight() const;
    void setTitleBold(bool bold);

    // --- modes and panels
    void setFastMode(bool fast);
    bool isFastMode() const { return m_fastMode; }
    void setFooterVisible(bool visible);
    bool isFooterVisible() const { return m_footerVisible; }
    void setFindPanelVisible(bool visible);
    bool isFindPanelVisible() const { return m_findPanelVisible; }
    void setGroupByBoxVisible(bool visible);
    bool isGroupByBoxVisible() const { return m_groupBoxVisible; }
    void setMultiSelect(bool multi);
    void setRowIndicatorVisible(bool visible);

    // --- find, filter, sort, group (full mode only)
    void setFindText(const QString &text);
    QString findText() const { return m_findText; }
    // Display texts that pass; an empty list removes the column's filter.
    void setColumnFilter(const QString &field, const QStringList &values);
    QStringList columnFilter(const QString &field) const;
    void clearFilters();
    // Distinct display texts of a column, in typed order.
    QStringList columnValues(const QString &field) const;
    void sortBy(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);
    void addSortBy(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);
    void clearSort();
    void groupBy(const QStringList &fields);
    void addGroup(const QString &field);
    void removeGroup(const QString &field);
    QStringList groupedFields() const;
    void expandAll();
    void collapseAll();

    // --- rows
    int rowCount() const; // data rows that pass find panel and filters
    int sourceRowAt(int row) const;
    QVariant value(int sourceRow, const QString &field) const;
    QString displayText(int sourceRow, const QString &field) const;
    // The current row is always one the grid shows, or none (-1): when a find, filter or
    // grouping hides it, the first selected row still shown takes its place, else the first
    // row shown (a grid that had no current row keeps none); a collapsed group takes the
    // current row of its rows. currentRowChanged tells of each change, -1 included.
    int currentSourceRow() const;
    // False (nothing changes) for a row the grid does not show.
    bool setCurrentSourceRow(int sourceRow);
    // The rule above, on demand (for an owner whose own cursor is on a hidden row); returns
    // the new current row, -1 when no row is shown.
    int setCurrentToFirstShownRow();
    QString currentField() const;
    void setCurrentField(const QString &field);
    QList<int> selectedSourceRows() const; // in the order the rows were selected
    void selectSourceRows(const QList<int> &sourceRows);
    void clearSelection();
    // Typed text finds the next row whose focused column matches its start.
    bool incrementalSearch(const QString &typed);
    // Loads every remaining row of the source (full mode does this itself).
    void fetchAll();

    // --- footer
    QStringList footerTexts(const QString &field) const;

    // --- layout text: "GrdRH=<height>" then "field=width" per column, CR LF ended
    QString layoutText() const;
    void applyLayoutText(const QString &text);

    // Every row: in fast mode the rest of the source is fetched first. On failure the
    // system's words in error; noSpace: the disk was full.
    bool exportXlsx(const QString &path, QString *error = nullptr, bool *noSpace = nullptr);

    void showColumnChooser();

    GridView *view() const { return m_view; }
    GroupModel *presentationModel() const { return m_model; }
    RowProxyModel *rowModel() const { return m_rows; }
    FindPanel *findPanel() const { return m_find; }
    GroupByBox *groupByBox() const { return m_groupBox; }
    FooterBar *footer() const { return m_footer; }

signals:
    void currentRowChanged(int sourceRow);
    void currentColumnChanged(const QString &field);
    void selectionChanged();
    void rowActivated(int sourceRow);
    // Any double click on the rows' area; -1 off the rows (an empty grid included).
    void doubleClicked(int sourceRow);
    void columnsRebuilt();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void beforeSourceReset();
    void afterSourceReset();
    void rebuildColumns();
    QStringList sourceFields() const;
    void resetHeader();
    void updatePanels();
    void applyRowFilter();
    bool rowPasses(int sourceRow) const;
    void applySort();
    void applyGroups();
    void onSortClicked(int column, Qt::KeyboardModifiers modifiers);
    void onFilterClicked(int column, const QPoint &globalPos);
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void scheduleTotals();
    void flushTotals() const;
    void headerChanged(int column);
    void syncFooter();
    QList<int> visibleColumns() const;
    void saveViewState();
    void restoreViewState();
    int firstColumn(const QString &field) const;
    void keepCurrentShown(int before);
    void currentIntoGroup(const QModelIndex &group);

    GridColumns m_columns;
    GridTexts m_texts;
    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_sourceConnections;
    RowProxyModel *m_rows;
    GroupModel *m_model;
    GridView *m_view;
    RowIndicator *m_indicator = nullptr;
    GridHeader *m_header;
    FindPanel *m_find;
    GroupByBox *m_groupBox;
    FooterBar *m_footer;
    QTimer *m_totalsTimer;
    UpperCase m_upper;
    TextCompare m_compare;
    bool m_fastMode = false;
    bool m_footerVisible = true;
    bool m_findPanelVisible = true;
    bool m_groupBoxVisible = true;
    QString m_findText;
    FindQuery m_query;
    QList<int> m_searchColumns;
    mutable QStringList m_cells; // reused by the row filter
    QHash<int, QSet<QString>> m_filters;
    QList<QPair<int, Qt::SortOrder>> m_sort;
    QHash<int, int> m_hiddenWidths;
    std::vector<quint32> m_selectionSeq;
    quint32 m_selectionCounter = 0;
    int m_defaultWidth = 100;
    // Kept across the presentation model's own resets (filter, sort, grouping); a new
    // result from the source starts afresh.
    struct ViewState
    {
        bool saved = false;
        int currentRow = -1;
        int currentColumn = -1;
        std::vector<quint32> selection;
        QSet<QString> expanded;
    };
    ViewState m_state;
    bool m_sourceResetting = false;
    bool m_currentHidden = false; // the last reset hid the current row and showed no other
};
