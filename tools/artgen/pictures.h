// Every picture resource rendered in memory: the board, its overlays, the sprite sheet, the
// hit mask, the icon sizes and the four information crops.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <array>
#include <vector>

#include "board_scene.h"
#include "sprites.h"

namespace kobalux::artgen {

struct IconImage {
    int size;
    QImage image;
};

struct Pictures {
    QImage board;     // 101
    QImage powerOff;  // 102
    QImage sprites;   // 103
    QImage hitMask;   // 104
    QImage ramChips;  // 105
    std::vector<IconImage> icon;  // 106, one image per size
    std::array<QImage, 4> info;   // 107-110
};

// The part of the board each information picture shows, and its size.
struct InfoCrop {
    QRect source;  // board-image pixels
    QSize size;
};
extern const std::array<InfoCrop, 4> InfoCrops;

// The segment patterns 108 shows: "FC008E".
extern const std::array<uint8_t, 6> InfoDisplayPatterns;

Pictures renderPictures(const BoardScene& scene);

QImage renderHitMask();
std::vector<IconImage> renderIcon();

// The board with both overlays drawn as the window draws them, and the given segments lit.
QImage composeBoard(const Pictures& pictures, bool ramFitted, bool powerOn, const SegmentLatches& lit);

}  // namespace kobalux::artgen
