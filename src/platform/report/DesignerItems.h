#pragma once
// Canvas items of the designer: a band (with its caption strip) and an object on it.
// Scene units are screen pixels at 96 dpi; the view's zoom scales them.

#include "ReportTemplate.h"

#include <QGraphicsItem>
#include <QImage>

namespace DesignerGeometry {
constexpr double kUnitsPerMm = 96.0 / 25.4;
constexpr double kCaptionMm = 5.0; // caption strip above each band
constexpr double kGridMm = 0.5;    // moves and sizes snap to this
constexpr double kHandlePx = 7.0;
double snap(double mm);
} // namespace DesignerGeometry

class BandItem : public QGraphicsItem
{
public:
    enum
    {
        Type = UserType + 1
    };
    BandItem(int bandIndex, const ReportBand &band, double widthMm, const QString &caption);

    int type() const override { return Type; }
    int bandIndex() const { return m_index; }
    double heightMm() const { return m_heightMm; }
    double modelHeightMm() const { return m_modelHeightMm; }
    QRectF bodyRect() const; // the band itself, without the caption strip

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool onBottomEdge(const QPointF &pos) const;

    int m_index;
    double m_widthMm;
    double m_heightMm;
    double m_modelHeightMm;
    QString m_caption;
    bool m_resizing = false;
};

class ObjectItem : public QGraphicsItem
{
public:
    enum
    {
        Type = UserType + 2
    };
    ObjectItem(int bandIndex, int objectIndex, const ReportObject &object);

    int type() const override { return Type; }
    int bandIndex() const { return m_band; }
    int objectIndex() const { return m_index; }
    const ReportObject &object() const { return m_object; }
    // Where the user has put it: mm inside its band.
    QRectF rectMm() const;
    bool isEdited() const { return rectMm() != m_object.rect; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool onHandle(const QPointF &pos) const;

    int m_band;
    int m_index;
    ReportObject m_object;
    QSizeF m_sizeMm;
    QImage m_picture;
    bool m_resizing = false;
};
