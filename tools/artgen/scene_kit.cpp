// The shared pieces of the board's parts.
#include "scene_kit.h"

#include <QFontMetricsF>

#include "noise.h"
#include "shapes.h"

namespace kobalux::artgen {

void tube(Canvas& c, const std::vector<P3>& path, double radius, Rgb albedo, Material m, int part, double flat,
          uint32_t seed, bool cut, bool handled) {
    if (path.size() < 2) return;
    double x0 = path[0].x, y0 = path[0].y, x1 = x0, y1 = y0;
    std::vector<double> along{0.0};
    for (size_t i = 0; i < path.size(); ++i) {
        const P3& p = path[i];
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        if (i > 0) along.push_back(along.back() + std::hypot(p.x - path[i - 1].x, p.y - path[i - 1].y));
    }
    // The section: a circle, or toward a rounded square with a lower, flatter top. A handled
    // sleeve is pressed flatter in some places along its length than in others.
    auto section = [&](double d, double at) {
        if (flat <= 0) return roundSection(d, radius);
        if (d >= radius) return 0.0;
        const double local = handled ? clamp01(flat * (1.0 + 0.9 * gradientNoise(at / 38.0, 2.5, seed ^ 0xF1A7u)))
                                     : flat;
        const double power = 2.0 + 2.2 * local, squash = 1.0 - 0.18 * local;
        return radius * squash * std::pow(1.0 - std::pow(d / radius, power), 1.0 / power);
    };
    const double pad = radius + 2;
    c.draw(QRectF(x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad),
           [&](double x, double y, double below, const Texel&, Frag& f) {
               double nearest = 1e9, top = -1e9, at = 0;
               for (size_t i = 0; i + 1 < path.size(); ++i) {
                   const P3& a = path[i];
                   const P3& b = path[i + 1];
                   double t = 0;
                   const double d = segmentDistance(x, y, {a.x, a.y}, {b.x, b.y}, &t);
                   if (d > radius + 1) continue;
                   if (cut && ((i == 0 && t <= 0) || (i + 2 == path.size() && t >= 1))) continue;
                   const double z = a.z + (b.z - a.z) * t +
                                    section(std::min(d, radius), along[i] + (along[i + 1] - along[i]) * t);
                   // A round wire takes its highest segment, so a lead bending down into its
                   // hole shows the top of the bend; a flattened sleeve takes its nearest, or
                   // the creases where two segments meet would show across its flat top.
                   if (flat > 0 ? d < nearest : z > top) {
                       top = z;
                       at = along[i] + (along[i + 1] - along[i]) * t;
                   }
                   nearest = std::min(nearest, d);
               }
               if (nearest > radius + 1 || top < below) return false;
               // A wire's edge is whole in the maps, never a mixture with what lies under it:
               // a raised texel half the board's colour would run down the wire's side as a
               // pale band. The camera smooths the outline.
               if (coverOf(nearest - radius) < 0.5f) return false;
               f.cover = 1.0f;
               f.height = static_cast<float>(std::max(below, top));
               f.albedo = albedo;
               f.mat = m;
               if (seed != 0) {
                   // Handled more in some places than others: duller where fingers held it,
                   // a shade darker where it picked up dirt.
                   const double rub = gradientNoise(at / 55.0, 0.5, seed);
                   f.mat.rough = static_cast<float>(clamp01(m.rough + 0.16 * rub));
                   f.albedo = albedo * (1.0 + 0.05 * gradientNoise(at / 90.0, 7.5, seed ^ 0x5Au));
                   if (handled) {
                       // The crest, run through fingers, is smoother than the flanks: the sheen
                       // gathers there into a line that follows every bend.
                       const double crest = 1.0 - smoothstep(0.15, 0.5, nearest / radius);
                       f.mat.rough = static_cast<float>(f.mat.rough * (1.0 - 0.5 * crest) + 0.08 * (1.0 - crest));
                   }
               }
               // The stripper's blades crushed the cut's edge a little: a thin darker rim
               // round the end of the insulation.
               if (cut) {
                   const double end = std::min(at, along.back() - at);
                   f.albedo = f.albedo * (1.0 - 0.35 * smoothstep(1.8, 0.3, end));
               }
               f.part = part;
               return true;
           });
}

void solderJoint(Canvas& c, QPointF centre, double padR, double leadR, uint32_t seed, double fluxChance) {
    const double fillet = rangeOf(seed, 1, 2.0, 4.5);
    const double dull = rangeOf(seed, 2, 0.0, 1.0);
    const QPointF at = centre + QPointF(rangeOf(seed, 3, -0.5, 0.5), rangeOf(seed, 4, -0.5, 0.5));
    // A thin stain of flux left round most joints, never quite round.
    const double flux = rangeOf(seed, 5, 0.0, 1.0) < fluxChance ? rangeOf(seed, 6, 2.0, 5.0) : 0.0;
    if (flux > 0) {
        disc(c, at, padR + flux + 2, [&](double x, double y, double d, double below, Frag& f) {
            const double edge = padR + flux + 1.5 * fbm(x, y, 4.0, 2, seed);
            const double cover = smoothstep(edge + 0.8, edge - 0.8, d) * 0.35;
            if (cover <= 0) return false;
            f.cover = static_cast<float>(cover);
            f.height = static_cast<float>(below + 0.4);
            f.albedo = linear(150, 120, 40);
            f.mat = {0.2f, 0.0f, 0.5f, 1.0f};
            return true;
        });
    }
    disc(c, at, padR, [&](double, double, double d, double, Frag& f) {
        const double s = clamp01((padR - d) / std::max(0.5, padR - leadR));
        f.height = static_cast<float>(0.5 + fillet * std::pow(s, 2.2) + 0.3 * roundedEdge(padR - d, 1.5));
        // Solder is brightest on its slopes; the flat rim of the pad dulls with age.
        const double rim = smoothstep(padR - 2.5, padR, d);
        f.albedo = mix(looks::solderColour(), linear(150, 146, 132), rim * (0.4 + 0.4 * dull));
        f.mat = looks::solder();
        f.mat.rough = static_cast<float>(0.16 + 0.16 * dull + 0.15 * rim);
        return true;
    });
}

void bentLead(Canvas& c, P3 from, QPointF hole, double radius, uint32_t seed) {
    solderJoint(c, hole, radius + 5.5, radius, seed);
    const double dx = hole.x() - from.x, dy = hole.y() - from.y;
    const double len = std::hypot(dx, dy);
    const double ux = len > 0 ? dx / len : 0, uy = len > 0 ? dy / len : 0;
    const double bend = std::min(std::max(radius * 2.0, 2.0), from.z * 0.5);
    std::vector<P3> path{from};
    if (len > bend) path.push_back({hole.x() - ux * bend, hole.y() - uy * bend, from.z});
    // The bend, a quarter circle down into the hole.
    for (int i = 1; i <= 4; ++i) {
        const double a = i * M_PI / 8.0;
        path.push_back({hole.x() - ux * bend * std::cos(a), hole.y() - uy * bend * std::cos(a),
                        from.z - bend * std::sin(a)});
    }
    path.push_back({hole.x(), hole.y(), -4.0});
    Rgb lead = looks::tinColour();
    lead = lead * rangeOf(seed, 9, 0.9, 1.02);
    tube(c, path, radius, lead, looks::tin());
}

void via(Canvas& c, QPointF centre, double ringR, double holeR) {
    disc(c, centre, ringR, [&](double, double, double d, double, Frag& f) {
        if (d < holeR + 0.5) {
            const double in = clamp01(holeR + 0.5 - d);
            f.height = static_cast<float>(0.6 - 9.0 * in);
            f.albedo = mix(looks::tinColour(), linear(20, 20, 18), in);
            f.mat = looks::tin();
        } else {
            f.height = static_cast<float>(0.35 + 0.35 * roundedEdge(ringR - d, 1.2) + 0.25 * roundedEdge(d - holeR, 1.0));
            f.albedo = looks::solderColour() * 0.92;
            f.mat = looks::solder();
            f.mat.rough = 0.26f;
        }
        return true;
    });
}

void ink(Canvas& c, const Mask& mask, Rgb colour, Material m, double thickness, double opacity,
         uint32_t wearSeed, double wear, QPointF wearCentre, double wearRadius) {
    if (mask.empty()) return;
    c.draw(mask.bounds(), [&](double x, double y, double below, const Texel&, Frag& f) {
        double cover = mask.at(x, y) * opacity;
        if (cover <= 0.002) return false;
        if (wear > 0) {
            double w = wear;
            if (wearRadius > 0) {
                const double dx = x - wearCentre.x(), dy = y - wearCentre.y();
                w *= std::exp(-(dx * dx + dy * dy) / (wearRadius * wearRadius));
            }
            cover *= 1.0 - w * (0.55 + 0.45 * smoothstep(-0.3, 0.6, fbm(x, y, 14.0, 2, wearSeed)));
        }
        f.cover = static_cast<float>(cover);
        f.height = static_cast<float>(below + thickness);
        f.albedo = colour;
        f.mat = m;
        return true;
    });
}

namespace {

// The silk screen sits this far off where the artwork put it.
const QPointF Register(1.1, -0.7);

void silkMask(Canvas& c, const Mask& mask) {
    const Rgb cream = looks::silkColour();
    c.draw(mask.bounds(), [&](double x, double y, double below, const Texel&, Frag& f) {
        double cover = mask.at(x, y);
        if (cover <= 0.002) return false;
        // Here and there the screen's mesh left a letter broken.
        const double zone = smoothstep(0.52, 0.6, fbm(x, y, 26.0, 2, 0xB4EA1u));
        if (zone > 0) cover *= 1.0 - zone * smoothstep(0.0, 0.25, fbm(x, y, 2.2, 2, 0xB4EA2u));
        // Pinholes and a little unevenness of the ink everywhere.
        cover *= 1.0 - 0.55 * smoothstep(0.55, 0.75, fbm(x, y, 1.6, 1, 0xB4EA3u));
        f.cover = static_cast<float>(cover);
        f.height = static_cast<float>(below + 0.3);
        f.albedo = cream * (0.93 + 0.07 * fbm(x, y, 9.0, 2, 0xB4EA4u));
        f.mat = looks::ink();
        f.mat.coat = 0.15f;
        return true;
    });
}

}  // namespace

void silk(Canvas& c, const QString& text, QPointF anchor, double capHeight, Align align, double pen,
          double spacing) {
    const QPainterPath path = letteringPath(text, anchor + Register, capHeight, align, spacing);
    silkMask(c, Mask::stroke(path, pen * 1.06 + 0.4));
}

void silkPath(Canvas& c, const QPainterPath& path, double pen) {
    silkMask(c, Mask::stroke(path.translated(Register), pen * 1.06 + 0.4));
}

Mask lettering(const QString& text, QPointF anchor, double capHeight, Align align, double pen, uint32_t seed,
               const QTransform& t, double spacing) {
    const QPointF off(rangeOf(seed, 1, -0.7, 0.7), rangeOf(seed, 2, -0.7, 0.7));
    const QPainterPath path = letteringPath(text, anchor + off + QPointF(0, capHeight / 2), capHeight, align, spacing);
    // The ink spreads a little beyond the pen.
    return Mask::stroke(t.map(path), pen + 0.35);
}

namespace {

// The outline of a line of type, its left end at x = 0 and its baseline at y = 0.
QPainterPath typePath(const QString& text, double capHeight, const TypeStyle& style, uint32_t seed = 0) {
    // Set large and scaled down, so the outlines keep their curves.
    constexpr int Px = 200;
    QFont font = loadedFace(style.face, Px);
    const double capPx = QFontMetricsF(font).capHeight();
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.tracking * capPx);
    const double scale = capHeight / capPx;
    QPainterPath path;
    if (style.jitter > 0 && seed != 0) {
        // Letter by letter at the line's own advances, each a little up or down and turned
        // a hair about its foot.
        const QFontMetricsF metrics(font);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const double x = metrics.horizontalAdvance(text.left(i));
            const uint32_t id = hash32(seed * 131u + static_cast<uint32_t>(i));
            QPainterPath glyph;
            glyph.addText(0, 0, font, QString(text[i]));
            const double dy = rangeOf(id, 1, -1.0, 1.0) * style.jitter / scale;
            const double turn = rangeOf(id, 2, -1.0, 1.0) * style.jitter / capHeight;
            path.addPath(QTransform(1, 0, 0, 1, x, dy).map(QTransform(1, 0, turn, 1, 0, 0).map(glyph)));
        }
    } else {
        path.addText(0, 0, font, text);
    }
    const QPainterPath scaled = QTransform(scale * style.stretch, 0, -style.slant * scale, scale, 0, 0).map(path);
    return scaled.translated(-scaled.boundingRect().left(), 0);
}

}  // namespace

Mask typeset(const QString& text, QPointF anchor, double capHeight, Align align, const TypeStyle& style,
             uint32_t seed, const QTransform& t) {
    if (!facesLoaded()) return lettering(text, anchor, capHeight, align, capHeight * 0.14, seed, t);
    const QPointF off(rangeOf(seed, 1, -0.7, 0.7), rangeOf(seed, 2, -0.7, 0.7));
    const QPainterPath path = typePath(text, capHeight, style, seed | 1u);
    const double width = path.boundingRect().width();
    double x = anchor.x();
    if (align == Align::Centre) x -= width / 2;
    if (align == Align::Right) x -= width;
    return Mask::fill(t.map(path.translated(QPointF(x, anchor.y() + capHeight / 2) + off)), style.grow);
}

double typesetWidth(const QString& text, double capHeight, const TypeStyle& style) {
    if (!facesLoaded()) return letteringWidth(text, capHeight);
    return typePath(text, capHeight, style).boundingRect().width();
}

double fittedCap(const QString& text, double capHeight, double width, double spacing) {
    const double w = letteringWidth(text, capHeight, spacing);
    return w > width ? capHeight * width / w : capHeight;
}

void printed(Canvas& c, const Mask& mask, Rgb colour, double thickness, double opacity, uint32_t seed,
             double patchy) {
    if (mask.empty()) return;
    const uint32_t s = hash32(seed ^ 0x9A17u);
    c.draw(mask.bounds(), [&](double x, double y, double below, const Texel&, Frag& f) {
        double cover = mask.at(x, y) * opacity;
        if (cover <= 0.002) return false;
        // A patch where the pad picked up too little ink: strokes there break off.
        const double dry = smoothstep(0.5, 0.6, fbm(x, y, 18.0, 2, s));
        if (dry > 0) cover *= 1.0 - dry * smoothstep(-0.05, 0.2, fbm(x, y, 1.8, 2, s + 1));
        cover *= 1.0 - 0.5 * smoothstep(0.55, 0.78, fbm(x, y, 1.3, 1, s + 2));
        cover *= 0.86 + 0.14 * smoothstep(-0.4, 0.3, fbm(x, y, 6.0, 2, s + 3));
        if (patchy > 0) cover *= 1.0 - patchy * smoothstep(-0.35, 0.45, fbm(x, y, 7.0, 2, s + 5));
        f.cover = static_cast<float>(cover);
        f.height = static_cast<float>(below + thickness);
        f.albedo = colour * (0.95 + 0.05 * fbm(x, y, 5.0, 1, s + 4));
        f.mat = looks::ink();
        return true;
    });
}

void screw(Canvas& c, QPointF centre, double radius, double base, double height, double angle,
           uint32_t seed) {
    const Frame frame(centre + QPointF(rangeOf(seed, 1, -0.8, 0.8), rangeOf(seed, 2, -0.8, 0.8)), angle);
    // The slot is cut right across the head, wide enough for a blade to show at a glance.
    const double slotHalf = std::max(1.8, radius * 0.15);
    const double slotDepth = height * 0.62;
    const Rgb metal = mix(linear(176, 176, 172), linear(190, 180, 150), rangeOf(seed, 3, 0.0, 0.6));
    const double wear = rangeOf(seed, 4, 0.0, 1.0);
    // Some screws have stood in damp air: the zinc gone dull and a little rust come through
    // in the slot and round the rim.
    const double rust = smoothstep(0.3, 0.6, unitOf(seed, 5));
    const Rgb rustColour = mix(linear(122, 66, 34), linear(92, 52, 30), unitOf(seed, 6));
    disc(c, QPointF(frame.ox, frame.oy), radius, [&](double x, double y, double d, double, Frag& f) {
        const QPointF q = frame.local(x, y);
        // A cheese head: an upright side rounded over into a gently domed top.
        double h = base + height * (0.5 + 0.5 * roundedEdge(radius - d, radius * 0.3));
        h += height * 0.14 * (1.0 - (d / radius) * (d / radius));
        // Square-walled, flat-bottomed, the floor a little rounded where the saw ran out.
        const double across = std::abs(q.y());
        const double slot = smoothstep(slotHalf + 0.5, slotHalf - 0.5, across);
        h = mix(h, base + height - slotDepth + 0.6 * (across / slotHalf), slot);
        f.height = static_cast<float>(h);
        // The screwdriver bright-polished the slot's edges and burred them a little; dirt
        // gathers down in the slot.
        const double edge = smoothstep(slotHalf + 2.5, slotHalf + 0.5, across) * (1 - slot);
        Rgb col = metal * (0.9 + 0.1 * fbm(x, y, 3.0, 2, seed)) * (1.0 + 0.12 * edge);
        col = mix(col, linear(46, 42, 38), slot * 0.85);
        double rough = 0.22 + 0.14 * wear - 0.1 * edge + 0.4 * slot;
        float metalness = 1.0f;
        if (rust > 0) {
            const double where = std::max(slot, smoothstep(radius * 0.7, radius, d));
            const double spot = smoothstep(-0.05, 0.3, fbm(x, y, 4.0, 2, seed ^ 0x2057u)) * rust * (0.6 + 0.4 * where);
            col = mix(col, rustColour * (0.8 + 0.4 * fbm(x, y, 2.0, 1, seed ^ 0x2058u)), spot);
            rough = mix(rough, 0.85, spot);
            metalness = static_cast<float>(1.0 - spot);
        }
        f.albedo = col;
        f.mat = looks::steel();
        f.mat.rough = static_cast<float>(clamp01(rough));
        f.mat.metal = metalness;
        return true;
    });
}

void washer(Canvas& c, QPointF centre, double outer, double inner, double height) {
    disc(c, centre, outer, [&](double, double, double d, double, Frag& f) {
        if (d < inner - 1) return false;
        f.cover = std::min(f.cover, coverOf(inner - d));
        f.height = static_cast<float>(height * (0.6 + 0.4 * roundedEdge(std::min(outer - d, d - inner), 1.5)));
        f.albedo = linear(170, 170, 166);
        f.mat = looks::steel();
        return true;
    });
}

}  // namespace kobalux::artgen
