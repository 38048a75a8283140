// Fixed geometry of the board picture in board-image pixels: LED segment rectangles, digit
// offsets, hit-mask colours and extents, overlay regions and the LED sprite crops.
// Every rectangle here is half-open: left and top inside, right and bottom just outside.
#pragma once

#include <array>
#include <cstdint>

namespace kobalux {

struct Rect {
    int left;
    int top;
    int right;   // exclusive
    int bottom;  // exclusive
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle given by its corner and size.
constexpr Rect rectAt(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}

// A rectangle given by inclusive pixel bounds, as the picture's tables list them.
constexpr Rect pixelsFromTo(int left, int top, int lastX, int lastY) {
    return {left, top, lastX + 1, lastY + 1};
}

struct DigitOffset {
    int dx;
    int dy;
};

// A clickable region of the hit mask: its exact colour (0xAARRGGBB) and extent.
struct MaskRegion {
    uint32_t colour;
    Rect extent;
};

struct KeyColour {
    uint32_t colour;
    char key;
    Rect extent;
};

enum class SegmentSprite : uint8_t { Horizontal, Vertical, DecimalPoint };

struct BoardGeometry {
    int imageWidth = 2500;
    int imageHeight = 2317;
    int digitCount = 6;
    int segmentCount = 8;

    // Segments of the leftmost digit, indexed by latch segment number: g f e d c b a dp.
    std::array<Rect, 8> segmentRect{{
        rectAt(1474, 688, 40, 23),  // 0 g, middle bar
        rectAt(1466, 660, 30, 40),  // 1 f, upper left
        rectAt(1460, 694, 30, 40),  // 2 e, lower left
        rectAt(1473, 718, 40, 23),  // 3 d, bottom bar
        rectAt(1498, 691, 30, 40),  // 4 c, lower right
        rectAt(1503, 660, 30, 40),  // 5 b, upper right
        rectAt(1482, 657, 40, 23),  // 6 a, top bar
        rectAt(1521, 721, 22, 20),  // 7 decimal point
    }};

    // Added to every segment rectangle of a digit; digit 0 is the rightmost.
    std::array<DigitOffset, 6> digitOffset{{
        {810, 2},
        {648, 6},
        {486, 8},
        {324, 3},
        {162, 1},
        {0, 0},
    }};

    constexpr SegmentSprite segmentSprite(int segment) const {
        if (segment == 7) return SegmentSprite::DecimalPoint;
        if (segment == 0 || segment == 3 || segment == 6) return SegmentSprite::Horizontal;
        return SegmentSprite::Vertical;
    }

    // Where segment s of digit d lies on the board.
    constexpr Rect segmentOnBoard(int digit, int segment) const {
        const Rect r = segmentRect[static_cast<std::size_t>(segment)];
        const DigitOffset o = digitOffset[static_cast<std::size_t>(digit)];
        return {r.left + o.dx, r.top + o.dy, r.right + o.dx, r.bottom + o.dy};
    }

    // Crops of the LED sprite sheet; the horizontal and vertical crops share columns 59-61.
    Rect decimalPointSprite{0, 0, 22, 20};
    Rect horizontalSegmentSprite{22, 0, 62, 23};
    Rect verticalSegmentSprite{59, 0, 89, 40};

    constexpr Rect spriteCrop(SegmentSprite sprite) const {
        switch (sprite) {
            case SegmentSprite::Horizontal:
                return horizontalSegmentSprite;
            case SegmentSprite::Vertical:
                return verticalSegmentSprite;
            case SegmentSprite::DecimalPoint:
                break;
        }
        return decimalPointSprite;
    }

    // Where the two overlays are opaque.
    Rect powerOffOverlay = pixelsFromTo(207, 208, 589, 316);
    Rect ramChipsOverlay = pixelsFromTo(622, 613, 1016, 706);

    // Hit-mask regions other than the hex keys.
    MaskRegion powerSwitch{0xFFFFFFFF, pixelsFromTo(362, 171, 641, 361)};
    MaskRegion resetKey{0xFF800080, pixelsFromTo(2123, 2031, 2289, 2184)};
    MaskRegion processorChip{0xFF808080, pixelsFromTo(649, 920, 1139, 1081)};
    MaskRegion optionalRamSockets{0xFF202020, pixelsFromTo(624, 608, 1013, 711)};
    MaskRegion standardRamChips{0xFF404040, pixelsFromTo(164, 614, 562, 707)};
    MaskRegion romChip{0xFF101010, pixelsFromTo(1599, 896, 1945, 1106)};
    MaskRegion keypadBacking{0xFFEEEEEE, pixelsFromTo(1828, 1132, 2402, 2214)};

    // The sixteen hex keys, key 0 first; searched in this order.
    std::array<KeyColour, 16> keyColour{{
        {0xFFFF00FF, '0', pixelsFromTo(1944, 2031, 2109, 2184)},
        {0xFFFFFF00, '1', pixelsFromTo(1862, 1860, 2028, 2013)},
        {0xFF808000, '2', pixelsFromTo(2034, 1859, 2200, 2013)},
        {0xFF404000, '3', pixelsFromTo(2210, 1861, 2376, 2015)},
        {0xFF00FFFF, '4', pixelsFromTo(1865, 1690, 2021, 1850)},
        {0xFF008080, '5', pixelsFromTo(2038, 1691, 2194, 1852)},
        {0xFF004040, '6', pixelsFromTo(2212, 1691, 2368, 1852)},
        {0xFFFF0000, '7', pixelsFromTo(1869, 1521, 2028, 1680)},
        {0xFF800000, '8', pixelsFromTo(2034, 1516, 2195, 1679)},
        {0xFF400000, '9', pixelsFromTo(2205, 1518, 2366, 1681)},
        {0xFF00FF00, 'A', pixelsFromTo(1875, 1337, 2034, 1508)},
        {0xFF008000, 'B', pixelsFromTo(2040, 1335, 2209, 1508)},
        {0xFF004000, 'C', pixelsFromTo(2214, 1331, 2371, 1512)},
        {0xFF0000FF, 'D', pixelsFromTo(1860, 1158, 2030, 1325)},
        {0xFF000080, 'E', pixelsFromTo(2038, 1158, 2209, 1325)},
        {0xFF000040, 'F', pixelsFromTo(2228, 1163, 2371, 1327)},
    }};
};

// The board picture's geometry; one instance, fixed at compile time.
inline constexpr BoardGeometry BoardLayout{};

}  // namespace kobalux
