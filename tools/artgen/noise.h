// Position-keyed noise: every texture, scratch and speck of the pictures is a pure function of
// its board coordinates and a seed, so any part of the board renders the same bytes whether it
// is drawn alone or with the whole board, on any thread.
#pragma once

#include <cmath>
#include <cstdint>

namespace kobalux::artgen {

inline uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

inline uint32_t hash2(int x, int y, uint32_t seed) {
    return hash32(static_cast<uint32_t>(x) * 0x8DA6B343u ^ hash32(static_cast<uint32_t>(y) * 0xD8163841u ^ seed));
}

// Uniform in [0, 1) from a lattice point.
inline float unit2(int x, int y, uint32_t seed) {
    return static_cast<float>(hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

// Uniform in [-1, 1).
inline float signed2(int x, int y, uint32_t seed) { return 2.0f * unit2(x, y, seed) - 1.0f; }

// Roughly normal with unit deviation: the sum of three uniforms, rescaled.
inline float gauss2(int x, int y, uint32_t seed) {
    const float s = unit2(x, y, seed) + unit2(x, y, seed ^ 0x9E3779B9u) + unit2(x, y, seed ^ 0x7F4A7C15u);
    return (s - 1.5f) * 2.0f;
}

// Uniform in [0, 1) for the n-th draw of an object: a key, a screw, a speck.
inline double unitOf(uint32_t object, uint32_t n) {
    return static_cast<double>(hash32(object * 0x9E3779B1u + hash32(n + 0x632BE5ABu)) >> 8) / 16777216.0;
}

inline double rangeOf(uint32_t object, uint32_t n, double lo, double hi) {
    return lo + (hi - lo) * unitOf(object, n);
}

// Gradient noise on a unit lattice, -1..1 (a little less in practice), smooth everywhere.
inline float gradientNoise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = x - fx, ty = y - fy;
    auto grad = [seed](int gx, int gy, double dx, double dy) {
        const uint32_t h = hash2(gx, gy, seed);
        // Eight directions, evenly spread.
        static constexpr float Gx[8] = {1, 0.7071f, 0, -0.7071f, -1, -0.7071f, 0, 0.7071f};
        static constexpr float Gy[8] = {0, 0.7071f, 1, 0.7071f, 0, -0.7071f, -1, -0.7071f};
        return Gx[h & 7] * dx + Gy[h & 7] * dy;
    };
    const double n00 = grad(ix, iy, tx, ty);
    const double n10 = grad(ix + 1, iy, tx - 1, ty);
    const double n01 = grad(ix, iy + 1, tx, ty - 1);
    const double n11 = grad(ix + 1, iy + 1, tx - 1, ty - 1);
    const double sx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    const double sy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    const double a = n00 + (n10 - n00) * sx;
    const double b = n01 + (n11 - n01) * sx;
    return static_cast<float>((a + (b - a) * sy) * 1.4);
}

// Octaves of gradient noise: the first at the given cell size, each next twice as fine and
// gain times as strong; normalised to about -1..1.
inline float fbm(double x, double y, double cell, int octaves, uint32_t seed, double gain = 0.5) {
    double sum = 0, amplitude = 1, norm = 0;
    double f = 1.0 / cell;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * gradientNoise(x * f, y * f, seed + static_cast<uint32_t>(i) * 0x51ED27u);
        norm += amplitude;
        amplitude *= gain;
        f *= 2.0;
    }
    return static_cast<float>(sum / norm);
}

inline double smoothstep(double e0, double e1, double x) {
    const double t = std::fmin(1.0, std::fmax(0.0, (x - e0) / (e1 - e0)));
    return t * t * (3 - 2 * t);
}

inline double clamp01(double v) { return std::fmin(1.0, std::fmax(0.0, v)); }

inline double mix(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace kobalux::artgen
