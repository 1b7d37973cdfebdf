#include "FilterPopup.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FilterPopup::FilterPopup(const QStringList &values, const QStringList &checked,
                         const GridTexts &texts, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_list(new QListWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list);
    auto *all = new QListWidgetItem(texts.filterAll, m_list);
    all->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    all->setCheckState(checked.isEmpty() ? Qt::Checked : Qt::Unchecked);
    for (const QString &value : values) {
        auto *item = new QListWidgetItem(value, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.isEmpty() || checked.contains(value) ? Qt::Checked
                                                                         : Qt::Unchecked);
    }
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_updating)
            return;
        m_updating = true;
        if (m_list->row(item) == 0) {
            for (int i = 1; i < m_list->count(); ++i)
                m_list->item(i)->setCheckState(item->checkState());
        } else {
            bool every = true;
            for (int i = 1; i < m_list->count() && every; ++i)
                every = m_list->item(i)->checkState() == Qt::Checked;
            m_list->item(0)->setCheckState(every ? Qt::Checked : Qt::Unchecked);
        }
        m_updating = false;
    });
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(texts.filterOk, this);
    auto *cancel = new QPushButton(texts.filterCancel, this);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &FilterPopup::accept);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    resize(240, 300);
}

QStringList FilterPopup::checkedValues() const
{
    if (m_list->item(0)->checkState() == Qt::Checked)
        return {};
    QStringList out;
    for (int i = 1; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            out << m_list->item(i)->text();
    }
    return out;
}

void FilterPopup::accept()
{
    emit applied(checkedValues());
    close();
}
