// The keypad: an anodised plate on spacers above the board, with seventeen sculpted keycaps,
// each centred on its tabled rectangle and carrying its hex digit large and its monitor
// function small. No two keys are quite alike: each sits a little twisted in its well, has
// yellowed a little differently, shows the mould's streaks at its own angle or none, and the
// busy ones are polished by fingers off the middle of the dish.
#include "noise.h"
#include "presentation/board_layout.h"
#include "scene_kit.h"
#include "scene_parts.h"
#include "shapes.h"

namespace kobalux::artgen {

namespace {

// The keypad is drawn anchored at this height: the keys' tops lean outward of it and their
// feet inward, and both stay inside each key's region of the hit mask.
constexpr double Anchor = 62.0;
constexpr double PlateTop = 32.0;
constexpr double CapFoot = 40.0, CapTop = 92.0;
constexpr double Foot = 63.0, Top = 51.0;  // half sizes of the cap at its foot and its top
constexpr double Hole = Foot + 7.0;

QPointF centreOf(const Rect& b) { return QPointF((b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0); }

// The monitor's command printed on each hex key (none on 0).
const char* const Functions[16] = {"",   "ACCA", "ACCB", "PC",   "INDEX", "CC",   "SP",  "RTI",
                                    "SS", "BR",   "AUTO", "BACK", "CHAN",  "DO", "EXAM", "FWD"};

struct Key {
    QPointF centre;
    int part;
    Rgb colour;
    double age;  // how far the plastic has yellowed beyond its colour
    uint32_t seed;
    QPointF hole;  // the plate's opening, on the machined grid
    bool busy = false;  // pressed far more than the rest: the digits, AUTO, EXAM, FWD, DO, RESET
};

// The keys the monitor's user presses all day: the digits, and the commands to enter, examine,
// step and run.
bool busyKey(int value) { return value < 0 || value <= 9 || value == 10 || value == 13 || value == 14 || value == 15; }

// How far a key is turned in its well, and where it stands off its region's middle.
double twistOf(const Key& k) { return rangeOf(k.seed, 3, -0.02, 0.02); }
QPointF standOf(const Key& k) { return k.centre + QPointF(rangeOf(k.seed, 4, -0.8, 0.8), rangeOf(k.seed, 5, -0.8, 0.8)); }

// The plate's openings lie on an exact grid, fitted to the keys' regions; the caps, centred on
// their regions, sit a few pixels off their openings' middles as worn keys do.
QPointF holeCentre(int value) {
    constexpr double Left = 1947.0, Top = 1248.3, Pitch = 172.6;
    double col, row;
    if (value == 0) {
        col = 0.5, row = 5;
    } else if (value < 0) {  // RESET
        col = 1.5, row = 5;
    } else if (value <= 9) {
        col = (value - 1) % 3, row = 4 - (value - 1) / 3;
    } else {
        col = (value - 10) % 3, row = 1 - (value - 10) / 3;
    }
    return {Left + col * Pitch, Top + row * Pitch};
}

// Where a key must stand so that the photograph shows it, foot and leaning top together,
// centred on its region.
QPointF fittedCentre(const Rect& region) {
    const QPointF target = centreOf(region);
    QPointF c = target;
    for (int i = 0; i < 3; ++i) {
        const QPointF at = underLens(c, Anchor);
        const QPointF foot = photographed(at, CapFoot), top = photographed(at, CapTop);
        const double left = std::min(foot.x() - Foot, top.x() - Top), right = std::max(foot.x() + Foot, top.x() + Top);
        const double upper = std::min(foot.y() - Foot, top.y() - Top), lower = std::max(foot.y() + Foot, top.y() + Top);
        c += target - QPointF((left + right) / 2, (upper + lower) / 2);
    }
    return c;
}

std::vector<Key> keys() {
    std::vector<Key> out;
    for (const KeyColour& k : BoardLayout.keyColour) {
        const int value = k.key <= '9' ? k.key - '0' : k.key - 'A' + 10;
        const uint32_t seed = 300u + static_cast<uint32_t>(value);
        const Rgb ivory = mix(linear(228, 222, 202), linear(222, 206, 168), rangeOf(seed, 1, 0.0, 0.7));
        // All the caps aged together, each a shade its own; one (B) was replaced early on
        // and has yellowed only a little less than the rest.
        const double age = rangeOf(seed, 12, 0.35, 0.95) * (value == 11 ? 0.6 : 1.0);
        out.push_back({fittedCentre(k.extent), PartKeyBase + value, ivory * rangeOf(seed, 2, 0.95, 1.02), age, seed,
                       holeCentre(value), busyKey(value)});
    }
    out.push_back({fittedCentre(BoardLayout.resetKey.extent), PartReset, linear(170, 40, 32), 0.0, 320,
                   holeCentre(-1), true});
    return out;
}

void paintPlate(Canvas& c, const std::vector<Key>& all) {
    const QRectF plate = QRectF(BoardLayout.keypadBacking.extent.left, BoardLayout.keypadBacking.extent.top,
                                BoardLayout.keypadBacking.extent.width(), BoardLayout.keypadBacking.extent.height())
                             .adjusted(12, 12, -12, -12);
    const Rgb anodised = linear(44, 45, 48);
    roundedBox(c, plate, 12.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + plate.center().x(), y = v + plate.center().y();
        f.part = PartKeypad;
        double h = PlateTop * (0.85 + 0.15 * roundedEdge(-sd, 3.0));
        // Brushed before it was anodised: fine streaks across, a little unevenness of the dye.
        Rgb col = anodised * (0.95 + 0.04 * gradientNoise(x * 0.02, y * 1.3, 0x9A7Eu) +
                              0.03 * fbm(x, y, 160.0, 2, 0x9A7Fu));
        // The openings the keys stand in, dark down to the switches.
        for (const Key& k : all) {
            const double hole = sdBox(x - k.hole.x(), y - k.hole.y(), Hole, Hole, 14.0);
            if (hole < 0) {
                const double depth = smoothstep(0.0, 2.5, -hole);
                h = mix(h, 8.0, depth);
                col = mix(col, linear(16, 16, 17), depth);
            }
        }
        f.height = static_cast<float>(h);
        f.albedo = col;
        f.mat = looks::satin();
        f.mat.rough = static_cast<float>(0.4 + 0.06 * gradientNoise(x * 0.02, y * 1.3, 0x9A80u));
        return true;
    });
    uint32_t seed = 400;
    // M2.5 cheese-head screws on washers, one in each corner.
    for (QPointF s : {plate.topLeft() + QPointF(23, 23), plate.topRight() + QPointF(-23, 23),
                      plate.bottomLeft() + QPointF(23, -23), plate.bottomRight() + QPointF(-23, -23)}) {
        washer(c, s, 18.5, 7, PlateTop + 2.0);
        screw(c, s, 15.5, PlateTop + 2.0, 11.0, rangeOf(seed, 1, 0, M_PI), seed);
        ++seed;
    }
}

void paintCap(Canvas& c, const Key& k) {
    const double twist = twistOf(k);
    const QPointF at = standOf(k);
    const Frame frame(at, twist);
    const double grime = rangeOf(k.seed, 7, 0.3, 1.0);
    // No two caps sit quite alike on their switches: each stands a fraction of a millimetre
    // higher or lower than the next, and rocks a little on its stem, so its top tilts.
    const double capTop = CapTop + rangeOf(k.seed, 21, -3.5, 3.5);
    const double tiltU = rangeOf(k.seed, 22, -0.05, 0.05), tiltV = rangeOf(k.seed, 23, -0.05, 0.05);
    // Where the finger lands: a busy key is polished glossy off its middle, below it toward
    // where the hand comes from and a little to one side, each its own; on the dish's far
    // slope the polish catches the soft box. The other keys are hardly touched.
    const double polish = k.busy ? rangeOf(k.seed, 6, 0.7, 1.0) : rangeOf(k.seed, 6, 0.0, 0.3);
    const QPointF press(rangeOf(k.seed, 13, -6.0, 12.0), rangeOf(k.seed, 14, 4.0, 16.0));
    const double pressR = rangeOf(k.seed, 15, 16.0, 24.0);
    // The dish came out of the mould with a fine matte texture; fingers polish it glossy.
    const double dishRough = rangeOf(k.seed, 16, 0.4, 0.5);
    // The mould's flow left faint streaks on some caps, each at the angle the cap came out of
    // its cavity; others came out plain.
    const bool streaked = unitOf(k.seed, 17) < 0.55;
    const double flow = rangeOf(k.seed, 18, 0.0, M_PI);
    const double fc = std::cos(flow), fs = std::sin(flow);
    const double streakDepth = rangeOf(k.seed, 19, 0.05, 0.12);
    c.draw(QRectF(at.x() - Foot - 3, at.y() - Foot - 3, 2 * Foot + 6, 2 * Foot + 6),
           [&](double x, double y, double, const Texel&, Frag& f) {
               const QPointF q = frame.local(x, y);
               const double u = q.x(), v = q.y();
               const double foot = sdBox(u, v, Foot, Foot, 15.0);
               if (foot > 1) return false;
               const double top = sdBox(u, v, Top, Top, 11.0);
               f.cover = coverOf(foot);
               f.part = k.part;
               double h;
               // The plastic yellowed unevenly: more on the side that faced the classroom's
               // windows, in soft blotches, and least where fingers kept the dish clean.
               const double facing = clamp01(0.5 - 0.35 * (u + v) / Foot);
               const double blotch = smoothstep(-0.5, 0.6, fbm(x, y, 45.0, 2, k.seed ^ 0xA9Eu));
               Rgb col = mix(k.colour, linear(212, 188, 132), k.age * (0.45 * facing + 0.4 * blotch));
               double rough = 0.36;
               double grain = 0.0, texture = 0.0;
               if (streaked) {
                   const double a = u * fc + v * fs, b = -u * fs + v * fc;
                   grain = gradientNoise(a * 0.04, b * 0.35, k.seed ^ 0x57E4u);
               }
               if (top > 0) {
                   // The skirt, slightly convex from foot to top.
                   const double s = clamp01(-foot / (-foot + top));
                   h = CapFoot + (capTop - CapFoot) * std::pow(s, 0.75) + (tiltU * u + tiltV * v) * s;
                   // Dirt gathers at the foot.
                   col = col * (1.0 - 0.25 * grime * (1.0 - smoothstep(0.0, 0.35, s)));
               } else {
                   // The dish: a shallow spherical hollow, rounded over at its rim.
                   const double du = u / Top, dv = v / Top;
                   const double dish = 9.5 * (1.0 - std::min(1.6, du * du + dv * dv) / 1.6);
                   h = capTop - dish * smoothstep(0.0, 6.0, -top) - 2.0 * (1.0 - roundedEdge(-top, 3.0)) +
                       tiltU * u + tiltV * v;
                   const double pu = u - press.x(), pv = v - press.y();
                   const double r2 = (pu * pu + pv * pv) / (pressR * pressR);
                   const double worn = polish * std::exp(-r2) * (0.75 + 0.25 * fbm(x, y, 9.0, 1, k.seed ^ 0x9011u));
                   // Skin's grease and dirt gather in a faint ring round the rubbed patch.
                   col = col * (1.0 - 0.05 * polish * std::exp(-(r2 - 2.2) * (r2 - 2.2) * 1.5));
                   rough = dishRough - 0.3 * worn;
                   texture = 1.0 - worn;
                   // Rubbed smooth there: the mould's streaks worn away, the grime and the
                   // yellowed skin a little thinner.
                   grain *= 1.0 - worn;
                   // Skin's oil leaves the polished patch a shade deeper in tone, not cleaner.
                   col = mix(col, k.colour * 0.86, 0.6 * worn) * (1.0 - 0.08 * grime * smoothstep(-10.0, 0.0, top));
               }
               col = col * (1.0 + 0.02 * grain);
               f.height = static_cast<float>(h + (0.06 + 0.08 * texture) * gradientNoise(x * 0.5, y * 0.5, k.seed) +
                                             streakDepth * grain);
               f.albedo = col;
               f.mat = looks::gloss();
               f.mat.rough = static_cast<float>(rough);
               return true;
           });
}

// The legends are pad-printed in the keycap maker's own face, not the board's: the hex digit
// large in a bold sans, the monitor function small in a condensed one.
void paintLegend(Canvas& c, const Key& k, const QString& big, const QString& small, double bigCap, Rgb colour) {
    const double twist = twistOf(k);
    const QPointF at = standOf(k);
    QTransform t;
    t.translate(at.x(), at.y());
    t.rotateRadians(twist);
    t.translate(-at.x(), -at.y());
    const QPointF face = at + QPointF(0, 2);
    // Each legend is rubbed a little its own: the busy keys' thinned a little where the finger
    // lands, the rest barely, and every one a shade darker or fainter as the pad printed it.
    // None is faded overall: the legends stay plain from across the bench.
    const double wear = k.busy ? rangeOf(k.seed, 11, 0.12, 0.3) : rangeOf(k.seed, 8, 0.02, 0.08);
    const double strength = rangeOf(k.seed, 20, 0.95, 1.0);
    // A hard, nearly flat ink cured into the cap's skin: it scatters little of the soft box,
    // so a black legend reads black on the ivory.
    Material m = looks::ink();
    m.spec = 0.15f;
    const QPointF rubbed = at + QPointF(rangeOf(k.seed, 13, -6.0, 12.0), rangeOf(k.seed, 14, 4.0, 16.0));
    auto print = [&](const QString& text, double dy, double cap, const TypeStyle& style, double opacity, uint32_t n) {
        ink(c, typeset(text, face + QPointF(0, dy), cap, Align::Centre, style, k.seed * 5u + n, t), colour,
            m, 0.15, opacity * strength, k.seed, wear, rubbed, rangeOf(k.seed, 15, 16.0, 24.0) + 6.0);
    };
    const TypeStyle digit{Face::SansBold, 0.0, 1.0, 0.0, 0.35};
    const TypeStyle function{Face::CondensedBold, 0.06, 1.0, 0.0, 0.2};
    if (small.isEmpty()) {
        // A digit alone (0) in the digits' face; a word (RESET) in the functions'.
        print(big, 0, bigCap, big.size() == 1 ? digit : function, 1.0, 1);
    } else {
        print(big, -11, bigCap, digit, 1.0, 1);
        print(small, 28, 14.0, function, 1.0, 2);
    }
}

}  // namespace

void paintKeypad(Canvas& c) {
    c.setAnchor(Anchor);
    const std::vector<Key> all = keys();
    paintPlate(c, all);
    for (const Key& k : all) paintCap(c, k);
    for (const KeyColour& key : BoardLayout.keyColour) {
        const int value = key.key <= '9' ? key.key - '0' : key.key - 'A' + 10;
        paintLegend(c, all[static_cast<size_t>(&key - BoardLayout.keyColour.data())], QString(QLatin1Char(key.key)),
                    QLatin1String(Functions[value]), 38.0, linear(18, 17, 16));
    }
    paintLegend(c, all.back(), QStringLiteral("RESET"), {}, 17.0,
                linear(240, 234, 220));
    c.setAnchor(0);
}

}  // namespace kobalux::artgen
