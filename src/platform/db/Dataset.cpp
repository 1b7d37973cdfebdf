#include "Dataset.h"

Dataset::Dataset(Connection *connection, QObject *parent)
    : QAbstractTableModel(parent), m_connection(connection)
{
}

Dataset::~Dataset() = default;

void Dataset::disableControls()
{
    ++m_disableCount;
}

void Dataset::enableControls()
{
    if (m_disableCount > 0)
        --m_disableCount;
}

int Dataset::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 0;
}

int Dataset::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 0;
}

QVariant Dataset::data(const QModelIndex &, int) const
{
    return {};
}
