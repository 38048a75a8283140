// The outline of each LED segment in its sprite's own coordinates. The sprite sheet, the
// unlit digits of the board and the icon all draw these same outlines, so a lit sprite lands
// exactly on its unlit segment.
#pragma once

#include <QPainterPath>

#include "presentation/board_layout.h"

namespace kobalux::artgen {

// The segment's outline inside its sprite rectangle (origin at the rectangle's corner).
QPainterPath segmentOutline(SegmentSprite sprite);

// A thin line along the middle of the segment, where a lit LED glows hottest.
QPainterPath segmentSpine(SegmentSprite sprite);

// The outline of segment s of digit d in board-image pixels.
QPainterPath boardSegmentOutline(int digit, int segment);

}  // namespace kobalux::artgen
