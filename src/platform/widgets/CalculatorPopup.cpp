#include "CalculatorPopup.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

// Key caption and the key it presses; the tick accepts.
constexpr QChar Accept = u'\n';
struct Key
{
    const char16_t *caption;
    QChar key;
};
const Key Keys[4][5] = {
    {{u"7", u'7'}, {u"8", u'8'}, {u"9", u'9'}, {u"/", u'/'}, {u"C", u'C'}},
    {{u"4", u'4'}, {u"5", u'5'}, {u"6", u'6'}, {u"*", u'*'}, {u"\u2190", u'\b'}},
    {{u"1", u'1'}, {u"2", u'2'}, {u"3", u'3'}, {u"-", u'-'}, {u"=", u'='}},
    {{u"0", u'0'}, {u",", u','}, {u"", QChar()}, {u"+", u'+'}, {u"\u2713", Accept}},
};

} // namespace

CalculatorPopup::CalculatorPopup(double start, QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    m_engine.start(start);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    m_display = new QLabel(this);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameShape(QFrame::Panel);
    m_display->setFrameShadow(QFrame::Sunken);
    m_display->setMargin(3);
    grid->addWidget(m_display, 0, 0, 1, 5);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            const Key &key = Keys[row][column];
            if (key.key.isNull())
                continue;
            auto *button = new QToolButton(this);
            button->setText(QString::fromUtf16(key.caption));
            button->setFocusPolicy(Qt::NoFocus);
            button->setMinimumSize(30, 26);
            const QChar pressed = key.key;
            connect(button, &QToolButton::clicked, this, [this, pressed] {
                if (pressed == Accept)
                    accept();
                else
                    press(pressed);
            });
            grid->addWidget(button, row + 1, column);
        }
    }
    m_display->setText(m_engine.display());
}

void CalculatorPopup::press(QChar key)
{
    m_engine.press(key);
    m_display->setText(m_engine.display());
}

void CalculatorPopup::accept()
{
    m_engine.press(u'=');
    emit accepted(m_engine.value());
    close();
}

void CalculatorPopup::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Backspace:
        press(u'\b');
        return;
    case Qt::Key_Delete:
        press(u'C');
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0] != u'C' && m_engine.press(text[0])) {
        m_display->setText(m_engine.display());
        return;
    }
    QFrame::keyPressEvent(event);
}
