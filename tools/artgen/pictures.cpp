// Renders every picture from the one board scene: the full board, the overlays clipped to
// their regions, the information crops, and the sprite sheet, mask and icon.
#include "pictures.h"

#include <QPainter>

#include "paint_util.h"
#include "presentation/board_layout.h"

namespace kobalux::artgen {

const std::array<InfoCrop, 4> InfoCrops{{
    {QRectF(148, 202, 500, 121), QSize(500, 121)},          // power lamp and switch
    {QRectF(1404, 596, 1006, 214.16), QSize(357, 76)},      // the six digits
    {QRectF(650, 918.13, 490, 164.74), QSize(348, 117)},    // the processor
    {QRectF(584, 570, 470, 184), QSize(470, 184)},          // the empty optional sockets
}};

// F C 0 0 8 E in the monitor's segment codes.
const std::array<uint8_t, 6> InfoDisplayPatterns{0x47, 0x4E, 0x7E, 0x7E, 0x7F, 0x4F};

namespace {

// A camera never renders edges as sharply as vectors do: a slight softening, done by
// resampling down and up again.
QImage soften(const QImage& img) {
    const QSize full = img.size();
    const QImage small = img.scaled(full * 0.72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The whole board in state, as the camera sees it, drawn only within clip (premultiplied).
QImage renderSoftBoard(const BoardScene& scene, const SceneState& state, const QRect& clip) {
    QImage img(BoardLayout.imageWidth, BoardLayout.imageHeight,
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setClipRect(clip);
    scene.paint(p, state);
    p.end();
    return soften(img);
}

// The board in state kept only inside region, transparent everywhere else. It is rendered and
// softened exactly as the board picture is, with a margin wider than the softening, so its
// pixels match the board's wherever the state changes nothing.
QImage renderOverlay(const BoardScene& scene, const SceneState& state,
                     const Rect& region) {
    constexpr int Margin = 16;
    const QRect inside(region.left, region.top, region.width(), region.height());
    QImage img = renderSoftBoard(scene, state, inside.adjusted(-Margin, -Margin, Margin, Margin));
    QImage out(img.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(inside.topLeft(), img, inside);
    p.end();
    return out.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage renderView(const BoardScene& scene, const SceneState& state, QRectF source, QSize size,
                  const QImage* sheet, const SegmentLatches* latches) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.scale(size.width() / source.width(), size.height() / source.height());
    p.translate(-source.topLeft());
    p.setClipRect(source);
    scene.paint(p, state);
    if (sheet != nullptr && latches != nullptr) drawLitSegments(p, *sheet, *latches);
    p.end();
    return img;
}

Pictures renderPictures(const BoardScene& scene) {
    Pictures out;
    const QRectF whole(0, 0, BoardLayout.imageWidth, BoardLayout.imageHeight);
    out.board = renderSoftBoard(scene, {true, false}, whole.toRect())
                    .convertToFormat(QImage::Format_RGB32);
    out.powerOff = renderOverlay(scene, {false, false}, BoardLayout.powerOffOverlay);
    out.ramChips = renderOverlay(scene, {true, true}, BoardLayout.ramChipsOverlay);
    out.sprites = renderSpriteSheet();
    out.hitMask = renderHitMask();
    out.icon = renderIcon();

    const SegmentLatches display = latchesFromPatterns(InfoDisplayPatterns);
    out.info[0] = renderView(scene, {false, false}, InfoCrops[0].source, InfoCrops[0].size);
    out.info[1] = renderView(scene, {true, false}, InfoCrops[1].source, InfoCrops[1].size,
                             &out.sprites, &display);
    out.info[2] = renderView(scene, {true, false}, InfoCrops[2].source, InfoCrops[2].size);
    out.info[3] = renderView(scene, {true, false}, InfoCrops[3].source, InfoCrops[3].size);
    return out;
}

}  // namespace kobalux::artgen
