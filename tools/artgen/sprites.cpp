// The sprite sheet and the drawing of lit segments from it.
#include "sprites.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "noise.h"
#include "presentation/board_layout.h"
#include "segment_shapes.h"

namespace kobalux::artgen {

namespace {

// The horizontal bar's last three columns are shared with the vertical bar's crop; they stay
// empty so neither sprite shows a piece of the other.
constexpr int SharedColumns = 3;

// A lit segment as the camera sees it through the red filter: the diffuser's face evenly
// bright and hottest along its middle, its edge softened, and a glow the filter scatters
// around it. Rendered per pixel from the segment's outline.
QImage renderSprite(SegmentSprite sprite) {
    // segmentOutline gives points relative to this crop's corner, so the sprite is rendered from
    // 0,0 and only placed on the sheet later.
    const Rect crop = BoardLayout.spriteCrop(sprite);
    const int w = crop.width(), h = crop.height();
    // The outline's coverage, four samples a side per pixel.
    constexpr int Over = 4;
    // A 40 by 23 crop becomes 160 by 92 here. Painter antialiasing smooths each of these small
    // pixels as well.
    QImage fine(w * Over, h * Over, QImage::Format_Alpha8);
    fine.fill(0);
    {
        // The painter has its own block so that it is finished with the image before the scan
        // lines are read.
        QPainter p(&fine);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(Over, Over);
        p.fillPath(segmentOutline(sprite), Qt::black);
    }
    // Each of the sixteen small samples adds at most 1/16, so a pixel wholly inside the outline
    // sums to 1 and one half inside to about 0.5.
    std::vector<double> cover(static_cast<size_t>(w) * h, 0.0);
    for (int y = 0; y < h * Over; ++y) {
        const uchar* line = fine.constScanLine(y);
        for (int x = 0; x < w * Over; ++x) cover[static_cast<size_t>(y / Over) * w + x / Over] += line[x] / 255.0 / (Over * Over);
    }
    // A Gaussian blur of the coverage, done along the rows and then down the columns. The kernel
    // reaches three sigma: sigma 1.3 gives r = 4 and nine weights. Samples beyond the crop count
    // as zero and the weights are not rescaled, so light fades toward the crop's border.
    auto blurred = [&](double sigma) {
        const int r = static_cast<int>(std::ceil(3 * sigma));
        std::vector<double> tmp(cover.size()), out(cover.size());
        std::vector<double> k(static_cast<size_t>(2 * r + 1));
        double sum = 0;
        for (int i = -r; i <= r; ++i) sum += k[static_cast<size_t>(i + r)] = std::exp(-0.5 * i * i / (sigma * sigma));
        for (double& v : k) v /= sum;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double s = 0;
                for (int i = -r; i <= r; ++i)
                    if (x + i >= 0 && x + i < w) s += cover[static_cast<size_t>(y) * w + x + i] * k[static_cast<size_t>(i + r)];
                tmp[static_cast<size_t>(y) * w + x] = s;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double s = 0;
                for (int i = -r; i <= r; ++i)
                    if (y + i >= 0 && y + i < h) s += tmp[static_cast<size_t>(y + i) * w + x] * k[static_cast<size_t>(i + r)];
                out[static_cast<size_t>(y) * w + x] = s;
            }
        return out;
    };
    const std::vector<double> inner = blurred(1.3), halo = blurred(2.6);
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const double c = cover[i];
            // On a straight edge the blurred coverage is near 0.5, which leaves hot almost 0; in
            // the middle of an eight-pixel bar it is near 1.
            const double hot = smoothstep(0.45, 0.95, inner[i]);
            const double glow = std::min(1.0, halo[i] * 1.7);
            // Inside the outline c is 1 and the pixel is opaque. Outside only the halo counts, up
            // to 0.9: a halo of 0.3 gives glow 0.51 and alpha about 0.35.
            const double alpha = c + (1.0 - c) * 0.9 * std::pow(glow, 1.4);
            // Colour: the glow a saturated red, the face bright red, its middle so bright
            // the sensor runs toward orange-white.
            const double r = 255, g = mix(22, mix(60, 132, hot), c), b = mix(14, mix(40, 100, hot), c);
            // The format is not premultiplied, so the colour is stored at full strength beside its
            // alpha.
            line[x] = qRgba(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b),
                            std::clamp(static_cast<int>(std::lround(alpha * 255)), 0, 255));
        }
    }
    if (sprite == SegmentSprite::Horizontal) {
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = w - SharedColumns; x < w; ++x) line[x] = 0;
        }
    }
    return img;
}

}  // namespace

void paintLitSegment(QPainter& p, const QPainterPath& outline, const QPainterPath& spine,
                     double glow) {
    p.save();
    p.setBrush(Qt::NoBrush);
    // Widest and faintest first, so the layers add up toward the outline. Each stroke is centred
    // on the outline, so 7.0 reaches 3.5 outward, and the body covers the inner half. Qt draws a
    // pen of width zero as a hairline, so a glow of 0 does not remove the halo.
    for (const auto& [width, alpha] : {std::pair{7.0, 40}, std::pair{4.5, 60}, std::pair{2.2, 90}}) {
        p.strokePath(outline, QPen(QColor(255, 40, 24, alpha), width * glow, Qt::SolidLine,
                                   Qt::RoundCap, Qt::RoundJoin));
    }
    const QRectF box = outline.boundingRect();
    // The gradient must run across the bar's thickness. The vertical outline, 26 high and 11.6
    // wide, is shaded left to right; the horizontal bar and the dot are shaded top to bottom.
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
    // The size is fixed here while the crops come from BoardLayout, so a crop reaching past 89 by
    // 40 would be cut off.
    QImage sheet(89, 40, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    // Source mode copies pixels with their alpha instead of blending. Where crops overlap the
    // later sprite wins, so the vertical bar comes last; drawn after it, the horizontal bar's
    // cleared columns would erase part of it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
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
            // Latches are stored eight to a digit: digit 2, segment 3 is entry 19.
            if (latches[static_cast<size_t>(d * 8 + s)] == 0) continue;
            const Rect c = BoardLayout.spriteCrop(BoardLayout.segmentSprite(s));
            const Rect& r = BoardLayout.segmentRect[s];
            const DigitOffset& o = BoardLayout.digitOffset[d];
            // The sprite is cut out first so that smooth scaling cannot pick up pixels of its
            // neighbours on the sheet.
            const QImage sprite = sheet.copy(c.left, c.top, c.width(), c.height());
            p.drawImage(QRectF(r.left + o.dx, r.top + o.dy, r.width(), r.height()), sprite);
        }
    }
    p.restore();
}

SegmentLatches latchesFromPatterns(const std::array<uint8_t, 6>& leftToRight) {
    SegmentLatches latches{};
    for (int i = 0; i < 6; ++i) {
        // Digits are numbered from the right, so the first pattern goes to digit 5. A first
        // pattern of 0x06 sets entries 41 and 42.
        const int digit = 5 - i;
        for (int s = 0; s < 8; ++s) {
            latches[static_cast<size_t>(digit * 8 + s)] = (leftToRight[i] >> s) & 1;
        }
    }
    return latches;
}

}  // namespace kobalux::artgen
