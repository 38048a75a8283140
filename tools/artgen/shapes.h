// Signed distances of the simple outlines parts are made of (negative inside, in pixels), the
// local frames of parts set down at an angle, and the height profiles of their edges.
#pragma once

#include <QPointF>
#include <cmath>

#include "noise.h"

namespace kobalux::artgen {

// A part's own coordinates: origin at its centre, turned by angle (radians, clockwise on the
// board as y points down).
struct Frame {
    double ox = 0, oy = 0, c = 1, s = 0;
    Frame() = default;
    Frame(QPointF origin, double angle)
        : ox(origin.x()), oy(origin.y()), c(std::cos(angle)), s(std::sin(angle)) {}
    QPointF local(double x, double y) const {
        const double dx = x - ox, dy = y - oy;
        return {dx * c + dy * s, -dx * s + dy * c};
    }
    QPointF board(double u, double v) const { return {ox + u * c - v * s, oy + u * s + v * c}; }
};

// A rectangle of half sizes (hx, hy) centred on the origin, corners rounded by r.
inline double sdBox(double x, double y, double hx, double hy, double r) {
    const double qx = std::abs(x) - hx + r, qy = std::abs(y) - hy + r;
    const double ox = std::fmax(qx, 0.0), oy = std::fmax(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::fmin(std::fmax(qx, qy), 0.0) - r;
}

inline double sdCircle(double x, double y, double r) { return std::sqrt(x * x + y * y) - r; }

inline double sdEllipse(double x, double y, double rx, double ry) {
    // Good near the outline, which is all coverage and edge profiles need.
    const double k0 = std::sqrt((x / rx) * (x / rx) + (y / ry) * (y / ry));
    const double k1 = std::sqrt((x / (rx * rx)) * (x / (rx * rx)) + (y / (ry * ry)) * (y / (ry * ry)));
    return k1 > 0 ? k0 * (k0 - 1.0) / k1 : -std::fmin(rx, ry);
}

// Distance to the segment from a to b, and where along it (0..1) the nearest point lies.
inline double segmentDistance(double x, double y, QPointF a, QPointF b, double* along = nullptr) {
    const double bx = b.x() - a.x(), by = b.y() - a.y();
    const double px = x - a.x(), py = y - a.y();
    const double len2 = bx * bx + by * by;
    const double t = len2 > 0 ? clamp01((px * bx + py * by) / len2) : 0.0;
    if (along != nullptr) *along = t;
    const double dx = px - bx * t, dy = py - by * t;
    return std::sqrt(dx * dx + dy * dy);
}

// Coverage of a pixel by the inside of a signed distance, antialiased over about a pixel.
inline float coverOf(double sd) { return static_cast<float>(clamp01(0.5 - sd)); }

// The rise of a rounded edge of radius r, d pixels in from the outline: 0 at the outline,
// 1 once past the rounding.
inline double roundedEdge(double d, double r) {
    if (d <= 0) return 0;
    if (d >= r) return 1;
    const double t = 1.0 - d / r;
    return std::sqrt(std::fmax(0.0, 1.0 - t * t));
}

// The height of a round wire or lead of radius r at distance d from its axis.
inline double roundSection(double d, double r) {
    return d >= r ? 0.0 : std::sqrt(r * r - d * d);
}

}  // namespace kobalux::artgen
