#pragma once
// The find panel above the grid: search box (applied a moment after typing stops, or at
// once on Enter and the find button) and a clear button.

#include "GridTypes.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTimer;

class FindPanel : public QWidget
{
    Q_OBJECT
public:
    explicit FindPanel(QWidget *parent = nullptr);

    void setTexts(const GridTexts &texts);
    QString text() const;
    void setText(const QString &text);
    QLineEdit *editor() const { return m_edit; }

signals:
    void findRequested(const QString &text);

private:
    QLineEdit *m_edit;
    QPushButton *m_find;
    QPushButton *m_clear;
    QTimer *m_delay;
};
