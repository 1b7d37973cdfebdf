#include "FindPanel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

FindPanel::FindPanel(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_find(new QPushButton(this)),
      m_clear(new QPushButton(this)), m_delay(new QTimer(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_find);
    layout->addWidget(m_clear);
    m_edit->setClearButtonEnabled(false);
    m_delay->setSingleShot(true);
    m_delay->setInterval(600);
    connect(m_edit, &QLineEdit::textEdited, m_delay, qOverload<>(&QTimer::start));
    connect(m_delay, &QTimer::timeout, this, [this] { emit findRequested(m_edit->text()); });
    auto now = [this] {
        m_delay->stop();
        emit findRequested(m_edit->text());
    };
    connect(m_edit, &QLineEdit::returnPressed, this, now);
    connect(m_find, &QPushButton::clicked, this, now);
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_delay->stop();
        m_edit->clear();
        emit findRequested(QString());
    });
    setTexts(GridTexts());
}

void FindPanel::setTexts(const GridTexts &texts)
{
    m_edit->setPlaceholderText(texts.findPrompt);
    m_find->setText(texts.findButton);
    m_clear->setText(texts.clearButton);
}

QString FindPanel::text() const
{
    return m_edit->text();
}

void FindPanel::setText(const QString &text)
{
    m_delay->stop();
    m_edit->setText(text);
}
