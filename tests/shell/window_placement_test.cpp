#include <gtest/gtest.h>

#include "shell/window_placement.h"

namespace kobalux {
namespace {

TEST(WindowPlacement, ShrinksToTheAreaAndCentres) {
    struct Case {
        int left, top, width, height;
        WindowPlacement expected;
    };
    const Case cases[] = {
        {0, 0, 1920, 1050, {460, 95, 1000, 860}},     {0, 0, 900, 700, {16, 16, 868, 668}},
        {0, 0, 300, 200, {-10, -20, 320, 240}},        // the minimum overhangs a tiny area
        {1920, 30, 1280, 993, {2060, 96, 1000, 860}},  // a second screen, a panel at the top
        {0, 0, 301, 201, {-9, -19, 320, 240}},         // halves truncated toward zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeMainWindow(c.left, c.top, c.width, c.height), c.expected)
            << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace kobalux
