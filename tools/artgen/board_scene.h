// The trainer board drawn in board-image pixels. One function paints the whole scene; the
// board picture, both overlays and the information crops are all made by calling it.
#pragma once

#include <QImage>

#include "art_fonts.h"

class QPainter;

namespace kobalux::artgen {

struct SceneState {
    bool powerOn = true;     // lamp lit, switch on; false: lamp dark, switch at standby
    bool ramFitted = false;  // two RAM chips seated in the optional sockets
};

class BoardScene {
public:
    explicit BoardScene(const ArtFonts& fonts);

    // Paints the board into p, whose transform maps board-image pixels to the target.
    void paint(QPainter& p, const SceneState& state) const;

    const ArtFonts& fonts() const { return fonts_; }

private:
    const ArtFonts& fonts_;
    QImage mottle_;  // low-frequency blotches of the panel, stretched over the board
    QImage grain_;   // fine grain tile, repeated over the finished picture
};

}  // namespace kobalux::artgen
