// What the last painted frame left for the input routing and the timer: the board's fit and hit
// mask, the top panel's geometry and click regions, the RAM dump's first line, the information
// screen's link targets and until when its status line is shown. Thread affinity: the window
// thread alone.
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
    // The expiry tick of the processor screen's status line when the frame drew one, else 0:
    // the timer asks for a frame when it is due, so the line goes even while nothing else paints.
    uint64_t statusShownUntil = 0;
};

}  // namespace kobalux
