// The board's hit mask as runs of one colour, for a front end that fetches it over a network:
// the 2500 x 2317 picture becomes a few thousand runs. Only the mask's tabled colours
// (BoardLayout) are kept; every other pixel (transparent, or blended at a region's edge) hits
// nothing and becomes 0, so the hit test answers exactly as on the picture itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kobalux {

struct MaskPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, row-major
};

// "KBMR", width and height as 32-bit little-endian, then (colour, length) pairs of 32-bit
// little-endian words covering the pixels row-major.
std::vector<uint8_t> encodeMaskRuns(const MaskPixels& mask);

// The pixels back; nothing when the bytes are not such a file, claim more than 8192 pixels in
// either direction, hold a run of length 0 or do not cover the picture exactly.
std::optional<MaskPixels> decodeMaskRuns(std::span<const uint8_t> bytes);

}  // namespace kobalux
