// Composes the board from its parts, bottom to top, and photographs it.
#include "board_scene.h"

#include "photo.h"
#include "presentation/board_layout.h"
#include "scene_parts.h"

namespace kobalux::artgen {

// Paints the parts in a fixed order into a canvas, later ones over earlier ones, then hands the
// canvas to the camera for either an image or a map of part codes. Both go through paint(), so
// they agree on the scene for the same state. The fonts are held by reference and must outlive the
// scene.
BoardScene::BoardScene(const ArtFonts& fonts) : fonts_(fonts) {}

void BoardScene::paint(Canvas& c, const SceneState& state) const {
    paintBoard(c);
    paintCopper(c);
    paintSilkscreen(c);
    paintVias(c);
    paintPassives(c);
    paintChips(c, state.ramFitted);
    paintPower(c, state.powerOn);
    paintDisplay(c);
    paintKeypad(c);
    paintBench(c);
    paintDust(c);
}

QImage BoardScene::photograph(const SceneState& state, const QRect& out) const {
    const QRect board(0, 0, BoardLayout.imageWidth, BoardLayout.imageHeight);
    // Painted PhotoMargin wider than out on each side, so the camera has surface beyond the
    // picture's edge, then cut back to the board.
    Canvas canvas(out.adjusted(-PhotoMargin, -PhotoMargin, PhotoMargin, PhotoMargin).intersected(board));
    paint(canvas, state);
    PhotoSettings settings;
    settings.lampLit = state.powerOn;
    settings.lamp = LampCentre;
    settings.lampHeight = LampHeight;
    // The lamp's light on the board stays within what the power-off overlay replaces.
    const Rect& off = BoardLayout.powerOffOverlay;
    settings.lampReach = QRectF(off.left, off.top, off.width(), off.height());
    return artgen::photograph(canvas, out, settings);
}

std::vector<uint8_t> BoardScene::photographedParts(const SceneState& state) const {
    const QRect board(0, 0, BoardLayout.imageWidth, BoardLayout.imageHeight);
    Canvas canvas(board);
    paint(canvas, state);
    return artgen::photographedParts(canvas, board);
}

}  // namespace kobalux::artgen
