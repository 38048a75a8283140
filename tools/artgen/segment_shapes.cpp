// Seven-segment outlines: pointed bars slanted like the photographed digits, and a round dot.
#include "segment_shapes.h"

#include <QPolygonF>

namespace kobalux::artgen {

namespace {

constexpr double Thickness = 7.6;

// Horizontal bar: pointed ends, centred in its 40 x 23 rectangle.
constexpr double BarLeft = 4.0;
constexpr double BarRight = 36.0;
constexpr double BarY = 11.5;

// Vertical bar: its axis leans right going up, like the digit rectangles do.
constexpr double AxisX = 15.0;
constexpr double AxisY = 20.0;
constexpr double Lean = 0.17;  // horizontal shift per pixel of height
constexpr double Top = 9.5;
constexpr double Bottom = 36.0;

double axisX(double y) { return AxisX + Lean * (AxisY - y); }

QPolygonF horizontalBar(double left, double right, double y, double half) {
    return QPolygonF({{left, y},
                      {left + half, y - half},
                      {right - half, y - half},
                      {right, y},
                      {right - half, y + half},
                      {left + half, y + half}});
}

QPolygonF verticalBar(double top, double bottom, double half) {
    return QPolygonF({{axisX(top), top},
                      {axisX(top + half) + half, top + half},
                      {axisX(bottom - half) + half, bottom - half},
                      {axisX(bottom), bottom},
                      {axisX(bottom - half) - half, bottom - half},
                      {axisX(top + half) - half, top + half}});
}

}  // namespace

QPainterPath segmentOutline(SegmentSprite sprite) {
    QPainterPath path;
    switch (sprite) {
        case SegmentSprite::Horizontal:
            path.addPolygon(horizontalBar(BarLeft, BarRight, BarY, Thickness / 2));
            break;
        case SegmentSprite::Vertical:
            path.addPolygon(verticalBar(Top, Bottom, Thickness / 2));
            break;
        case SegmentSprite::DecimalPoint:
            path.addEllipse(QPointF(8.5, 10.0), 4.6, 4.6);
            break;
    }
    path.closeSubpath();
    return path;
}

QPainterPath segmentSpine(SegmentSprite sprite) {
    QPainterPath path;
    switch (sprite) {
        case SegmentSprite::Horizontal:
            path.moveTo(BarLeft + 4.5, BarY);
            path.lineTo(BarRight - 4.5, BarY);
            break;
        case SegmentSprite::Vertical:
            path.moveTo(axisX(Top + 4.5), Top + 4.5);
            path.lineTo(axisX(Bottom - 4.5), Bottom - 4.5);
            break;
        case SegmentSprite::DecimalPoint:
            path.addEllipse(QPointF(7.9, 9.4), 1.6, 1.6);
            break;
    }
    return path;
}

QPainterPath boardSegmentOutline(int digit, int segment) {
    const Rect& r = BoardLayout.segmentRect[segment];
    const DigitOffset& o = BoardLayout.digitOffset[digit];
    return segmentOutline(BoardLayout.segmentSprite(segment)).translated(r.left + o.dx, r.top + o.dy);
}

}  // namespace kobalux::artgen
