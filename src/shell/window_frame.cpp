/*
 * Computes where the mouse can size the window, where windows open, what the About window says and
 * what the resize log records. The zones, rectangles and texts depend on their arguments alone;
 * ResizeLog is the part that keeps state and reaches the environment and the file system. It
 * settles on its first record call whether it writes at all.
 */
#include "shell/window_frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace kobalux {

ResizeZone resizeZoneAt(int x, int y, int width, int height, bool fullScreen) {
    if (fullScreen) return ResizeZone::Client;
    // At width 800, x up to 7 is left and x from 792 is right; points outside the area count as
    // its edges too.
    const bool left = x < ResizeBand;
    const bool right = x >= width - ResizeBand;
    const bool top = y < ResizeBand;
    const bool bottom = y >= height - ResizeBand;
    // Corners go before edges, since a corner point meets both edge tests. Where bands overlap in
    // a tiny area, left wins over right and top over bottom.
    if (left && top) return ResizeZone::TopLeft;
    if (right && top) return ResizeZone::TopRight;
    if (left && bottom) return ResizeZone::BottomLeft;
    if (right && bottom) return ResizeZone::BottomRight;
    if (left) return ResizeZone::Left;
    if (right) return ResizeZone::Right;
    if (top) return ResizeZone::Top;
    if (bottom) return ResizeZone::Bottom;
    return ResizeZone::Client;
}

namespace {

// A window of at most width x height, at least 320 x 240, margin pixels smaller than the area
// where it can be, centred in it. The halves are truncated toward zero, so a window larger than
// a tiny area starts half its overhang (rounded toward zero) before the area's corner.
ScreenRect centredIn(const ScreenRect& area, int width, int height, int margin) {
    ScreenRect r;
    // The minimum is applied last and so beats the area: width 300 with margin 32 gives 268,
    // raised to 320, and left becomes area.left - 10.
    r.width = std::max(std::min(width, area.width - margin), MinimumWindowWidth);
    r.height = std::max(std::min(height, area.height - margin), MinimumWindowHeight);
    r.left = area.left + (area.width - r.width) / 2;
    r.top = area.top + (area.height - r.height) / 2;
    return r;
}

}  // namespace

ScreenRect mainWindowRect(const ScreenRect& area) {
    // An area of 1920 x 1040 at (0, 0) gives 1000 x 860 at (460, 90).
    return centredIn(area, 1000, 860, 32);
}

ScreenRect aboutWindowRect(const ScreenRect& area) {
    return centredIn(area, 640, 560, 24);
}

std::u16string aboutText(std::u16string_view licence) {
    std::u16string text = u"Kobalux - Heathkit ET-3400 emulator\r\n";
    text += u"Version 2.0\r\n";
    text += u"Written for the Kobalux project; free software under the MIT licence below.\r\n\r\n";
    text += licence;
    return text;
}

std::string resizeLogLine(unsigned width, unsigned height, const BoardFit& fit) {
    char line[128];
    std::snprintf(line, sizeof line, "client %ux%u factor=%.4f left=%.1f top=%.1f\n", width, height,
                  static_cast<double>(fit.scale), static_cast<double>(fit.offsetX),
                  static_cast<double>(fit.offsetY));
    return line;
}

ResizeLog::ResizeLog(std::optional<std::string> variable, std::filesystem::path folder)
    : variable_(std::move(variable)), folder_(std::move(folder)) {}

ResizeLog::ResizeLog() : fromEnvironment_(true) {}

void ResizeLog::record(unsigned width, unsigned height, const BoardFit& fit) {
    if (!decided_) {
        // Set before the folder lookup, so a failed lookup is not tried again and the log stays
        // off.
        decided_ = true;
        if (fromEnvironment_) {
            if (const char* value = std::getenv("KOBALUX_RESIZE_LOG")) variable_ = value;
            std::error_code error;
            folder_ = std::filesystem::temp_directory_path(error);
            if (error) return;  // no temporary directory: no log
        }
        // "1" and "1abc" enable the log, "0" and the eight characters "12345678" do not; an unset
        // variable ends the test before its size is read.
        enabled_ = variable_ && variable_->size() <= 7 && variable_->starts_with('1');
    }
    if (!enabled_) return;
    // Opened and closed for each line, so a line is handed to the file before record returns;
    // binary mode keeps the bare \n.
    std::ofstream out(file(), std::ios::app | std::ios::binary);
    if (out) out << resizeLogLine(width, height, fit);
}

}  // namespace kobalux
