// What one frame of the main window shows, decided once for every front end: the board's look
// (the optional-RAM chips, the power-off overlay), the lit segments, at most one screen on top
// (the RAM-load overlay, else the information screen, else the processor screen) with the
// corner note of the information screen, and the ROM notice over it all. The front end lays the
// panels out, records them into trainer.frame (recordPanel) and draws.
// Thread affinity: the window thread alone; takes machineLock to copy the latches and, for the
// processor screen, its snapshot.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "presentation/board_layout.h"
#include "presentation/panel.h"

namespace kobalux {

struct Trainer;

struct FramePlan {
    bool ramChips = false;    // the optional RAM is fitted: its chips sit in the sockets
    bool poweredOff = false;  // the trainer is Off: the overlay of the unlit lamp, no segments
    std::array<uint8_t, 48> segmentLatch{};  // as the latches held; all 0 while powered off
    std::optional<PanelRequest> screen;      // the top screen, if one is open
    std::u16string cornerNote;  // written into the screen's bottom-right corner when not empty
    std::optional<PanelRequest> notice;  // the ROM notice, drawn last, recording nothing
};

// The frame at now (ms tick). Also leaves in trainer.frame what the input routing and the timer
// need from the screen it plans: the RAM dump's first line, the information screen's link
// targets and until when the processor screen's status line is drawn.
FramePlan planFrame(Trainer& trainer, uint64_t now);

// One lit segment: which sprite and where on the board (board pixels).
struct LitSegment {
    SegmentSprite sprite;
    Rect onBoard;
    friend bool operator==(const LitSegment&, const LitSegment&) = default;
};

// The segments the latches light, digit by digit from the rightmost.
std::vector<LitSegment> litSegments(const std::array<uint8_t, 48>& segmentLatch);

}  // namespace kobalux
