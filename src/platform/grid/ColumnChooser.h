#pragma once
// Dialog that shows and hides columns; at least one column must stay visible.

#include "GridTypes.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class ColumnChooser : public QDialog
{
    Q_OBJECT
public:
    struct Entry
    {
        int column = -1;
        QString caption;
        bool visible = true;
    };

    ColumnChooser(const QList<Entry> &entries, const GridTexts &texts, QWidget *parent = nullptr);

    QList<Entry> entries() const;
    QListWidget *list() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }
    QLabel *messageLabel() const { return m_message; }

    void accept() override;

private:
    QList<Entry> m_entries;
    QListWidget *m_list;
    QLabel *m_message;
    QPushButton *m_ok;
    QString m_noneVisible;
};
