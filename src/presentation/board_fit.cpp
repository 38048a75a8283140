/*
 * Scales by the smaller of the two side ratios and splits the space left on the other axis evenly.
 * A 200 x 100 picture in a 400 x 100 window gets scale 1 and offsetX 100.
 */
#include "presentation/board_fit.h"

namespace kobalux {

BoardFit fitBoard(const BoardFit& previous, unsigned width, unsigned height, unsigned imageWidth,
                  unsigned imageHeight) {
    // Also keeps zeros out of the divisions below.
    if (width == 0 || height == 0 || imageWidth == 0 || imageHeight == 0) return previous;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float iw = static_cast<float>(imageWidth);
    const float ih = static_cast<float>(imageHeight);
    BoardFit fit;
    if (w / h > iw / ih) {  // wider than the picture: bars left and right
        fit.scale = h / ih;
        fit.offsetX = (w - iw * fit.scale) * 0.5f;
    } else {
        fit.scale = w / iw;
        fit.offsetY = (h - ih * fit.scale) * 0.5f;
    }
    return fit;
}

}  // namespace kobalux
