#pragma once
// Draws one report object; shared by the rendered pages and the designer's canvas.
// Coordinates are mm, scaled by unitsPerMm onto the painter's device.

#include "ReportTemplate.h"

#include <QFont>

class QImage;
class QPainter;

namespace ReportPainter {

// Inner space between a text object's frame and its text, in mm.
constexpr double kTextPaddingX = 0.6;
constexpr double kTextPaddingY = 0.3;

QFont font(const ReportFont &font);
int textFlags(const ReportObject &object);
// Height in mm the text needs inside the object's width (padding included).
double textHeight(const ReportObject &object, const QString &text);
void paint(QPainter &painter, const ReportObject &object, const QRectF &rectMm, const QString &text,
           double unitsPerMm, const QImage *picture = nullptr);

} // namespace ReportPainter
