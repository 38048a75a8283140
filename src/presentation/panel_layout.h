// Where every part of a text panel goes: the font size that makes it fit the window, the panel
// and border rectangles, each line's box, picture, highlight and underline, the buttons, and
// the geometry and click regions the input routing reads. Pure arithmetic on the window's metrics.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/colour.h"
#include "presentation/panel.h"
#include "presentation/panel_geometry.h"

namespace kobalux {

struct FrameRecord;

// The panel's fixed colours (RGBA, components 0 to 1).
inline constexpr Colour PanelFill{32.0f / 255.0f, 32.0f / 255.0f, 32.0f / 255.0f, 1.0f};
inline constexpr Colour PanelBorder{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
inline constexpr Colour ButtonFill{0.24f, 0.24f, 0.24f, 1.0f};
inline constexpr Colour ButtonText{0.78f, 0.78f, 0.78f, 1.0f};     // label and border
inline constexpr Colour SelectionFill{0.38f, 0.30f, 0.04f, 1.0f};  // highlight, active button
inline constexpr Colour SelectionText{1.0f, 0.85f, 0.30f, 1.0f};   // its text and border

inline constexpr float PanelBorderStroke = 2.0f;
inline constexpr float ButtonBorderStroke = 1.5f;

// The corner note: the proportional font, regular weight, at this pixel size, in dim grey.
inline constexpr float CornerNoteFontSize = 13.0f;
inline constexpr Colour CornerNoteColour = DimText;

// What the window's fonts measure. The fixed-pitch font is counted, never measured.
class PanelMetrics {
public:
    virtual ~PanelMetrics() = default;
    // The advance of one fixed-pitch character at fontSize (the width of "0000000000" / 10).
    // A result that is not above 0 is replaced by 0.55 x fontSize.
    virtual float charWidth(float fontSize) = 0;
    // The width of text in the proportional font at fontSize, bold or regular, without trailing
    // white space; 0 for an empty text.
    virtual float textWidth(std::u16string_view text, float fontSize, bool bold) = 0;
    // The picture's size in pixels; (0, 0) when it is missing.
    virtual std::pair<float, float> pictureSize(InfoPicture picture) = 0;
};

// A rectangle in window pixels; right and bottom just outside.
struct PanelBox {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    friend bool operator==(const PanelBox&, const PanelBox&) = default;
};

enum class PanelFont : uint8_t { FixedPitch, Proportional };

// A run of text drawn with leading alignment at the top of its box.
struct PanelText {
    std::u16string text;
    Colour colour = LightText;
    PanelFont font = PanelFont::FixedPitch;
    bool bold = false;
    PanelBox box;
};

// A picture stretched into target, opacity 1, smooth scaling.
struct PanelPicture {
    InfoPicture picture = InfoPicture::None;
    PanelBox target;
};

// The highlighted characters: fill behind them, then the same characters drawn again on top.
struct PanelHighlight {
    PanelBox fill;
    Colour fillColour = SelectionFill;
    PanelText characters;  // in SelectionText, in the line's font
};

struct PanelUnderline {
    PanelBox box;  // filled with colour
    Colour colour = LightText;
};

struct PanelButton {
    PanelBox box;     // filled with fillColour
    PanelBox border;  // stroked with labelColour, ButtonBorderStroke wide
    PanelText label;  // fixed pitch in every panel, in labelColour
    bool active = false;
    Colour fillColour = ButtonFill;
    Colour labelColour = ButtonText;
};

// Everything the painter draws, in this order: fill, border, pictures, the highlight's fill,
// texts, the highlight's characters, underlines, buttons (fill, border, label).
struct PanelLayout {
    bool drawn = false;  // false: the window is too small or the request is empty; draw nothing
    // The frame's geometry and click regions become this layout's (see recordPanel). False for
    // the one panel that records nothing and for a request without lines.
    bool records = false;
    float fontSize = 0;   // the final size, for every text of the panel
    float charWidth = 0;  // one fixed-pitch character at fontSize
    PanelBox panel;       // filled with PanelFill
    PanelBox border;      // stroked with PanelBorder, PanelBorderStroke wide
    std::vector<PanelPicture> pictures;
    std::vector<PanelText> texts;
    std::optional<PanelHighlight> highlight;
    std::vector<PanelUnderline> underlines;
    std::vector<PanelButton> buttons;
    PanelGeometry geometry;
    std::vector<ClickRegion> clickRegions;  // links in line order, then buttons
};

// Lays out request in a window of windowWidth x windowHeight pixels.
PanelLayout layoutPanel(const PanelRequest& request, float windowWidth, float windowHeight,
                        PanelMetrics& metrics);

// Stores what the layout records into the frame: a recording panel replaces the click regions
// (emptied when it was not drawn) and, when drawn, the panel geometry.
void recordPanel(const PanelLayout& layout, FrameRecord& frame);

// The box of a note noteWidth wide (measured in the corner-note font) in the bottom-right corner
// of the panel last recorded, or of the window when none was; nothing in an empty window.
std::optional<PanelBox> cornerNoteBox(const PanelGeometry& panel, float noteWidth,
                                      float windowWidth, float windowHeight);

}  // namespace kobalux
