// Where the last text panel went: its geometry (read by the RAM entry to map a click to a
// byte) and its clickable rectangles (read by the pointer routing). Filled by the painter.
#pragma once

namespace kobalux {

struct PanelGeometry {
    bool valid = false;      // a panel has been laid out at least once
    float textLeft = 0;      // where left-aligned text starts
    float firstLineTop = 0;  // top of the first line
    float lineHeight = 0;    // one line unit
    float charWidth = 0;     // one fixed-pitch character at the final font size
    int lineCount = 0;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// A button or a link of the last panel; index is its position in the panel's list.
struct ClickRegion {
    int index = 0;
    float left = 0;
    float top = 0;
    float right = 0;   // exclusive
    float bottom = 0;  // exclusive

    bool contains(float x, float y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

}  // namespace kobalux
