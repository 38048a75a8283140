// Photographs a canvas: a studio light and its reflections, shadows that follow each part's
// height, a lens half a metre above the board, and what the sensor adds.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace kobalux::artgen {

struct PhotoSettings {
    bool lampLit = false;  // the power lamp glows and tints the board around it
    QPointF lamp;          // where its lens is, board pixels
    double lampHeight = 0;
    QRectF lampReach;      // its light on the board fades out before the edges of this
};

// The board pixels of out as the camera records them, opaque RGB. The canvas must cover out
// with room around it for the shadows and the lens (PhotoMargin).
QImage photograph(const Canvas& canvas, const QRect& out, const PhotoSettings& settings);

// The soft box's light, the studio's main lamp: parts that lay its reflection on themselves
// (a chrome lever too small for the camera to find it) take its tint from here.
inline const Rgb SoftBoxColour{1.0f, 0.965f, 0.92f};

// How far beyond a picture's rectangle the canvas must reach.
constexpr int PhotoMargin = 180;

// The clickable part (PartId) the camera sees at each pixel of out, row by row.
std::vector<uint8_t> photographedParts(const Canvas& canvas, const QRect& out);

}  // namespace kobalux::artgen
