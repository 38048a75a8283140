// The board as a set of maps before it is photographed: for every board pixel its height above
// the board, its colour, what it is made of and what light it gives off. The parts of the board
// draw themselves into a Canvas; the camera (photo.h) lights and photographs it.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "parallel.h"

namespace kobalux::artgen {

// Linear-light colour.
struct Rgb {
    float r = 0, g = 0, b = 0;
    friend Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
    friend Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
    friend Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
    friend Rgb operator*(Rgb a, double k) {
        const auto f = static_cast<float>(k);
        return {a.r * f, a.g * f, a.b * f};
    }
    float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

inline Rgb mix(Rgb a, Rgb b, double t) { return a + (b - a) * t; }

// An sRGB colour as 0-255 components, in linear light.
Rgb linear(int r, int g, int b);

// Converts one linear component back to 0-255 sRGB (not rounded).
double toSrgb(double linear);

// What a surface is made of, as the light sees it. All 0..1.
struct Material {
    float rough = 0.6f;  // 0 a mirror, 1 chalk
    float metal = 0.0f;  // 1: reflections take the surface's colour, no diffuse light
    float spec = 0.5f;   // reflectance of a non-metal; 0.5 is plastic or paint
    float coat = 0.0f;   // a clear glossy layer over the surface (solder mask, lacquer)
};

inline Material mix(const Material& a, const Material& b, double t) {
    const auto f = static_cast<float>(t);
    return {a.rough + (b.rough - a.rough) * f, a.metal + (b.metal - a.metal) * f,
            a.spec + (b.spec - a.spec) * f, a.coat + (b.coat - a.coat) * f};
}

// One board pixel's surface. Materials and emission are kept in bytes to keep the maps small.
struct Texel {
    Rgb albedo;
    uint8_t rough = 150, metal = 0, spec = 128, coat = 0;
    uint8_t emitR = 0, emitG = 0, emitB = 0;
    uint8_t part = 0;  // the clickable part drawn here, 0 for none (see PartId)

    Material material() const {
        return {rough / 255.0f, metal / 255.0f, spec / 255.0f, coat / 255.0f};
    }
    Rgb emission() const;
    void setMaterial(const Material& m);
    void setEmission(Rgb e);
};

// Clickable parts, as the camera records them so the tests can check that each part stays
// inside its region of the hit mask. Keys are KeyBase + their value 0-15.
enum PartId : uint8_t {
    PartNone = 0,
    PartPower = 1,
    PartCpu,
    PartOptionalRam,
    PartStandardRam,
    PartRom,
    PartKeypad,
    PartReset,
    PartKeyBase = 16,
};

// What a shape leaves on one board pixel.
struct Frag {
    float cover = 1;  // 0..1, how much of the pixel the shape covers
    float height = 0;
    Rgb albedo;
    Material mat;
    Rgb glow;  // light given off
    int part = -1;  // -1 keeps what lies below
    bool setHeight = true;
    bool setAlbedo = true;
    bool setMaterial = true;
};

// A coverage map in board pixels: filled outlines, text.
class Mask {
public:
    Mask() = default;
    // A filled outline, grown outward by grow pixels (negative shrinks it).
    static Mask fill(const QPainterPath& path, double grow = 0.0);
    // An outline stroked with a round pen.
    static Mask stroke(const QPainterPath& path, double width);

    // Coverage 0..1 at a board point, smoothly interpolated.
    float at(double x, double y) const;
    QRectF bounds() const { return bounds_; }
    bool empty() const { return image_.isNull(); }

private:
    QImage image_;  // Grayscale8
    QRectF bounds_;
    int left_ = 0, top_ = 0;
};

// The printed side of an upright round part (a capacitor's sleeve). The height map holds only
// what lies on top, so the camera, meeting the part's side, asks here for its colour at a
// bearing (radians, clockwise from the board's right) and a height.
struct Sleeve {
    QPointF centre;  // canvas pixels
    double radius = 0, top = 0;
    std::function<Rgb(double bearing, double z)> colour;
};

class Canvas {
public:
    // A canvas covering window (board pixels); drawing outside it is skipped.
    explicit Canvas(const QRect& window);

    const QRect& window() const { return window_; }
    int width() const { return window_.width(); }
    int height() const { return window_.height(); }

    // Parts standing up from the board are drawn with an anchor: the height at which they
    // land on the board picture exactly where the layout puts them. The camera then shows
    // their lower parts a little toward the picture's centre, as a lens half a metre above
    // sees them.
    void setAnchor(double height);
    double anchor() const { return anchor_; }

    bool inside(int x, int y) const { return window_.contains(x, y); }
    float heightAt(int x, int y) const {
        return height_[static_cast<size_t>((y - window_.top()) * window_.width() + (x - window_.left()))];
    }
    const Texel& texel(int x, int y) const {
        return texel_[static_cast<size_t>((y - window_.top()) * window_.width() + (x - window_.left()))];
    }
    const std::vector<float>& heights() const { return height_; }
    void addSleeve(Sleeve s) { sleeves_.push_back(std::move(s)); }
    const std::vector<Sleeve>& sleeves() const { return sleeves_; }

    // Calls shade(x, y, height, texel, frag) for the centre (x, y) of every pixel whose centre
    // lies in box (board pixels, as the layout gives them), with the height and surface found
    // there; frag comes preset to the surface below. Whatever shade returns true for is laid
    // over what lies there, weighted by frag.cover.
    template <class Shade>
    void draw(const QRectF& box, Shade&& shade);

private:
    QRect window_;
    double anchor_ = 0;
    double anchorScale_ = 1;  // board picture distance from the lens centre per design distance
    std::vector<float> height_;
    std::vector<Texel> texel_;
    std::vector<Sleeve> sleeves_;
};

// Where the lens looks straight down, and how high above the board it is (board pixels).
struct Lens {
    static constexpr double CentreX = 1250.0;
    static constexpr double CentreY = 1158.5;
    static constexpr double Distance = 4100.0;  // about 0.52 m
};

// Where a point at height h above board point p shows in the photograph, and back.
inline QPointF photographed(QPointF p, double h) {
    const double k = Lens::Distance / (Lens::Distance - h);
    return {Lens::CentreX + (p.x() - Lens::CentreX) * k, Lens::CentreY + (p.y() - Lens::CentreY) * k};
}
inline QPointF underLens(QPointF q, double h) {
    const double k = (Lens::Distance - h) / Lens::Distance;
    return {Lens::CentreX + (q.x() - Lens::CentreX) * k, Lens::CentreY + (q.y() - Lens::CentreY) * k};
}

template <class Shade>
void Canvas::draw(const QRectF& box, Shade&& shade) {
    // The design box in canvas pixels, through the anchor.
    const QPointF a = underLens(box.topLeft(), anchor_);
    const QPointF b = underLens(box.bottomRight(), anchor_);
    const int x0 = std::max(window_.left(), static_cast<int>(std::floor(a.x())) - 1);
    const int y0 = std::max(window_.top(), static_cast<int>(std::floor(a.y())) - 1);
    const int x1 = std::min(window_.right() + 1, static_cast<int>(std::ceil(b.x())) + 1);
    const int y1 = std::min(window_.bottom() + 1, static_cast<int>(std::ceil(b.y())) + 1);
    const double inv = 1.0 / anchorScale_;
    auto row = [&](int y) {
        const double dy = (y + 0.5 - Lens::CentreY) * inv + Lens::CentreY;
        const size_t base = static_cast<size_t>(y - window_.top()) * window_.width();
        for (int x = x0; x < x1; ++x) {
            const double dx = (x + 0.5 - Lens::CentreX) * inv + Lens::CentreX;
            const size_t i = base + static_cast<size_t>(x - window_.left());
            Texel& t = texel_[i];
            float& h = height_[i];
            Frag f;
            f.height = h;
            f.albedo = t.albedo;
            f.mat = t.material();
            f.glow = t.emission();
            if (!shade(dx, dy, static_cast<double>(h), t, f)) continue;
            const float c = std::clamp(f.cover, 0.0f, 1.0f);
            if (c <= 0.0f) continue;
            if (f.setHeight) h += (f.height - h) * c;
            if (f.setAlbedo) t.albedo = mix(t.albedo, f.albedo, c);
            if (f.setMaterial) {
                t.setMaterial(mix(t.material(), f.mat, c));
                t.setEmission(mix(t.emission(), f.glow, c));
            }
            if (f.part >= 0 && c >= 0.5f) t.part = static_cast<uint8_t>(f.part);
        }
    };
    // Large shapes (the board itself) are shared out over threads; shade must then only read
    // what it captures.
    if (static_cast<long>(x1 - x0) * (y1 - y0) > 250000) {
        parallelRows(y0, y1, row);
    } else {
        for (int y = y0; y < y1; ++y) row(y);
    }
}

}  // namespace kobalux::artgen
