#include "ColumnChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ColumnChooser::ColumnChooser(const QList<Entry> &entries, const GridTexts &texts, QWidget *parent)
    : QDialog(parent), m_entries(entries), m_list(new QListWidget(this)),
      m_message(new QLabel(this)), m_ok(new QPushButton(texts.chooserOk, this)),
      m_noneVisible(texts.chooserNoneVisible)
{
    setWindowTitle(texts.chooserTitle);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    for (const Entry &entry : entries) {
        auto *item = new QListWidgetItem(entry.caption, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.visible ? Qt::Checked : Qt::Unchecked);
    }
    m_message->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_message->setWordWrap(true);
    m_message->hide();
    layout->addWidget(m_message);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &ColumnChooser::accept);
    resize(280, 360);
}

QList<ColumnChooser::Entry> ColumnChooser::entries() const
{
    QList<Entry> out = m_entries;
    for (int i = 0; i < out.size(); ++i)
        out[i].visible = m_list->item(i)->checkState() == Qt::Checked;
    return out;
}

void ColumnChooser::accept()
{
    const QList<Entry> chosen = entries();
    const bool anyVisible =
        std::any_of(chosen.cbegin(), chosen.cend(), [](const Entry &e) { return e.visible; });
    if (!anyVisible) {
        m_message->setText(m_noneVisible);
        m_message->show();
        return;
    }
    QDialog::accept();
}
