#include "DesignerScene.h"

#include <QDragEnterEvent>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

using namespace DesignerGeometry;

namespace {
constexpr double k = kUnitsPerMm;
constexpr double kSceneMargin = 20; // px of grey around the page
} // namespace

DesignerScene::DesignerScene(const ReportTexts &texts, QObject *parent)
    : QGraphicsScene(parent), m_texts(texts)
{
    setBackgroundBrush(QColor(128, 128, 128));
}

void DesignerScene::setTemplate(const ReportTemplate &report)
{
    clear();
    m_bands.clear();
    const QSizeF pageMm = report.page.sizeMm();
    const QRectF content = report.page.contentRect();

    // Bands in printing order; the file's order decides among bands of one type.
    QList<int> order;
    for (int i = 0; i < report.bands.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return bandTypeOrder(report.bands[a].type) < bandTypeOrder(report.bands[b].type);
    });
    double heightMm = report.page.marginTop;
    for (int i : order)
        heightMm += kCaptionMm + report.bands[i].height;
    heightMm = qMax(heightMm + report.page.marginBottom, pageMm.height() / 2);

    auto *page = addRect(0, 0, pageMm.width() * k, heightMm * k, QPen(Qt::black, 0), Qt::white);
    page->setZValue(-2);
    auto *margins = addRect(content.left() * k, content.top() * k, content.width() * k,
                            (heightMm - report.page.marginTop - report.page.marginBottom) * k,
                            QPen(QColor(200, 200, 230), 0, Qt::DashLine));
    margins->setZValue(-1);

    double y = report.page.marginTop;
    for (int i : order) {
        const ReportBand &band = report.bands[i];
        QString caption = m_texts.bandNames[int(band.type)];
        if (!band.dataAlias.isEmpty())
            caption += QStringLiteral(": ") + band.dataAlias;
        if (!band.condition.isEmpty())
            caption += QStringLiteral(": ") + band.condition;
        if (!band.name.isEmpty())
            caption += QStringLiteral("  (") + band.name + QLatin1Char(')');
        auto *item = new BandItem(i, band, content.width(), caption);
        y += kCaptionMm;
        item->setPos(content.left() * k, y * k);
        // Earlier bands stack above later ones, so objects at a band's bottom edge stay on top
        // of the next band's caption.
        item->setZValue(double(order.size() - m_bands.size()));
        addItem(item);
        m_bands << item;
        for (int o = 0; o < band.objects.size(); ++o) {
            auto *object = new ObjectItem(i, o, band.objects[o]);
            object->setParentItem(item);
        }
        y += band.height;
    }
    setSceneRect(QRectF(0, 0, pageMm.width() * k, heightMm * k)
                     .adjusted(-kSceneMargin, -kSceneMargin, kSceneMargin, kSceneMargin));
}

QList<ObjectItem *> DesignerScene::objectItems() const
{
    QList<ObjectItem *> out;
    for (BandItem *band : m_bands) {
        for (QGraphicsItem *child : band->childItems()) {
            if (child->type() == ObjectItem::Type)
                out << static_cast<ObjectItem *>(child);
        }
    }
    return out;
}

BandItem *DesignerScene::bandItem(int bandIndex) const
{
    for (BandItem *band : m_bands) {
        if (band->bandIndex() == bandIndex)
            return band;
    }
    return nullptr;
}

ObjectItem *DesignerScene::objectItem(const QString &name) const
{
    for (ObjectItem *item : objectItems()) {
        if (item->object().name == name)
            return item;
    }
    return nullptr;
}

BandItem *DesignerScene::bandAt(const QPointF &scenePos) const
{
    for (BandItem *band : m_bands) {
        const QRectF area = band->mapRectToScene(band->boundingRect());
        if (scenePos.y() >= area.top() && scenePos.y() < area.bottom())
            return band;
    }
    return nullptr;
}

QPointF DesignerScene::scenePos(int bandIndex, const QPointF &mm) const
{
    BandItem *band = bandItem(bandIndex);
    return band ? band->mapToScene(mm * k) : QPointF();
}

void DesignerScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    // The designer rebuilds the scene on an edit: let this event finish with its items first.
    for (BandItem *band : m_bands) {
        if (band->heightMm() != band->modelHeightMm()) {
            const int index = band->bandIndex();
            const double height = band->heightMm();
            QTimer::singleShot(0, this, [this, index, height] { emit bandResized(index, height); });
            return;
        }
    }
    QList<ObjectEdit> edits;
    for (ObjectItem *item : objectItems()) {
        if (!item->isEdited())
            continue;
        ObjectEdit edit;
        edit.band = item->bandIndex();
        edit.index = item->objectIndex();
        edit.targetBand = edit.band;
        BandItem *target = bandAt(item->mapToScene(QPointF(0, 0)));
        if (target && target->bandIndex() != edit.band)
            edit.targetBand = target->bandIndex();
        BandItem *into = bandItem(edit.targetBand);
        const QPointF topLeft = into->mapFromScene(item->mapToScene(QPointF(0, 0))) / k;
        QRectF rect = item->rectMm();
        rect.moveTopLeft(QPointF(snap(topLeft.x()), qBound(0.0, snap(topLeft.y()),
                                                           qMax(0.0, into->heightMm() - kGridMm))));
        edit.rect = rect;
        edits << edit;
    }
    if (!edits.isEmpty())
        QTimer::singleShot(0, this, [this, edits] { emit objectsEdited(edits); });
}

DesignerView::DesignerView(DesignerScene *scene, QWidget *parent) : QGraphicsView(scene, parent)
{
    setAcceptDrops(true);
    setDragMode(QGraphicsView::RubberBandDrag);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void DesignerView::setZoom(double zoom)
{
    m_zoom = qBound(0.25, zoom, 4.0);
    setTransform(QTransform::fromScale(m_zoom, m_zoom));
}

void DesignerView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void DesignerView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void DesignerView::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    emit textDropped(mapToScene(event->position().toPoint()), event->mimeData()->text());
}

void DesignerView::keyPressEvent(QKeyEvent *event)
{
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Delete:
        emit deletePressed();
        return;
    case Qt::Key_Left:
        emit nudged(-1, 0, resize);
        return;
    case Qt::Key_Right:
        emit nudged(1, 0, resize);
        return;
    case Qt::Key_Up:
        emit nudged(0, -1, resize);
        return;
    case Qt::Key_Down:
        emit nudged(0, 1, resize);
        return;
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

void DesignerView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QGraphicsView::mouseDoubleClickEvent(event);
    if (QGraphicsItem *item = itemAt(event->position().toPoint());
        item && item->type() == ObjectItem::Type)
        emit itemDoubleClicked();
}

void DesignerView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        setZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15));
        return;
    }
    QGraphicsView::wheelEvent(event);
}
