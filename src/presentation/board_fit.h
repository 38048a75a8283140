// The one fit of the board picture into the window: the whole picture visible and centred,
// letterboxed in black. Board pixel (ix, iy) is drawn at (offsetX + ix * scale, offsetY + iy *
// scale).
#pragma once

namespace kobalux {

struct BoardFit {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    friend bool operator==(const BoardFit&, const BoardFit&) = default;
};

// The fit for a client area of width x height; an empty area or picture keeps `previous`.
BoardFit fitBoard(const BoardFit& previous, unsigned width, unsigned height, unsigned imageWidth,
                  unsigned imageHeight);

}  // namespace kobalux
