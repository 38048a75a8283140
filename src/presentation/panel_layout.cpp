/*
 * Turns a panel request into boxes in window pixels, in two stages. First the font size is fitted:
 * the lines are reduced to heights in line units, the widths are measured, and the size is scaled
 * towards the window in a few passes. Then one walk down the lines places text, pictures,
 * highlight and underlines at that size, and the button row goes below them. Text inset, margins,
 * line and button heights are multiples of the font size, so scaling the font scales the panel
 * with it. Storing the result in the frame is a separate step, so laying out alone changes no
 * frame.
 */
#include "presentation/panel_layout.h"

#include <algorithm>

#include "presentation/frame_record.h"

namespace kobalux {
namespace {

// Proportions of a panel, as multiples of the font size s.
constexpr float PadFactor = 1.1f;          // text inset from the panel's left and right edges
constexpr float LineFactor = 1.55f;        // one line unit
constexpr float MarginFactor = 0.7f;       // above the first line and below the last row
constexpr float GapFactor = 0.55f;         // between buttons, and a label's inset
// At s = 20 a line unit is 31 pixels, the row 35.65 and a button 27.9, which leaves 3.875 above
// and below the button.
constexpr float ButtonRowUnits = 1.15f;    // the button row, in line units
constexpr float ButtonHeightUnits = 0.9f;  // a button, in line units
constexpr float LabelHeightFactor = 1.3f;
// Taller than the button itself (1.395 s); the label is aligned to the top of its box, so the
// spare height does not move it.
constexpr float LabelBoxFactor = 2.3f;
constexpr float UnderlineOffsetFactor = 1.18f;
constexpr float UnderlineFactor = 0.07f;
constexpr float LinkSlackFactor = 0.3f;  // a link's click region reaches this far beside it
constexpr float WindowInset = 12.0f;     // the panel must fit the window less this
constexpr int FittingPasses = 3;
// Relative to the requested size, not to the size of the current pass.
constexpr float MaxGrowth = 2.0f;
constexpr float GrowthTolerance = 0.0001f;
constexpr float FallbackCharFactor = 0.55f;
// Half of ButtonBorderStroke, as PanelBorderInset is half of PanelBorderStroke: a stroke centred
// on the inset rectangle then stays inside the box. Change each pair together.
constexpr float ButtonBorderInset = 0.75f;
constexpr float PanelBorderInset = 1.0f;
constexpr float NoteRightInset = 8.0f;
constexpr float NoteTopInset = 23.4f;
constexpr float NoteBottomInset = 4.0f;

// A NaN fails the comparison as well and takes the fallback, so a positive size gives a positive
// width; at size 20 the fallback is 11.
float fixedCharWidth(PanelMetrics& metrics, float size) {
    const float width = metrics.charWidth(size);
    return width > 0 ? width : FallbackCharFactor * size;
}

// Counts UTF-16 units, so a surrogate pair takes two columns. Selection offsets count the same
// way.
float characters(std::u16string_view text) {
    return static_cast<float>(text.size());
}

// What a line is: a picture line only when its picture exists; a missing one makes a blank line.
struct LineShape {
    bool picture = false;
    float pictureWidth = 0;
    float pictureHeight = 0;
    float units = 0;
};

// The result runs parallel to request.lines and is indexed with the same j later. It holds no
// font-dependent value, so one call serves all the fitting passes.
std::vector<LineShape> shapeLines(const PanelRequest& request, PanelMetrics& metrics) {
    std::vector<LineShape> shapes;
    shapes.reserve(request.lines.size());
    for (const PanelLine& line : request.lines) {
        LineShape shape;
        if (line.picture != InfoPicture::None) {
            const auto [width, height] = metrics.pictureSize(line.picture);
            shape.picture = width > 0 && height > 0;
            shape.pictureWidth = width;
            shape.pictureHeight = height;
        }
        // Both heights are in line units; the picture's pixel size only sets its proportions.
        shape.units = shape.picture ? line.pictureHeight : line.lineHeight;
        shapes.push_back(shape);
    }
    return shapes;
}

// The widths of the texts and of the button row at font size s.
struct Widths {
    std::vector<float> lines;  // 0 for pictures and empty texts
    float text = 0;            // the widest line
    float buttons = 0;         // the whole button row, gaps included
};

// cw must belong to the same size, because fixed-pitch lines and all button labels are counted in
// it. With cw 10 and size 20, a four-letter button is 40 + 2 * 11 = 62 wide, and two of them make
// a row of 135 with the gap between.
Widths measure(const PanelRequest& request, const std::vector<LineShape>& shapes, float size,
               float cw, PanelMetrics& metrics) {
    Widths widths;
    widths.lines.assign(request.lines.size(), 0.0f);
    for (std::size_t j = 0; j < request.lines.size(); ++j) {
        const PanelLine& line = request.lines[j];
        if (shapes[j].picture || line.text.empty()) continue;
        widths.lines[j] = request.proportional ? metrics.textWidth(line.text, size, line.bold)
                                               : characters(line.text) * cw;
        widths.text = std::max(widths.text, widths.lines[j]);
    }
    if (!request.buttons.empty()) {
        const float gap = GapFactor * size;
        for (const std::u16string& label : request.buttons) {
            widths.buttons += characters(label) * cw + 2 * gap;
        }
        // size() - 1 is unsigned and would wrap on an empty list, so it must stay inside this
        // check.
        widths.buttons += static_cast<float>(request.buttons.size() - 1) * gap;
    }
    return widths;
}

// The bound keeps the shift count below 32; buttons from index 32 on are never active.
bool buttonActive(const PanelRequest& request, std::size_t k) {
    return k < 32 && (request.activeButtons >> k & 1u) != 0;
}

// Must be called after the panel box, font size and character width are set in out. buttonsWidth
// has to come from measure at that same size, or the row would not be centred.
void layOutButtons(const PanelRequest& request, float units, float buttonsWidth, PanelLayout& out) {
    const float s = out.fontSize;
    const float cw = out.charWidth;
    const float lineH = LineFactor * s;
    const float gap = GapFactor * s;
    const float bh = ButtonHeightUnits * lineH;
    const float by =
        out.panel.top + MarginFactor * s + units * lineH + (ButtonRowUnits * lineH - bh) * 0.5f;
    // Centres a label 1.3 s high in the button, but never starts it above the button's top.
    const float labelTop = std::max(by, by + (bh - LabelHeightFactor * s) * 0.5f);
    float bx = out.panel.left + (out.panel.width() - buttonsWidth) * 0.5f;
    for (std::size_t k = 0; k < request.buttons.size(); ++k) {
        const std::u16string& label = request.buttons[k];
        const float labelWidth = characters(label) * cw;
        const float bw = labelWidth + 2 * gap;
        PanelButton button;
        button.active = buttonActive(request, k);
        button.fillColour = button.active ? SelectionFill : ButtonFill;
        button.labelColour = button.active ? SelectionText : ButtonText;
        button.box = {bx, by, bx + bw, by + bh};
        button.border = {bx + ButtonBorderInset, by + ButtonBorderInset,
                         bx + bw - ButtonBorderInset, by + bh - ButtonBorderInset};
        button.label = {
            label,
            button.labelColour,
            PanelFont::FixedPitch,
            false,
            {bx + gap, labelTop, bx + gap + labelWidth + cw, labelTop + LabelBoxFactor * s}};
        out.buttons.push_back(std::move(button));
        if (request.recordsGeometry) {
            // The gap between two buttons belongs to neither region, so a click there hits no
            // button.
            out.clickRegions.push_back({static_cast<int>(k), bx, by, bx + bw, by + bh});
        }
        bx += bw + gap;
    }
}

}  // namespace

// Fits the font first and then measures again at the final size, since the last pass may have
// changed it after measuring. Positions are computed from that last measurement alone.
PanelLayout layoutPanel(const PanelRequest& request, float windowWidth, float windowHeight,
                        PanelMetrics& metrics) {
    PanelLayout out;
    if (request.lines.empty()) return out;
    // Set before the window check on purpose: a panel that cannot be drawn in a tiny window still
    // clears the old click regions in recordPanel.
    out.records = request.recordsGeometry;
    const float availW = windowWidth - WindowInset;
    const float availH = windowHeight - WindowInset;
    // Written as negated comparisons so that NaN is rejected too. A positive size also keeps needW
    // and the divisions below valid.
    if (!(availW > 0) || !(availH > 0) || !(request.fontSize > 0)) return out;

    const std::vector<LineShape> shapes = shapeLines(request, metrics);
    float units = 0;
    for (const LineShape& shape : shapes) units += shape.units;
    const float rowUnits = request.buttons.empty() ? 0.0f : ButtonRowUnits;

    // Fit: scale the font by how far the panel misses the window, at most three times.
    const float requested = request.fontSize;
    float s = requested;
    // Several passes are needed because proportional text need not scale exactly with the font
    // size. A panel that only shrinks stops as soon as it fits.
    for (int pass = 0; pass < FittingPasses; ++pass) {
        const Widths widths = measure(request, shapes, s, fixedCharWidth(metrics, s), metrics);
        // The button row is compared without the text padding, so it may reach the panel's edges.
        const float needW = std::max(2 * PadFactor * s + widths.text, widths.buttons);
        const float needH = (rowUnits + units) * LineFactor * s + 2 * MarginFactor * s;
        float f = 1;
        if (needW > availW) f = availW / needW;
        if (needH > availH) f = std::min(f, availH / needH);
        if (request.allowGrow) {
            const float room = std::min(availW / needW, availH / needH);
            // The cap applies to the total growth: from a requested 18 with room 3, the first pass
            // doubles s to 36; in the second the cap gives f = 1 and the loop ends. When room is 1
            // or less, f keeps the shrink factor found above.
            if (room > 1) f = std::min(room, MaxGrowth * requested / s);
            if (f >= 1 - GrowthTolerance && f <= 1 + GrowthTolerance) break;
        } else if (f >= 1) {
            break;
        }
        s *= f;
    }

    const float cw = fixedCharWidth(metrics, s);
    const float pad = PadFactor * s;
    const float lineH = LineFactor * s;
    const float margin = MarginFactor * s;
    const Widths widths = measure(request, shapes, s, cw, metrics);
    // The passes may end before the panel fits exactly, so the box is cut to the window here.
    const float panelW = std::min(windowWidth, std::max(2 * pad + widths.text, widths.buttons));
    const float panelH = std::min(windowHeight, (rowUnits + units) * lineH + 2 * margin);
    const float left = std::max(0.0f, (windowWidth - panelW) * 0.5f);
    float top = std::max(0.0f, windowHeight * request.anchorY - panelH * 0.5f);
    // panelH is at most windowHeight, so top stays at 0 or above. For height 600, anchorY 0.9 and
    // a panel 160 high, top is first 460, the bottom would be 620, and top becomes 440.
    if (top + panelH > windowHeight) top = windowHeight - panelH;

    out.drawn = true;
    out.fontSize = s;
    out.charWidth = cw;
    out.panel = {left, top, left + panelW, top + panelH};
    out.border = {left + PanelBorderInset, top + PanelBorderInset, left + panelW - PanelBorderInset,
                  top + panelH - PanelBorderInset};
    out.geometry = {
        true, left + pad, top + margin, lineH, cw, static_cast<int>(request.lines.size()),
        left, top,        panelW,       panelH};

    const PanelFont font = request.proportional ? PanelFont::Proportional : PanelFont::FixedPitch;
    float y = top + margin;
    for (std::size_t j = 0; j < request.lines.size(); ++j) {
        const PanelLine& line = request.lines[j];
        const LineShape& shape = shapes[j];
        const float h = lineH * shape.units;
        if (shape.picture) {
            const float k =
                std::min(h / shape.pictureHeight, (panelW - 2 * pad) / shape.pictureWidth);
            const float x = left + (panelW - k * shape.pictureWidth) * 0.5f;
            const float py = y + (h - k * shape.pictureHeight) * 0.5f;
            // A panel cut narrower than its padding leaves no room for the picture.
            if (k > 0) {
                out.pictures.push_back(
                    {line.picture,
                     {x, py, x + k * shape.pictureWidth, py + k * shape.pictureHeight}});
            }
        } else if (!line.text.empty()) {
            const float width = widths.lines[j];
            const float x = request.centred ? left + (panelW - width) * 0.5f : left + pad;
            const auto& selection = request.selection;
            // The start and the end are checked against the text before substr, which throws when
            // the start lies past the end. A selection that does not fit is dropped, and the line
            // is still drawn.
            if (selection && selection->line == static_cast<int>(j) && cw > 0 &&
                selection->start >= 0 && selection->length > 0 &&
                static_cast<std::size_t>(selection->start) + selection->length <=
                    line.text.size()) {
                // Offsets are multiplied by the fixed-pitch width, so the highlight matches the
                // characters only in a fixed-pitch panel.
                const float from = x + static_cast<float>(selection->start) * cw;
                const float to = x + static_cast<float>(selection->start + selection->length) * cw;
                out.highlight =
                    PanelHighlight{{from - 1, y + 1, to + 1, y + h - 1},
                                   SelectionFill,
                                   {line.text.substr(static_cast<std::size_t>(selection->start),
                                                     static_cast<std::size_t>(selection->length)),
                                    SelectionText,
                                    font,
                                    line.bold,
                                    {from, y, to + cw, y + h}}};
            }
            // The box is one character wider than the measured text; underline and click region
            // use the measured width.
            out.texts.push_back(
                {line.text, line.colour, font, line.bold, {x, y, x + width + cw, y + h}});
            if (line.underline) {
                const float uy = y + UnderlineOffsetFactor * s;
                const float thickness = s > 8 ? UnderlineFactor * s : 1.0f;
                out.underlines.push_back({{x, uy, x + width, uy + thickness}, line.colour});
                if (request.recordsGeometry) {
                    const float slack = LinkSlackFactor * s;
                    // The index is the number of regions so far, so links count from 0 in line
                    // order. This relies on the buttons being added after this loop.
                    out.clickRegions.push_back({static_cast<int>(out.clickRegions.size()),
                                                x - slack, y, x + width + slack, y + h});
                }
            }
        }
        // Blank lines advance y too, which keeps later lines at the heights counted in units.
        y += h;
    }
    if (!request.buttons.empty()) layOutButtons(request, units, widths.buttons, out);
    return out;
}

// A recording layout that was not drawn has an empty region list, so no old rectangle stays
// clickable, while frame.panel keeps its previous geometry.
void recordPanel(const PanelLayout& layout, FrameRecord& frame) {
    if (!layout.records) return;
    frame.clickRegions = layout.clickRegions;
    if (layout.drawn) frame.panel = layout.geometry;
}

// For a panel whose right edge is 700 and bottom 450, a note 80 wide gets the box 612, 426.6, 692,
// 446. The left edge is not limited, so a wide note can extend past the panel.
std::optional<PanelBox> cornerNoteBox(const PanelGeometry& panel, float noteWidth,
                                      float windowWidth, float windowHeight) {
    if (!(windowWidth > 0) || !(windowHeight > 0)) return std::nullopt;
    float right = windowWidth;
    float bottom = windowHeight;
    if (panel.valid && panel.width > 0) {
        right = panel.left + panel.width;
        bottom = panel.top + panel.height;
    }
    return PanelBox{right - noteWidth - NoteRightInset, bottom - NoteTopInset,
                    right - NoteRightInset, bottom - NoteBottomInset};
}

}  // namespace kobalux
