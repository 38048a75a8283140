// One frame for the page's canvases as JSON: the frame plan of the core laid out in a client
// area of width x height CSS pixels, with every position in those pixels, so that the script
// only draws. The frame comes as three layers, which the page draws on canvases of their own,
// so that one that did not change is neither handed over nor drawn again:
//   board     {board, ramChips, powerOff}: board is [left, top, width, height] of the whole
//             board picture; ramChips and powerOff the overlay's rectangle, or null when it is
//             not drawn
//   display   {box, segments}: box is [left, top, width, height] around all 48 segments, lit
//             or not; segments [[sprite crop left, top, width, height, target left, top, width,
//             height], ...] of the lit ones
//   panels    [the screen, then the notice], each {size, fill, border, pictures, highlight,
//             texts, underlines, buttons, note}; a text is [text, colour, mono, bold, left,
//             top]; note is {text, colour, size, box}, drawn over the panel, or null
// Colours are CSS colour strings; boxes are [left, top, right, bottom]. Recording the panels
// into trainer.frame is done here, as the window's painter does it.
#pragma once

#include <cstdint>
#include <string>

namespace kobalux {
struct Trainer;
class PanelMetrics;
}  // namespace kobalux

namespace kobalux::web {

struct DrawList {
    std::string board;
    std::string display;
    std::string panels;
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

DrawList drawList(Trainer& trainer, PanelMetrics& metrics, float width, float height,
                  uint64_t now);

// The client rectangle of each of the 48 segments (digit * 8 + segment), lit or not, as
// [[left, top, width, height], ...]: where a reader of the canvas finds the display.
std::string segmentBoxes(const Trainer& trainer);

// Where the board's parts a click works on are in the client area, by name: the sixteen hex
// keys ("0" to "F"), "RESET", "POWER" (the switch), "CPU" (the processor chip) and "RAM" (the
// optional RAM's sockets), as {"0": [left, top, width, height], ...}: for a reader that clicks
// them as a user would.
std::string boardPartBoxes(const Trainer& trainer);

}  // namespace kobalux::web
