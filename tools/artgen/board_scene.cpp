// Composes the board from its parts, bottom to top, and makes the panel's two textures.
#include "board_scene.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "rng.h"
#include "scene_parts.h"

namespace kobalux::artgen {

namespace {

// Value noise of a few octaves, each a random lattice smoothly interpolated; -1..1.
std::vector<float> valueNoise(int w, int h, uint64_t seed) {
    std::vector<float> out(static_cast<size_t>(w) * h, 0.0f);
    Rng rng(seed);
    double amplitude = 1.0;
    double total = 0.0;
    for (int cell = 64; cell >= 4; cell /= 2) {
        const int gw = w / cell + 2;
        const int gh = h / cell + 2;
        std::vector<float> lattice(static_cast<size_t>(gw) * gh);
        for (float& v : lattice) v = static_cast<float>(rng.signedUnit());
        for (int y = 0; y < h; ++y) {
            const double fy = static_cast<double>(y) / cell;
            const int iy = static_cast<int>(fy);
            const double ty = (fy - iy) * (fy - iy) * (3 - 2 * (fy - iy));
            for (int x = 0; x < w; ++x) {
                const double fx = static_cast<double>(x) / cell;
                const int ix = static_cast<int>(fx);
                const double tx = (fx - ix) * (fx - ix) * (3 - 2 * (fx - ix));
                const float* row0 = &lattice[static_cast<size_t>(iy) * gw + ix];
                const float* row1 = row0 + gw;
                const double top = row0[0] + (row0[1] - row0[0]) * tx;
                const double bottom = row1[0] + (row1[1] - row1[0]) * tx;
                out[static_cast<size_t>(y) * w + x] +=
                    static_cast<float>(amplitude * (top + (bottom - top) * ty));
            }
        }
        total += amplitude;
        amplitude *= 0.55;
    }
    for (float& v : out) v = static_cast<float>(v / total);
    return out;
}

// A translucent image that lightens where v > 0 and darkens where v < 0, by at most
// strength (0..1).
QImage lightenDarken(const std::vector<float>& v, int w, int h, double strength) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double s = std::clamp(static_cast<double>(v[static_cast<size_t>(y) * w + x]),
                                        -1.0, 1.0);
            const int a = static_cast<int>(std::abs(s) * strength * 255.0 + 0.5);
            const int c = s > 0 ? a : 0;
            line[x] = qRgba(c, c, c, a);
        }
    }
    return img;
}

}  // namespace

BoardScene::BoardScene(const ArtFonts& fonts) : fonts_(fonts) {
    constexpr int MottleW = 320, MottleH = 300;
    mottle_ = lightenDarken(valueNoise(MottleW, MottleH, 0x6B6F62616C7578ull), MottleW, MottleH,
                            0.17);
    constexpr int GrainSize = 509;
    std::vector<float> grain(static_cast<size_t>(GrainSize) * GrainSize);
    Rng rng(0x4752414E);
    for (float& g : grain) g = static_cast<float>(rng.signedUnit());
    grain_ = lightenDarken(grain, GrainSize, GrainSize, 0.022);
}

void BoardScene::paint(QPainter& p, const SceneState& state) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    paintPanel(p, mottle_);
    paintTraces(p);
    paintSilkscreen(p, fonts_);
    paintPassives(p, fonts_);
    paintChips(p, fonts_, state.ramFitted);
    paintPower(p, fonts_, state.powerOn);
    paintDisplay(p, fonts_);
    paintKeypad(p, fonts_);
    paintBench(p, fonts_);
    paintLighting(p, grain_);
    p.restore();
}

}  // namespace kobalux::artgen
