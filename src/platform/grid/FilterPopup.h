#pragma once
// Value list of a header filter: the column's distinct display texts to tick.

#include "GridTypes.h"

#include <QFrame>

class QListWidget;

class FilterPopup : public QFrame
{
    Q_OBJECT
public:
    // checked: the texts let through; empty means all.
    FilterPopup(const QStringList &values, const QStringList &checked, const GridTexts &texts,
                QWidget *parent = nullptr);

    QStringList checkedValues() const;
    QListWidget *list() const { return m_list; }
    void accept();

signals:
    // The texts to let through; empty when every value passes.
    void applied(const QStringList &values);

private:
    QListWidget *m_list;
    bool m_updating = false;
};
