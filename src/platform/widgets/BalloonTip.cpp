#include "BalloonTip.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int PointerHeight = 11;
constexpr int PointerHalfWidth = 9;
constexpr int Radius = 7;
constexpr int PointerInset = 28; // usual distance of the tip from the balloon's left edge
constexpr int AnchorInset = 32;  // the tip points this far into a wide control at most
constexpr int IconSize = 24;
constexpr int TextWidth = 340;

const QColor FrameColor(118, 118, 118);
const QColor TextColor(30, 30, 30);
const QColor HeaderColor(0, 51, 153);
} // namespace

BalloonTip::BalloonTip(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), m_header(new QLabel(this)),
      m_text(new QLabel(this)), m_iconLabel(new QLabel(this)), m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);

    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    for (QLabel *label : {m_header, m_text}) {
        label->setTextFormat(Qt::PlainText);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, label == m_header ? HeaderColor : TextColor);
        label->setPalette(pal);
    }
    m_text->setWordWrap(true);
    m_text->setMaximumWidth(TextWidth);
    m_iconLabel->setFixedSize(IconSize, IconSize);

    auto *layout = new QGridLayout(this);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(4);
    layout->addWidget(m_iconLabel, 0, 0, Qt::AlignTop);
    layout->addWidget(m_header, 0, 1, Qt::AlignVCenter);
    layout->addWidget(m_text, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &BalloonTip::hideBalloon);
}

BalloonTip::~BalloonTip() = default;

QString BalloonTip::header() const
{
    return m_header->text();
}

QString BalloonTip::text() const
{
    return m_text->text();
}

void BalloonTip::showAt(QWidget *control, const QString &header, const QString &text, Icon icon,
                        int ms)
{
    hideBalloon();
    if (!control)
        return;
    if (m_target)
        disconnect(m_target, &QObject::destroyed, this, &BalloonTip::hideBalloon);
    m_target = control;
    connect(control, &QObject::destroyed, this, &BalloonTip::hideBalloon);

    m_icon = icon;
    QStyle::StandardPixmap standard = QStyle::SP_MessageBoxInformation;
    switch (icon) {
    case Icon::Error:
        standard = QStyle::SP_MessageBoxCritical;
        break;
    case Icon::Question:
        standard = QStyle::SP_MessageBoxQuestion;
        break;
    case Icon::Warning:
        standard = QStyle::SP_MessageBoxWarning;
        break;
    case Icon::Information:
    case Icon::None:
        break;
    }
    m_iconLabel->setPixmap(icon == Icon::None
                               ? QPixmap()
                               : style()
                                     ->standardIcon(standard, nullptr, this)
                                     .pixmap(QSize(IconSize, IconSize), devicePixelRatioF()));
    m_iconLabel->setVisible(icon != Icon::None);
    m_header->setText(header);
    m_header->setVisible(!header.isEmpty());
    m_text->setText(text);
    // A wrapping label asks for little width; give it the text's own width up to the limit.
    int lineWidth = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lineWidth = std::max(lineWidth, m_text->fontMetrics().horizontalAdvance(line) + 2);
    m_text->setMinimumWidth(std::min(lineWidth, TextWidth));

    // Below the control when the screen has room, else above it.
    const QRect target(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QScreen *screen = control->screen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(target.topLeft(), QSize());
    const int tipX = target.left() + std::min(target.width() / 2, AnchorInset);

    auto applyMargins = [this] {
        const int top = 10 + (m_pointerUp ? PointerHeight : 0);
        const int bottom = 10 + (m_pointerUp ? 0 : PointerHeight);
        layout()->setContentsMargins(12, top, 14, bottom);
        layout()->activate();
        adjustSize();
    };
    m_pointerUp = true;
    applyMargins();
    if (target.bottom() + height() > avail.bottom() && target.top() - height() >= avail.top()) {
        m_pointerUp = false;
        applyMargins();
    }
    const int y = m_pointerUp ? target.bottom() + 1 : target.top() - height();
    int x = tipX - PointerInset;
    if (!avail.isEmpty())
        x = std::clamp(x, avail.left(), std::max(avail.left(), avail.right() - width() + 1));
    m_pointerX =
        std::clamp(tipX - x, Radius + PointerHalfWidth, width() - Radius - PointerHalfWidth);
    move(x, y);
    // Without a compositor the window is cut to its outline.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    show();
    raise();
    if (ms > 0)
        m_timer->start(ms);
}

void BalloonTip::hideBalloon()
{
    m_timer->stop();
    hide();
}

QPainterPath BalloonTip::outline() const
{
    const QRectF body = QRectF(rect()).adjusted(0.5, m_pointerUp ? PointerHeight + 0.5 : 0.5, -0.5,
                                                m_pointerUp ? -0.5 : -PointerHeight - 0.5);
    QPainterPath path;
    path.addRoundedRect(body, Radius, Radius);
    QPainterPath pointer;
    const qreal base = m_pointerUp ? body.top() + 1 : body.bottom() - 1;
    const qreal tip = m_pointerUp ? 0.5 : height() - 0.5;
    pointer.moveTo(m_pointerX - PointerHalfWidth, base);
    pointer.lineTo(m_pointerX, tip);
    pointer.lineTo(m_pointerX + PointerHalfWidth, base);
    pointer.closeSubpath();
    return path.united(pointer).simplified();
}

void BalloonTip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(228, 229, 240));
    p.setPen(QPen(FrameColor, 1));
    p.setBrush(fill);
    p.drawPath(outline());
}

void BalloonTip::mousePressEvent(QMouseEvent *)
{
    hideBalloon();
}
