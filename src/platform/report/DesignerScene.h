#pragma once
// The designer's page canvas: the page, its bands stacked as they print, and their objects.
// User drags end in signals; the designer turns them into undoable edits.

#include "DesignerItems.h"
#include "ReportTexts.h"

#include <QGraphicsScene>
#include <QGraphicsView>

struct ObjectEdit
{
    int band = -1; // where the object is now
    int index = -1;
    int targetBand = -1; // where it was dropped
    QRectF rect;         // mm inside the target band
};

class DesignerScene : public QGraphicsScene
{
    Q_OBJECT
public:
    DesignerScene(const ReportTexts &texts, QObject *parent = nullptr);

    void setTemplate(const ReportTemplate &report);
    QList<BandItem *> bandItems() const { return m_bands; }
    QList<ObjectItem *> objectItems() const;
    BandItem *bandItem(int bandIndex) const;
    ObjectItem *objectItem(const QString &name) const;
    // The band under a scene point (its caption counts), or nullptr.
    BandItem *bandAt(const QPointF &scenePos) const;
    // Scene position of a point given in mm inside a band.
    QPointF scenePos(int bandIndex, const QPointF &mm) const;

signals:
    void objectsEdited(const QList<ObjectEdit> &edits);
    void bandResized(int bandIndex, double heightMm);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    ReportTexts m_texts;
    QList<BandItem *> m_bands;
};

// The view: zoom, and fields dropped from the field list.
class DesignerView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit DesignerView(DesignerScene *scene, QWidget *parent = nullptr);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

signals:
    void textDropped(const QPointF &scenePos, const QString &text);
    void deletePressed();
    // Arrow keys: move the selection by grid steps; with Shift, resize it.
    void nudged(int dx, int dy, bool resize);
    void itemDoubleClicked();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    double m_zoom = 1.0;
};
