// Small drawing helpers shared by the board's parts: rectangles from pixel bounds, soft
// shadows and colour shading.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include "presentation/board_layout.h"

class QPainter;

namespace kobalux::artgen {

// The area a board rectangle covers.
inline QRectF boundsRect(const Rect& b) {
    return QRectF(b.left, b.top, b.width(), b.height());
}

// A soft shadow of a rounded rectangle, cast down and to the right by offset, blurred over
// spread pixels, at most opacity dark.
void softShadow(QPainter& p, const QRectF& r, double radius, QPointF offset, double spread,
                double opacity);

// The same for any outline.
void softShadowPath(QPainter& p, const QPainterPath& path, QPointF offset, double spread,
                    double opacity);

// The finish of a solid part lit from the upper left: a diagonal gradient from light to dark
// and an outline.
struct Finish {
    QColor light;
    QColor dark;
    QColor edge;
    double edgeWidth = 1.5;
};

// A rounded box standing on the board: its soft shadow (offset and blur grow with height),
// then the box itself.
void paintStandingBox(QPainter& p, const QRectF& r, double radius, double height,
                      const Finish& finish);

// A domed round part (a screw head, a disc capacitor) lit from the upper left.
void paintDome(QPainter& p, QPointF centre, double radius, const Finish& finish);

// The soft shadow of a wire of the given width following an open path.
void softShadowLine(QPainter& p, const QPainterPath& path, double width, QPointF offset,
                    double spread, double opacity);

// c made lighter (factor > 1) or darker (factor < 1), keeping its alpha.
QColor shade(QColor c, double factor);

// c with alpha a (0..1).
QColor withAlpha(QColor c, double a);

}  // namespace kobalux::artgen
