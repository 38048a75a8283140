// The sprite sheet and the drawing of lit segments from it.
#include "sprites.h"

#include <QLinearGradient>
#include <QPainter>

#include "presentation/board_layout.h"
#include "segment_shapes.h"

namespace kobalux::artgen {

namespace {

// The horizontal bar's last three columns are shared with the vertical bar's crop; they stay
// empty so neither sprite shows a piece of the other.
constexpr int SharedColumns = 3;

QImage renderSprite(SegmentSprite sprite) {
    const Rect crop = BoardLayout.spriteCrop(sprite);
    QImage img(crop.width(), crop.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintLitSegment(p, segmentOutline(sprite), segmentSpine(sprite), 1.0);
    if (sprite == SegmentSprite::Horizontal) {
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(QRect(crop.width() - SharedColumns, 0, SharedColumns, crop.height()),
                   Qt::transparent);
    }
    return img;
}

}  // namespace

void paintLitSegment(QPainter& p, const QPainterPath& outline, const QPainterPath& spine,
                     double glow) {
    p.save();
    p.setBrush(Qt::NoBrush);
    for (const auto& [width, alpha] : {std::pair{7.0, 40}, std::pair{4.5, 60}, std::pair{2.2, 90}}) {
        p.strokePath(outline, QPen(QColor(255, 40, 24, alpha), width * glow, Qt::SolidLine,
                                   Qt::RoundCap, Qt::RoundJoin));
    }
    const QRectF box = outline.boundingRect();
    const bool tall = box.height() > box.width() * 1.5;
    QLinearGradient body(box.topLeft(), tall ? box.topRight() : box.bottomLeft());
    body.setColorAt(0.0, QColor(226, 30, 18));
    body.setColorAt(0.5, QColor(255, 74, 46));
    body.setColorAt(1.0, QColor(214, 24, 14));
    p.fillPath(outline, body);
    p.strokePath(spine, QPen(QColor(255, 140, 100, 150), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(spine, QPen(QColor(255, 206, 176, 200), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.restore();
}

QImage renderSpriteSheet() {
    QImage sheet(89, 40, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    for (SegmentSprite s :
         {SegmentSprite::DecimalPoint, SegmentSprite::Horizontal, SegmentSprite::Vertical}) {
        const Rect crop = BoardLayout.spriteCrop(s);
        p.drawImage(QPoint(crop.left, crop.top), renderSprite(s));
    }
    p.end();
    return sheet;
}

void drawLitSegments(QPainter& p, const QImage& sheet, const SegmentLatches& latches) {
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int d = 0; d < BoardLayout.digitCount; ++d) {
        for (int s = 0; s < BoardLayout.segmentCount; ++s) {
            if (latches[static_cast<size_t>(d * 8 + s)] == 0) continue;
            const Rect c = BoardLayout.spriteCrop(BoardLayout.segmentSprite(s));
            const Rect& r = BoardLayout.segmentRect[s];
            const DigitOffset& o = BoardLayout.digitOffset[d];
            const QImage sprite = sheet.copy(c.left, c.top, c.width(), c.height());
            p.drawImage(QRectF(r.left + o.dx, r.top + o.dy, r.width(), r.height()), sprite);
        }
    }
    p.restore();
}

SegmentLatches latchesFromPatterns(const std::array<uint8_t, 6>& leftToRight) {
    SegmentLatches latches{};
    for (int i = 0; i < 6; ++i) {
        const int digit = 5 - i;
        for (int s = 0; s < 8; ++s) {
            latches[static_cast<size_t>(digit * 8 + s)] = (leftToRight[i] >> s) & 1;
        }
    }
    return latches;
}

}  // namespace kobalux::artgen
