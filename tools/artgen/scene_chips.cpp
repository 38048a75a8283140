// Dual-in-line chips in their sockets, and where each chip of the board sits.
#include <QPainterPath>

#include "noise.h"
#include "scene_kit.h"
#include "scene_parts.h"
#include "shapes.h"

namespace kobalux::artgen {

namespace {

constexpr double Pitch = 20.0;         // 0.1 inch in board pixels
constexpr double SocketHeight = 26.0;  // top of a socket above the board
constexpr double Thickness = 29.0;     // of a chip's moulded body
constexpr double SolderedSeat = 6.0;   // a soldered chip's body above the board

double rowOffset(bool wide) { return wide ? 60.0 : 30.0; }
double bodyHalfWidth(bool wide) { return wide ? 54.0 : 25.0; }
double bodyLength(int pins) { return pins / 2 * Pitch; }
double socketLength(int pins) { return pins / 2 * Pitch + 6.0; }
double socketHalfWidth(bool wide) { return wide ? 76.0 : 40.0; }

}  // namespace

double dipPinX(const DipSpec& chip, int i) {
    return chip.centre.x() + (i - (chip.pins / 2 - 1) / 2.0) * Pitch;
}

double dipRowY(const DipSpec& chip, int side) { return chip.centre.y() + side * rowOffset(chip.wide); }

void paintSocket(Canvas& c, const DipSpec& chip) {
    const QPointF centre = chip.centre;
    const double len = socketLength(chip.pins), hw = socketHalfWidth(chip.wide);
    const double row = rowOffset(chip.wide);
    const int perSide = chip.pins / 2;
    const double firstPin = dipPinX(chip, 0) - centre.x();
    // Black glass-filled polyester, a shade lighter than the chip it holds.
    const Rgb plastic = linear(30, 29, 28) * rangeOf(chip.seed, 21, 0.9, 1.1);
    const double innerHalf = row - 11;
    const int ribs = chip.pins >= 28 ? 2 : 1;
    roundedBox(c, QRectF(centre.x() - len / 2, centre.y() - hw, len, 2 * hw), 3.0,
               [&](double u, double v, double sd, double, Frag& f) {
               const double x = u + centre.x(), y = v + centre.y();
               f.part = chip.part;
               double h = SocketHeight * (0.75 + 0.25 * roundedEdge(-sd, 3.0));
               Rgb col = plastic;
               Material m = looks::gloss();
               m.rough = 0.4f;
               // The open middle between the contact rows, crossed by ribs.
               const double openSd = sdBox(u, v, len / 2 - 8, innerHalf, 2.0);
               bool rib = false;
               for (int r = 0; r < ribs; ++r) {
                   const double rx = ribs == 1 ? 0.0 : (r == 0 ? -len / 6 : len / 6);
                   rib = rib || std::abs(u - rx) < 5.0;
               }
               // Through the open frame the board shows.
               if (openSd < -1.0 && !rib) return false;
               if (openSd < 0 && !rib) {
                   f.cover *= static_cast<float>(1.0 + openSd);
               } else if (openSd < 0) {
                   h = SocketHeight - 4.0;
               }
               // A contact under every pin: a funnel down to a tinned spring.
               const int i = static_cast<int>(std::lround((u - firstPin) / Pitch));
               if (i >= 0 && i < perSide) {
                   const double du = u - (firstPin + i * Pitch);
                   for (int side : {-1, 1}) {
                       const double dv = v - side * row;
                       const double funnel = sdBox(du, dv, 6.0, 6.0, 1.5);
                       if (funnel < 0) {
                           const double depth = smoothstep(0.0, 3.0, -funnel);
                           h = SocketHeight - 16.0 * depth;
                           col = mix(col, linear(10, 10, 10), depth);
                           if (std::abs(du) < 3.0 && std::abs(dv) < 1.4) {
                               h = SocketHeight - 13.0;
                               col = looks::tinColour() * 0.7;
                               m = looks::tin();
                           }
                       }
                   }
               }
               // The pin-1 end is marked with a moulded half moon.
               if (std::hypot(u + len / 2, v) < 5.0) h -= 2.5;
               f.height = static_cast<float>(h);
               f.albedo = col * (0.95 + 0.05 * fbm(x, y, 2.0, 1, chip.seed));
               f.mat = m;
               return true;
           });
}

namespace {

// How one maker marked its parts: the face (an outline face, or the stroke letter at a pen
// and spacing of its own), the ink, how the lines are laid out, and what the lines carry.
struct MarkStyle {
    bool outline = false;
    TypeStyle type;
    double pen = 0.15, spacing = 1.0;  // of the stroke letter, the pen in cap heights
    Rgb ink = linear(150, 150, 146);
    double opacity = 0.85;
    bool etched = false;         // burnt into the moulding's skin rather than printed on it
    bool dateFirst = false;      // the date code above the type number
    Align align = Align::Centre;
    double dateScale = 0.72;     // the date line's capitals against the type number's
    QString origin;              // a line naming the country of assembly
};

MarkStyle styleOf(const QString& marking) {
    MarkStyle m;
    if (marking.startsWith(QLatin1String("SN7"))) {
        // A round open face in a near-white ink that spread a little as it was printed, so
        // every corner comes out rounded, the date code over the type number.
        m.outline = true;
        m.type = {Face::Sans, 0.06, 1.06, 0.0, 0.32, 0.3};
        m.ink = linear(196, 196, 190);
        m.opacity = 0.82;
        m.dateFirst = true;
        m.dateScale = 0.78;
    } else if (marking.startsWith(QLatin1String("DM74"))) {
        // A square, heavy, tightly set face in a creamy ink, set from the pin-1 end, the
        // letters not quite on their line, with the country under the date code.
        m.outline = true;
        m.type = {Face::MonoBold, -0.08, 1.0, 0.0, 0.12, 0.4};
        m.ink = linear(190, 182, 150);
        m.opacity = 0.8;
        m.align = Align::Left;
        m.dateScale = 0.66;
        m.origin = QStringLiteral("PHILIPPINES");
    } else if (marking.startsWith(QLatin1String("MC"))) {
        // A narrow condensed face in grey, a touch spread, the country below.
        m.outline = true;
        m.type = {Face::Condensed, 0.04, 0.9, 0.0, 0.14, 0.3};
        m.ink = linear(158, 158, 154);
        m.dateScale = 0.68;
        m.origin = QStringLiteral("MALAYSIA");
    } else if (marking.startsWith(QLatin1String("P2"))) {
        // A thin typewriter-like face in a cool grey, the date code run on with a lot number.
        m.outline = true;
        m.type = {Face::Mono, -0.04, 0.92, 0.0, -0.05};
        m.ink = linear(176, 178, 180);
        m.opacity = 0.78;
        m.dateScale = 0.8;
    } else if (!marking.isEmpty() && marking.front().isDigit()) {
        // Resistor networks, from a maker of passives: a plain, widely set face in a
        // yellowish ink.
        m.outline = true;
        m.type = {Face::Sans, 0.12, 1.08, 0.0, 0.05};
        m.ink = linear(204, 198, 166);
        m.opacity = 0.8;
        m.dateScale = 0.7;
    } else if (marking.startsWith(QLatin1String("NE"))) {
        // Burnt into the moulding: pale, matte, sunk a hair, and leaning a little.
        m.outline = true;
        m.type = {Face::SansBold, 0.03, 0.95, 0.12, 0.0};
        m.etched = true;
        m.dateScale = 0.8;
    }
    return m;
}

// Marking ink laid into the moulding's skin: the surface there turned pale and matte.
void etch(Canvas& c, const Mask& mask, double opacity, uint32_t seed) {
    if (mask.empty()) return;
    c.draw(mask.bounds(), [&](double x, double y, double below, const Texel& t, Frag& f) {
        double cover = mask.at(x, y) * opacity;
        if (cover <= 0.002) return false;
        cover *= 0.8 + 0.2 * fbm(x, y, 1.2, 1, seed);
        f.cover = static_cast<float>(cover);
        f.height = static_cast<float>(below - 0.12);
        f.albedo = mix(t.albedo, linear(120, 120, 118), 0.55);
        f.mat = looks::matte();
        f.mat.rough = 0.9f;
        return true;
    });
}

void paintMarking(Canvas& c, const DipSpec& chip, QPointF centre, double angle, double len) {
    const uint32_t seed = chip.seed;
    const MarkStyle style = styleOf(chip.marking);
    const double size = chip.wide ? (chip.marking.size() > 8 ? 16 : 18) : chip.pins <= 8 ? 9 : 12;
    // Every chip was printed a little differently: the pad took more or less ink, landed a
    // little off the middle and a hair turned, and now and then slipped and printed twice.
    const double density = rangeOf(seed, 30, 0.78, 1.0);
    const QPointF slip(rangeOf(seed, 31, -2.0, 2.0), rangeOf(seed, 32, -1.2, 1.2));
    const double tilt = rangeOf(seed, 33, -0.012, 0.012);
    const bool doubled = unitOf(seed, 34) < 0.22;
    // Some came off a pad that took its ink up unevenly and print in blotches, and some in a
    // thinner ink that lets the moulding show through.
    const double patchy = unitOf(seed, 36) < 0.5 ? rangeOf(seed, 37, 0.25, 0.5) : rangeOf(seed, 37, 0.0, 0.1);
    const bool thin = unitOf(seed, 38) < 0.3;
    const Rgb inkTone = style.ink * rangeOf(seed, 35, 0.9, 1.06) * (thin ? 0.9 : 1.0);
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotateRadians(angle + tilt);
    turn.translate(-centre.x(), -centre.y());

    struct Line {
        QString text;
        double cap;
    };
    std::vector<Line> lines;
    QString date = chip.detail;
    // Parts sold in lots carry a lot number run on after the date code: parts of one week's
    // lot share it, so the two chips bought for the empty sockets, from different weeks, do not.
    if (chip.marking.startsWith(QLatin1String("P2")) && !date.isEmpty()) {
        date += QStringLiteral(" L%1").arg(1000 + hash32(date.left(4).toUInt()) % 9000);
    }
    const Line type{chip.marking, size};
    const Line dated{date, size * style.dateScale};
    if (style.dateFirst && !date.isEmpty()) lines = {dated, type};
    else if (!date.isEmpty()) lines = {type, dated};
    else lines = {type};
    // The country line only where the package leaves room for it.
    if (!style.origin.isEmpty() && (chip.wide || chip.pins >= 16)) {
        lines.push_back({style.origin, size * (chip.wide ? 0.5 : 0.56)});
    }
    double total = 0;
    for (const Line& l : lines) total += l.cap;
    const double lead = (chip.wide ? 0.75 : chip.pins <= 8 ? 0.35 : 0.5) * size;
    total += lead * static_cast<double>(lines.size() - 1);

    const double room = len - 34;
    double y = centre.y() + slip.y() - total / 2;
    uint32_t n = 1;
    for (const Line& l : lines) {
        double cap = l.cap;
        const double width = style.outline ? typesetWidth(l.text, cap, style.type)
                                           : letteringWidth(l.text, cap, style.spacing);
        if (width > room) cap *= room / width;
        double x = centre.x() + 6 + slip.x();
        if (style.align == Align::Left) x = centre.x() - len / 2 + 22 + slip.x();
        const QPointF at(x, y + l.cap / 2);
        const uint32_t s = seed * 7u + n;
        auto maskAt = [&](QPointF p) {
            // The small country line comes out thinner than the pen's width would make it.
            const double pen = cap * style.pen * (n == 3 ? 0.7 : 1.0);
            return style.outline ? typeset(l.text, p, cap, style.align, style.type, s, turn)
                                 : lettering(l.text, p, cap, style.align, pen, s, turn, style.spacing);
        };
        const double opacity = style.opacity * density * (n == 1 ? 1.0 : 0.9) * (thin ? 0.82 : 1.0);
        if (style.etched) {
            etch(c, maskAt(at), opacity, s);
        } else {
            printed(c, maskAt(at), inkTone, 0.12, opacity, s, patchy);
            if (doubled) printed(c, maskAt(at + QPointF(0.9, 0.5)), inkTone, 0.12, opacity * 0.3, s + 50, patchy);
        }
        y += l.cap + lead;
        ++n;
    }
}

}  // namespace

// The monitor ROM comes in the ceramic package of its day: a body of pale grey pressed
// alumina, its edges crisper than a moulding's and its top a finer grain, with a gold-plated
// lid over the die cavity in the middle of the top, fused to the ceramic by a bead of dark
// glass that shows as a glossy line all round the lid. Where the body's two layers were
// laminated, a faint line runs round its sides.
namespace {
constexpr double RomLidHalfLength = 90.0, RomLidHalfWidth = 42.0;
}

void paintCeramicBody(Canvas& c, const DipSpec& chip, const Frame& frame, QPointF centre, double len, double hw,
                      double seat) {
    const uint32_t seed = chip.seed;
    const double bottom = seat + 2.0, layer = seat + 12.0, top = seat + Thickness;
    const Rgb ceramic = linear(168, 163, 154) * rangeOf(seed, 40, 0.96, 1.04);
    const Rgb glass = linear(34, 38, 40);
    const Rgb gold = linear(220, 190, 128);
    const double box = len / 2 + 4;
    c.draw(QRectF(centre.x() - box, centre.y() - hw - 4, 2 * box, 2 * hw + 8),
           [&](double x, double y, double, const Texel&, Frag& f) {
               const QPointF q = frame.local(x, y);
               const double u = q.x(), v = q.y();
               const double sd = sdBox(u, v, len / 2, hw, 1.2);
               if (sd > 1) return false;
               f.cover = coverOf(sd);
               f.part = chip.part;
               Rgb col = ceramic * (0.94 + 0.07 * fbm(x, y, 0.9, 2, seed ^ 0xCE4u));
               Material m = looks::matte();
               m.rough = 0.62f;
               m.spec = 0.42f;
               double h;
               if (-sd < 1.6) {
                   // The lower layer's rim, up to the line where the layers meet.
                   h = mix(bottom, layer, smoothstep(0.0, 0.8, -sd));
                   col = col * 0.9;
               } else if (-sd < 2.4) {
                   // The lamination line: a hair darker.
                   h = layer + 0.4;
                   col = col * 0.72;
               } else {
                   // The upper layer, its edge ground nearly square.
                   h = mix(layer + 1.0, top, roundedEdge(-sd - 2.4, 1.6));
               }
               // The pin-1 notch, pressed into both layers.
               const double notch = std::hypot(u + len / 2, v) - 9.0;
               if (notch < 0) {
                   h = mix(h, layer - 2.0, smoothstep(0.0, 1.5, -notch));
                   col = col * (1.0 - 0.3 * smoothstep(0.0, 2.0, -notch));
               }
               // A fine grain of the pressed powder, and a few darker specks fired into it.
               h += 0.08 * gradientNoise(x * 1.6, y * 1.6, seed ^ 0xCE5u);
               if (unit2(static_cast<int>(x), static_cast<int>(y), seed ^ 0xCE6u) > 0.995) col = col * 0.8;
               // The lid and the glass that seals it.
               const double lid = sdBox(u, v, RomLidHalfLength, RomLidHalfWidth, 4.0);
               if (lid < 3.0) {
                   if (lid > 0) {
                       // The glass bead, swelling out from under the lid's edge.
                       const double across = lid / 3.0;
                       h = top + 0.5 + 0.6 * std::cos(0.5 * M_PI * across);
                       col = glass * (0.85 + 0.3 * fbm(x, y, 2.5, 1, seed ^ 0x61A5u));
                       m = looks::gloss();
                       m.rough = 0.16f;
                   } else {
                       // Gold over nickel on a thin plate, its edge rolled a little, its face
                       // not quite flat and dulled by handling in patches.
                       h = top + 1.0 + 0.4 * roundedEdge(-lid, 1.5) + 0.1 * fbm(x, y, 14.0, 2, seed ^ 0x601Du);
                       const double dull = smoothstep(-0.2, 0.6, fbm(x, y, 22.0, 2, seed ^ 0x601Eu));
                       col = gold * (0.93 + 0.07 * fbm(x, y, 3.0, 1, seed ^ 0x601Fu));
                       m = looks::tin();
                       m.rough = static_cast<float>(0.36 + 0.14 * dull);
                   }
               }
               f.height = static_cast<float>(h);
               f.albedo = col;
               f.mat = m;
               return true;
           });
}

void paintDip(Canvas& c, const DipSpec& chip, double seat) {
    const uint32_t seed = chip.seed;
    // Soldered chips went in by hand and sit visibly askew; those in sockets are held square
    // by them (and must stay inside their regions of the hit mask).
    const double skew = chip.part == 0 ? 0.011 : 0.004;
    const double angle = rangeOf(seed, 1, -skew, skew);
    const QPointF centre = chip.centre + QPointF(rangeOf(seed, 2, -1.0, 1.0), rangeOf(seed, 3, -0.8, 0.8));
    const Frame frame(centre, angle);
    const double len = bodyLength(chip.pins), hw = bodyHalfWidth(chip.wide);
    const double row = rowOffset(chip.wide);
    const int perSide = chip.pins / 2;
    const double firstPin = dipPinX(chip, 0) - chip.centre.x();
    const double bottom = seat + 2.0, parting = seat + 13.0, top = seat + Thickness;
    const Rgb epoxy = mix(linear(22, 22, 24), linear(32, 29, 26), unitOf(seed, 4)) * rangeOf(seed, 5, 0.85, 1.1);
    const Rgb leg = looks::tinColour() * rangeOf(seed, 6, 0.86, 1.0);
    // A chip pushed into a breadboard stands far above the board's own: it was bought for the
    // experiment and is pulled out and pushed in by hand, so its tin is clean and bright.
    const bool handled = seat > SocketHeight;
    const double box = len / 2 + 4;

    // Legs first: the body covers their roots.
    c.draw(QRectF(centre.x() - box, centre.y() - row - 6, 2 * box, 2 * row + 12),
           [&](double x, double y, double below, const Texel&, Frag& f) {
               const QPointF q = frame.local(x, y);
               const double u = q.x(), v = q.y();
               const int i = static_cast<int>(std::lround((u - firstPin) / Pitch));
               if (i < 0 || i >= perSide) return false;
               // Each leg bent by hand or by the inserting tool a hair differently.
               const uint32_t legSeed = seed * 97u + static_cast<uint32_t>(i * 2 + (v > 0 ? 1 : 0));
               const double out0 = std::abs(v) - hw;
               // Now and then one was knocked a hair further out of line than the rest.
               const double stray = unitOf(legSeed, 4) > 0.93 ? rangeOf(legSeed, 5, -1.8, 1.8) : 0.0;
               const double du = u - (firstPin + i * Pitch) -
                                 (rangeOf(legSeed, 1, -0.9, 0.9) + stray) * smoothstep(0.0, row - hw, out0);
               const double out = out0 - rangeOf(legSeed, 2, -0.5, 0.5) * smoothstep(0.0, row - hw, out0);
               const double reach = row - hw + 2.5;
               if (out < -2 || out > reach) return false;
               // Wide and flat at the shoulder, where the leg leaves the body; then the bend over,
               // and the narrow tip running down into its hole. Each leg's bend a hair its own.
               const double bend = reach - rangeOf(legSeed, 6, 4.4, 5.2);
               constexpr double BendR = 2.2;
               const double tipHalf = rangeOf(legSeed, 7, 2.1, 2.6);
               const double narrowing = smoothstep(bend - 0.3, bend + 1.6, out);
               const double half = mix(6.2, tipHalf, narrowing);
               const double sd = std::abs(du) - half;
               if (sd > 1) return false;
               const double flat = parting - 1.0;
               double h;
               if (out < bend) {
                   h = flat;
               } else if (out < bend + BendR) {
                   const double t = out - bend;
                   h = flat - (BendR - std::sqrt(BendR * BendR - t * t));
               } else {
                   h = mix(flat - BendR, seat + 3.0, clamp01((out - bend - BendR) / (reach - bend - BendR)));
               }
               const double drop = smoothstep(bend, reach, out);
               // The shoulder's section a little crowned, its edges rounded by the stamping, so
               // that some of its width faces the lights wherever it lies; the tip's round.
               const double across = std::min(1.0, std::abs(du) / half);
               h += narrowing > 0.5 ? 0.5 * roundSection(std::abs(du), tipHalf + 0.3)
                                    : 0.8 * roundedEdge(-sd, 1.2) + 2.0 * (1.0 - across * across);
               if (h < below) return false;
               f.cover = coverOf(sd);
               f.height = static_cast<float>(h);
               // Years of dust dulled the tin, most where the leg turns down out of reach; the
               // shoulder, rubbed by the tube and the fingers that fitted the chip, stays bright.
               const double dust = (handled ? 0.25 : 1.0) * (0.2 + 0.5 * drop) *
                                   smoothstep(-0.3, 0.5, fbm(x, y, 1.5, 2, seed ^ 0xD057u));
               const double shoulder = 1.0 - smoothstep(0.0, bend, out);
               // Each leg's tin a little brighter or duller than its neighbours'.
               const double tin = rangeOf(legSeed, 3, 0.86, 1.08) * (0.9 + 0.16 * shoulder - 0.1 * drop) *
                                  (handled ? 1.45 : 1.0);
               f.albedo = mix(leg * tin * (0.94 + 0.08 * fbm(x, y, 4.0, 1, seed ^ static_cast<uint32_t>(i * 77))),
                              linear(112, 106, 92), 0.5 * dust);
               // Dipped tin is a satin metal, not a mirror: a flat leg shows the broad glow of
               // the lights wherever it lies, and its dull skin and dust scatter light too, so a
               // leg reads as grey metal even where it mirrors only the dark round it.
               f.mat = looks::tin();
               // The shoulder's crown, smoothest of all, catches the soft box as a highlight.
               const double crown = shoulder * (1.0 - across * across);
               f.mat.rough = static_cast<float>(0.44 - 0.12 * shoulder - (handled ? 0.14 : 0.06) * crown + 0.1 * drop +
                                                0.2 * dust);
               f.mat.metal = static_cast<float>((handled ? 0.15 : 0.5) - 0.25 * dust - 0.15 * drop);
               f.part = chip.part;
               return true;
           });

    if (chip.part == PartRom) {
        paintCeramicBody(c, chip, frame, centre, len, hw, seat);
        paintMarking(c, chip, centre, angle, len);
        return;
    }

    const double notchR = chip.wide ? 14.0 : 10.5;
    const QPointF dimple(-len / 2 + 20, hw - 16);
    const double ejector = chip.wide ? 11.0 : 7.0;
    // Each batch left the mould with its own film of release agent: some tops a little
    // glossier or duller than the next, and on some the film lies in faint broad patches.
    const double sheen = rangeOf(seed, 7, 0.44, 0.56);
    const double film = unitOf(seed, 8) < 0.5 ? rangeOf(seed, 9, 0.05, 0.1) : 0.0;
    c.draw(QRectF(centre.x() - box, centre.y() - hw - 4, 2 * box, 2 * hw + 8),
           [&](double x, double y, double, const Texel&, Frag& f) {
               const QPointF q = frame.local(x, y);
               const double u = q.x(), v = q.y();
               const double sd = sdBox(u, v, len / 2, hw, 2.5);
               if (sd > 1) return false;
               f.cover = coverOf(sd);
               f.part = chip.part;
               // The upper half of the moulding draws in a little from the parting line.
               double h = mix(bottom, parting, smoothstep(0.0, 1.2, -sd));
               h = mix(h, top, roundedEdge(-sd - 1.0, 4.0));
               double rough = sheen - film * smoothstep(-0.3, 0.5, fbm(x, y, 50.0, 2, seed ^ 0xF11Au));
               // The pin-1 notch, moulded into the end as a steep-walled half round down past
               // the parting line, and the pin-1 dimple beside it, polished by its core pin.
               // Down in it the walls hide most of the lamps, so its floor shows hardly any
               // sheen and reads as a dark half round at the end, not as more of the top.
               double shade = 1.0, recess = 0.0;
               const double notch = std::hypot(u + len / 2, v) - notchR;
               if (notch < 0.5) {
                   recess = smoothstep(-0.5, 1.2, -notch);
                   h = mix(h, parting - 6.0, recess);
                   shade = 1.0 - 0.75 * smoothstep(0.0, 2.0, -notch);
               }
               const double dimR = chip.wide ? 8.0 : 6.5;
               const double dim = std::hypot(u - dimple.x(), v - dimple.y());
               if (dim < dimR) h -= 1.4 * (1.0 - (dim / dimR) * (dim / dimR)), rough = sheen - 0.08;
               // A long body shows where one ejector pin pushed it out of the mould, at the far
               // end from pin 1: wider and much shallower than the dimple, a matter of sheen.
               const double e = std::hypot(u - (len / 2 - 32), v) - ejector * 1.3;
               if (chip.pins >= 24 && e < 0) h -= 0.2 * smoothstep(0.0, 2.5, -e), rough = sheen + 0.06;
               // Fine stipple of the mould.
               h += 0.14 * gradientNoise(x * 0.8, y * 0.8, seed);
               f.height = static_cast<float>(h);
               f.albedo = epoxy * shade * (0.93 + 0.1 * fbm(x, y, 1.4, 2, seed ^ 0xE90u));
               f.mat = looks::epoxy();
               f.mat.rough = static_cast<float>(mix(rough, 0.85, recess));
               f.mat.spec = static_cast<float>(mix(f.mat.spec, 0.12, recess));
               return true;
           });

    paintMarking(c, chip, centre, angle, len);
}

namespace {

// The maker's marking on the gold lid, printed in black ink before the part left the
// factory: the type number of a ROM masked to a customer's own pattern (no catalogue
// suffix, since this monitor was never sold as a standard part), and under it the
// mask's own code and the date code, in the narrow face of the maker's ceramic parts. It
// stays in the upper half of the lid; the lower half is left for the lab's own marking.
void paintRomMarking(Canvas& c, QPointF centre) {
    const Rgb black = linear(14, 13, 13);
    const TypeStyle face{Face::Condensed, 0.06, 0.94, 0.0, 0.42, 0.25};
    const TypeStyle small{Face::Condensed, 0.12, 0.96, 0.0, 0.34, 0.2};
    // An epoxy ink, cured hard and a little glossy, so that it stays black against the metal.
    Material m = looks::ink();
    m.rough = 0.42f;
    m.spec = 0.3f;
    ink(c, typeset(QStringLiteral("MCM6830L"), centre + QPointF(-2, -25), 14, Align::Centre, face, 0x1AC1u), black,
        m, 0.1, 0.97);
    ink(c, typeset(QStringLiteral("SC 44125  7722"), centre + QPointF(-2, -7), 9, Align::Centre, small, 0x1AC2u),
        black, m, 0.1, 0.94);
}

// Whoever built the board marked which part holds the monitor: MONITOR lettered by hand in
// fine black felt-tip across the lower half of the lid. Each letter its own size and lean,
// sitting a little above or below the last, the line climbing a hair; the dye lies thin on
// the metal and creeps a hair past the nib.
// A path as a hand draws it: its lines cut into short steps, each nudged by a smooth wander
// of up to amp pixels, so a straight stroke comes out a little unsteady.
QPainterPath wavering(const QPainterPath& path, double amp, uint32_t seed) {
    auto nudge = [&](QPointF p) {
        return p + amp * QPointF(gradientNoise(p.x() / 7.0, p.y() / 7.0, seed),
                                 gradientNoise(p.x() / 7.0, p.y() / 7.0, seed ^ 0x5EEDu));
    };
    QPainterPath out;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            out.moveTo(nudge(p));
        } else {
            const int steps = std::max(1, static_cast<int>(std::hypot(p.x() - last.x(), p.y() - last.y()) / 2.0));
            for (int k = 1; k <= steps; ++k) out.lineTo(nudge(last + (p - last) * (static_cast<double>(k) / steps)));
        }
        last = p;
    }
    return out;
}

void paintMonitorMark(Canvas& c, QPointF centre) {
    const QString word = QStringLiteral("MONITOR");
    constexpr double Cap = 23.0, Pen = 4.2;
    const double width = letteringWidth(word, Cap, 1.15);
    const QPointF start = centre + QPointF(-width / 2 + 2, 31);
    QPainterPath pen;
    double x = 0;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const uint32_t s = hash32(0x40A1u + static_cast<uint32_t>(i));
        const QString ch(word[i]);
        const double cap = Cap * rangeOf(s, 1, 0.96, 1.04);
        // The glyph's baseline through the origin; it is turned about its middle.
        const QPainterPath glyph = letteringPath(ch, QPointF(0, cap / 2), cap, Align::Left);
        const double wide = rangeOf(s, 5, 0.92, 1.08);
        QTransform t;
        t.translate(start.x() + x, start.y() - cap / 2 - 0.035 * x + rangeOf(s, 2, -1.2, 1.2));
        t.rotateRadians(rangeOf(s, 3, -0.06, 0.05) - 0.035);
        t.scale(wide, 1.0);
        pen.addPath(t.map(glyph));
        x += wide * letteringWidth(ch, cap, 1.15) + rangeOf(s, 4, 1.5, 3.5);
    }
    pen = wavering(pen, 0.7, 0x40A4u);
    const Mask mask = Mask::stroke(pen, Pen);
    const Mask ends = Mask::stroke(pen, Pen + 1.0);
    const Rgb dye = linear(9, 9, 14);
    c.draw(ends.bounds(), [&](double px, double py, double below, const Texel&, Frag& f) {
        const double m = mask.at(px, py), e = ends.at(px, py);
        if (e <= 0.002) return false;
        // A faint halo where the dye crept along the metal past the nib.
        const double cover = std::max(m * (0.9 + 0.08 * fbm(px, py, 3.0, 1, 0x40A2u)), 0.25 * e);
        f.cover = static_cast<float>(cover);
        f.height = static_cast<float>(below + 0.08);
        f.albedo = dye * (0.9 + 0.2 * fbm(px, py, 6.0, 2, 0x40A3u));
        f.mat = looks::gloss();
        f.mat.rough = 0.5f;
        f.mat.spec = 0.15f;
        return true;
    });
}

}  // namespace

const std::vector<DipSpec>& boardChips() {
    const QString ram = QStringLiteral("P2111A-4");
    static const std::vector<DipSpec> chips{
            {{261, 660.5}, 18, false, ram, QStringLiteral("7731"), PartStandardRam, 11},
            {{461, 660.5}, 18, false, ram, QStringLiteral("7734"), PartStandardRam, 12},
            {{721, 659.5}, 18, false, ram, QStringLiteral("7748"), PartOptionalRam, 13},
            {{916, 659.5}, 18, false, ram, QStringLiteral("7751"), PartOptionalRam, 14},
            {{894, 1000.5}, 40, true, QStringLiteral("MC6800P"), QStringLiteral("R2J 7714"), PartCpu, 15},
            {{1772, 1001}, 24, true, {}, {}, PartRom, 16},
            {{300, 900}, 14, false, QStringLiteral("SN74LS04N"), QStringLiteral("7736"), 0, 17},
            {{1280, 960}, 16, false, QStringLiteral("SN74LS138N"), QStringLiteral("7741"), 0, 18},
            {{1280, 1080}, 16, false, QStringLiteral("DM74LS42N"), QStringLiteral("7733"), 0, 19},
            {{2180, 960}, 16, false, QStringLiteral("SN74LS259N"), QStringLiteral("7746"), 0, 20},
            {{800, 470}, 14, false, QStringLiteral("SN74LS00N"), QStringLiteral("7738"), 0, 21},
            {{1040, 470}, 14, false, QStringLiteral("DM74LS10N"), QStringLiteral("7729"), 0, 22},
    };
    return chips;
}

std::vector<Footprint> chipFootprints() {
    std::vector<Footprint> out;
    for (const DipSpec& chip : boardChips()) {
        Footprint f;
        // A socket covers its pads; a soldered chip's legs reach just past its pads.
        const double hw = chip.part != 0 ? socketHalfWidth(chip.wide) : rowOffset(chip.wide) + 6.0;
        const double len = chip.part != 0 ? socketLength(chip.pins) : bodyLength(chip.pins) + 4.0;
        // Chips and sockets are drawn through their anchor: on the board they lie where the
        // lens puts their anchor height.
        const double anchor = chip.part != 0 ? ChipAnchor : 0.0;
        f.body = QRectF(underLens({chip.centre.x() - len / 2, chip.centre.y() - hw}, anchor),
                        underLens({chip.centre.x() + len / 2, chip.centre.y() + hw}, anchor));
        for (int side : {-1, 1}) {
            for (int i = 0; i < chip.pins / 2; ++i) {
                f.leads.push_back({underLens({dipPinX(chip, i), dipRowY(chip, side)}, anchor), {0.0, double(side)}});
            }
        }
        out.push_back(f);
    }
    return out;
}

void paintDipPads(Canvas& c, const DipSpec& chip) {
    for (int side : {-1, 1}) {
        for (int i = 0; i < chip.pins / 2; ++i) {
            const uint32_t seed = chip.seed * 131u + static_cast<uint32_t>(i * 2 + (side + 1) / 2);
            // The pad lies a little outward of the pin, so that beside the body it shows as a
            // ring round the leg where the leg goes down into it.
            const QPointF at(dipPinX(chip, i), dipRowY(chip, side) + side * 2.5);
            constexpr double PadR = 8.5;
            // The mask stops short of the pad: a thin ring of bare laminate round it.
            disc(c, at, PadR + 2.0, [&](double x, double y, double d, double below, Frag& f) {
                if (d < PadR - 1.0) return false;
                f.height = static_cast<float>(below - 0.15);
                f.albedo = linear(70, 96, 52) * (0.95 + 0.08 * fbm(x, y, 2.0, 1, seed));
                f.mat = looks::matte();
                f.mat.rough = 0.6f;
                return true;
            });
            // The tinned pad and the solder's fillet climbing the leg.
            solderJoint(c, at + QPointF(0, -side * 1.0), PadR, 2.4, seed, 0.1);
        }
    }
}

namespace {

// A socket's pins are soldered on the other side of the board, but their pads are long ovals
// that reach out past the socket's sides: there the tinned ends show, each in its gap in the
// mask. The sockets are drawn through their anchor, so the pads lie where the lens puts it.
// A wide socket's sides stand farther out from its pins, and its pads reach that much farther.
void paintSocketPads(Canvas& c, const DipSpec& chip) {
    constexpr double HalfW = 6.0, HalfL = 12.0;
    const double reach = socketHalfWidth(chip.wide) - rowOffset(chip.wide) - (chip.wide ? 1.0 : 5.0);
    for (int side : {-1, 1}) {
        for (int i = 0; i < chip.pins / 2; ++i) {
            const uint32_t seed = chip.seed * 173u + static_cast<uint32_t>(i * 2 + (side + 1) / 2);
            const QPointF at = underLens({dipPinX(chip, i), dipRowY(chip, side)}, ChipAnchor) + QPointF(0, side * reach);
            const double dull = rangeOf(seed, 1, 0.0, 1.0);
            c.draw(QRectF(at.x() - HalfW - 3, at.y() - HalfL - 3, 2 * HalfW + 6, 2 * HalfL + 6),
                   [&](double x, double y, double below, const Texel&, Frag& f) {
                       const double sd = sdBox(x - at.x(), y - at.y(), HalfW, HalfL, HalfW);
                       if (sd > 2.5) return false;
                       if (sd > 0.5) return maskStopsShort(f, sd, below);
                       f.cover = coverOf(sd);
                       f.height = static_cast<float>(0.6 + 0.5 * roundedEdge(-sd, 2.0) +
                                                     0.15 * fbm(x, y, 3.0, 1, seed));
                       f.albedo = mix(looks::solderColour(), linear(150, 146, 132), 0.3 + 0.4 * dull);
                       f.mat = looks::solder();
                       f.mat.rough = static_cast<float>(0.24 + 0.16 * dull);
                       return true;
                   });
        }
    }
}

}  // namespace

void paintChips(Canvas& c, bool ramFitted) {
    // Socketed chips are anchored halfway up: sockets and the chips in them stay inside the
    // regions of the hit mask as the lens sees them. The glue logic is soldered in, standing a
    // little off the board on its legs, each leg in a pad with its fillet; it is drawn from
    // the board up, so its pads lie where its traces end.
    for (const DipSpec& chip : boardChips()) {
        c.setAnchor(chip.part != 0 ? ChipAnchor : 0.0);
        if (chip.part == 0) {
            paintDipPads(c, chip);
            paintDip(c, chip, SolderedSeat);
            continue;
        }
        c.setAnchor(0.0);
        paintSocketPads(c, chip);
        c.setAnchor(ChipAnchor);
        paintSocket(c, chip);
        const bool optional = chip.part == PartOptionalRam;
        if (!optional || ramFitted) paintDip(c, chip, SocketHeight);
    }
    c.setAnchor(ChipAnchor);
    paintRomMarking(c, {1772, 1001});
    paintMonitorMark(c, {1772, 1001});
    c.setAnchor(0);
}

}  // namespace kobalux::artgen
