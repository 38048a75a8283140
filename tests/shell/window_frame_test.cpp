/*
 * Checks the rules around the window's frame: which edge or corner a point falls on, where the
 * main and About windows open in a work area, what the About text holds, and when a resize is
 * logged. The geometry and text tests compare plain function results with tables. The log tests
 * give each case a numbered folder inside the fixture's temporary directory, record two resizes
 * through one ResizeLog and read the file back, so lines of one case cannot count in another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/window_frame.h"
#include "support/temp_dir.h"

namespace kobalux {
namespace {

TEST(ResizeZones, TheOuterEightPixelsSizeTheWindow) {
    struct Case {
        int x, y;
        ResizeZone zone;
    };
    const int w = 1000, h = 860;
    // The band is 8 pixels deep: with w = 1000, x from 0 to 7 is left and from 992 to 999 is
    // right, so 8 and 991 are already Client. Where two bands meet the corner wins, and a point
    // outside the window, x = -5, still counts as the left edge.
    const Case cases[] = {
        {3, 3, ResizeZone::TopLeft},        {w - 1, 0, ResizeZone::TopRight},
        {0, h - 1, ResizeZone::BottomLeft}, {w - 8, h - 8, ResizeZone::BottomRight},
        {w - 8, 430, ResizeZone::Right},    {7, 430, ResizeZone::Left},
        {500, 7, ResizeZone::Top},          {500, h - 8, ResizeZone::Bottom},
        {8, 8, ResizeZone::Client},         {w - 9, h - 9, ResizeZone::Client},
        {-5, 430, ResizeZone::Left},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resizeZoneAt(c.x, c.y, w, h, false), c.zone) << c.x << "," << c.y;
        // With the last argument true no point sizes the window, not even a corner.
        EXPECT_EQ(resizeZoneAt(c.x, c.y, w, h, true), ResizeZone::Client) << c.x << "," << c.y;
    }
}

TEST(MainWindow, SizedAndCentredInTheWorkArea) {
    struct Case {
        ScreenRect area;
        ScreenRect window;
    };
    // The window is 1000 x 860, or the area less 32 each way where that is smaller, but at least
    // 320 x 240: 900 x 700 gives 868 x 668. Centring adds half the spare room to the area's
    // origin, as in 1920 + (1280 - 1000) / 2 = 2060; for a width of 301, -19 / 2 gives -9.
    const Case cases[] = {
        {{0, 0, 1920, 1050}, {460, 95, 1000, 860}},     {{0, 0, 900, 700}, {16, 16, 868, 668}},
        {{0, 0, 300, 200}, {-10, -20, 320, 240}},        // the minimum sticks out of a tiny area
        {{0, 0, 301, 201}, {-9, -19, 320, 240}},         // halves truncated toward zero
        {{1920, 30, 1280, 993}, {2060, 96, 1000, 860}},  // a second screen, a panel at the top
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mainWindowRect(c.area), c.window) << c.area.width << " x " << c.area.height;
    }
}

TEST(AboutWindow, SizedAndCentredInTheWorkArea) {
    EXPECT_EQ(aboutWindowRect({0, 0, 1920, 1040}), (ScreenRect{640, 240, 640, 560}));
    EXPECT_EQ(aboutWindowRect({0, 0, 300, 200}), (ScreenRect{-10, -20, 320, 240}));
    // Here 24 comes off each side length, 600 - 24 = 576, and half of it, 12, is added to the
    // origin.
    EXPECT_EQ(aboutWindowRect({100, 50, 600, 500}), (ScreenRect{112, 62, 576, 476}));
}

TEST(AboutWindow, TextIsNameVersionNoticeThenTheLicence) {
    const std::u16string text = aboutText(u"MIT License\r\n...");
    EXPECT_TRUE(text.starts_with(u"Kobalux - Heathkit ET-3400 emulator\r\nVersion 2.0\r\n"));
    EXPECT_TRUE(text.ends_with(u"\r\n\r\nMIT License\r\n..."));
    EXPECT_TRUE(aboutText(u"").ends_with(u"\r\n\r\n"));  // a missing licence leaves it out
}

using ResizeLogFile = testing::TempDirTest;

TEST_F(ResizeLogFile, OneLinePerResizeOnlyWhenTheVariableStartsWithOne) {
    const BoardFit fit{0.37117f, 36.04f, 0.0f};
    // The factor is rounded to four decimals and the offsets to one.
    EXPECT_EQ(resizeLogLine(1000, 860, fit), "client 1000x860 factor=0.3712 left=36.0 top=0.0\n");
    struct Case {
        std::optional<std::string> value;
        bool writes;
    };
    // A leading 1 is not enough: seven characters still write, eight do not.
    const Case cases[] = {{"1", true}, {"1234567", true},     {"12345678", false}, {"0", false},
                          {"", false}, {std::nullopt, false}, {"yes", false}};
    int n = 0;
    for (const Case& c : cases) {
        const auto folder = dir / std::to_string(n++);
        std::filesystem::create_directories(folder);
        ResizeLog log(c.value, folder);
        log.record(868, 668, fit);
        log.record(1000, 860, fit);
        // Read while the log still exists, so each line must have reached the file when record
        // returns. A file that was never created reads as empty text.
        std::ifstream in(log.file());
        std::stringstream lines;
        lines << in.rdbuf();
        EXPECT_EQ(lines.str(), c.writes ? "client 868x668 factor=0.3712 left=36.0 top=0.0\n"
                                          "client 1000x860 factor=0.3712 left=36.0 top=0.0\n"
                                        : "")
            << c.value.value_or("(unset)");
    }
}

// The variable is looked at on the first resize only, and the file goes into the temporary
// directory the environment names.
TEST_F(ResizeLogFile, TheEnvironmentIsReadOnceOnTheFirstResize) {
    struct Case {
        const char* atFirst;  // nullptr: unset
        const char* later;
        int lines;
    };
    const Case cases[] = {{"1", "0", 2}, {nullptr, "1", 0}, {"0", "1", 0}};
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied because the setenv calls below may invalidate the pointer getenv returned.
    const std::string savedTmp = oldTmp != nullptr ? oldTmp : "";
    int n = 0;
    for (const Case& c : cases) {
        const auto folder = dir / std::to_string(n++);
        std::filesystem::create_directories(folder);
        setenv("TMPDIR", folder.c_str(), 1);
        if (c.atFirst != nullptr) {
            setenv("KOBALUX_RESIZE_LOG", c.atFirst, 1);
        } else {
            // Needed because the case before left its later value set.
            unsetenv("KOBALUX_RESIZE_LOG");
        }
        ResizeLog log;
        log.record(868, 668, BoardFit{});
        setenv("KOBALUX_RESIZE_LOG", c.later, 1);
        log.record(1000, 860, BoardFit{});
        std::ifstream in(folder / "kobalux_resize.log");
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        EXPECT_EQ(lines, c.lines) << (c.atFirst != nullptr ? c.atFirst : "(unset)");
    }
    unsetenv("KOBALUX_RESIZE_LOG");
    if (oldTmp != nullptr) {
        setenv("TMPDIR", savedTmp.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

}  // namespace
}  // namespace kobalux
