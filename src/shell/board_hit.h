// Which part of the board picture a client point hits, read from the colour-coded hit mask:
// only pixels of exactly a tabled colour count, so anti-aliased region edges hit nothing.
#pragma once

#include "presentation/frame_record.h"

namespace kobalux {

enum class BoardPart : unsigned char {
    Nothing,
    PowerSwitch,
    ResetKey,
    ProcessorChip,
    HexKey,
    OptionalRamSockets,
};

struct BoardHit {
    BoardPart part = BoardPart::Nothing;
    char16_t key = 0;  // '0'-'9', 'A'-'F' for HexKey
    friend bool operator==(const BoardHit&, const BoardHit&) = default;
};

// The part under client point (x, y) through the frame's fit; Nothing outside the picture, on a
// transparent or blended pixel, or when there is no mask.
BoardHit hitTestBoard(const FrameRecord& frame, int x, int y);

}  // namespace kobalux
