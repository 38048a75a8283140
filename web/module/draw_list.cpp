/*
 * Turns the trainer's frame plan into three separate JSON texts, one for each canvas layer.
 * drawList plans once, then fills each layer with a JsonWriter of its own; board positions go
 * through the scale and offset of BoardFit, while panel positions are written as layoutPanel gives
 * them. The panel pass also writes to the trainer's frame, and the corner note is placed from what
 * was recorded there, so its steps have a fixed order. segmentBoxes and boardPartBoxes use the
 * same board mapping without planning a frame.
 */
#include "draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "json_writer.h"
#include "presentation/panel_layout.h"
#include "shell/frame_plan.h"
#include "shell/trainer.h"

namespace kobalux::web {
namespace {

std::string css(const Colour& c) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    // The longest result, "rgba(255,255,255,1.000)", has 23 characters, so the text is never cut
    // short.
    char text[48];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", byte(c.red), byte(c.green),
                  byte(c.blue), std::clamp(c.alpha, 0.0f, 1.0f));
    return text;
}

// Writes the four edges unscaled, unlike rect, which writes a width and a height.
void box(JsonWriter& json, const PanelBox& b) {
    json.beginArray().number(b.left).number(b.top).number(b.right).number(b.bottom).endArray();
}

// Maps board pixels to client pixels: the offset moves only the corner, while the scale applies to
// corner and size. With scale 0.5 and offsetX 10, a rectangle at left 100 and 40 wide comes out at
// left 60 and 20 wide.
void rect(JsonWriter& json, const BoardFit& fit, const Rect& r) {
    json.beginArray()
        .number(fit.offsetX + static_cast<float>(r.left) * fit.scale)
        .number(fit.offsetY + static_cast<float>(r.top) * fit.scale)
        .number(static_cast<float>(r.width()) * fit.scale)
        .number(static_cast<float>(r.height()) * fit.scale)
        .endArray();
}

// Appends exactly one array, so it serves both as an element of "texts" and as the value after a
// key.
void text(JsonWriter& json, const PanelText& t) {
    json.beginArray()
        .string(t.text)
        .string(css(t.colour))
        .boolean(t.font == PanelFont::FixedPitch)
        .boolean(t.bold)
        .number(t.box.left)
        .number(t.box.top)
        .endArray();
}

// A note for the panel's corner (the information screen's version).
struct CornerNote {
    std::u16string text;
    PanelBox box;
};

// The inner arrays carry no names, so the order of the calls is the format the script reads. A
// missing highlight or note is written as null, which gives every panel object the same members.
void panel(JsonWriter& json, const PanelLayout& layout, const std::optional<CornerNote>& note) {
    json.beginObject();
    json.key("size").number(layout.fontSize);
    json.key("fill").beginArray();
    box(json, layout.panel);
    json.string(css(PanelFill)).endArray();
    json.key("border").beginArray();
    box(json, layout.border);
    json.string(css(PanelBorder)).number(PanelBorderStroke).endArray();
    json.key("pictures").beginArray();
    for (const PanelPicture& p : layout.pictures) {
        // The picture goes out as its enumerator's integer value, so renumbering that enum changes
        // what the script receives.
        json.beginArray().number(static_cast<int>(p.picture));
        box(json, p.target);
        json.endArray();
    }
    json.endArray();
    json.key("highlight");
    if (layout.highlight) {
        json.beginObject().key("fill").beginArray();
        box(json, layout.highlight->fill);
        json.string(css(layout.highlight->fillColour)).endArray();
        json.key("text");
        text(json, layout.highlight->characters);
        json.endObject();
    } else {
        json.null();
    }
    json.key("texts").beginArray();
    for (const PanelText& t : layout.texts) text(json, t);
    json.endArray();
    json.key("underlines").beginArray();
    for (const PanelUnderline& u : layout.underlines) {
        json.beginArray();
        box(json, u.box);
        json.string(css(u.colour)).endArray();
    }
    json.endArray();
    json.key("buttons").beginArray();
    for (const PanelButton& b : layout.buttons) {
        json.beginObject().key("fill").beginArray();
        box(json, b.box);
        json.string(css(b.fillColour)).endArray();
        json.key("border").beginArray();
        box(json, b.border);
        json.string(css(b.labelColour)).number(ButtonBorderStroke).endArray();
        json.key("label");
        text(json, b.label);
        json.endObject();
    }
    json.endArray();
    json.key("note");
    if (note) {
        json.beginObject().key("text").string(note->text);
        json.key("colour").string(css(CornerNoteColour));
        json.key("size").number(CornerNoteFontSize);
        json.key("box");
        box(json, note->box);
        json.endObject();
    } else {
        json.null();
    }
    json.endObject();
}

// The board pixels around all the display's segments.
Rect displayBox() {
    // Starts the union from a real segment; an empty rectangle at 0, 0 would stretch the box to
    // the board's corner.
    Rect box = BoardLayout.segmentOnBoard(0, 0);
    for (int digit = 0; digit < BoardLayout.digitCount; ++digit) {
        for (int segment = 0; segment < BoardLayout.segmentCount; ++segment) {
            const Rect r = BoardLayout.segmentOnBoard(digit, segment);
            box = {std::min(box.left, r.left), std::min(box.top, r.top),
                   std::max(box.right, r.right), std::max(box.bottom, r.bottom)};
        }
    }
    return box;
}

}  // namespace

DrawList drawList(Trainer& t, PanelMetrics& metrics, float width, float height, uint64_t now) {
    const FramePlan plan = planFrame(t, now);
    const BoardFit& fit = t.frame.fit;
    DrawList list;

    JsonWriter board;
    board.beginObject().key("board");
    rect(board, fit, Rect{0, 0, BoardLayout.imageWidth, BoardLayout.imageHeight});
    board.key("ramChips");
    if (plan.ramChips) {
        rect(board, fit, BoardLayout.ramChipsOverlay);
    } else {
        board.null();
    }
    board.key("powerOff");
    if (plan.poweredOff) {
        rect(board, fit, BoardLayout.powerOffOverlay);
    } else {
        board.null();
    }
    list.board = board.endObject().text();

    JsonWriter display;
    display.beginObject().key("box");
    rect(display, fit, displayBox());
    display.key("segments").beginArray();
    // With nothing lit this array is empty, while the box above still covers the whole display.
    for (const LitSegment& segment : litSegments(plan.segmentLatch)) {
        const Rect crop = BoardLayout.spriteCrop(segment.sprite);
        // One flat array of eight numbers: the crop in the sprite picture's own pixels, unscaled,
        // then the target in client pixels. rect can't write the second half, as it would open a
        // nested array.
        display.beginArray()
            .number(crop.left)
            .number(crop.top)
            .number(crop.width())
            .number(crop.height());
        const Rect& on = segment.onBoard;
        display.number(fit.offsetX + static_cast<float>(on.left) * fit.scale)
            .number(fit.offsetY + static_cast<float>(on.top) * fit.scale)
            .number(static_cast<float>(on.width()) * fit.scale)
            .number(static_cast<float>(on.height()) * fit.scale)
            .endArray();
    }
    list.display = display.endArray().endObject().text();

    JsonWriter panels;
    panels.beginArray();
    if (plan.screen) {
        const PanelLayout layout = layoutPanel(*plan.screen, width, height, metrics);
        // Must come before cornerNoteBox, which takes t.frame.panel: otherwise the note would be
        // placed by an earlier frame's panel.
        recordPanel(layout, t.frame);
        std::optional<CornerNote> note;
        if (!plan.cornerNote.empty()) {
            // Measured at the font size the note is written with, since the box depends on this
            // width.
            const float noteWidth = metrics.textWidth(plan.cornerNote, CornerNoteFontSize, false);
            if (const auto at = cornerNoteBox(t.frame.panel, noteWidth, width, height)) {
                note = CornerNote{plan.cornerNote, *at};
            }
        }
        // A layout that isn't drawn has still been recorded above; only its JSON is left out.
        if (layout.drawn) panel(panels, layout, note);
    }
    // Follows the screen in the array and in the recording. Without a drawn screen the notice is
    // element 0, so an index alone doesn't tell which panel it is.
    if (plan.notice) {
        const PanelLayout layout = layoutPanel(*plan.notice, width, height, metrics);
        recordPanel(layout, t.frame);
        if (layout.drawn) panel(panels, layout, std::nullopt);
    }
    list.panels = panels.endArray().text();
    return list;
}

// Digits form the outer loop, so digit 2, segment 3 is element 2 * 8 + 3 = 19; swapping the loops
// would break that index.
std::string segmentBoxes(const Trainer& t) {
    JsonWriter json;
    json.beginArray();
    for (int digit = 0; digit < BoardLayout.digitCount; ++digit) {
        for (int segment = 0; segment < BoardLayout.segmentCount; ++segment) {
            rect(json, t.frame.fit, BoardLayout.segmentOnBoard(digit, segment));
        }
    }
    json.endArray();
    return json.text();
}

std::string boardPartBoxes(const Trainer& t) {
    JsonWriter json;
    json.beginObject();
    for (const KeyColour& key : BoardLayout.keyColour) {
        // The added zero turns the single character into a C string that key() can take.
        const char name[2] = {key.key, 0};
        json.key(name);
        rect(json, t.frame.fit, key.extent);
    }
    const std::pair<const char*, const MaskRegion&> parts[] = {
        {"RESET", BoardLayout.resetKey},
        {"POWER", BoardLayout.powerSwitch},
        {"CPU", BoardLayout.processorChip},
        {"RAM", BoardLayout.optionalRamSockets},
    };
    for (const auto& [name, region] : parts) {
        json.key(name);
        rect(json, t.frame.fit, region.extent);
    }
    json.endObject();
    return json.text();
}

}  // namespace kobalux::web
