#pragma once
// The group-by box above the grid: column headers dropped here group the rows, nested in
// the order shown; the cross on a chip removes that level.

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QMimeData;

class GroupByBox : public QFrame
{
    Q_OBJECT
public:
    explicit GroupByBox(QWidget *parent = nullptr);

    void setPrompt(const QString &text);
    // Chips for the grouped columns, outermost first.
    void setGroups(const QList<int> &columns, const QStringList &captions);
    // What a drop does: a dragged header column asks to be grouped.
    bool takeColumn(const QMimeData *mime);

signals:
    void groupRequested(int column);
    void ungroupRequested(int column);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QHBoxLayout *m_layout;
    QLabel *m_prompt;
    QList<QWidget *> m_chips;
};
