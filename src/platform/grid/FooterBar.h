#pragma once
// Footer line under the grid: each column's summaries, stacked, aligned with the header.

#include <QHeaderView>
#include <QWidget>

class GroupModel;
class GridColumns;

class FooterBar : public QWidget
{
    Q_OBJECT
public:
    FooterBar(QHeaderView *header, const GroupModel *model, const GridColumns *columns,
              QWidget *parent = nullptr);

    // The texts shown under a column, one per summary item.
    QStringList texts(int column) const;
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int lines() const;

    QHeaderView *m_header;
    const GroupModel *m_model;
    const GridColumns *m_columns;
};
