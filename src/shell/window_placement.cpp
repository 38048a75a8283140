#include "shell/window_placement.h"

#include <algorithm>

namespace kobalux {

WindowPlacement placeMainWindow(int left, int top, int areaWidth, int areaHeight) {
    WindowPlacement p;
    p.width = std::min(PreferredWindowWidth, std::max(areaWidth - 32, 320));
    p.height = std::min(PreferredWindowHeight, std::max(areaHeight - 32, 240));
    // C++ division truncates toward zero, so a window larger than the area starts half the
    // overhang (rounded toward zero) before the area's corner.
    p.x = left + (areaWidth - p.width) / 2;
    p.y = top + (areaHeight - p.height) / 2;
    return p;
}

}  // namespace kobalux
