#pragma once
// Test doubles for the grid: a table model with typed cells that can hand out its rows in
// batches (as a database cursor does), and a compare/fold pair with the Turkish I rule.

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

class TableFixture : public QAbstractTableModel
{
public:
    TableFixture(QStringList fields, QList<QVariantList> rows, int batch = 0,
                 QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_fields(std::move(fields)), m_rows(std::move(rows)),
          m_batch(batch), m_loaded(batch > 0 ? qMin(batch, int(m_rows.size())) : int(m_rows.size()))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_loaded;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_fields.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return m_rows.at(index.row()).value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_fields.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && m_loaded < m_rows.size();
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (!canFetchMore(parent))
            return;
        const int next = qMin(int(m_rows.size()), m_loaded + m_batch);
        ++fetches;
        beginInsertRows({}, m_loaded, next - 1);
        m_loaded = next;
        endInsertRows();
    }
    // A new result, as a reopened query gives.
    void replace(QStringList fields, QList<QVariantList> rows)
    {
        beginResetModel();
        m_fields = std::move(fields);
        m_rows = std::move(rows);
        m_loaded = m_batch > 0 ? qMin(m_batch, int(m_rows.size())) : int(m_rows.size());
        endResetModel();
    }

    int fetches = 0;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    int m_batch;
    int m_loaded;
};

inline QString turkishUpper(const QString &text)
{
    QString out = text;
    out.replace(u'i', QChar(0x0130)).replace(QChar(0x0131), u'I');
    return out.toUpper();
}

inline bool turkishCompare(const QString &text, const QString &pattern, bool partial)
{
    const QString a = turkishUpper(text);
    const QString b = turkishUpper(pattern);
    if (b.isEmpty())
        return a.isEmpty();
    return partial ? a.startsWith(b) : a == b;
}
