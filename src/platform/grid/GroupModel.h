#pragma once
// The grid's presentation model: over the filtered and sorted rows it adds nested group rows
// (with totals), formats display texts and gives styles and row colours. Without group
// columns it is flat and follows incremental fetching of the rows below it.

#include "GridColumns.h"
#include "Summary.h"

#include <QAbstractItemModel>
#include <functional>
#include <memory>
#include <vector>

class RowProxyModel;

class GroupModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit GroupModel(RowProxyModel *rows, const GridColumns *columns, QObject *parent = nullptr);
    ~GroupModel() override;

    void setGroupColumns(const QList<int> &columns, bool refresh = true);
    QList<int> groupColumns() const { return m_groupColumns; }
    // Descending group order for these columns (ascending otherwise).
    void setDescendingColumns(const QList<int> &columns) { m_descending = columns; }
    void setRowColorHook(RowColorHook hook) { m_rowColors = std::move(hook); }
    // Footer and group totals; off in fast mode.
    void setTotalsEnabled(bool enabled);
    // Rebuild groups and totals.
    void refresh();
    // Recompute totals only (after summaries changed); rows and groups stay.
    void updateTotals();

    // Totals over all rows, per column in summaryColumns() order.
    const QList<int> &summaryColumns() const { return m_summaryColumns; }
    const SummaryAccumulator *footerTotal(int column) const;
    const SummaryAccumulator *groupTotal(const QModelIndex &groupIndex, int column) const;

    int sourceRow(const QModelIndex &index) const;
    bool isGroup(const QModelIndex &index) const;
    // The data row showing the source row; invalid when filtered out.
    QModelIndex indexOfSourceRow(int sourceRow, int column = 0) const;
    RowProxyModel *rowModel() const { return m_rows; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Asked before every fetch as well: false holds the source's further rows back.
    void setFetchGate(std::function<bool()> gate) { m_fetchGate = std::move(gate); }

signals:
    // Totals were recomputed in place (after values changed).
    void totalsChanged();

private:
    struct Node;
    void scheduleTotals();
    Node *groupNode(const QModelIndex &index) const;
    int proxyRow(const QModelIndex &index) const;
    void rebuild();
    void buildGroups();
    void computeFlatTotals(int from = 0);
    void computeGroupTotals();
    QStringList groupTotals(const Node *node, int column) const;
    QVariant groupData(const Node *node, int column, int role) const;
    QVariant rowData(int proxyRow, int column, int role) const;
    void connectRows();

    RowProxyModel *m_rows;
    const GridColumns *m_columns;
    // Grouped rows: proxy row -> (leaf group, position in it).
    std::vector<std::pair<Node *, int>> m_placement;
    std::unique_ptr<Node> m_root;
    QList<int> m_groupColumns;
    QList<int> m_descending;
    QList<int> m_summaryColumns;
    RowColorHook m_rowColors;
    bool m_totalsEnabled = true;
    bool m_totalsPending = false;
    int m_columnCount = 0;
    std::function<bool()> m_fetchGate;
};
