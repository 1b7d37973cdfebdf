#include "DesignerItems.h"

#include "ReportPainter.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

using namespace DesignerGeometry;

double DesignerGeometry::snap(double mm)
{
    return std::round(mm / kGridMm) * kGridMm;
}

namespace {
constexpr double k = kUnitsPerMm;
const QColor kCaptionColor(222, 232, 246);
const QColor kSelectionColor(30, 110, 220);
} // namespace

BandItem::BandItem(int bandIndex, const ReportBand &band, double widthMm, const QString &caption)
    : m_index(bandIndex), m_widthMm(widthMm), m_heightMm(band.height), m_modelHeightMm(band.height),
      m_caption(caption)
{
    setFlag(ItemIsSelectable);
    setAcceptHoverEvents(true);
}

QRectF BandItem::bodyRect() const
{
    return QRectF(0, 0, m_widthMm * k, m_heightMm * k);
}

QRectF BandItem::boundingRect() const
{
    return QRectF(0, -kCaptionMm * k, m_widthMm * k, (m_heightMm + kCaptionMm) * k + 2);
}

void BandItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF caption(0, -kCaptionMm * k, m_widthMm * k, kCaptionMm * k);
    painter->fillRect(caption, isSelected() ? kSelectionColor.lighter(160) : kCaptionColor);
    painter->setPen(QColor(70, 80, 100));
    QFont f = painter->font();
    f.setPixelSize(int(kCaptionMm * k * 0.6));
    painter->setFont(f);
    painter->drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    const QRectF body = bodyRect();
    painter->setPen(QPen(isSelected() ? kSelectionColor : QColor(190, 190, 190), 0, Qt::DashLine));
    painter->drawRect(body);
}

bool BandItem::onBottomEdge(const QPointF &pos) const
{
    return std::abs(pos.y() - m_heightMm * k) <= 4;
}

void BandItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(onBottomEdge(event->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void BandItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_resizing = event->button() == Qt::LeftButton && onBottomEdge(event->pos());
    QGraphicsItem::mousePressEvent(event);
}

void BandItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing)
        return;
    prepareGeometryChange();
    m_heightMm = qMax(kGridMm, snap(event->pos().y() / k));
    update();
}

void BandItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_resizing = false;
    QGraphicsItem::mouseReleaseEvent(event);
}

ObjectItem::ObjectItem(int bandIndex, int objectIndex, const ReportObject &object)
    : m_band(bandIndex), m_index(objectIndex), m_object(object), m_sizeMm(object.rect.size())
{
    setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setPos(object.rect.topLeft() * k);
    if (object.type == ObjectType::Picture && !object.pngData.isEmpty())
        m_picture = QImage::fromData(object.pngData);
}

QRectF ObjectItem::rectMm() const
{
    return QRectF(pos() / k, m_sizeMm);
}

QRectF ObjectItem::boundingRect() const
{
    const QRectF r(0, 0, m_sizeMm.width() * k, m_sizeMm.height() * k);
    return r.normalized().adjusted(-kHandlePx, -kHandlePx, kHandlePx, kHandlePx);
}

void ObjectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF mm(0, 0, m_sizeMm.width(), m_sizeMm.height());
    const QRectF r(0, 0, mm.width() * k, mm.height() * k);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (m_object.type == ObjectType::Text &&
        !(m_object.frame == FrameAll && m_object.lineWidth > 0)) {
        painter->setPen(QPen(QColor(170, 170, 170), 0, Qt::DotLine));
        painter->drawRect(r);
    }
    if (m_object.type == ObjectType::Picture && m_picture.isNull()) {
        painter->setPen(QPen(QColor(150, 150, 150), 0, Qt::DashLine));
        painter->drawRect(r);
        painter->drawLine(r.topLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomLeft());
    }
    ReportPainter::paint(*painter, m_object, mm, m_object.text, k, &m_picture);
    if (isSelected()) {
        painter->setPen(QPen(kSelectionColor, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
        painter->setBrush(kSelectionColor);
        const QPointF corner = r.bottomRight();
        painter->drawRect(
            QRectF(corner - QPointF(kHandlePx / 2, kHandlePx / 2), QSizeF(kHandlePx, kHandlePx)));
    }
    painter->restore();
}

QVariant ObjectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        const QPointF p = value.toPointF();
        return QPointF(snap(p.x() / k) * k, snap(p.y() / k) * k);
    }
    return QGraphicsItem::itemChange(change, value);
}

bool ObjectItem::onHandle(const QPointF &pos) const
{
    const QPointF corner(m_sizeMm.width() * k, m_sizeMm.height() * k);
    return isSelected() && std::abs(pos.x() - corner.x()) <= kHandlePx &&
           std::abs(pos.y() - corner.y()) <= kHandlePx;
}

void ObjectItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(onHandle(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
}

void ObjectItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onHandle(event->pos())) {
        m_resizing = true;
        event->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

void ObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    prepareGeometryChange();
    // Lines may have no height or width; boxes keep at least one grid step.
    const double minimum = m_object.type == ObjectType::Line ? 0 : kGridMm;
    m_sizeMm = QSizeF(qMax(minimum, snap(event->pos().x() / k)),
                      qMax(minimum, snap(event->pos().y() / k)));
    update();
}

void ObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_resizing = false;
    QGraphicsItem::mouseReleaseEvent(event);
}
