// One frame for the page's canvas as JSON: the frame plan of the core laid out in a client
// area of width x height CSS pixels, with every position in those pixels, so that the script
// only draws. Recording the panels into trainer.frame is done here, as the window's painter
// does it. Members:
//   board     [left, top, width, height] of the whole board picture
//   ramChips, powerOff   the overlay's rectangle, or null when it is not drawn
//   segments  [[sprite crop left, top, width, height, target left, top, width, height], ...]
//   panels    the screen and then the notice, each {size, fill, border, pictures, highlight,
//             texts, underlines, buttons, note}; a text is [text, colour, mono, bold, left,
//             top]; note is {text, colour, size, box}, drawn over the panel, or null
// Colours are CSS colour strings; boxes are [left, top, right, bottom].
#pragma once

#include <cstdint>
#include <string>

namespace kobalux {
struct Trainer;
class PanelMetrics;
}  // namespace kobalux

namespace kobalux::web {

std::string drawList(Trainer& trainer, PanelMetrics& metrics, float width, float height,
                     uint64_t now);

// The client rectangle of each of the 48 segments (digit * 8 + segment), lit or not, as
// [[left, top, width, height], ...]: where a reader of the canvas finds the display.
std::string segmentBoxes(const Trainer& trainer);

}  // namespace kobalux::web
