#pragma once
// What a report reads: named tables of values with a current row. Sources are only read.

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;

class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;

    virtual QString alias() const = 0;
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int field) const = 0;
    // The row a report shows when no band walks the source.
    virtual int currentRow() const { return 0; }

    // Exact name first, then case-insensitive; -1 when there is none.
    int fieldIndex(const QString &name) const;
};

// Rows held in memory; for tests and for small fixed tables.
class MemoryDataSource : public ReportDataSource
{
public:
    MemoryDataSource(QString alias, QStringList fields, QList<QVariantList> rows = {});

    void addRow(const QVariantList &row) { m_rows.append(row); }
    void setCurrentRow(int row) { m_current = row; }

    QString alias() const override { return m_alias; }
    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int field) const override;
    int currentRow() const override { return m_current; }

private:
    QString m_alias;
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_current = 0;
};

// Any item model as a source: horizontal header texts are the field names, rows are rows.
class ModelDataSource : public ReportDataSource
{
public:
    ModelDataSource(QString alias, const QAbstractItemModel *model);

    // The role values are read with; DisplayRole is tried when it gives nothing.
    void setValueRole(int role) { m_valueRole = role; }
    void setFieldNameRole(int role) { m_nameRole = role; }
    // Names to use instead of the header texts (when headers show captions).
    void setFieldNames(const QStringList &names) { m_names = names; }
    void setCurrentRow(int row) { m_current = row; }
    void setCurrentRowProvider(std::function<int()> provider)
    {
        m_currentProvider = std::move(provider);
    }

    QString alias() const override { return m_alias; }
    QStringList fieldNames() const override;
    int rowCount() const override;
    QVariant value(int row, int field) const override;
    int currentRow() const override;

private:
    QString m_alias;
    const QAbstractItemModel *m_model;
    int m_valueRole;
    int m_nameRole;
    QStringList m_names;
    int m_current = 0;
    std::function<int()> m_currentProvider;
};

// The sources of one run, by alias (case-insensitive), in the order they were added.
class ReportData
{
public:
    // Gives the detail source for one master row (for a source re-read per master row).
    using DetailProvider = std::function<const ReportDataSource *(int masterRow)>;

    ReportData() = default;
    ReportData(const ReportData &) = delete;
    ReportData &operator=(const ReportData &) = delete;

    // Takes ownership; a second source with the same alias replaces the first.
    ReportDataSource *add(std::unique_ptr<ReportDataSource> source);
    ModelDataSource *addModel(const QString &alias, const QAbstractItemModel *model);
    // A source the caller keeps alive.
    void addShared(const ReportDataSource *source);

    void setDetailProvider(const QString &detailAlias, DetailProvider provider);
    DetailProvider detailProvider(const QString &detailAlias) const;

    const ReportDataSource *source(const QString &alias) const;
    QList<const ReportDataSource *> sources() const;

private:
    std::vector<std::unique_ptr<ReportDataSource>> m_owned;
    QList<const ReportDataSource *> m_sources;
    QHash<QString, DetailProvider> m_providers;
};
