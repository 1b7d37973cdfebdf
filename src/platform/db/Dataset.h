#pragma once
// The one dataset type of the program: a Qt item model for grids and reports.

#include <QAbstractTableModel>

class Connection;

class Dataset : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit Dataset(Connection *connection = nullptr, QObject *parent = nullptr);
    ~Dataset() override;

    Connection *connection() const { return m_connection; }

    // Controls bound to the dataset stop and resume following it (nestable).
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Connection *m_connection = nullptr;
    int m_disableCount = 0;
};
