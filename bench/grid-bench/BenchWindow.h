#pragma once
// A window with the payment list in two grids: fast mode (rows fetched as shown) and full
// mode (footer, grouping by the paid flag, find panel).

#include <QWidget>

class Connection;
class Dataset;
class DataGrid;
class QTabWidget;

class BenchWindow : public QWidget
{
    Q_OBJECT
public:
    BenchWindow(Connection *connection, const QString &findText, QWidget *parent = nullptr);

    void showFast();
    void showFull();
    // Saves a picture of each tab into the folder; false when one cannot be written.
    bool grabTabs(const QString &folder);

private:
    QTabWidget *m_tabs;
    Dataset *m_fastRows;
    Dataset *m_fullRows;
    DataGrid *m_fast;
    DataGrid *m_full;
    QString m_findText;
};
