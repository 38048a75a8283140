// Renders every picture from the one board scene: the full board, the overlays cut from
// photographs of the board in their state, the information crops, and the sprite sheet, mask
// and icon.
#include "pictures.h"

#include <QPainter>
#include <cmath>

#include "noise.h"
#include "presentation/board_layout.h"

namespace kobalux::artgen {

const std::array<InfoCrop, 4> InfoCrops{{
    {QRect(148, 202, 500, 121), QSize(500, 121)},    // power lamp and switch
    {QRect(1404, 596, 1006, 214), QSize(357, 76)},   // the six digits
    {QRect(650, 918, 490, 165), QSize(348, 117)},    // the processor
    {QRect(584, 570, 470, 184), QSize(470, 184)},    // the empty optional sockets
}};

// F C 0 0 8 E in the monitor's segment codes.
const std::array<uint8_t, 6> InfoDisplayPatterns{0x47, 0x4E, 0x7E, 0x7E, 0x7F, 0x4F};

namespace {

// How far in from an overlay's edge it blends from the board into its own photograph: a
// shadow or glow that differs between the two states fades out there instead of ending in a
// seam.
constexpr double Feather = 7.0;

// The photograph of the board in state within region, transparent everywhere else, its edge
// blended into the board picture.
QImage renderOverlay(const BoardScene& scene, const SceneState& state, const Rect& region,
                     const QImage& board) {
    const QRect inside(region.left, region.top, region.width(), region.height());
    const QImage shot = scene.photograph(state, inside);
    QImage out(board.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(shot.constScanLine(y - inside.top()));
        const auto* under = reinterpret_cast<const QRgb*>(board.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const double edge = std::fmin(std::fmin(x - inside.left(), inside.right() - x),
                                          std::fmin(y - inside.top(), inside.bottom() - y));
            const double w = smoothstep(0.0, Feather, edge);
            const QRgb a = under[x], b = from[x - inside.left()];
            auto blend = [w](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * w)); };
            line[x] = qRgb(blend(qRed(a), qRed(b)), blend(qGreen(a), qGreen(b)), blend(qBlue(a), qBlue(b)));
        }
    }
    return out;
}

QImage crop(const QImage& from, const InfoCrop& c) {
    const QImage part = from.copy(c.source);
    if (part.size() == c.size) return part;
    return part.scaled(c.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QImage composeBoard(const Pictures& pictures, bool ramFitted, bool powerOn, const SegmentLatches& lit) {
    QImage img = pictures.board.convertToFormat(QImage::Format_RGB32);
    QPainter p(&img);
    if (ramFitted) p.drawImage(0, 0, pictures.ramChips);
    if (!powerOn) {
        p.drawImage(0, 0, pictures.powerOff);
    } else {
        drawLitSegments(p, pictures.sprites, lit);
    }
    p.end();
    return img;
}

Pictures renderPictures(const BoardScene& scene) {
    Pictures out;
    const QRect whole(0, 0, BoardLayout.imageWidth, BoardLayout.imageHeight);
    out.board = scene.photograph({true, false}, whole);
    out.powerOff = renderOverlay(scene, {false, false}, BoardLayout.powerOffOverlay, out.board);
    out.ramChips = renderOverlay(scene, {true, true}, BoardLayout.ramChipsOverlay, out.board);
    out.sprites = renderSpriteSheet();
    out.hitMask = renderHitMask();
    out.icon = renderIcon();

    const SegmentLatches none{};
    const QImage off = composeBoard(out, false, false, none);
    const QImage display = composeBoard(out, false, true, latchesFromPatterns(InfoDisplayPatterns));
    out.info[0] = crop(off, InfoCrops[0]);
    out.info[1] = crop(display, InfoCrops[1]);
    out.info[2] = crop(out.board, InfoCrops[2]);
    out.info[3] = crop(out.board, InfoCrops[3]);
    return out;
}

}  // namespace kobalux::artgen
