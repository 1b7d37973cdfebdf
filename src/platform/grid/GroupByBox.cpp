/*
 * Builds the group-by strip: a prompt label, then one button chip per grouped column with arrow
 * labels between them, and a stretch at the end. Clicking a chip or dropping a header only emits a
 * request, ungroupRequested or groupRequested. The chips change only when setGroups is called
 * again.
 */
#include "GroupByBox.h"

#include "GridHeader.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

GroupByBox::GroupByBox(QWidget *parent)
    : QFrame(parent), m_layout(new QHBoxLayout(this)), m_prompt(new QLabel(this))
{
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Mid);
    setAutoFillBackground(true);
    m_layout->setContentsMargins(6, 4, 6, 4);
    m_layout->setSpacing(4);
    m_prompt->setForegroundRole(QPalette::Light);
    m_layout->addWidget(m_prompt);
    m_layout->addStretch(1);
    setMinimumHeight(30);
}

void GroupByBox::setPrompt(const QString &text)
{
    m_prompt->setText(text);
}

void GroupByBox::setGroups(const QList<int> &columns, const QStringList &captions)
{
    // Arrows and chips both live in m_chips, so deleting them all empties the strip before it is
    // rebuilt; the prompt and the stretch remain.
    qDeleteAll(m_chips);
    m_chips.clear();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            auto *arrow = new QLabel(QStringLiteral("›"), this);
            // Index m_chips.size() puts each widget after those added before it and ahead of the
            // prompt and stretch, so chips keep the outermost-first order.
            m_layout->insertWidget(int(m_chips.size()), arrow);
            m_chips << arrow;
        }
        auto *chip = new QToolButton(this);
        chip->setText(captions.value(i) + QStringLiteral("  ✕"));
        chip->setAutoRaise(false);
        const int column = columns.at(i);
        connect(chip, &QToolButton::clicked, this,
                [this, column] { emit ungroupRequested(column); });
        m_layout->insertWidget(int(m_chips.size()), chip);
        m_chips << chip;
    }
    // The prompt shows only while nothing is grouped.
    m_prompt->setVisible(columns.isEmpty());
}

void GroupByBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(GridHeader::columnMimeType))
        event->acceptProposedAction();
}

void GroupByBox::dropEvent(QDropEvent *event)
{
    if (takeColumn(event->mimeData()))
        event->acceptProposedAction();
}

bool GroupByBox::takeColumn(const QMimeData *mime)
{
    bool ok = false;
    // The payload is the column number as text; a payload that does not parse as an integer
    // refuses the drop.
    const int column = mime->data(GridHeader::columnMimeType).toInt(&ok);
    if (!ok)
        return false;
    emit groupRequested(column);
    return true;
}
