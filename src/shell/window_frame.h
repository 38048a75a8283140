// The window frame's rules that need no window system: the 8-pixel resize zones inside the
// client area, the main and About windows' sizes and places, the About text, and the optional
// resize log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "presentation/board_fit.h"

namespace kobalux {

enum class ResizeZone : uint8_t {
    Client,
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

inline constexpr int ResizeBand = 8;  // pixels inside the client area's edges

// The smallest window, also the smallest the main and About windows start at: the menu bar
// whole and the board's digits still legible.
inline constexpr int MinimumWindowWidth = 320;
inline constexpr int MinimumWindowHeight = 240;

// The zone of client point (x, y) in a client area of width x height: the outer 8 pixels are
// sizing edges and corners in windowed mode; in full screen everything is client area.
ResizeZone resizeZoneAt(int x, int y, int width, int height, bool fullScreen);

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The main window in the primary screen's available area: 1000 x 860, but at most 32 pixels
// smaller than the area and at least 320 x 240, centred (it may stick out of a tiny area).
ScreenRect mainWindowRect(const ScreenRect& workArea);

// The About window in the primary screen's available area: at most 640 x 560 and 24 pixels
// smaller than the area, at least 320 x 240, centred (it may stick out of a tiny area).
ScreenRect aboutWindowRect(const ScreenRect& workArea);

// The About window's text: the program's name, its version, the notice, an empty line, then
// the licence text (which may be empty). Lines end in CR LF.
std::u16string aboutText(std::u16string_view licence);

// One line of the resize log, "client WxH factor=F left=L top=T\n".
std::string resizeLogLine(unsigned width, unsigned height, const BoardFit& fit);

// The resize log: enabled when KOBALUX_RESIZE_LOG holds at most 7 characters and starts with
// '1', decided on the first resize and kept for the rest of the process. Each resize then
// appends one line to kobalux_resize.log in the temporary directory; failures are silent.
class ResizeLog {
public:
    // For tests: the variable's value and the folder instead of the environment's.
    ResizeLog(std::optional<std::string> variable, std::filesystem::path folder);
    ResizeLog();  // the environment and the system's temporary directory, read on first use

    void record(unsigned width, unsigned height, const BoardFit& fit);
    std::filesystem::path file() const { return folder_ / "kobalux_resize.log"; }

private:
    bool fromEnvironment_ = false;
    bool decided_ = false;
    bool enabled_ = false;
    std::optional<std::string> variable_;
    std::filesystem::path folder_;
};

}  // namespace kobalux
