// The text panel every screen and overlay is made of, as plain data: its lines, its buttons,
// how it is placed. The screens build a PanelRequest afresh for every frame; the layout turns
// it into positions and the window draws them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/colour.h"

namespace kobalux {

// The pictures a panel line can show: the information screen's four crops of the board.
enum class InfoPicture : int8_t {
    None = -1,
    PowerSwitch = 0,  // resource 107: the power lamp (unlit) and switch
    Display = 1,      // 108: the six digits reading FC008E
    Processor = 2,    // 109: the MC6800
    RamSockets = 3,   // 110: the empty IC16/IC17 sockets
};

// One line of a panel. A line unit is 1.55 x the font size.
struct PanelLine {
    std::u16string text;  // empty for spacers and pictures
    Colour colour = LightText;
    InfoPicture picture = InfoPicture::None;  // a picture line ignores its text
    float pictureHeight = 2.0f;               // in line units, for a picture line
    float lineHeight = 1.0f;                  // in line units, for a text line
    bool underline = false;                   // a link: underlined, and it gets a click region
    bool bold = false;

    friend bool operator==(const PanelLine&, const PanelLine&) = default;
};

// A text line with every other field at its default.
inline PanelLine textLine(std::u16string text, Colour colour = LightText) {
    PanelLine line;
    line.text = std::move(text);
    line.colour = colour;
    return line;
}

// A run of characters of one line to highlight.
struct PanelSelection {
    int line = 0;
    int start = 0;
    int length = 0;
    friend bool operator==(const PanelSelection&, const PanelSelection&) = default;
};

// Everything a panel is drawn from.
struct PanelRequest {
    std::vector<PanelLine> lines;  // never empty
    float fontSize = 16.0f;        // the requested size
    std::vector<std::u16string> buttons;
    uint32_t activeButtons = 0;  // bit k set: button k is drawn as active
    bool centred = false;        // centre each text line, else start it at the text's left edge
    bool proportional = false;   // the proportional font (measured), else fixed pitch (counted)
    std::optional<PanelSelection> selection;
    bool allowGrow = false;  // the font may also grow, up to twice the requested size
    float anchorY = 0.5f;    // the panel's centre as a fraction of the window's height
    // The one panel that records nothing (the ROM notice): the geometry and click regions of
    // the screen beneath stay in place.
    bool recordsGeometry = true;

    friend bool operator==(const PanelRequest&, const PanelRequest&) = default;
};

}  // namespace kobalux
