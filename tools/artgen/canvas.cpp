// The canvas maps, colour conversions and coverage masks.
#include "canvas.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace kobalux::artgen {

namespace {

// Emission is kept as the square root of its share of EmitMax, so dim glows keep their steps.
constexpr float EmitMax = 12.0f;

// The square root spends more of the 256 steps on dim light: 3 is a quarter of EmitMax, its root
// 0.5, stored as 128. Light above EmitMax is stored as 255.
uint8_t emitByte(float v) {
    const float s = std::sqrt(std::clamp(v / EmitMax, 0.0f, 1.0f));
    return static_cast<uint8_t>(s * 255.0f + 0.5f);
}

// Squaring undoes emitByte() to within a step: 128 comes back as about 3.02.
float emitValue(uint8_t b) {
    const float s = b / 255.0f;
    return s * s * EmitMax;
}

uint8_t unitByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

float srgbToLinear(int c) {
    const double v = std::clamp(c, 0, 255) / 255.0;
    return static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
}

}  // namespace

Rgb linear(int r, int g, int b) { return {srgbToLinear(r), srgbToLinear(g), srgbToLinear(b)}; }

// Light above 1 comes out as 255. The result keeps its fraction, so 0.5 gives about 187.5 and the
// caller decides how to round.
double toSrgb(double v) {
    v = std::clamp(v, 0.0, 1.0);
    const double s = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
    return s * 255.0;
}

Rgb Texel::emission() const { return {emitValue(emitR), emitValue(emitG), emitValue(emitB)}; }

void Texel::setMaterial(const Material& m) {
    rough = unitByte(m.rough);
    metal = unitByte(m.metal);
    spec = unitByte(m.spec);
    coat = unitByte(m.coat);
}

void Texel::setEmission(Rgb e) {
    emitR = emitByte(e.r);
    emitG = emitByte(e.g);
    emitB = emitByte(e.b);
}

Mask Mask::fill(const QPainterPath& path, double grow) {
    Mask m;
    const QRectF r = path.boundingRect().adjusted(-std::abs(grow) - 2, -std::abs(grow) - 2,
                                                  std::abs(grow) + 2, std::abs(grow) + 2);
    if (r.isEmpty()) return m;
    m.left_ = static_cast<int>(std::floor(r.left()));
    m.top_ = static_cast<int>(std::floor(r.top()));
    // The edges round outward so that no partly covered pixel is lost: 9.3 to 20.2 starts at 9 and
    // takes 13 columns.
    const int w = static_cast<int>(std::ceil(r.right())) - m.left_ + 1;
    const int h = static_cast<int>(std::ceil(r.bottom())) - m.top_ + 1;
    m.image_ = QImage(w, h, QImage::Format_Alpha8);
    m.image_.fill(0);
    QPainter p(&m.image_);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(-m.left_, -m.top_);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Outlines given together add up: overlapping pieces do not cancel.
    QPainterPath filled = path;
    filled.setFillRule(Qt::WindingFill);
    p.drawPath(filled);
    if (grow != 0.0) {
        QPainterPathStroker stroker;
        // A stroke lies half on each side of the outline, so reaching grow pixels outward takes a
        // pen twice as wide.
        stroker.setWidth(2.0 * std::abs(grow));
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setCapStyle(Qt::RoundCap);
        // To shrink, the same stroke erases instead of paints, cutting the filled shape back from
        // its edge.
        if (grow < 0) p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawPath(stroker.createStroke(path));
    }
    p.end();
    m.bounds_ = QRectF(m.left_, m.top_, w, h);
    return m;
}

Mask Mask::stroke(const QPainterPath& path, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return fill(stroker.createStroke(path));
}

// Blends the four pixels whose centres surround the point. At x = left_ + 2, fx is 1.5, so columns
// 1 and 2 count half each.
float Mask::at(double x, double y) const {
    if (image_.isNull()) return 0.0f;
    // Pixel (i, j) of the image covers [left + i, left + i + 1): its value belongs to its centre.
    const double fx = x - left_ - 0.5, fy = y - top_ - 0.5;
    // Floor, not a plain cast, which would round -0.3 to 0 and make the fraction negative at the
    // left and top edges.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    auto v = [this](int i, int j) -> float {
        // Neighbours outside the image count as uncovered, so points beyond the mask need no check
        // by the caller.
        if (i < 0 || j < 0 || i >= image_.width() || j >= image_.height()) return 0.0f;
        return image_.constScanLine(j)[i] / 255.0f;
    };
    const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
    const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
    return static_cast<float>(top + (bottom - top) * ty);
}

// Both maps hold the window row by row, starting at height 0 with default texels.
Canvas::Canvas(const QRect& window)
    : window_(window),
      height_(static_cast<size_t>(window.width()) * window.height(), 0.0f),
      texel_(static_cast<size_t>(window.width()) * window.height()) {}

// Affects only later draw() calls, so it is set before a part is drawn. At height 410 the scale is
// 0.9: a point laid out 100 pixels from the lens centre is stored 90 away. The height must stay
// below Lens::Distance, since draw() divides by the scale.
void Canvas::setAnchor(double height) {
    anchor_ = height;
    anchorScale_ = (Lens::Distance - height) / Lens::Distance;
}

}  // namespace kobalux::artgen
