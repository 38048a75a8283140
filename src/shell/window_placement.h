// Where the main window opens: 1000 x 860 device-independent pixels, shrunk to fit the screen's
// available area less a 32-pixel margin (but never below 320 x 240), and centred in that area.
#pragma once

namespace kobalux {

inline constexpr int PreferredWindowWidth = 1000;
inline constexpr int PreferredWindowHeight = 860;

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The placement for an available area with its top-left corner at (left, top).
WindowPlacement placeMainWindow(int left, int top, int areaWidth, int areaHeight);

}  // namespace kobalux
