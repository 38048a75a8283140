// The LED display: a bezel with a dark red filter window and six unlit seven-segment digits,
// each segment the very outline its lit sprite covers.
#include <QLinearGradient>
#include <QPainter>

#include "paint_util.h"
#include "presentation/board_layout.h"
#include "scene_parts.h"
#include "segment_shapes.h"

namespace kobalux::artgen {

namespace {

const QRectF Bezel(1402, 604, 1010, 198);
const QRectF Window(1424, 622, 966, 162);

}  // namespace

void paintDisplay(QPainter& p, const ArtFonts& /*fonts*/) {
    softShadow(p, Bezel, 10, {8, 12}, 22, 0.6);
    QLinearGradient frame(Bezel.topLeft(), Bezel.bottomRight());
    frame.setColorAt(0, QColor(64, 64, 66));
    frame.setColorAt(0.3, QColor(34, 34, 36));
    frame.setColorAt(1, QColor(14, 14, 15));
    p.setPen(QPen(QColor(10, 10, 10), 2));
    p.setBrush(frame);
    p.drawRoundedRect(Bezel, 10, 10);
    // Inner lip shaded the other way: the window sits lower than the frame.
    QLinearGradient lip(Window.topLeft(), Window.bottomLeft());
    lip.setColorAt(0, QColor(6, 4, 4));
    lip.setColorAt(1, QColor(50, 46, 46));
    p.setPen(Qt::NoPen);
    p.setBrush(lip);
    p.drawRoundedRect(Window.adjusted(-6, -6, 6, 6), 6, 6);
    QLinearGradient glass(Window.topLeft(), Window.bottomLeft());
    glass.setColorAt(0, QColor(30, 9, 11));
    glass.setColorAt(1, QColor(40, 12, 14));
    p.setBrush(glass);
    p.drawRect(Window);

    // Each digit is a small package behind the filter, its segments a dull grey-red.
    for (int d = 0; d < BoardLayout.digitCount; ++d) {
        const DigitOffset& o = BoardLayout.digitOffset[d];
        const QRectF package(1446.0 + o.dx, 638.0 + o.dy, 118, 128);
        p.setBrush(QColor(46, 15, 17));
        p.drawRoundedRect(package, 4, 4);
        for (int s = 0; s < BoardLayout.segmentCount; ++s) {
            const QPainterPath outline = boardSegmentOutline(d, s);
            p.fillPath(outline, QColor(84, 46, 47));
            p.strokePath(outline, QPen(QColor(66, 30, 32), 0.8));
        }
    }
    // A faint reflection of the room light across the glass.
    QLinearGradient sheen(Window.topLeft(), Window.topLeft() + QPointF(300, 380));
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.40, QColor(255, 255, 255, 16));
    sheen.setColorAt(0.52, QColor(255, 255, 255, 4));
    sheen.setColorAt(0.62, QColor(255, 255, 255, 0));
    p.fillRect(Window, sheen);
    QLinearGradient top(Window.topLeft(), Window.topLeft() + QPointF(0, 26));
    top.setColorAt(0.0, QColor(255, 255, 255, 20));
    top.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(Window.left(), Window.top(), Window.width(), 26), top);
}

}  // namespace kobalux::artgen
