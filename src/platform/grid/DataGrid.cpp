#include "DataGrid.h"

#include "FindPanel.h"
#include "FooterBar.h"
#include "GridHeader.h"
#include "GridRoles.h"
#include "GridView.h"
#include "GroupByBox.h"
#include "GroupModel.h"
#include "RowProxyModel.h"

#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent), m_rows(new RowProxyModel(this)),
      m_model(new GroupModel(m_rows, &m_columns, this)), m_view(new GridView(this)),
      m_header(new GridHeader(m_view)), m_find(new FindPanel(this)),
      m_groupBox(new GroupByBox(this)), m_footer(nullptr), m_totalsTimer(new QTimer(this))
{
    m_view->setHeader(m_header);
    m_view->setModel(m_model);
    m_model->setFetchGate([this] { return m_view->wantsMoreRows(); });
    // The tree view turns header clicks off while it does not sort itself.
    m_header->setSectionsClickable(true);
    m_footer = new FooterBar(m_header, m_model, &m_columns, this);
    m_indicator = new RowIndicator(m_view, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_find);
    auto *rows = new QHBoxLayout;
    rows->setSpacing(0);
    rows->addWidget(m_indicator);
    rows->addWidget(m_view, 1);
    layout->addLayout(rows, 1);
    m_indicator->hide();
    layout->addWidget(m_footer);

    m_totalsTimer->setSingleShot(true);
    m_totalsTimer->setInterval(0);
    connect(m_totalsTimer, &QTimer::timeout, this, [this] { flushTotals(); });

    connect(m_header, &GridHeader::sortClicked, this, &DataGrid::onSortClicked);
    connect(m_header, &GridHeader::filterClicked, this, &DataGrid::onFilterClicked);
    connect(m_header, &GridHeader::menuRequested, this, [this](const QPoint &globalPos) {
        QMenu menu(this);
        menu.addAction(m_texts.chooserMenu, this, &DataGrid::showColumnChooser);
        menu.exec(globalPos);
    });
    connect(m_header, &QHeaderView::sectionMoved, this, [this] { syncFooter(); });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer,
            qOverload<>(&QWidget::update));
    connect(m_find, &FindPanel::findRequested, this, &DataGrid::setFindText);
    connect(m_groupBox, &GroupByBox::groupRequested, this, [this](int column) {
        if (column >= 0 && column < m_columns.count())
            addGroup(m_columns.at(column).field);
    });
    connect(m_groupBox, &GroupByBox::ungroupRequested, this, [this](int column) {
        if (column >= 0 && column < m_columns.count())
            removeGroup(m_columns.at(column).field);
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                emit currentRowChanged(m_model->sourceRow(current));
            });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex &current) {
                const int c = current.column();
                emit currentColumnChanged(c >= 0 && c < m_columns.count() ? m_columns.at(c).field
                                                                          : QString());
            });
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DataGrid::onSelectionChanged);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_sourceResetting)
            saveViewState();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_selectionSeq.clear();
        if (m_state.saved && !m_sourceResetting) {
            restoreViewState();
            keepCurrentShown(m_state.currentRow);
        }
        m_state = ViewState();
        m_footer->refresh();
        emit selectionChanged();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, m_footer, &FooterBar::refresh);
    connect(m_model, &GroupModel::totalsChanged, this, [this] {
        m_footer->refresh();
        m_view->viewport()->update();
    });
    connect(m_view, &QTreeView::collapsed, this, &DataGrid::currentIntoGroup);
    connect(m_view, &GridView::viewDoubleClicked, this,
            [this](const QModelIndex &index) { emit doubleClicked(m_model->sourceRow(index)); });
    connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        const int row = m_model->sourceRow(index);
        if (row >= 0)
            emit rowActivated(row);
    });
    setTexts(GridTexts());
    updatePanels();
}

DataGrid::~DataGrid()
{
    // The view and footer read the column settings while they close; they go first.
    delete m_indicator;
    delete m_view;
    delete m_footer;
}

// ---------------------------------------------------------------- source

void DataGrid::setSourceModel(QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();
    m_source = model;
    m_sourceResetting = true;
    // Columns must be rebuilt before the row proxy rebuilds, and the header reset after the
    // view has taken the new rows: hence one connection before the proxy's, one after.
    if (model) {
        m_sourceConnections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                                       [this] { m_sourceResetting = true; });
        m_sourceConnections << connect(model, &QAbstractItemModel::modelReset, this,
                                       &DataGrid::beforeSourceReset);
    }
    beforeSourceReset();
    m_rows->setSourceModel(model);
    if (model) {
        m_sourceConnections << connect(model, &QAbstractItemModel::modelReset, this,
                                       &DataGrid::afterSourceReset);
        m_sourceConnections << connect(model, &QAbstractItemModel::headerDataChanged, this,
                                       [this](Qt::Orientation orientation) {
                                           if (orientation == Qt::Horizontal &&
                                               sourceFields() != m_columns.fields())
                                               rebuildColumns();
                                       });
        m_sourceConnections << connect(model, &QAbstractItemModel::columnsInserted, this,
                                       &DataGrid::rebuildColumns);
        m_sourceConnections << connect(model, &QAbstractItemModel::columnsRemoved, this,
                                       &DataGrid::rebuildColumns);
    }
    afterSourceReset();
}

void DataGrid::rebuildColumns()
{
    m_sourceResetting = true;
    beforeSourceReset();
    m_rows->invalidate();
    afterSourceReset();
}

QAbstractItemModel *DataGrid::sourceModel() const
{
    return m_source;
}

QStringList DataGrid::sourceFields() const
{
    QStringList names;
    if (m_source) {
        for (int c = 0; c < m_source->columnCount(); ++c)
            names << m_source->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return names;
}

void DataGrid::beforeSourceReset()
{
    m_currentHidden = false;
    m_columns.reset(sourceFields());
    m_filters.clear();
    m_sort.clear();
    m_hiddenWidths.clear();
    m_rows->setSortKeys({}, false);
    m_model->setGroupColumns({}, false);
    m_searchColumns.clear();
    for (int c = 0; c < m_columns.count(); ++c)
        m_searchColumns << c;
    m_rows->setRowFilter(
        m_query.isEmpty() || m_fastMode ? RowProxyModel::RowFilter()
                                        : [this](int row) { return rowPasses(row); },
        false);
}

void DataGrid::afterSourceReset()
{
    resetHeader();
    m_groupBox->setGroups({}, {});
    m_header->clearActiveFilters();
    m_header->setSortIndicatorShown(false);
    if (!m_fastMode)
        fetchAll();
    m_footer->refresh();
    m_sourceResetting = false;
    emit columnsRebuilt();
}

void DataGrid::resetHeader()
{
    m_header->blockSignals(true);
    for (int logical = 0; logical < m_header->count(); ++logical) {
        m_header->moveSection(m_header->visualIndex(logical), logical);
        m_header->setSectionHidden(logical, false);
        m_header->resizeSection(logical, m_defaultWidth);
    }
    m_header->blockSignals(false);
    m_header->viewport()->update();
    syncFooter();
}

void DataGrid::fetchAll()
{
    if (!m_source || !m_source->canFetchMore({}))
        return;
    m_rows->beginBulkLoad();
    while (m_source->canFetchMore({}))
        m_source->fetchMore({});
    m_rows->endBulkLoad();
}

// ---------------------------------------------------------------- settings

void DataGrid::setTexts(const GridTexts &texts)
{
    m_texts = texts;
    m_find->setTexts(texts);
    m_groupBox->setPrompt(texts.groupByPrompt);
    m_header->setToolTip(texts.headerHint);
}

void DataGrid::setValueRole(int role)
{
    m_rows->setValueRole(role);
    m_rows->invalidate();
}

void DataGrid::setTextCompare(TextCompare compare)
{
    m_compare = compare;
    m_view->setTextCompare(std::move(compare));
}

void DataGrid::setUpperCase(UpperCase upper)
{
    m_upper = std::move(upper);
    if (!m_findText.isEmpty())
        setFindText(m_findText);
}

void DataGrid::setCollator(const QCollator &collator)
{
    m_rows->setCollator(collator);
}

void DataGrid::setCollation(TextCollation collation)
{
    m_rows->setCollation(std::move(collation));
}

void DataGrid::setRowColorHook(RowColorHook hook)
{
    m_model->setRowColorHook(std::move(hook));
    m_view->viewport()->update();
}

void DataGrid::setOddRowColor(const QColor &color)
{
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::AlternateBase, color);
    m_view->setPalette(pal);
    m_view->setAlternatingRowColors(color.isValid());
}

// ---------------------------------------------------------------- modes

void DataGrid::setFastMode(bool fast)
{
    if (m_fastMode == fast)
        return;
    m_fastMode = fast;
    if (fast) {
        m_filters.clear();
        m_sort.clear();
        m_findText.clear();
        m_query = FindQuery();
        m_find->setText(QString());
        m_view->gridDelegate()->setHighlight({}, {});
        m_header->clearActiveFilters();
        m_header->setSortIndicatorShown(false);
        m_groupBox->setGroups({}, {});
        m_model->setGroupColumns({}, false);
        m_rows->setSortKeys({}, false);
        m_rows->setRowFilter({}, false);
    }
    m_model->setTotalsEnabled(!fast);
    updatePanels();
    m_rows->invalidate();
    if (!fast)
        fetchAll();
}

void DataGrid::updatePanels()
{
    m_find->setVisible(m_findPanelVisible && !m_fastMode);
    m_groupBox->setVisible(m_groupBoxVisible && !m_fastMode);
    m_footer->setVisible(m_footerVisible && !m_fastMode);
    m_header->setFilterButtonsShown(!m_fastMode);
    m_header->setGroupDragEnabled(!m_fastMode && m_groupBoxVisible);
}

void DataGrid::setFooterVisible(bool visible)
{
    m_footerVisible = visible;
    updatePanels();
}

void DataGrid::setFindPanelVisible(bool visible)
{
    m_findPanelVisible = visible;
    updatePanels();
}

void DataGrid::setGroupByBoxVisible(bool visible)
{
    m_groupBoxVisible = visible;
    updatePanels();
}

void DataGrid::setRowIndicatorVisible(bool visible)
{
    m_indicator->setVisible(visible);
    syncFooter();
}

void DataGrid::setMultiSelect(bool multi)
{
    m_view->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
}

// ---------------------------------------------------------------- footer

void DataGrid::scheduleTotals()
{
    m_totalsTimer->start();
}

void DataGrid::flushTotals() const
{
    if (!m_totalsTimer->isActive() && m_model->summaryColumns() == m_columns.summaryColumns())
        return;
    m_totalsTimer->stop();
    m_model->updateTotals();
    m_footer->refresh();
    m_view->viewport()->update();
}

QStringList DataGrid::footerTexts(const QString &field) const
{
    flushTotals();
    const int c = column(field);
    return c < 0 ? QStringList() : m_footer->texts(c);
}

void DataGrid::syncFooter()
{
    m_footer->update();
    m_indicator->update();
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    syncFooter();
}

void DataGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    syncFooter();
}
