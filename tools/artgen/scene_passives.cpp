// The smaller parts: the power input and its rectifier, the regulator bolted to its finned heat
// sink, electrolytic and disc capacitors, resistors and resistor networks, the crystal, the
// soldered chips that support the processor (its clock, the I/O port, the digit driver) and the
// board's corner screws.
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
// The power lamp's series resistor, in the lamp's return to ground, on the open board
// above the lamp's overlay and beside the rectifier, where nothing tall stands between it
// and the lens.
const QPointF LampResistor(297, 186);
// The disc capacitors, each beside a supply line it decouples.
const QPointF Discs[] = {{940, 540}, {1160, 470}, {420, 900}, {1180, 1020}, {1420, 1080}, {2030, 1060}, {646, 532}};
constexpr uint32_t DiscSeed = 60;
const QPointF CrystalAt(520, 1000);
// The power input at the left edge and the rectifier's corners.
const QPointF TerminalAt(64, 182);
const QPointF TerminalLugs[] = {{112, 160}, {112, 204}};
const QPointF BridgeAcLeft(133, 160), BridgeAcRight(223, 160), BridgePlus(178, 115), BridgeMinus(178, 205);

// A tinned land round a lead's hole: a rounded oblong halfW by halfL (a disc when the two are
// equal), ringed by the bare laminate where the mask stops short of it. The joint on top of
// it is drawn with the lead.
void land(Canvas& c, QPointF at, double halfW, double halfL, uint32_t seed) {
    const double corner = std::min(halfW, halfL);
    c.draw(QRectF(at.x() - halfW - 4, at.y() - halfL - 4, 2 * halfW + 8, 2 * halfL + 8),
           [&](double x, double y, double below, const Texel&, Frag& f) {
               const double sd = sdBox(x - at.x(), y - at.y(), halfW, halfL, corner);
               if (sd > 2.5) return false;
               if (sd > 0.5) return maskStopsShort(f, sd, below);
               f.cover = coverOf(sd);
               f.height = static_cast<float>(0.5 + 0.4 * roundedEdge(-sd, 2.0) + 0.12 * fbm(x, y, 3.0, 1, seed));
               f.albedo = mix(looks::solderColour(), linear(150, 146, 132), 0.35);
               f.mat = looks::solder();
               f.mat.rough = 0.3f;
               return true;
           });
}

// An extruded heat sink lying on the board, black anodised as most were: a base plate with
// fins along both sides and a flat in the middle, and a TO-220 regulator screwed to the flat.
// The fins run along the extrusion (down the board), thicker at the root than at the crest,
// each crest rounded over so it catches the soft box as a thin grey line; the dye is a little
// thinner on the crests and the sawn ends, and the die left fine lines along every fin.
void paintRegulator(Canvas& c) {
    const QRectF sink(90, 352, 230, 140);
    constexpr double Base = 20.0, Fin = 90.0;
    constexpr double FinPitch = 16.5, RootHalf = 5.2, CrestHalf = 2.6, Crest = 2.4;
    const Rgb black = linear(40, 40, 43), worn = linear(92, 92, 96);
    roundedBox(c, sink, 2.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + sink.center().x(), y = v + sink.center().y();
        double h = Base * (0.8 + 0.2 * roundedEdge(-sd, 2.0));
        double crest = 0.0;  // 1 on a fin's rounded crest
        // Four fins on each side of the flat.
        const double side = std::abs(u);
        if (side > 50) {
            const double k = (side - 50) / FinPitch;
            const double e = std::abs((k - std::floor(k)) - 0.5) * FinPitch;  // off the fin's middle
            if (k < 4.0) {
                // A small fillet where each fin leaves the plate.
                h += 2.5 * smoothstep(RootHalf + 3.0, RootHalf, e);
                if (e < RootHalf) {
                    // The crest rounded over, then the tapering face down to the root.
                    const double top = Fin - Crest * (1.0 - roundedEdge(CrestHalf + Crest * 0.6 - e, Crest));
                    const double face = smoothstep(RootHalf, CrestHalf, e);
                    // The sawn ends: the crest drops a little into a chamfer.
                    const double end = roundedEdge(sink.height() / 2 - std::abs(v), 3.0);
                    const double fin = Base + (top - Base) * (0.96 + 0.04 * end);
                    h = mix(h, fin, face);
                    crest = std::max(smoothstep(CrestHalf + 1.2, CrestHalf - 0.6, e), (1.0 - end) * face);
                }
            }
        }
        f.height = static_cast<float>(h);
        // The die's lines along the fins, and the dye's own slight unevenness.
        const double lines = 0.5 + 0.5 * gradientNoise(x * 0.9, y * 0.015, 0xA1u);
        const double blotch = fbm(x, y, 24.0, 2, 0xA2u);
        f.albedo = mix(black, worn, 0.35 * crest) * (0.9 + 0.14 * lines + 0.06 * blotch);
        f.mat = looks::satin();
        f.mat.spec = 0.7f;
        f.mat.rough = static_cast<float>(0.34 + 0.08 * lines - 0.06 * crest);
        // The extrusion was anodised in long lengths and sawn after: its ends are bare
        // aluminium, grey with the saw's marks, and the camera sees the near end's face.
        const double sawn = smoothstep(4.0, 2.5, sink.height() / 2 - std::abs(v));
        if (sawn > 0) {
            const double saw = 0.5 + 0.5 * gradientNoise(x * 0.12, y * 0.9 + x * 0.3, 0xA3u);
            f.albedo = mix(f.albedo, linear(150, 150, 152) * (0.85 + 0.2 * saw), sawn);
            f.mat = mix(f.mat, looks::aluminium(), sawn);
        }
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
        f.albedo = linear(178, 178, 176) * (0.92 + 0.08 * fbm(x, y, 6.0, 2, 0x7A8u));
        f.mat = looks::tin();
        f.mat.rough = 0.34f;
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
    for (int i = -1; i <= 1; ++i) land(c, {centre.x() + i * 20.0, 514}, 7.5, 11.0, 0x1E9u + static_cast<uint32_t>(i + 1));
    for (int i = -1; i <= 1; ++i) {
        const double x = centre.x() + i * 20.0;
        bentLead(c, {x, 484, TabTop - 3}, {x, 512}, 2.8, 0x1E6u + static_cast<uint32_t>(i + 1));
    }
    // The name above the heat sink, clear of the legs' pads and their traces below it.
    silk(c, QStringLiteral("+5V REGULATOR"), {205, 342}, 19, Align::Centre, 3.0);
}

// An aluminium electrolytic standing on its end: a printed sleeve shrunk round the can and
// rolled over its top edge, a polarity stripe of minus signs down the side toward the negative
// lead, and a bare aluminium top with the lathe's swirl, a pressed ring and a vent nick. The
// sleeve's print runs round the can in rows: the value, the voltage and temperature, the
// maker's date code; the camera sees it on the side that faces the lens.
struct Electrolytic {
    QPointF at;
    double r, height;
    QString name, value, rating, date;
    uint32_t seed;
};

void paintElectrolytic(Canvas& c, const Electrolytic& e) {
    const QPointF centre = e.at;
    const double r = e.r, height = e.height;
    const uint32_t seed = e.seed;
    const Rgb sleeve = linear(36, 56, 124);
    const Rgb stripe = linear(190, 196, 204);
    const Rgb print = linear(206, 210, 216);
    const Rgb can = linear(112, 113, 115);  // bare aluminium, dulled
    // The negative lead lies to the right: the stripe faces that way, part of it round out of
    // the lens's sight.
    const double stripeAt = rangeOf(seed, 1, 0.05, 0.15), stripeHalf = 0.3;
    const double lip = 5.5;
    auto onStripe = [=](double bearing) {
        return smoothstep(stripeHalf + 0.02, stripeHalf - 0.02, std::abs(std::remainder(bearing - stripeAt, 2 * M_PI)));
    };
    disc(c, centre, r, [&](double x, double y, double d, double, Frag& f) {
               const double u = x - centre.x(), v = y - centre.y();
               const double fromRim = r - d;
               double h;
               if (fromRim < lip) {
                   // The sleeve's rolled lip.
                   h = height - 5.0 + 5.0 * roundedEdge(fromRim, 3.0) - 1.5 * smoothstep(lip - 2.0, lip, fromRim);
                   f.albedo = mix(sleeve, stripe, onStripe(std::atan2(v, u)));
                   f.mat = looks::gloss();
                   f.mat.rough = 0.48f;
               } else {
                   h = height - 2.5;
                   // The safety vent: one short nick pressed in near the edge.
                   const double a = seed * 2.3;  // each can turned its own way
                   const QPointF dir(std::cos(a), std::sin(a));
                   const double g = segmentDistance(u, v, dir * (r - lip - 16), dir * (r - lip - 8));
                   const double groove = smoothstep(2.0, 0.6, g);
                   h -= 1.2 * groove;
                   // One faint ring pressed where the top meets the can's wall, and the top a
                   // hair lower inside it.
                   const double ring = smoothstep(1.6, 0.4, std::abs(d - (r - lip - 4.0)));
                   h -= 0.35 * ring + 0.15 * smoothstep(r - lip - 3.0, r - lip - 5.0, d);
                   // The lathe's swirl: fine rings round a centre a little off the can's, each
                   // turn a shade lighter or darker and a little rougher or smoother.
                   const double sw = seed % 2 ? std::hypot(u - 2.3, v + 1.4) : std::hypot(u + 1.8, v - 2.0);
                   const double turn = std::sin(sw * 2.1 + 1.5 * gradientNoise(sw * 0.15, 0.5, seed));
                   const double dull = fbm(x, y, 9.0, 2, seed);
                   f.albedo = can * (0.9 + 0.04 * turn + 0.07 * dull - 0.12 * ring);
                   f.mat = looks::aluminium();
                   f.mat.rough = static_cast<float>(0.52 + 0.05 * turn + 0.08 * groove);
               }
               f.height = static_cast<float>(h);
               return true;
           });

    // The print, laid out on the sleeve unrolled: across in pixels round the can (reading
    // left to right as seen from outside, so against the bearing), down in pixels from the
    // top. Centred on the side facing the lens, a little away from the stripe.
    // The lens sees the side at a steep slant, which shortens the sleeve's height to about a
    // quarter: the print is set tall and narrow, in a bold face, the rows filling the side
    // from the lip to the foot, so that at the camera's scale its letters come out about as
    // high as they are wide.
    const double facing = std::atan2(Lens::CentreY - centre.y(), Lens::CentreX - centre.x());
    const double textAt = facing + 0.3;
    const double across = -textAt * r;
    TypeStyle style;
    style.face = Face::CondensedBold;
    style.stretch = 0.45;
    const double side = height - 4.0;
    const double cap = side * 0.34, gap = side * 0.03;
    const double first = 4.0 + cap, second = first + gap + cap * 0.8, third = second + gap + cap * 0.65;
    std::vector<Mask> rows;
    rows.push_back(typeset(e.value, {across, first}, cap, Align::Centre, style, seed * 3 + 1));
    rows.push_back(typeset(e.rating, {across, second}, cap * 0.8, Align::Centre, style, seed * 3 + 2));
    rows.push_back(typeset(e.date, {across, third}, cap * 0.65, Align::Centre, style, seed * 3 + 3));
    Sleeve sl;
    sl.centre = centre;
    sl.radius = r;
    sl.top = side;
    sl.colour = [=](double bearing, double z) {
        const double down = side - z;
        Rgb col = sleeve;
        // Minus signs down the stripe, each a short bar round the can.
        const double st = onStripe(bearing);
        if (st > 0) {
            const double off = std::remainder(bearing - stripeAt, 2 * M_PI) * r;
            const double k = down / 19.0 - std::floor(down / 19.0);
            const double bar = smoothstep(2.6, 1.6, std::abs(k - 0.5) * 19.0) * smoothstep(6.5, 5.0, std::abs(off));
            col = mix(col, mix(stripe, sleeve, bar * 0.9), st);
        }
        double ink = 0;
        const double u = -std::remainder(bearing, 2 * M_PI) * r;
        for (const Mask& m : rows) ink = std::max(ink, static_cast<double>(m.at(u, down)));
        ink *= 0.85 + 0.15 * gradientNoise(u * 0.4, down * 0.4, seed);
        col = mix(col, print, ink * (1.0 - st));
        // The sleeve shrunk in over the can's foot, and the grime round it.
        return col * (0.75 + 0.25 * smoothstep(0.0, 8.0, z));
    };
    c.addSleeve(std::move(sl));
    silk(c, e.name, centre + QPointF(r + 14, r + 6), 19, Align::Left, 3.0);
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

// A disc ceramic capacitor standing on its leads, leaning a little. They came from different
// makers and batches: each its own size and dip (orange, mustard, brown, tan or blue), its
// own stand-off on its leads, the leads leaving the body a little apart or close, and its
// value printed across its top edge as its maker wrote it.
void paintDisc(Canvas& c, QPointF centre, const QString& value, uint32_t seed) {
    const double angle = rangeOf(seed, 1, -0.5, 0.5);
    const Frame frame(centre, angle);
    const double r = rangeOf(seed, 2, 15, 23), w = rangeOf(seed, 3, 7.0, 11.0);
    const double lean = rangeOf(seed, 4, -3.0, 3.0);
    static const Rgb Dips[] = {linear(214, 134, 56), linear(200, 164, 66), linear(146, 84, 50),
                               linear(206, 178, 128), linear(70, 108, 168)};
    const Rgb colour = Dips[(seed * 3u) % std::size(Dips)] * rangeOf(seed, 6, 0.9, 1.06);
    const double base = rangeOf(seed, 7, 14.0, 26.0), top = base + r * 1.1;
    const double spread = rangeOf(seed, 8, 0.3, 0.5);
    for (int side : {-1, 1}) {
        const QPointF from = frame.board(side * r * spread, 0);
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
    // The value across the top edge, in black on the light dips and white on the blue.
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotateRadians(angle);
    t.translate(-centre.x(), -centre.y());
    const bool dark = colour.luma() < 0.12f;
    TypeStyle style;
    style.face = unitOf(seed, 9) < 0.5 ? Face::SansBold : Face::CondensedBold;
    const double cap = std::min(w * 0.9, 2.4 * r / std::max(2, static_cast<int>(value.size())));
    printed(c, typeset(value, centre + QPointF(0, lean * 0.6), cap, Align::Centre, style, seed * 5 + 1, t),
            dark ? linear(224, 222, 210) : linear(20, 18, 16), 0.1, 1.0, seed * 5 + 2);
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


// A cubic Bezier in space, sampled into n + 1 points.
std::vector<P3> bezier(P3 a, P3 b, P3 c, P3 d, int n) {
    std::vector<P3> out;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, s = 1.0 - t;
        const double wa = s * s * s, wb = 3 * s * s * t, wc = 3 * s * t * t, wd = t * t * t;
        out.push_back({wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y,
                       wa * a.z + wb * b.z + wc * c.z + wd * d.z});
    }
    return out;
}

// The stranded core of the power lead's wires, and their insulation.
constexpr double LeadCore = 2.6, LeadSleeve = 6.4;

// The transformer's lead: black twin flex, as heavy as a mains cord, whose two wires are split apart for the last few
// centimetres, each bent up into its clamp. Below the terminal the flex lies on the board
// along its edge and curves away over the rim, out of the picture. clamp is the height of the
// stripped cores' axis under the screws.
void paintPowerLead(Canvas& c, double clamp) {
    const Rgb grey = linear(44, 42, 40);
    Material pvc = looks::satin();
    pvc.rough = 0.42f;
    const double sleeve = clamp + LeadSleeve - LeadCore;
    const double entry = TerminalAt.x() - 34;  // where the insulation ends, just inside the wells
    const double lie = LeadSleeve * 0.92;      // the axis of a wire lying on the board
    // The split legs: from the clamps out of the strip's face, down onto the board and along it
    // to where the flex is whole again.
    constexpr double Split = 246.0, Left = 9.0, Right = 21.5;
    const double upper = TerminalAt.y() - 22, lower = TerminalAt.y() + 22;
    std::vector<P3> legUpper = bezier({entry, upper, sleeve}, {entry - 14, upper, sleeve - 4},
                                      {Left - 1, upper + 2, lie + 6}, {Left, upper + 34, lie}, 14);
    legUpper.push_back({Left + 0.5, Split, lie});
    std::vector<P3> legLower = bezier({entry, lower, sleeve}, {entry - 10, lower, sleeve - 6},
                                      {Right, lower + 2, lie + 5}, {Right, lower + 24, lie}, 12);
    legLower.push_back({Right, Split, lie});
    // The whole flex: the two wires side by side, their sleeves fused along the web between.
    const std::vector<P3> spine = bezier({(Left + Right) / 2 + 0.25, Split, lie}, {13.0, Split + 40, lie},
                                         {12.0, Split + 70, lie}, {-40.0, Split + 120, lie}, 24);
    const double half = (Right - Left) / 2;
    for (int side = 0; side < 2; ++side) {
        std::vector<P3> wire = side == 0 ? legUpper : legLower;
        const double offset = side == 0 ? half : -half;  // along the spine's left-hand normal
        for (size_t i = 1; i < spine.size(); ++i) {
            const size_t j = std::min(i + 1, spine.size() - 1);
            const double dx = spine[j].x - spine[i - 1].x, dy = spine[j].y - spine[i - 1].y;
            const double n = std::hypot(dx, dy);
            wire.push_back({spine[i].x - dy / n * offset, spine[i].y + dx / n * offset, spine[i].z});
        }
        tube(c, wire, LeadSleeve, grey, pvc, -1, 0.35, 0x7E50u + static_cast<uint32_t>(side));
    }
}

// The input terminal: a two-way barrier strip at the board's left edge, its wire clamps facing
// the edge, two screws in their wells between moulded barriers, solder lugs out of its back.
void paintTerminal(Canvas& c) {
    const QRectF body(TerminalAt.x() - 40, TerminalAt.y() - 50, 76, 100);
    constexpr double Top = 44.0, Barrier = 56.0, Well = 30.0;
    const Rgb bakelite = linear(34, 30, 28);
    for (int i = 0; i < 2; ++i) {
        const QPointF lug = TerminalLugs[i];
        bentLead(c, {body.right() - 2, lug.y(), 8.0}, lug, 3.0, 0x7E41u + static_cast<uint32_t>(i));
    }
    roundedBox(c, body, 4.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + body.center().x(), y = v + body.center().y();
        double h = Top * (0.7 + 0.3 * roundedEdge(-sd, 4.0));
        // The barriers across the strip at its ends and between the two ways; the screws
        // sit in wells between them.
        const double bar = std::min({std::abs(v + 46), std::abs(v), std::abs(v - 46)});
        if (bar < 5.0) h = Barrier * (0.9 + 0.1 * roundedEdge(5.0 - bar, 2.0)) * (0.75 + 0.25 * roundedEdge(-sd, 4.0));
        // The wells open out of the strip's edge-side face, where the wires come in.
        for (double wv : {-22.0, 22.0}) {
            const double well = sdBox(u + 20, v - wv, 40, 15, 3.0);
            if (well < 0) h = mix(h, Well, smoothstep(0.0, 2.5, -well));
        }
        f.height = static_cast<float>(h);
        f.albedo = bakelite * (0.92 + 0.1 * fbm(x, y, 3.0, 2, 0x7E40u));
        f.mat = looks::satin();
        f.mat.rough = 0.52f;
        return true;
    });
    // Under each screw head a plated clamp plate, the wire's way in at the board's edge.
    for (int i = 0; i < 2; ++i) {
        const QPointF at(TerminalAt.x() - 6, TerminalAt.y() + (i == 0 ? -22.0 : 22.0));
        const QRectF plate(at.x() - 22, at.y() - 12, 44, 24);
        roundedBox(c, plate, 2.0, [&](double u, double v, double sd, double, Frag& f) {
            f.height = static_cast<float>(Well + 2.0 + 0.8 * roundedEdge(-sd, 1.0));
            f.albedo = linear(188, 184, 168) * (0.92 + 0.08 * fbm(u + at.x(), v + at.y(), 3.0, 2, 0x7E42u));
            f.mat = looks::tin();
            return true;
        });
        // The wire's stripped, tinned end lies on the plate, clamped under the screw head.
        tube(c, {{at.x() + 14, at.y(), Well + 2.8 + LeadCore}, {at.x() - 28, at.y(), Well + 2.8 + LeadCore}},
             LeadCore, linear(176, 174, 164), looks::solder(), -1, 0.0, 0x7E45u + static_cast<uint32_t>(i));
        screw(c, at, 11.0, Well + 3.0, 8.0, rangeOf(0x7E43u, static_cast<uint32_t>(i), 0.2, 2.8),
              0x7E44u + static_cast<uint32_t>(i));
    }
    silk(c, QStringLiteral("J1"), {TerminalAt.x() - 4, TerminalAt.y() - 64}, 19, Align::Centre, 3.0);
    silk(c, QStringLiteral("9V AC"), {TerminalAt.x() + 12, TerminalAt.y() + 84}, 19, Align::Centre, 3.0);
    paintPowerLead(c, Well + 2.8 + LeadCore);
}

// An axial rectifier diode from anode to cathode: a black moulded body with a grey band at its
// cathode end, lying on the board, its leads bent down into their holes.
void paintDiode(Canvas& c, QPointF anode, QPointF cathode, uint32_t seed) {
    constexpr double Half = 19.0, Radius = 8.5, Axis = 10.0;
    const QPointF d = cathode - anode;
    const QPointF mid = (anode + cathode) / 2;
    const double angle = std::atan2(d.y(), d.x()) + rangeOf(seed, 1, -0.03, 0.03);
    const Frame frame(mid + QPointF(rangeOf(seed, 2, -1.5, 1.5), rangeOf(seed, 3, -1.5, 1.5)), angle);
    for (int side : {-1, 1}) {
        const QPointF end = frame.board(side * (Half - 2), 0);
        bentLead(c, {end.x(), end.y(), Axis}, side < 0 ? anode : cathode, 1.9, seed * 7 + static_cast<uint32_t>(side + 1));
    }
    const double reach = Half + Radius + 4;
    c.draw(QRectF(mid.x() - reach, mid.y() - reach, 2 * reach, 2 * reach),
           [&](double x, double y, double below, const Texel&, Frag& f) {
               const QPointF q = frame.local(x, y);
               const double u = q.x(), v = std::abs(q.y());
               const double r = Radius * std::sqrt(std::max(0.0, 1.0 - std::pow(std::abs(u) / Half, 10.0)));
               if (v > r + 1 || std::abs(u) > Half + 1) return false;
               const double h = Axis + roundSection(std::min(v, r), r);
               if (h < below) return false;
               f.cover = std::min(coverOf(v - r), coverOf(std::abs(u) - Half));
               f.height = static_cast<float>(h);
               const double band = smoothstep(3.2, 2.2, std::abs(u - (Half - 8.0)));
               f.albedo = mix(linear(30, 29, 30), linear(150, 150, 148), band) * (0.94 + 0.08 * fbm(x, y, 3.0, 1, seed));
               f.mat = looks::epoxy();
               f.mat.rough = static_cast<float>(0.5 - 0.1 * band);
               return true;
           });
}

// The rectifier: four diodes in a diamond, the AC in at its left and right corners, the
// positive out at the top and the negative at the bottom.
void paintBridge(Canvas& c) {
    uint32_t seed = 0xD5u;
    for (QPointF corner : {BridgeAcLeft, BridgeAcRight, BridgePlus, BridgeMinus}) land(c, corner, 10.5, 10.5, ++seed);
    paintDiode(c, BridgeAcLeft, BridgePlus, 0xD1u);
    paintDiode(c, BridgeAcRight, BridgePlus, 0xD2u);
    paintDiode(c, BridgeMinus, BridgeAcLeft, 0xD3u);
    paintDiode(c, BridgeMinus, BridgeAcRight, 0xD4u);
    silk(c, QStringLiteral("D1-D4"), {BridgeAcRight.x() + 16, BridgePlus.y() + 4}, 19, Align::Left, 3.0);
    silk(c, QStringLiteral("+"), BridgePlus + QPointF(-28, -13), 19, Align::Centre, 3.0);
}

// A single-in-line resistor network standing on edge: a dipped body with its pin-1 dot, a
// row of legs soldered into the board.
void paintSip(Canvas& c, QPointF pin1, int pins, const QString& name, QPointF labelAt, uint32_t seed) {
    constexpr double Pitch = 20.0, Thick = 8.0, Height = 42.0;
    const double len = (pins - 1) * Pitch + 14.0;
    const QPointF centre = pin1 + QPointF((pins - 1) * Pitch / 2, 0);
    for (int i = 0; i < pins; ++i) {
        solderJoint(c, pin1 + QPointF(i * Pitch, 0), 7.5, 2.2, seed * 31u + static_cast<uint32_t>(i), 0.1);
    }
    const double angle = rangeOf(seed, 1, -0.008, 0.008);
    const Frame frame(centre + QPointF(rangeOf(seed, 2, -1.0, 1.0), rangeOf(seed, 3, -0.8, 0.8)), angle);
    const Rgb coat = mix(linear(34, 32, 34), linear(46, 40, 34), unitOf(seed, 4));
    c.draw(QRectF(centre.x() - len / 2 - 4, centre.y() - Thick - 4, len + 8, 2 * Thick + 8),
           [&](double x, double y, double below, const Texel&, Frag& f) {
               const QPointF q = frame.local(x, y);
               const double u = q.x(), v = q.y();
               // Dipped: the coating rounds every edge and swells a little over each leg.
               const double sd = sdBox(u, v, len / 2, Thick, Thick * 0.9);
               if (sd > 1) return false;
               const double h = Height * (0.55 + 0.45 * roundedEdge(-sd, Thick * 0.9)) +
                                0.6 * std::cos(2 * M_PI * (u + len / 2 - 7.0) / Pitch);
               if (h < below) return false;
               f.cover = coverOf(sd);
               f.height = static_cast<float>(h);
               const double dot = std::hypot(u + len / 2 - 9.0, v) - 3.2;
               f.albedo = mix(coat, linear(200, 198, 190), coverOf(dot) * 0.9) * (0.94 + 0.08 * fbm(x, y, 2.0, 2, seed));
               f.mat = looks::epoxy();
               f.mat.rough = 0.5f;
               return true;
           });
    silk(c, name, labelAt, 19, Align::Left, 3.0);
}

// The soldered chips that support the processor and the I/O: the clock generator beside the
// crystal, the output latch and its LED resistors, the switches' input buffer, the digit
// driver under the display.
struct SupportChip {
    DipSpec chip;
    QPointF label;
    Align align;
};
const std::vector<SupportChip>& supportChips() {
    static const std::vector<SupportChip> chips{
            {{{400, 1088}, 16, false, QStringLiteral("MC6875P"), QStringLiteral("7739"), 0, 23}, {312, 1097}, Align::Right},
            {{{330, 2110}, 20, false, QStringLiteral("SN74LS273N"), QStringLiteral("7742"), 0, 24}, {214, 2119}, Align::Right},
            {{{620, 2110}, 16, false, QStringLiteral("16B331"), QStringLiteral("7737"), 0, 25}, {706, 2119}, Align::Left},
            {{{1060, 2110}, 20, false, QStringLiteral("SN74LS244N"), QStringLiteral("7740"), 0, 26}, {946, 2119}, Align::Right},
            {{{1480, 965}, 14, false, QStringLiteral("SN75492N"), QStringLiteral("7735"), 0, 27}, {1480, 1034}, Align::Centre},
    };
    return chips;
}
const char* const SupportNames[] = {"IC18", "IC19", "RN1", "IC20", "IC21"};

// The resistor networks standing on edge: the data switches' pull-ups and the keypad's.
struct Sip {
    QPointF pin1;
    int pins;
    const char* name;
    QPointF label;
};
const Sip Sips[] = {{{1240, 2090}, 9, "RN2", {1418, 2098}}, {{2300, 1000}, 6, "RN3", {2300, 974}}};

void paintSupportChips(Canvas& c) {
    constexpr double Seat = 6.0;  // a soldered chip's body above the board
    for (size_t k = 0; k < supportChips().size(); ++k) {
        const SupportChip& s = supportChips()[k];
        paintDipPads(c, s.chip);
        paintDip(c, s.chip, Seat);
        silk(c, QString::fromLatin1(SupportNames[k]), s.label, 19, s.align, 3.0);
    }
    uint32_t seed = 0x5150u;
    for (const Sip& s : Sips) paintSip(c, s.pin1, s.pins, QString::fromLatin1(s.name), s.label, seed++);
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
    for (QPointF at : {LoneResistors[0], LoneResistors[1], LampResistor}) {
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
    out.push_back({QRectF(TerminalAt.x() - 40, TerminalAt.y() - 50, 76, 100),
                   {{TerminalLugs[0], {1, 0}}, {TerminalLugs[1], {1, 0}}}});
    out.push_back({QRectF(BridgeAcLeft.x(), BridgePlus.y(), BridgeAcRight.x() - BridgeAcLeft.x(),
                          BridgeMinus.y() - BridgePlus.y()),
                   {{BridgePlus, {0, -1}}, {BridgeMinus, {0, 1}}, {BridgeAcLeft, {-1, 0}}, {BridgeAcRight, {1, 0}}}});
    // The soldered chips' legs reach just past their pads.
    for (const SupportChip& s : supportChips()) {
        const DipSpec& chip = s.chip;
        Footprint f;
        const double len = chip.pins / 2 * 20.0 + 4.0, hw = 36.0;
        f.body = QRectF(chip.centre.x() - len / 2, chip.centre.y() - hw, len, 2 * hw);
        for (int side : {-1, 1}) {
            for (int i = 0; i < chip.pins / 2; ++i) f.leads.push_back({{dipPinX(chip, i), dipRowY(chip, side)}, {0.0, double(side)}});
        }
        out.push_back(f);
    }
    for (const Sip& s : Sips) {
        Footprint f;
        f.body = QRectF(s.pin1.x() - 7, s.pin1.y() - 8, (s.pins - 1) * 20.0 + 14, 16);
        for (int i = 0; i < s.pins; ++i) f.leads.push_back({s.pin1 + QPointF(i * 20.0, 0), {0, 1}});
        out.push_back(f);
    }
    return out;
}

void paintPassives(Canvas& c) {
    paintTerminal(c);
    paintBridge(c);
    paintSupportChips(c);
    paintRegulator(c);
    paintElectrolytic(c, {Cans[0].at, Cans[0].r, 118, QStringLiteral("C1"), QStringLiteral("2200\u00B5F"),
                          QStringLiteral("16V 85\u00B0C"), QStringLiteral("7729"), 3});
    paintElectrolytic(c, {Cans[1].at, Cans[1].r, 96, QStringLiteral("C2"), QStringLiteral("470\u00B5F"),
                          QStringLiteral("16V"), QStringLiteral("7731"), 4});
    // Segment resistors between the memories and the display.
    const Rgb brown = linear(110, 60, 30), black = linear(26, 24, 24), red = linear(186, 40, 30);
    const Rgb gold = linear(178, 142, 66), orange = linear(214, 110, 30);
    for (int i = 0; i < 7; ++i) {
        paintResistor(c, {1220, 628.0 + i * 24}, {orange, orange, brown, gold}, 40u + static_cast<uint32_t>(i));
    }
    paintResistor(c, LoneResistors[0], {red, red, red, gold}, 50);
    paintResistor(c, LoneResistors[1], {brown, black, red, gold}, 51);
    const Rgb yellow = linear(214, 180, 40), violet = linear(120, 60, 140);
    paintResistor(c, LampResistor, {yellow, violet, brown, gold}, 52);
    static const char* const DiscValues[] = {"104", ".1", "22", "103", ".01", "47", "104"};
    static_assert(std::size(DiscValues) == std::size(Discs));
    for (size_t i = 0; i < std::size(Discs); ++i) {
        paintDisc(c, Discs[i], QString::fromLatin1(DiscValues[i]), DiscSeed + static_cast<uint32_t>(i));
    }
    paintCrystal(c, CrystalAt);
    uint32_t s = 90;
    for (QPointF p : {QPointF(56, 56), QPointF(2444, 56), QPointF(56, 2261), QPointF(2444, 2261)}) {
        washer(c, p, 27, 12, 3.0);
        screw(c, p, 21, 3.0, 16, rangeOf(s, 1, 0, M_PI), s);
        ++s;
    }
}

}  // namespace kobalux::artgen
