#include "board/display_text.h"

#include <algorithm>

#include "board/board_io.h"

namespace kobalux {

// Ascending by pattern, so that a lookup is a binary search. Beside the digits and the monitor's
// own letters (A b C c d E F H I n o P r U) it holds the letters programs spell words with.
const std::array<SegmentGlyph, 42> SegmentFont = {{
    {0x00, ' ', ""},    {0x01, '-', ""},  {0x05, 'r', ""},  {0x06, 'I', "l"}, {0x08, '_', ""},
    {0x09, '=', ""},    {0x0D, 'c', ""},  {0x0E, 'L', ""},  {0x0F, 't', ""},  {0x10, 'i', ""},
    {0x15, 'n', ""},    {0x17, 'h', ""},  {0x1C, 'u', "v"}, {0x1D, 'o', ""},  {0x1F, 'b', ""},
    {0x30, '1', "l"},   {0x33, '4', ""},  {0x37, 'H', "X"}, {0x38, 'J', ""},  {0x3B, 'y', "Y"},
    {0x3C, 'J', ""},    {0x3D, 'd', ""},  {0x3E, 'U', "V"}, {0x47, 'F', ""},  {0x4E, 'C', "["},
    {0x4F, 'E', ""},    {0x5B, '5', "S"}, {0x5E, 'G', ""},  {0x5F, '6', ""},  {0x67, 'P', ""},
    {0x6D, '2', "Z"},   {0x6F, 'e', ""},  {0x70, '7', ""},  {0x72, '7', ""},  {0x73, 'q', "9"},
    {0x76, 'N', "M"},   {0x77, 'A', "R"}, {0x79, '3', ""},  {0x7B, '9', "g"}, {0x7D, 'a', ""},
    {0x7E, '0', "O D"}, {0x7F, '8', "B"},
}};

char segmentCharacter(uint8_t pattern) {
    const uint8_t segments = pattern & 0x7F;
    const auto glyph =
        std::lower_bound(SegmentFont.begin(), SegmentFont.end(), segments,
                         [](const SegmentGlyph& g, uint8_t p) { return g.pattern < p; });
    return glyph != SegmentFont.end() && glyph->pattern == segments ? glyph->shows : '?';
}

std::string displayText(const std::array<uint8_t, 48>& segmentLatch) {
    std::string text;
    for (int digit = 5; digit >= 0; --digit) {
        const uint8_t pattern = digitPattern(segmentLatch, digit);
        text += segmentCharacter(pattern);
        if (pattern & 0x80) text += '.';
    }
    return text;
}

}  // namespace kobalux
