/*
 * Presents the rows of a RowProxyModel either flat or as a tree of groups, one tree level per
 * grouped column, with totals for the summary columns kept at every group and at the root.
 * rebuild() builds a Node tree whose deepest groups hold proxy row numbers, and m_placement maps
 * each proxy row back to its leaf and position so changes in the rows can be forwarded. Each
 * index's internal pointer is its parent Node, not its own, so a group's Node is found as the
 * parent's child at the index's row. While grouped, inserts from the row model become resets;
 * while flat, they pass through as inserts.
 */
#include "GroupModel.h"

#include "CellValue.h"
#include "GridRoles.h"
#include "RowProxyModel.h"

#include <QFont>
#include <QHash>
#include <algorithm>
#include <numeric>

// The root (level -1) or a group at level whose rows share key in column; row is its place among
// the parent's children, count the data rows beneath it, totals one accumulator per summary
// column.
struct GroupModel::Node
{
    Node *parent = nullptr;
    int row = 0;
    int level = -1;
    int column = -1;
    QVariant key;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<int> rows; // proxy rows of a leaf group
    qint64 count = 0;
    std::vector<SummaryAccumulator> totals;

    bool isLeaf() const { return children.empty(); }
};

GroupModel::GroupModel(RowProxyModel *rows, const GridColumns *columns, QObject *parent)
    : QAbstractItemModel(parent), m_rows(rows), m_columns(columns), m_root(std::make_unique<Node>())
{
    connectRows();
    rebuild();
}

GroupModel::~GroupModel() = default;

void GroupModel::connectRows()
{
    // Resets are forwarded, with the tree rebuilt between the begin and end calls.
    connect(m_rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(m_rows, &QAbstractItemModel::modelReset, this, [this] {
        rebuild();
        endResetModel();
    });
    connect(m_rows, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) {
                // Flat, proxy rows match this model's top-level rows one to one, so the insert
                // keeps its numbers; grouped, new rows can land in any group, so the whole tree is
                // reset and rebuilt.
                if (m_groupColumns.isEmpty())
                    beginInsertRows({}, first, last);
                else
                    beginResetModel();
            });
    connect(m_rows, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first) {
                if (m_groupColumns.isEmpty()) {
                    // Appended rows add to the totals; the rows before them are counted already.
                    computeFlatTotals(first);
                    endInsertRows();
                } else {
                    rebuild();
                    endResetModel();
                }
            });
    connect(m_rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                   const QList<int> &roles) {
                // Each changed proxy row is mapped to its place here: flat, the row number is
                // unchanged; grouped, m_placement gives its leaf and position. Rows with no
                // placement are skipped.
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                    QModelIndex first;
                    QModelIndex last;
                    if (m_groupColumns.isEmpty()) {
                        first = index(row, topLeft.column());
                        last = index(row, bottomRight.column());
                    } else if (size_t(row) < m_placement.size() && m_placement[size_t(row)].first) {
                        const auto &[leaf, position] = m_placement[size_t(row)];
                        first = createIndex(position, topLeft.column(), leaf);
                        last = createIndex(position, bottomRight.column(), leaf);
                    }
                    if (first.isValid())
                        emit dataChanged(first, last, roles);
                }
                // Totals are not updated per row here but once, later.
                scheduleTotals();
            });
    connect(m_rows, &QAbstractItemModel::headerDataChanged, this,
            &QAbstractItemModel::headerDataChanged);
}

void GroupModel::setGroupColumns(const QList<int> &columns, bool refresh)
{
    // Without refresh only the list is stored; the tree keeps its old grouping until the next
    // rebuild, such as a reset of the row model or refresh().
    if (!refresh) {
        m_groupColumns = columns;
        return;
    }
    beginResetModel();
    m_groupColumns = columns;
    rebuild();
    endResetModel();
}

void GroupModel::scheduleTotals()
{
    // Changed values reach the totals once, after a burst of changes.
    if (m_totalsPending || m_summaryColumns.isEmpty())
        return;
    // The flag stays set until the queued call runs, so every further change before then returns
    // early.
    m_totalsPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_totalsPending = false;
            updateTotals();
            emit totalsChanged();
        },
        Qt::QueuedConnection);
}

void GroupModel::setTotalsEnabled(bool enabled)
{
    if (m_totalsEnabled == enabled)
        return;
    m_totalsEnabled = enabled;
    // updateTotals re-reads the summary column list, so turning totals off empties every node's
    // accumulators and turning them on fills them without regrouping.
    updateTotals();
}

void GroupModel::refresh()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

void GroupModel::updateTotals()
{
    m_summaryColumns = m_totalsEnabled ? m_columns->summaryColumns() : QList<int>();
    // Summary columns past the current column count are dropped.
    m_summaryColumns.removeIf([this](int c) { return c >= m_columnCount; });
    if (m_groupColumns.isEmpty())
        computeFlatTotals();
    else
        computeGroupTotals();
}

void GroupModel::computeGroupTotals()
{
    // Recomputes totals over the existing tree without regrouping: every node's accumulators are
    // reset, then each leaf's rows are read once and added to the leaf and all its ancestors.
    // Counts are left as the build set them.
    const QAbstractItemModel *source = m_rows->sourceModel();
    const int role = m_rows->valueRole();
    const size_t sums = size_t(m_summaryColumns.size());
    std::vector<Node *> stack{m_root.get()};
    while (!stack.empty()) {
        Node *node = stack.back();
        stack.pop_back();
        node->totals.assign(sums, {});
        for (auto &child : node->children)
            stack.push_back(child.get());
    }
    // The reset pass above runs even with no source or no summaries, so stale totals do not
    // survive.
    if (!source || sums == 0)
        return;
    stack.push_back(m_root.get());
    std::vector<QVariant> values(sums);
    while (!stack.empty()) {
        Node *node = stack.back();
        stack.pop_back();
        for (auto &child : node->children)
            stack.push_back(child.get());
        for (const int r : node->rows) {
            const int sourceRow = m_rows->sourceRowAt(r);
            for (size_t i = 0; i < sums; ++i)
                values[i] =
                    source->data(source->index(sourceRow, m_summaryColumns[qsizetype(i)]), role);
            // Parent pointers lead up to the root, whose parent is null. A row in a second-level
            // group adds to three nodes: that group, its first-level group and the root.
            for (Node *up = node; up; up = up->parent) {
                for (size_t i = 0; i < sums; ++i) {
                    up->totals[i].addRow();
                    up->totals[i].add(values[i]);
                }
            }
        }
    }
}

void GroupModel::rebuild()
{
    m_placement.clear();
    // Replacing the root frees every Node, which any existing index points into; every caller here
    // wraps rebuild in beginResetModel and endResetModel, except the constructor.
    m_root = std::make_unique<Node>();
    m_columnCount = m_rows->columnCount();
    m_summaryColumns = m_totalsEnabled ? m_columns->summaryColumns() : QList<int>();
    m_summaryColumns.removeIf([this](int c) { return c >= m_columnCount; });
    // Columns of another result are dropped rather than misapplied.
    m_groupColumns.removeIf(
        [this](int c) { return c < 0 || c >= m_columnCount || c >= m_columns->count(); });
    if (m_groupColumns.isEmpty())
        computeFlatTotals();
    else
        buildGroups();
}

// from is the first proxy row to add. With from 0, or when the number of summary columns changed,
// the accumulators restart; otherwise earlier rows stay counted. After 100 rows, rows 100 to 149
// arriving give from 100, and only those 50 are added.
void GroupModel::computeFlatTotals(int from)
{
    Node &root = *m_root;
    if (from == 0 || root.totals.size() != size_t(m_summaryColumns.size()))
        root.totals.assign(size_t(m_summaryColumns.size()), {});
    const QAbstractItemModel *source = m_rows->sourceModel();
    const int role = m_rows->valueRole();
    const int n = m_rows->rowCount();
    // The count is set even when there is nothing to sum.
    root.count = n;
    if (!source || m_summaryColumns.isEmpty())
        return;
    for (int r = from; r < n; ++r) {
        const int sourceRow = m_rows->sourceRowAt(r);
        for (qsizetype i = 0; i < m_summaryColumns.size(); ++i) {
            SummaryAccumulator &acc = root.totals[size_t(i)];
            acc.addRow();
            acc.add(source->data(source->index(sourceRow, m_summaryColumns[i]), role));
        }
    }
}

// Builds the tree in three passes: rank each row's key per level, sort the rows by their tuple of
// ranks, then walk the sorted rows, opening groups where a key changes. During the walk node keys
// hold ranks; at the end they are swapped for the real values.
void GroupModel::buildGroups()
{
    const QAbstractItemModel *source = m_rows->sourceModel();
    const int role = m_rows->valueRole();
    const int n = m_rows->rowCount();
    const TextCollation collation = m_rows->effectiveCollation();
    const size_t levels = size_t(m_groupColumns.size());

    // Rank every row's key per level: distinct values are few, so sort those and compare ints.
    std::vector<std::vector<int>> ranks(levels, std::vector<int>(size_t(n)));
    std::vector<std::vector<QVariant>> distinctValues(levels);
    for (size_t level = 0; level < levels; ++level) {
        const int column = m_groupColumns[qsizetype(level)];
        QHash<QString, int> ids;
        std::vector<QVariant> &values = distinctValues[level];
        std::vector<int> &rowIds = ranks[level];
        for (int r = 0; r < n; ++r) {
            const QVariant v = source->data(source->index(m_rows->sourceRowAt(r), column), role);
            // Null values share one key, so all nulls form a single group; the type id prefix
            // keeps an integer 1 and a string "1" in separate groups.
            const QString key =
                v.isNull() ? QString() : QString::number(v.typeId()) + u':' + v.toString();
            auto it = ids.constFind(key);
            if (it == ids.cend()) {
                // Ids are handed out in the order values are first seen.
                it = ids.insert(key, int(values.size()));
                values.push_back(v);
            }
            rowIds[size_t(r)] = *it;
        }
        std::vector<int> order(values.size());
        std::iota(order.begin(), order.end(), 0);
        // A descending column reverses the comparison; stable_sort keeps first-seen order among
        // values that compare equal.
        const bool descending = m_descending.contains(column);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = CellValue::compare(values[size_t(a)], values[size_t(b)], collation);
            return descending ? c > 0 : c < 0;
        });
        // rankOf maps a first-seen id to its sorted position. Values seen as "b", "a", "c" get ids
        // 0, 1, 2; the sorted order is 1, 0, 2, so rankOf is {1, 0, 2} and a row holding "b" gets
        // rank 1.
        std::vector<int> rankOf(values.size());
        for (size_t i = 0; i < order.size(); ++i)
            rankOf[size_t(order[i])] = int(i);
        for (int &id : rowIds)
            id = rankOf[size_t(id)];
        // The distinct values are reordered so a rank indexes its value, for the key replacement
        // at the end.
        std::vector<QVariant> sortedValues(values.size());
        for (size_t i = 0; i < order.size(); ++i)
            sortedValues[i] = values[size_t(order[i])];
        values.swap(sortedValues);
    }

    std::vector<int> positions(static_cast<size_t>(n));
    std::iota(positions.begin(), positions.end(), 0);
    // Rows are ordered by their level 0 rank, then level 1 and so on; the stable sort keeps rows
    // within one group in proxy order.
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        for (size_t level = 0; level < levels; ++level) {
            const int x = ranks[level][size_t(a)];
            const int y = ranks[level][size_t(b)];
            if (x != y)
                return x < y;
        }
        return false;
    });

    const size_t sums = size_t(m_summaryColumns.size());
    m_root->totals.assign(sums, {});
    m_placement.assign(size_t(n), {nullptr, -1});
    // path[k + 1] is the open group at level k and path[0] the root; sorting guarantees a closed
    // group is never reopened.
    std::vector<Node *> path(levels + 1, nullptr);
    path[0] = m_root.get();
    std::vector<QVariant> values(sums);
    for (const int r : positions) {
        // Open new groups from the first level whose key differs from the previous row.
        size_t level = 0;
        for (; level < levels; ++level) {
            Node *current = path[level + 1];
            // The key still holds a rank here, so this compares integers.
            if (!current || current->key != QVariant(ranks[level][size_t(r)]))
                break;
        }
        // Every level from the first differing one gets a new node. Levels country then city, rows
        // (DE, Berlin) and (FR, Berlin): the second row differs at level 0, so it opens a new
        // country and a new Berlin under it.
        for (; level < levels; ++level) {
            Node *parentNode = path[level];
            auto node = std::make_unique<Node>();
            node->parent = parentNode;
            node->row = int(parentNode->children.size());
            node->level = int(level);
            node->column = m_groupColumns[qsizetype(level)];
            node->key = QVariant(ranks[level][size_t(r)]);
            node->totals.assign(sums, {});
            path[level + 1] = node.get();
            parentNode->children.push_back(std::move(node));
            for (size_t deeper = level + 2; deeper <= levels; ++deeper)
                path[deeper] = nullptr;
        }
        // The position is taken before the row is appended, so it equals the row's index in the
        // leaf's rows.
        m_placement[size_t(r)] = {path[levels], int(path[levels]->rows.size())};
        path[levels]->rows.push_back(r);
        const int sourceRow = m_rows->sourceRowAt(r);
        for (size_t i = 0; i < sums; ++i)
            values[i] =
                source->data(source->index(sourceRow, m_summaryColumns[qsizetype(i)]), role);
        // Every entry of path is filled by now; the root and each group on the row's path gain the
        // row in count and totals.
        for (Node *node : path) {
            ++node->count;
            for (size_t i = 0; i < sums; ++i) {
                node->totals[i].addRow();
                node->totals[i].add(values[i]);
            }
        }
    }
    // Replace ranks by the values they stand for.
    std::vector<Node *> stack{m_root.get()};
    while (!stack.empty()) {
        Node *node = stack.back();
        stack.pop_back();
        // The root, at level -1, has no key to replace.
        if (node->level >= 0)
            node->key = distinctValues[size_t(node->level)][size_t(node->key.toInt())];
        for (auto &child : node->children)
            stack.push_back(child.get());
    }
}

// Returns the Node a group index stands for, the root for an invalid index, and nullptr for a data
// row. A parent that is a leaf means the index is one of that leaf's rows; flat, every valid index
// is a data row.
GroupModel::Node *GroupModel::groupNode(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_root.get();
    auto *parentNode = static_cast<Node *>(index.internalPointer());
    if (m_groupColumns.isEmpty() || parentNode->isLeaf())
        return nullptr;
    return parentNode->children[size_t(index.row())].get();
}

// Flat, the row number is the proxy row; grouped, data rows are looked up in their leaf's rows and
// group indexes give -1.
int GroupModel::proxyRow(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    auto *parentNode = static_cast<Node *>(index.internalPointer());
    if (m_groupColumns.isEmpty())
        return index.row();
    if (!parentNode->isLeaf())
        return -1;
    return parentNode->rows[size_t(index.row())];
}

int GroupModel::sourceRow(const QModelIndex &index) const
{
    const int row = proxyRow(index);
    return row < 0 ? -1 : m_rows->sourceRowAt(row);
}

bool GroupModel::isGroup(const QModelIndex &index) const
{
    return index.isValid() && groupNode(index) != nullptr;
}

// Maps a source row to its proxy row, then to its leaf and position; a source row with no proxy
// row or no placement gives an invalid index.
QModelIndex GroupModel::indexOfSourceRow(int sourceRow, int column) const
{
    const int row = m_rows->rowOfSource(sourceRow);
    if (row < 0)
        return {};
    if (m_groupColumns.isEmpty())
        return index(row, column);
    if (size_t(row) >= m_placement.size())
        return {};
    const auto &[leaf, position] = m_placement[size_t(row)];
    return createIndex(position, column, leaf);
}

// nullptr when the column has no summary or the root's totals do not cover it.
const SummaryAccumulator *GroupModel::footerTotal(int column) const
{
    const qsizetype i = m_summaryColumns.indexOf(column);
    if (i < 0 || size_t(i) >= m_root->totals.size())
        return nullptr;
    return &m_root->totals[size_t(i)];
}

// An invalid index resolves to the root, so it yields the grand total; data rows yield nullptr.
const SummaryAccumulator *GroupModel::groupTotal(const QModelIndex &groupIndex, int column) const
{
    const Node *node = groupNode(groupIndex);
    const qsizetype i = m_summaryColumns.indexOf(column);
    if (!node || i < 0 || size_t(i) >= node->totals.size())
        return nullptr;
    return &node->totals[size_t(i)];
}

// The row is bounded by the parent's rowCount, and the new index points at the parent's Node; a
// data row as parent has no Node and gets an invalid index.
QModelIndex GroupModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= m_columnCount || row >= rowCount(parent))
        return {};
    Node *node = groupNode(parent);
    return node ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex GroupModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    // A top-level item points at the root and has no parent; otherwise the parent's own index is
    // built from its row and its parent Node, in column 0.
    auto *parentNode = static_cast<Node *>(child.internalPointer());
    if (parentNode == m_root.get())
        return {};
    return createIndex(parentNode->row, 0, parentNode->parent);
}

int GroupModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 carries children.
    if (parent.column() > 0)
        return 0;
    if (m_groupColumns.isEmpty())
        return parent.isValid() ? 0 : m_rows->rowCount();
    const Node *node = groupNode(parent);
    if (!node)
        return 0;
    // A deepest group lists its data rows; any other group lists its child groups.
    return int(node->isLeaf() ? node->rows.size() : node->children.size());
}

int GroupModel::columnCount(const QModelIndex &parent) const
{
    // Groups and the root report every column so group bands fill them; data rows report none.
    if (parent.isValid() && !isGroup(parent))
        return 0;
    return m_columnCount;
}

bool GroupModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0 && columnCount(parent) > 0;
}

Qt::ItemFlags GroupModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Data rows are marked childless so the view need not ask for their children.
    if (!isGroup(index))
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QVariant GroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (const Node *node = groupNode(index))
        return groupData(node, index.column(), role);
    return rowData(proxyRow(index), index.column(), role);
}

// Reads the raw value from the source model through the proxy's value role; display text goes
// through the column's formatting.
QVariant GroupModel::rowData(int row, int column, int role) const
{
    const QAbstractItemModel *source = m_rows->sourceModel();
    const int sourceRow = m_rows->sourceRowAt(row);
    auto raw = [&] { return source->data(source->index(sourceRow, column), m_rows->valueRole()); };
    // Columns past the column settings get no style.
    const ColumnSettings *settings = column < m_columns->count() ? &m_columns->at(column) : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        return m_columns->displayText(column, raw());
    case Qt::EditRole:
    case GridRole::RawValue:
        return raw();
    case Qt::TextAlignmentRole: {
        // Numbers align right and all other kinds align left.
        const CellValue::Kind kind = CellValue::kindOf(raw());
        if (kind == CellValue::Kind::Number)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::FontRole:
        if (settings && settings->contentStyle.bold) {
            QFont font;
            font.setBold(*settings->contentStyle.bold);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        const bool text = role == Qt::ForegroundRole;
        // The per-row color callback wins over the column's content style; an unset or invalid
        // color falls through to the next source.
        if (m_rowColors) {
            const RowColors colors = m_rowColors(sourceRow);
            const std::optional<QColor> &color = text ? colors.text : colors.background;
            if (color && color->isValid())
                return *color;
        }
        if (settings) {
            const QColor &color =
                text ? settings->contentStyle.text : settings->contentStyle.background;
            if (color.isValid())
                return color;
        }
        return {};
    }
    case GridRole::SourceRow:
        return sourceRow;
    case GridRole::IsGroup:
        return false;
    case GridRole::GroupLevel:
        // One past the deepest group level: with two grouped columns, groups are at levels 0 and 1
        // and data rows report 2.
        return int(m_groupColumns.size());
    default:
        return {};
    }
}

QVariant GroupModel::groupData(const Node *node, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole: {
        if (column == node->column)
            return data(createIndex(node->row, 0, node->parent), GridRole::GroupText);
        // The band has room for one value per column; the tooltip lists them all.
        const QStringList totals = groupTotals(node, column);
        return totals.isEmpty() ? QVariant() : QVariant(totals.first());
    }
    case Qt::ToolTipRole: {
        const QStringList totals = groupTotals(node, column);
        return totals.isEmpty() ? QVariant() : QVariant(totals.join(QStringLiteral("\n")));
    }
    case GridRole::GroupText: {
        // Reads as caption, shown value and row count, e.g. "City: Berlin (12)".
        const ColumnSettings &settings = m_columns->at(node->column);
        return QStringLiteral("%1: %2 (%3)")
            .arg(settings.caption, m_columns->displayText(node->column, node->key))
            .arg(node->count);
    }
    case Qt::EditRole:
    case GridRole::RawValue:
        // The raw value exists only in the group's own column.
        return column == node->column ? node->key : QVariant();
    case GridRole::GroupKey:
        return node->key;
    case Qt::TextAlignmentRole:
        // Group cells align right, so totals line up under number columns.
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case GridRole::SourceRow:
        return -1;
    case GridRole::IsGroup:
        return true;
    case GridRole::GroupLevel:
        return node->level;
    default:
        return {};
    }
}

// One text per summary configured on the column, in the column's order, all from this node's one
// accumulator.
QStringList GroupModel::groupTotals(const Node *node, int column) const
{
    QStringList out;
    const qsizetype i = m_summaryColumns.indexOf(column);
    if (i < 0 || size_t(i) >= node->totals.size())
        return out;
    for (const SummaryItem &item : m_columns->at(column).summaries)
        out << node->totals[size_t(i)].text(item.kind, m_columns->summaryFormat(column, item));
    return out;
}

QVariant GroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections outside the column settings and every vertical section go to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns->count())
        return QAbstractItemModel::headerData(section, orientation, role);
    const ColumnSettings &settings = m_columns->at(section);
    switch (role) {
    case Qt::DisplayRole:
        return settings.caption;
    case GridRole::FieldName:
        return settings.field;
    case Qt::FontRole:
        if (settings.headerStyle.bold) {
            QFont font;
            font.setBold(*settings.headerStyle.bold);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        return settings.headerStyle.text.isValid() ? QVariant(settings.headerStyle.text)
                                                   : QVariant();
    case Qt::BackgroundRole:
        return settings.headerStyle.background.isValid() ? QVariant(settings.headerStyle.background)
                                                         : QVariant();
    default:
        return {};
    }
}

bool GroupModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the flat top level fetches, since groups are built from rows already present; the
    // optional m_fetchGate callback can hold fetching back.
    return !parent.isValid() && m_groupColumns.isEmpty() && m_rows->canFetchMore({}) &&
           (!m_fetchGate || m_fetchGate());
}

void GroupModel::fetchMore(const QModelIndex &parent)
{
    // The conditions are checked again, so a call while grouped or while the gate refuses does
    // nothing.
    if (canFetchMore(parent))
        m_rows->fetchMore({});
}
