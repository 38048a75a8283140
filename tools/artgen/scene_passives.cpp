// The smaller parts: the regulator bolted to its finned heat sink, electrolytic and disc
// capacitors, resistors, the crystal and the board's corner screws.
#include <QPainterPath>
#include <iterator>

#include "noise.h"
#include "scene_kit.h"
#include "scene_parts.h"
#include "shapes.h"

namespace kobalux::artgen {

namespace {

// Where the passives stand.
struct Can {
    QPointF at;
    double r;
};
const Can Cans[] = {{{440, 455}, 52}, {{590, 450}, 40}};
const QPointF LoneResistors[] = {{1440, 1128}, {2240, 1080}};
const QPointF Discs[] = {{940, 540}, {1160, 470}, {420, 900}, {1160, 860}, {1420, 1080}, {2030, 1060}, {640, 560}};
constexpr uint32_t DiscSeed = 60;
const QPointF CrystalAt(520, 1000);

// An extruded aluminium heat sink lying on the board: a base plate with fins along both
// sides and a flat in the middle, and a TO-220 regulator screwed to the flat.
void paintRegulator(Canvas& c) {
    const QRectF sink(90, 352, 230, 140);
    constexpr double Base = 20.0, Fin = 96.0;
    constexpr double FinW = 8.0, FinPitch = 16.5;
    const Rgb alu = linear(178, 180, 184);
    roundedBox(c, sink, 2.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + sink.center().x(), y = v + sink.center().y();
        double h = Base * (0.8 + 0.2 * roundedEdge(-sd, 2.0));
        // Three fins on each side of the flat.
        const double side = std::abs(u);
        if (side > 50) {
            const double k = (side - 50) / FinPitch;
            const double inFin = std::abs((k - std::floor(k)) - 0.5) * FinPitch;
            const double edge = FinW / 2 - (FinPitch / 2 - inFin);
            if (edge > -1 && k < 4.0) {
                const double t = smoothstep(-0.8, 0.8, edge);
                h = mix(h, Fin * (0.96 + 0.04 * roundedEdge(edge + 0.8, 2.0)), t);
            }
        }
        f.height = static_cast<float>(h);
        // Saw and mill marks run along the extrusion.
        const double marks = 0.5 + 0.5 * gradientNoise(x * 0.08, y * 1.3, 0xA1u);
        f.albedo = alu * (0.9 + 0.12 * marks);
        f.mat = looks::aluminium();
        f.mat.rough = static_cast<float>(0.36 + 0.1 * marks);
        return true;
    });

    // The regulator: metal tab below, moulded body over it, three legs down into the board.
    const QPointF centre(205, 438);
    constexpr double TabTop = Base + 10.0, BodyTop = Base + 36.0;
    const QRectF tab(centre.x() - 40, 360, 80, 112);
    const QRectF body(centre.x() - 40, 412, 80, 72);
    const QPointF hole(centre.x(), 384);
    // Heat-sink compound squeezed out around the tab.
    c.draw(tab.adjusted(-4, -4, 4, 4), [&](double x, double y, double below, const Texel&, Frag& f) {
        const double sd = sdBox(x - tab.center().x(), y - tab.center().y(), tab.width() / 2 + 2.5,
                                tab.height() / 2 + 2.5, 3.0);
        const double blob = sd + 1.8 * fbm(x, y, 5.0, 2, 0xC0A7u);
        if (blob > 1) return false;
        f.cover = coverOf(blob);
        f.height = static_cast<float>(below + 1.2 * roundedEdge(-blob, 2.0));
        f.albedo = linear(226, 224, 214);
        f.mat = looks::satin();
        return true;
    });
    c.draw(tab.adjusted(-2, -2, 2, 2), [&](double x, double y, double, const Texel&, Frag& f) {
        const double u = x - tab.center().x(), v = y - tab.center().y();
        const double sd = sdBox(u, v, tab.width() / 2, tab.height() / 2, 1.0);
        const double holeSd = std::hypot(x - hole.x(), y - hole.y()) - 13.0;
        if (sd > 1 || holeSd < -1) return false;
        f.cover = std::min(coverOf(sd), coverOf(-holeSd));
        f.height = static_cast<float>(TabTop - 1.5 + 1.5 * roundedEdge(-sd, 1.0));
        f.albedo = linear(196, 196, 194) * (0.92 + 0.08 * fbm(x, y, 6.0, 2, 0x7A8u));
        f.mat = looks::tin();
        f.mat.rough = 0.28f;
        return true;
    });
    roundedBox(c, body, 2.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + body.center().x(), y = v + body.center().y();
        f.height = static_cast<float>(TabTop + (BodyTop - TabTop) * roundedEdge(-sd, 5.0) +
                                      0.12 * gradientNoise(x * 0.8, y * 0.8, 0x70220u));
        f.albedo = linear(30, 30, 32) * (0.93 + 0.1 * fbm(x, y, 1.4, 2, 0x70221u));
        f.mat = looks::epoxy();
        return true;
    });
    const Rgb grey = linear(176, 174, 166);
    printed(c, lettering(QStringLiteral("MC7805CT"), QPointF(205, 441), 9.5, Align::Centre, 1.45, 0x7805u), grey, 0.1,
            0.85, 0x7805u);
    printed(c, lettering(QStringLiteral("7734"), QPointF(205, 466), 9.5, Align::Centre, 1.2, 0x7806u), grey, 0.1, 0.7,
            0x7806u);
    screw(c, hole, 17.0, TabTop, 15.0, 0.83, 0x5C4E0u);
    for (int i = -1; i <= 1; ++i) {
        const double x = centre.x() + i * 20.0;
        bentLead(c, {x, 484, TabTop - 3}, {x, 512}, 2.8, 0x1E6u + static_cast<uint32_t>(i + 1));
    }
    silk(c, QStringLiteral("+5V REGULATOR"), {205, 548}, 19, Align::Centre, 3.0);
}

// An aluminium electrolytic standing on its end: a printed sleeve rolled over the can's top
// edge, a polarity stripe, the vent scored into the top.
void paintElectrolytic(Canvas& c, QPointF centre, double r, double height, const QString& name,
                       uint32_t seed) {
    const Rgb sleeve = linear(36, 56, 124);
    const Rgb stripe = linear(196, 200, 206);
    const Rgb can = linear(128, 130, 134);  // bare aluminium, dulled
    const double stripeAt = rangeOf(seed, 1, 0.4, 1.1);  // facing the lens, so its side shows
    const double lip = 5.5;
    disc(c, centre, r, [&](double x, double y, double d, double, Frag& f) {
               const double u = x - centre.x(), v = y - centre.y();
               const double fromRim = r - d;
               double h;
               const double angle = std::atan2(v, u);
               double da = std::remainder(angle - stripeAt, 2 * M_PI);
               const bool onStripe = std::abs(da) < 0.28;
               if (fromRim < lip) {
                   // The sleeve's rolled lip.
                   h = height - 5.0 + 5.0 * roundedEdge(fromRim, 3.0) - 1.5 * smoothstep(lip - 2.0, lip, fromRim);
                   f.albedo = onStripe ? stripe : sleeve;
                   f.mat = looks::gloss();
                   f.mat.rough = 0.48f;
               } else {
                   h = height - 2.5;
                   // The vent: three scored lines meeting at the middle.
                   double groove = 0;
                   for (int k = 0; k < 3; ++k) {
                       const double a = seed * 0.7 + k * 2.0 * M_PI / 3.0;
                       const QPointF end(std::cos(a) * (r - lip - 6), std::sin(a) * (r - lip - 6));
                       const double g = segmentDistance(u, v, {0, 0}, end);
                       groove = std::max(groove, smoothstep(2.2, 0.6, g));
                   }
                   h -= 1.6 * groove;
                   // One shallow ring pressed where the top meets the can's wall.
                   h -= 0.5 * smoothstep(2.0, 0.5, std::abs(d - (r - lip - 4.0)));
                   f.albedo = can * (0.9 + 0.1 * fbm(x, y, 3.0, 2, seed));
                   f.mat = looks::aluminium();
                   f.mat.rough = static_cast<float>(0.5 + 0.1 * groove);
               }
               f.height = static_cast<float>(h);
               return true;
           });
    silk(c, name, centre + QPointF(r + 14, r + 6), 19, Align::Left, 3.0);
    silk(c, QStringLiteral("+"), centre + QPointF(-r - 18, -r * 0.2), 19, Align::Centre, 3.0);
}

// An axial resistor lying on the board: a lacquered body with colour bands, leads bent down.
void paintResistor(Canvas& c, QPointF centre, std::initializer_list<Rgb> bands, uint32_t seed) {
    constexpr double Half = 32.0, Radius = 9.0, Axis = 12.0, Span = 56.0;
    // Bent and pushed in by hand: never quite straight, never quite centred between its holes.
    const double angle = rangeOf(seed, 1, -0.035, 0.035);
    const Frame frame(centre + QPointF(rangeOf(seed, 2, -3.5, 3.5), rangeOf(seed, 4, -1.2, 1.2)), angle);
    const Rgb body = mix(linear(214, 188, 140), linear(196, 160, 112), unitOf(seed, 3));
    const std::vector<Rgb> colours(bands);
    for (int side : {-1, 1}) {
        const QPointF end = frame.board(side * (Half - 2), 0);
        bentLead(c, {end.x(), end.y(), Axis}, centre + QPointF(side * Span, 0), 2.2, seed * 7 + side + 1);
    }
    c.draw(QRectF(centre.x() - Half - 6, centre.y() - Radius - 6, 2 * Half + 12, 2 * Radius + 12),
           [&](double x, double y, double below, const Texel&, Frag& f) {
               const QPointF q = frame.local(x, y);
               const double u = q.x(), v = q.y();
               // Dog-bone: the end caps a little fatter than the middle.
               const double swell = Radius * (0.9 + 0.1 * smoothstep(Half - 12, Half - 5, std::abs(u)));
               const double r = swell * std::sqrt(std::max(0.0, 1.0 - std::pow(std::abs(u) / Half, 8.0)));
               const double d = std::abs(v);
               if (d > r + 1 || std::abs(u) > Half + 1) return false;
               const double h = Axis + roundSection(std::min(d, r), r);
               if (h < below) return false;
               f.cover = std::min(coverOf(d - r), coverOf(std::abs(u) - Half));
               f.height = static_cast<float>(h);
               Rgb col = body;
               const double first = -Half + 13;
               for (size_t i = 0; i < colours.size(); ++i) {
                   const double at = i + 1 == colours.size() ? Half - 11 : first + i * 9.5;
                   const double band = smoothstep(3.4, 2.2, std::abs(u - at - 0.8 * std::sin(v * 0.3 + seed)));
                   col = mix(col, colours[i], band);
               }
               f.albedo = col * (0.95 + 0.06 * fbm(x, y, 3.0, 1, seed));
               f.mat = looks::gloss();
               f.mat.rough = 0.4f;
               return true;
           });
}

// Where a disc capacitor's leads go into the board, side -1 or 1.
QPointF discHole(QPointF centre, uint32_t seed, int side) {
    const Frame frame(centre, rangeOf(seed, 1, -0.5, 0.5));
    return frame.board(side * 20.0, rangeOf(seed, 4, -3.0, 3.0) * 0.3);
}

// A disc ceramic capacitor standing on its leads, leaning a little.
void paintDisc(Canvas& c, QPointF centre, uint32_t seed) {
    const double angle = rangeOf(seed, 1, -0.5, 0.5);
    const Frame frame(centre, angle);
    const double r = rangeOf(seed, 2, 18, 23), w = rangeOf(seed, 3, 7.5, 12.0);
    const double lean = rangeOf(seed, 4, -3.0, 3.0);
    const Rgb colour = unitOf(seed, 5) < 0.7 ? linear(214, 134, 56) : linear(70, 108, 168);
    const double base = 22.0, top = base + r * 1.1;
    for (int side : {-1, 1}) {
        const QPointF from = frame.board(side * r * 0.4, 0);
        const QPointF hole = discHole(centre, seed, side);
        bentLead(c, {from.x(), from.y(), base}, hole, 2.0, seed * 13 + side + 5);
    }
    c.draw(QRectF(centre.x() - r - 4, centre.y() - r - 4, 2 * r + 8, 2 * r + 8),
           [&](double x, double y, double below, const Texel&, Frag& f) {
               const QPointF q = frame.local(x, y);
               const double u = q.x() / r, v = (q.y() - lean * (1.0 - q.x() * q.x() / (r * r))) / w;
               const double k = u * u + v * v;
               if (k > 1.15) return false;
               const double sd = (std::sqrt(k) - 1.0) * std::min(r, w);
               const double h = base + (top - base) * std::sqrt(std::max(0.0, 1.0 - k)) *
                                           (0.94 + 0.06 * fbm(x, y, 6.0, 1, seed));
               if (h < below) return false;
               f.cover = coverOf(sd);
               f.height = static_cast<float>(h);
               f.albedo = colour * (0.9 + 0.12 * fbm(x, y, 4.0, 2, seed ^ 0x55u));
               f.mat = looks::satin();
               f.mat.rough = 0.46f;
               return true;
           });
}

// The crystal: a metal can lying on its side, two leads at one end.
void paintCrystal(Canvas& c, QPointF centre) {
    constexpr double HalfL = 54.0, HalfW = 21.0, Height = 30.0;
    for (int side : {-1, 1}) {
        bentLead(c, {centre.x() - HalfL + 2, centre.y() + side * 9.0, 10.0},
                 {centre.x() - HalfL - 16, centre.y() + side * 10.0}, 2.0, 0xC75u + side + 1);
    }
    roundedBox(c, QRectF(centre.x() - HalfL, centre.y() - HalfW, 2 * HalfL, 2 * HalfW), HalfW * 0.9,
               [&](double u, double v, double sd, double, Frag& f) {
               const double x = u + centre.x(), y = v + centre.y();
               const double across = std::abs(v) / HalfW;
               double h = 4.0 + (Height - 4.0) * std::sqrt(std::max(0.0, 1.0 - across * across * 0.85));
               h *= 0.6 + 0.4 * roundedEdge(-sd, 5.0);
               // The crimped seam near the lead end.
               if (std::abs(u + HalfL - 9) < 2.0) h -= 1.2;
               f.height = static_cast<float>(h);
               f.albedo = linear(204, 204, 198) * (0.93 + 0.07 * fbm(x, y, 4.0, 2, 0xC75u));
               f.mat = looks::tin();
               f.mat.rough = 0.24f;
               return true;
           });
    printed(c, lettering(QStringLiteral("4.000"), centre + QPointF(4, 0), 13.0, Align::Centre, 2.0, 0xC76u),
            linear(40, 40, 44), 0.1, 0.85, 0xC76u);
    silk(c, QStringLiteral("Y1"), centre + QPointF(0, 44), 19, Align::Centre, 3.0);
}

}  // namespace

std::vector<Footprint> passiveFootprints() {
    std::vector<Footprint> out;
    // The electrolytics' leads are hidden under their cans, the positive one first.
    for (const Can& can : Cans) {
        const double lead = can.r * 0.4;
        out.push_back({QRectF(can.at.x() - can.r, can.at.y() - can.r, 2 * can.r, 2 * can.r),
                       {{can.at + QPointF(-lead, 0), {0, 1}}, {can.at + QPointF(lead, 0), {0, 1}}}});
    }
    for (int i = 0; i < 7; ++i) {
        const QPointF at(1220, 628.0 + i * 24);
        out.push_back({QRectF(at.x() - 36, at.y() - 10, 72, 20),
                       {{at + QPointF(-56, 0), {-1, 0}}, {at + QPointF(56, 0), {1, 0}}}});
    }
    for (QPointF at : LoneResistors) {
        out.push_back({QRectF(at.x() - 36, at.y() - 10, 72, 20),
                       {{at + QPointF(-56, 0), {-1, 0}}, {at + QPointF(56, 0), {1, 0}}}});
    }
    for (size_t i = 0; i < std::size(Discs); ++i) {
        const uint32_t seed = DiscSeed + static_cast<uint32_t>(i);
        const QPointF a = discHole(Discs[i], seed, -1), b = discHole(Discs[i], seed, 1);
        const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        out.push_back({QRectF(Discs[i].x() - 18, Discs[i].y() - 18, 36, 36), {{a, -along}, {b, along}}});
    }
    out.push_back({QRectF(CrystalAt.x() - 56, CrystalAt.y() - 23, 112, 46),
                   {{CrystalAt + QPointF(-70, -10), {-1, 0}}, {CrystalAt + QPointF(-70, 10), {-1, 0}}}});
    return out;
}

void paintPassives(Canvas& c) {
    paintRegulator(c);
    paintElectrolytic(c, Cans[0].at, Cans[0].r, 118, QStringLiteral("C1"), 3);
    paintElectrolytic(c, Cans[1].at, Cans[1].r, 96, QStringLiteral("C2"), 4);
    // Segment resistors between the memories and the display.
    const Rgb brown = linear(110, 60, 30), black = linear(26, 24, 24), red = linear(186, 40, 30);
    const Rgb gold = linear(178, 142, 66), orange = linear(214, 110, 30);
    for (int i = 0; i < 7; ++i) {
        paintResistor(c, {1220, 628.0 + i * 24}, {orange, orange, brown, gold}, 40u + static_cast<uint32_t>(i));
    }
    paintResistor(c, LoneResistors[0], {red, red, red, gold}, 50);
    paintResistor(c, LoneResistors[1], {brown, black, red, gold}, 51);
    for (size_t i = 0; i < std::size(Discs); ++i) paintDisc(c, Discs[i], DiscSeed + static_cast<uint32_t>(i));
    paintCrystal(c, CrystalAt);
    uint32_t s = 90;
    for (QPointF p : {QPointF(56, 56), QPointF(2444, 56), QPointF(56, 2261), QPointF(2444, 2261)}) {
        washer(c, p, 27, 12, 3.0);
        screw(c, p, 21, 3.0, 16, rangeOf(s, 1, 0, M_PI), s);
        ++s;
    }
}

}  // namespace kobalux::artgen
