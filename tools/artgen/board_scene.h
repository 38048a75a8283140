// The trainer board drawn in board-image pixels and photographed. One function draws the whole
// scene into a canvas; the board picture, both overlays and the information crops are all
// photographs of it.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "art_fonts.h"
#include "canvas.h"

namespace kobalux::artgen {

struct SceneState {
    bool powerOn = true;     // lamp lit, switch on; false: lamp dark, switch at standby
    bool ramFitted = false;  // two RAM chips seated in the optional sockets
};

class BoardScene {
public:
    explicit BoardScene(const ArtFonts& fonts);

    // Draws the board in state into c (only what falls inside its window).
    void paint(Canvas& c, const SceneState& state) const;

    // The photograph of the board in state, the board pixels of out.
    QImage photograph(const SceneState& state, const QRect& out) const;

    // The clickable part (PartId) the camera sees at each pixel of the whole board in state,
    // row by row.
    std::vector<uint8_t> photographedParts(const SceneState& state) const;

    const ArtFonts& fonts() const { return fonts_; }

private:
    const ArtFonts& fonts_;
};

}  // namespace kobalux::artgen
