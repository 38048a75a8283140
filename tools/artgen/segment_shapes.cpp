// Seven-segment outlines: pointed bars slanted like the photographed digits, and a round dot.
// One horizontal and one vertical outline serve every segment of every digit, so the digits
// are identical; the sizes below make the bars of the board's segment rectangles meet at the
// digit's corners with gaps of one to three pixels (the rectangles' own steps differ by a
// pixel or two, which the gaps take up).
#include "segment_shapes.h"

#include <QPolygonF>

namespace kobalux::artgen {

namespace {

constexpr double Thickness = 8.0;

// Horizontal bar: pointed ends, centred in its 40 x 23 rectangle.
constexpr double BarLeft = 3.4;
constexpr double BarRight = 36.6;
constexpr double BarY = 11.0;

// Vertical bar: its axis leans right going up, as the rectangles of the upper and lower
// bars step (about a fifth of a pixel per pixel).
constexpr double AxisX = 15.3;
constexpr double AxisY = 20.0;
constexpr double Lean = 0.2;  // horizontal shift per pixel of height
constexpr double Top = 9.5;
constexpr double Bottom = 35.5;

// The decimal point, level with the bottom bar.
constexpr double DotX = 9.5;
constexpr double DotY = 9.0;
constexpr double DotRadius = 4.4;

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
            path.addEllipse(QPointF(DotX, DotY), DotRadius, DotRadius);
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
            path.addEllipse(QPointF(DotX - 0.6, DotY - 0.6), 1.6, 1.6);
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
