// The program icon: a lit red "8." on a dark display tile, drawn from the same segment
// outlines as the board's digits.
#include <QLinearGradient>
#include <QPainter>

#include "pictures.h"
#include "presentation/board_layout.h"
#include "segment_shapes.h"
#include "sprites.h"

namespace kobalux::artgen {

namespace {

QImage renderIconSize(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = size;
    QLinearGradient tile(0, 0, 0, s);
    tile.setColorAt(0, QColor(52, 18, 20));
    tile.setColorAt(1, QColor(24, 6, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);

    // The leftmost digit's segments, fitted into the tile; small icons get bolder bars.
    const Rect& origin = BoardLayout.segmentRect[6];
    const double digitLeft = 1460, digitTop = origin.top, digitSize = 86;
    const double scale = s * 0.8 / digitSize;
    p.translate(s * 0.1 - 2 * scale, s * 0.1);
    p.scale(scale, scale);
    p.translate(-digitLeft, -digitTop);
    const double bold = size <= 16 ? 2.6 : size <= 32 ? 1.6 : size <= 48 ? 1.2 : 1.0;
    for (int seg = 0; seg < BoardLayout.segmentCount; ++seg) {
        QPainterPath outline = boardSegmentOutline(5, seg);
        if (bold > 1.0) {
            QPainterPathStroker stroker;
            stroker.setWidth(bold * 2.0);
            stroker.setJoinStyle(Qt::RoundJoin);
            outline = (outline + stroker.createStroke(outline)).simplified();
        }
        const Rect& r = BoardLayout.segmentRect[seg];
        const QPainterPath spine =
            segmentSpine(BoardLayout.segmentSprite(seg)).translated(r.left, r.top);
        paintLitSegment(p, outline, spine, bold);
    }
    p.end();
    return img;
}

}  // namespace

std::vector<IconImage> renderIcon() {
    std::vector<IconImage> icons;
    for (int size : {16, 32, 48, 256}) icons.push_back({size, renderIconSize(size)});
    return icons;
}

}  // namespace kobalux::artgen
