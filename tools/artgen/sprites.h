// The lit LED sprites: the sheet the window cuts them from, and drawing lit segments over the
// board exactly as the window does.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <array>
#include <cstdint>

class QPainter;

namespace kobalux::artgen {

using SegmentLatches = std::array<uint8_t, 48>;  // index digit * 8 + segment, 0 or 1

// Paints one glowing lit segment with a painter: halo, red body, hot spine; glow scales the
// halo's width. The icon draws its digit with it.
void paintLitSegment(QPainter& p, const QPainterPath& outline, const QPainterPath& spine,
                     double glow);

// The transparent sprite sheet: decimal point, horizontal and vertical bar in its corner.
QImage renderSpriteSheet();

// Cuts each lit segment's sprite from the sheet and draws it over its rectangle, in board
// pixels through p's transform.
void drawLitSegments(QPainter& p, const QImage& sheet, const SegmentLatches& latches);

// Latches for six segment patterns given leftmost digit first (bit n lights segment n).
SegmentLatches latchesFromPatterns(const std::array<uint8_t, 6>& leftToRight);

}  // namespace kobalux::artgen
