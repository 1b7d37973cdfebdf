#include "ReportDataSource.h"

#include <QAbstractItemModel>

int ReportDataSource::fieldIndex(const QString &name) const
{
    const QStringList names = fieldNames();
    int index = int(names.indexOf(name));
    if (index >= 0)
        return index;
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

MemoryDataSource::MemoryDataSource(QString alias, QStringList fields, QList<QVariantList> rows)
    : m_alias(std::move(alias)), m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

QVariant MemoryDataSource::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVariantList &values = m_rows.at(row);
    return field >= 0 && field < values.size() ? values.at(field) : QVariant();
}

ModelDataSource::ModelDataSource(QString alias, const QAbstractItemModel *model)
    : m_alias(std::move(alias)), m_model(model), m_valueRole(Qt::EditRole),
      m_nameRole(Qt::DisplayRole)
{
}

QStringList ModelDataSource::fieldNames() const
{
    if (!m_names.isEmpty())
        return m_names;
    QStringList names;
    if (!m_model)
        return names;
    const int columns = m_model->columnCount();
    names.reserve(columns);
    for (int c = 0; c < columns; ++c)
        names.append(m_model->headerData(c, Qt::Horizontal, m_nameRole).toString());
    return names;
}

int ModelDataSource::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

QVariant ModelDataSource::value(int row, int field) const
{
    if (!m_model)
        return {};
    const QModelIndex index = m_model->index(row, field);
    if (!index.isValid())
        return {};
    QVariant v = m_model->data(index, m_valueRole);
    if (!v.isValid() && m_valueRole != Qt::DisplayRole)
        v = m_model->data(index, Qt::DisplayRole);
    return v;
}

int ModelDataSource::currentRow() const
{
    return m_currentProvider ? m_currentProvider() : m_current;
}

ReportDataSource *ReportData::add(std::unique_ptr<ReportDataSource> source)
{
    ReportDataSource *raw = source.get();
    m_owned.push_back(std::move(source));
    addShared(raw);
    return raw;
}

ModelDataSource *ReportData::addModel(const QString &alias, const QAbstractItemModel *model)
{
    auto source = std::make_unique<ModelDataSource>(alias, model);
    ModelDataSource *raw = source.get();
    add(std::move(source));
    return raw;
}

void ReportData::addShared(const ReportDataSource *source)
{
    for (qsizetype i = 0; i < m_sources.size(); ++i) {
        if (m_sources.at(i)->alias().compare(source->alias(), Qt::CaseInsensitive) == 0) {
            m_sources[i] = source;
            return;
        }
    }
    m_sources.append(source);
}

void ReportData::setDetailProvider(const QString &detailAlias, DetailProvider provider)
{
    m_providers.insert(detailAlias.toLower(), std::move(provider));
}

ReportData::DetailProvider ReportData::detailProvider(const QString &detailAlias) const
{
    return m_providers.value(detailAlias.toLower());
}

const ReportDataSource *ReportData::source(const QString &alias) const
{
    for (const ReportDataSource *s : m_sources) {
        if (s->alias().compare(alias, Qt::CaseInsensitive) == 0)
            return s;
    }
    return nullptr;
}

QList<const ReportDataSource *> ReportData::sources() const
{
    return m_sources;
}
