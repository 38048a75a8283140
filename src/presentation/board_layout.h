// Fixed geometry of the board picture in board-image pixels: LED segment rectangles, digit
// offsets, hit-mask colours and extents, overlay regions and the LED sprite crops.
#pragma once

#include <array>
#include <cstdint>

namespace kobalux {

// A rectangle given by its corner and size (segment rectangles).
struct LayoutRect {
    int x;
    int y;
    int width;
    int height;
};

// Inclusive pixel bounds (hit-mask extents and overlay regions).
struct PixelBounds {
    int left;
    int top;
    int right;
    int bottom;
    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
    constexpr bool contains(int x, int y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

// A crop of the sprite sheet; right and bottom are exclusive.
struct SpriteCrop {
    int left;
    int top;
    int right;
    int bottom;
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
};

struct DigitOffset {
    int dx;
    int dy;
};

// A clickable region of the hit mask: its exact colour (0xAARRGGBB) and extent.
struct MaskRegion {
    uint32_t colour;
    PixelBounds extent;
};

struct KeyColour {
    uint32_t colour;
    char key;
    PixelBounds extent;
};

enum class SegmentSprite : uint8_t { Horizontal, Vertical, DecimalPoint };

struct BoardLayout {
    static constexpr int imageWidth = 2500;
    static constexpr int imageHeight = 2317;
    static constexpr int digitCount = 6;
    static constexpr int segmentCount = 8;

    // Segments of the leftmost digit, indexed by latch segment number: g f e d c b a dp.
    static constexpr std::array<LayoutRect, segmentCount> segmentRect{{
        {1474, 688, 40, 23},  // 0 g, middle bar
        {1466, 660, 30, 40},  // 1 f, upper left
        {1460, 694, 30, 40},  // 2 e, lower left
        {1473, 718, 40, 23},  // 3 d, bottom bar
        {1498, 691, 30, 40},  // 4 c, lower right
        {1503, 660, 30, 40},  // 5 b, upper right
        {1482, 657, 40, 23},  // 6 a, top bar
        {1521, 721, 22, 20},  // 7 decimal point
    }};

    // Added to every segment rectangle of a digit; digit 0 is the rightmost.
    static constexpr std::array<DigitOffset, digitCount> digitOffset{{
        {810, 2},
        {648, 6},
        {486, 8},
        {324, 3},
        {162, 1},
        {0, 0},
    }};

    static constexpr SegmentSprite segmentSprite(int segment) {
        if (segment == 7) return SegmentSprite::DecimalPoint;
        if (segment == 0 || segment == 3 || segment == 6) return SegmentSprite::Horizontal;
        return SegmentSprite::Vertical;
    }

    // Crops of the LED sprite sheet; the horizontal and vertical crops share columns 59-61.
    static constexpr SpriteCrop decimalPointSprite{0, 0, 22, 20};
    static constexpr SpriteCrop horizontalSegmentSprite{22, 0, 62, 23};
    static constexpr SpriteCrop verticalSegmentSprite{59, 0, 89, 40};

    static constexpr SpriteCrop spriteCrop(SegmentSprite sprite) {
        switch (sprite) {
            case SegmentSprite::Horizontal: return horizontalSegmentSprite;
            case SegmentSprite::Vertical: return verticalSegmentSprite;
            case SegmentSprite::DecimalPoint: break;
        }
        return decimalPointSprite;
    }

    // Where the two overlays are opaque.
    static constexpr PixelBounds powerOffOverlay{207, 208, 589, 316};
    static constexpr PixelBounds ramChipsOverlay{622, 613, 1016, 706};

    // Hit-mask regions other than the hex keys.
    static constexpr MaskRegion powerSwitch{0xFFFFFFFF, {362, 171, 641, 361}};
    static constexpr MaskRegion resetKey{0xFF800080, {2123, 2031, 2289, 2184}};
    static constexpr MaskRegion processorChip{0xFF808080, {649, 920, 1139, 1081}};
    static constexpr MaskRegion optionalRamSockets{0xFF202020, {624, 608, 1013, 711}};
    static constexpr MaskRegion standardRamChips{0xFF404040, {164, 614, 562, 707}};
    static constexpr MaskRegion romChip{0xFF101010, {1599, 896, 1945, 1106}};
    static constexpr MaskRegion keypadBacking{0xFFEEEEEE, {1828, 1132, 2402, 2214}};

    // The sixteen hex keys, key 0 first; searched in this order.
    static constexpr std::array<KeyColour, 16> keyColour{{
        {0xFFFF00FF, '0', {1944, 2031, 2109, 2184}},
        {0xFFFFFF00, '1', {1862, 1860, 2028, 2013}},
        {0xFF808000, '2', {2034, 1859, 2200, 2013}},
        {0xFF404000, '3', {2210, 1861, 2376, 2015}},
        {0xFF00FFFF, '4', {1865, 1690, 2021, 1850}},
        {0xFF008080, '5', {2038, 1691, 2194, 1852}},
        {0xFF004040, '6', {2212, 1691, 2368, 1852}},
        {0xFFFF0000, '7', {1869, 1521, 2028, 1680}},
        {0xFF800000, '8', {2034, 1516, 2195, 1679}},
        {0xFF400000, '9', {2205, 1518, 2366, 1681}},
        {0xFF00FF00, 'A', {1875, 1337, 2034, 1508}},
        {0xFF008000, 'B', {2040, 1335, 2209, 1508}},
        {0xFF004000, 'C', {2214, 1331, 2371, 1512}},
        {0xFF0000FF, 'D', {1860, 1158, 2030, 1325}},
        {0xFF000080, 'E', {2038, 1158, 2209, 1325}},
        {0xFF000040, 'F', {2228, 1163, 2371, 1327}},
    }};
};

}  // namespace kobalux
