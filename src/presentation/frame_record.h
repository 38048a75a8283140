// What the last painted frame left for the input routing: the board's fit and hit mask, the
// top panel's geometry and click regions, the RAM dump's first line and the information
// screen's link targets. Thread affinity: the window thread alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/board_fit.h"
#include "presentation/panel_geometry.h"

namespace kobalux {

struct FrameRecord {
    BoardFit fit;
    // The hit mask as decoded at start-up: maskWidth x maskHeight pixels 0xAARRGGBB, row-major,
    // not premultiplied. Empty when it could not be decoded.
    std::vector<uint32_t> boardHitMask;
    int maskWidth = 0;
    int maskHeight = 0;

    PanelGeometry panel;
    std::vector<ClickRegion> clickRegions;
    int ramDumpFirstLine = -1;  // the panel line of the dump row for 0000; -1 = no dump
    std::vector<std::u16string> infoLinkTargets;
};

}  // namespace kobalux
