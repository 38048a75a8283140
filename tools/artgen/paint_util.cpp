// Soft shadows drawn as stacked translucent outlines: deterministic, cheap, and they scale
// with the painter for the cropped pictures.
#include "paint_util.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace kobalux::artgen {

namespace {
// Layers per shadow. The alpha of each layer is derived from this count, so changing it alters
// smoothness and cost, not the darkness where all layers overlap.
constexpr int ShadowSteps = 10;
}

void softShadow(QPainter& p, const QRectF& r, double radius, QPointF offset, double spread,
                double opacity) {
    p.save();
    p.setPen(Qt::NoPen);
    // Stacked layers multiply what they let through, so each takes the tenth root of it. For
    // opacity 0.62 that is 1 - 0.38^0.1, about 0.092, and ten layers together give 0.62 again.
    const double stepAlpha = 1.0 - std::pow(1.0 - opacity, 1.0 / ShadowSteps);
    for (int i = ShadowSteps; i >= 1; --i) {
        // Runs from half the spread outside the rectangle to four tenths inside it: a spread of 20
        // gives 10 down to -8. Only the area within the smallest layer gets full darkness.
        const double grow = spread * (static_cast<double>(i) / ShadowSteps - 0.5);
        const QRectF s = r.translated(offset).adjusted(-grow, -grow, grow, grow);
        p.setBrush(QColor::fromRgbF(0, 0, 0, static_cast<float>(stepAlpha)));
        const double rr = std::max(0.0, radius + grow);
        p.drawRoundedRect(s, rr, rr);
    }
    p.restore();
}

void softShadowPath(QPainter& p, const QPainterPath& path, QPointF offset, double spread,
                    double opacity) {
    p.save();
    const double stepAlpha = 1.0 - std::pow(1.0 - opacity, 1.0 / ShadowSteps);
    const QPainterPath moved = path.translated(offset);
    const QColor c = QColor::fromRgbF(0, 0, 0, static_cast<float>(stepAlpha));
    for (int i = ShadowSteps; i >= 1; --i) {
        // A stroke is centred on the outline, so half of its width lies outside: a spread of 20
        // reaches 10 pixels out, then 9, down to 1. The fill darkens the interior the strokes do
        // not reach.
        const double width = spread * static_cast<double>(i) / ShadowSteps;
        p.strokePath(moved, QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(moved, c);
    }
    p.restore();
}

void paintStandingBox(QPainter& p, const QRectF& r, double radius, double height,
                      const Finish& finish) {
    // Drawn first so the box covers the part of it underneath. A height of 10 shifts the shadow by
    // (6.6, 10) with a spread of 20.
    softShadow(p, r, radius, QPointF(0.66, 1.0) * height, 2.0 * height, 0.62);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, finish.light);
    g.setColorAt(1, finish.dark);
    p.save();
    p.setPen(QPen(finish.edge, finish.edgeWidth));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

void softShadowLine(QPainter& p, const QPainterPath& path, double width, QPointF offset,
                    double spread, double opacity) {
    const double stepAlpha = 1.0 - std::pow(1.0 - opacity, 1.0 / ShadowSteps);
    const QPainterPath moved = path.translated(offset);
    const QColor c = QColor::fromRgbF(0, 0, 0, static_cast<float>(stepAlpha));
    for (int i = ShadowSteps; i >= 1; --i) {
        // The narrowest stroke stays a little wider than the wire: width 4 and spread 10 give
        // strokes from 14 down to 5.
        const double w = width + spread * static_cast<double>(i) / ShadowSteps;
        p.strokePath(moved, QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
}

void paintDome(QPainter& p, QPointF centre, double radius, const Finish& finish) {
    // For a radius of 10 the highlight sits 2.8 left and 3.2 up, and full dark is reached 12 away
    // from it. The lower right rim, about 14 away, is therefore wholly dark, while the upper left
    // rim is only about halfway there.
    QRadialGradient g(centre - QPointF(0.28, 0.32) * radius, radius * 1.2);
    g.setColorAt(0, finish.light);
    g.setColorAt(1, finish.dark);
    p.save();
    p.setPen(QPen(finish.edge, finish.edgeWidth));
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

QColor shade(QColor c, double factor) {
    // Adding 0.5 rounds to nearest, and the clamp keeps channels valid when lightening: 200 at
    // factor 1.5 gives 255, not 300.
    auto ch = [factor](int v) { return std::clamp(static_cast<int>(v * factor + 0.5), 0, 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

QColor withAlpha(QColor c, double a) {
    c.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0)));
    return c;
}

}  // namespace kobalux::artgen
