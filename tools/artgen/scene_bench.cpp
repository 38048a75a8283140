// The experimenter's corner at the lower left: connector strips, a solderless breadboard with
// somebody's experiment on it, output LEDs, data switches and the supply terminals.
#include <QPainterPath>

#include "noise.h"
#include "scene_kit.h"
#include "scene_parts.h"
#include "shapes.h"

namespace kobalux::artgen {

namespace {

constexpr double Pitch = 20.0;
constexpr double Left = 140.0;
constexpr double Right = 1700.0;

// The breadboard: contact strips of five holes either side of a channel, and a pair of supply
// rails above and below.
constexpr double BoardTop = 1340.0, BoardBottom = 1760.0;
constexpr double BreadboardTop = 58.0;
constexpr double HeaderHeight = 48.0;  // the connector strips' tops
constexpr double RailRows[4] = {1366, 1386, 1714, 1734};
constexpr double StripRows[10] = {1440, 1460, 1480, 1500, 1520, 1580, 1600, 1620, 1640, 1660};
constexpr int Columns = 76;
double column(int i) { return 160.0 + Pitch * i; }

// A hole of the breadboard: column 0-75, row 0-9 (A-J) or rails 10-13.
QPointF hole(int col, int row) {
    return {column(col), row < 10 ? StripRows[row] : RailRows[row - 10]};
}

void paintHeader(Canvas& c, double y, const QString& title, uint32_t seed) {
    const QRectF strip(Left, y, Right - Left, 40);
    constexpr double Height = HeaderHeight;
    roundedBox(c, strip, 2.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + strip.center().x(), yy = v + strip.center().y();
        double h = Height * (0.8 + 0.2 * roundedEdge(-sd, 2.5));
        Rgb col = linear(30, 30, 32);
        Material m = looks::satin();
        // A square socket every tenth of an inch, funnelled to its contact.
        const double k = (x - (Left + 10)) / Pitch;
        const double du = (k - std::round(k)) * Pitch;
        const double opening = sdBox(du, v, 5.0, 5.0, 1.0);
        if (opening < 0 && std::round(k) >= 0 && std::round(k) < 78) {
            const double depth = smoothstep(0.0, 2.5, -opening);
            h -= 18.0 * depth;
            col = mix(col, linear(8, 8, 8), depth);
            // The contact's two tinned leaves, a little way down the opening.
            const double leaf = std::abs(std::abs(du) - 2.6);
            if (leaf < 1.1 && std::abs(v) < 3.8) {
                h = Height - 9.0;
                col = looks::tinColour() * (0.75 + 0.2 * fbm(x, yy, 2.0, 1, seed + 7));
                m = looks::tin();
            }
        }
        f.height = static_cast<float>(h);
        f.albedo = col * (0.94 + 0.06 * fbm(x, yy, 2.0, 1, seed));
        f.mat = m;
        return true;
    });
    silk(c, title, {Left, y - 12}, 19, Align::Left, 3.0);
}

void paintBreadboard(Canvas& c) {
    const QRectF body(Left - 10, BoardTop, Right - Left + 20, BoardBottom - BoardTop);
    const Rgb plastic = linear(236, 234, 224);
    // Scuffs: short fine scratches where parts and tools were dragged over it, each its own
    // length and way.
    struct Scuff {
        QPointF a, b;
        double width, depth;
    };
    std::vector<Scuff> scuffs;
    for (uint32_t i = 0; i < 18; ++i) {
        const uint32_t id = hash2(static_cast<int>(i), 7, 0xB4B5u);
        const QPointF at(rangeOf(id, 1, Left + 20, Right - 20), rangeOf(id, 2, BoardTop + 20, BoardBottom - 20));
        const double angle = rangeOf(id, 3, -0.6, 0.6) + (unitOf(id, 4) < 0.3 ? M_PI / 2 : 0.0);
        const double len = rangeOf(id, 5, 14.0, 60.0);
        const QPointF d(std::cos(angle) * len / 2, std::sin(angle) * len / 2);
        scuffs.push_back({at - d, at + d, rangeOf(id, 6, 0.6, 1.4), rangeOf(id, 7, 0.18, 0.34)});
    }
    roundedBox(c, body, 6.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + body.center().x(), y = v + body.center().y();
        double h = BreadboardTop * (0.9 + 0.1 * roundedEdge(-sd, 3.0));
        // Handled for years: yellowed unevenly, most toward the edges and ends that lay in the
        // light, greyed where fingers pressed parts in.
        const double grime = smoothstep(0.1, 0.8, fbm(x, y, 90.0, 3, 0xB4B1u));
        const double aged = 0.5 + 0.3 * fbm(x, y, 300.0, 2, 0xB4B0u) + 0.25 * smoothstep(60.0, 0.0, -sd) +
                            0.2 * smoothstep(400.0, Right, x);
        Rgb col = mix(plastic, linear(214, 200, 164), clamp01(aged));
        col = mix(col, linear(168, 162, 148), 0.4 * grime);
        float rough = 0.42f;
        for (const Scuff& s : scuffs) {
            const double d = segmentDistance(x, y, s.a, s.b);
            if (d < s.width + 1.0) {
                const double t = smoothstep(s.width + 1.0, 0.0, d);
                col = mix(col, linear(150, 146, 134), s.depth * t);
                rough = std::max(rough, static_cast<float>(0.42 + 0.3 * t));
                h -= 0.3 * t;
            }
        }
        // The channel a chip straddles, greyed with the dust that fell into it. It is kept
        // shallow: a chip's shadow falls further on a deeper floor, and over the channel it
        // stood out past the body's end like a tab.
        const double channel = std::abs(y - 1550.0);
        if (channel < 10) {
            h -= 5.0 * smoothstep(10.0, 7.0, channel);
            col = mix(col * 0.92, linear(150, 148, 142), 0.35 * smoothstep(10.0, 4.0, channel) *
                                                               (0.6 + 0.4 * fbm(x, y, 14.0, 2, 0xB4B6u)));
        }
        // Where parts went in and out most, round the timer and along the rails feeding it,
        // fingers left a grey grime in the rows of holes.
        const double used = std::max(smoothstep(140.0, 20.0, std::max(std::abs(x - column(22)) - 120.0, 0.0) +
                                                                 0.4 * std::abs(y - 1550.0)),
                                     0.6 * smoothstep(40.0, 8.0, std::abs(x - column(52)) + 0.3 * std::abs(y - 1490.0)));
        // The holes.
        const double k = (x - column(0)) / Pitch;
        const int ci = static_cast<int>(std::lround(k));
        bool metal = false;
        if (ci >= 0 && ci < Columns) {
            const double du = x - column(ci);
            auto tryRow = [&](double rowY, bool present) {
                if (!present) return;
                // Moulded holes are not quite alike: each a shade larger or smaller, a hair off
                // its place, its spring seen a little deeper or shallower, some with grime.
                const uint32_t id = hash2(ci, static_cast<int>(rowY), 0xB4B2u);
                const double size = 4.2 + 0.35 * (unitOf(id, 1) - 0.5);
                const double ox = 0.5 * (unitOf(id, 2) - 0.5), oy = 0.5 * (unitOf(id, 3) - 0.5);
                const double o = sdBox(du - ox, y - rowY - oy, size, size, 0.8);
                if (used > 0.01 && o < 5.0) {
                    const double rim = smoothstep(5.0, 0.5, o) * used * (0.5 + 0.5 * fbm(x, y, 3.0, 2, 0xB4B7u));
                    col = mix(col, linear(104, 100, 90), 0.6 * rim);
                    rough = std::max(rough, static_cast<float>(0.42 + 0.2 * rim));
                }
                if (o < 1.2) {
                    const double depth = smoothstep(1.2, -1.2, o);
                    h = mix(h, BreadboardTop - 20.0, depth);
                    col = mix(col, linear(40, 38, 36) * (0.7 + 0.6 * unitOf(id, 4)), depth);
                    // The contact's two leaves down in the hole, a glint of tinned bronze
                    // either side of the gap between them that a lead is pushed into.
                    const double leaf = std::abs(std::abs(du - ox) - 1.9);
                    if (leaf < 1.0 && std::abs(y - rowY - oy) < 2.6) {
                        col = looks::tinColour() * (0.55 + 0.3 * unitOf(id, 5));
                        h = BreadboardTop - 12.0 + 2.5 * unitOf(id, 6);
                        metal = true;
                    }
                }
            };
            for (double r : StripRows) tryRow(r, true);
            for (double r : RailRows) tryRow(r, ci % 6 != 5);
        }
        f.height = static_cast<float>(h);
        f.albedo = col;
        f.mat = metal ? looks::tin() : looks::satin();
        if (!metal) f.mat.rough = rough;
        return true;
    });
    // The printing: supply lines along the rails, row letters, every fifth column numbered.
    const Rgb red = linear(200, 40, 36), blue = linear(40, 70, 180), grey = linear(90, 90, 92);
    for (double y : {1355.0, 1725.0}) {
        QPainterPath line;
        line.moveTo(Left + 10, y);
        line.lineTo(Right - 10, y);
        ink(c, Mask::stroke(line, 3.0), red, looks::ink(), 0.1, 0.9);
    }
    for (double y : {1397.0, 1745.0}) {
        QPainterPath line;
        line.moveTo(Left + 10, y);
        line.lineTo(Right - 10, y);
        ink(c, Mask::stroke(line, 3.0), blue, looks::ink(), 0.1, 0.9);
    }
    // Moulded-in numbers, inked: a small plain stroke letter.
    auto number = [&](const QString& text, QPointF at, Rgb colour, uint32_t n) {
        printed(c, lettering(text, at, 9.0, Align::Centre, 1.35, 0xB0A0u + n), colour, 0.1, 0.9, 0xB0A0u + n);
    };
    for (int r = 0; r < 10; ++r) {
        const QString letter(QLatin1Char(static_cast<char>('A' + r)));
        number(letter, {Left + 2, StripRows[r]}, grey, static_cast<uint32_t>(r) * 2);
        number(letter, {Right - 2, StripRows[r]}, grey, static_cast<uint32_t>(r) * 2 + 1);
    }
    for (int col = 0; col < Columns; col += 5) {
        const QString n = QString::number(col + 1);
        number(n, {column(col), 1424}, grey, 100u + static_cast<uint32_t>(col) * 2);
        number(n, {column(col), 1676}, grey, 101u + static_cast<uint32_t>(col) * 2);
    }
    // Ballpoint a student added beside the rails: a plus in the gap of the upper rails, and
    // the supply's voltage by the lower ones, pressed hard so the ink skips in places.
    auto ballpoint = [&](const QString& text, QPointF at, double cap, uint32_t n) {
        ink(c, lettering(text, at, cap, Align::Centre, 1.9, 0xB9A0u + n), linear(22, 30, 92), looks::ink(), 0.05,
            1.0, 0xB9A0u + n, 0.15);
    };
    ballpoint(QStringLiteral("+"), {column(11) + 1, 1377}, 13, 1);
    ballpoint(QStringLiteral("5V"), {column(47) + 2, 1725}, 10, 2);
    for (double y : {1366.0, 1714.0}) {
        number(QStringLiteral("+"), {Left + 1, y}, red, 300u + static_cast<uint32_t>(y));
        number(QStringLiteral("-"), {Left + 1, y + 20}, blue, 301u + static_cast<uint32_t>(y));
    }
}

// A solid hook-up wire from hole a to hole b: insulation over most of it, the stripped ends
// bent down into the holes.
// What a wire lying across the experimenter's corner rests on at board height y: the
// breadboard, a connector strip or the board, its edges rounded over a few pixels so a wire
// draped from one to the other bends down instead of stepping.
double restingHeight(double y) {
    auto on = [y](double top, double bottom, double height) {
        return height * smoothstep(top - 8.0, top + 2.0, y) * smoothstep(bottom + 8.0, bottom - 2.0, y);
    };
    return std::max({on(BoardTop, BoardBottom, BreadboardTop), on(1280, 1320, HeaderHeight),
                     on(1830, 1870, HeaderHeight)});
}

void jumper(Canvas& c, QPointF a, QPointF b, Rgb colour, double bulge, double rise, uint32_t seed) {
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const QPointF along = d / len, normal(-along.y(), along.x());
    // So much was stripped off each end: 2-3 mm of the plain tinned wire shows between the
    // insulation's cut and the hole.
    const double bare = rangeOf(seed, 1, 16.0, 24.0);
    const double hand = rangeOf(seed, 20, 3.5, 6.0) * (unitOf(seed, 21) < 0.5 ? -1.0 : 1.0);
    const double bow = rangeOf(seed, 22, -3.5, 3.5);
    std::vector<P3> path;
    // The tinned end goes straight down into the middle of the hole.
    path.push_back({a.x(), a.y(), restingHeight(a.y()) - 12});
    path.push_back({a.x(), a.y(), restingHeight(a.y()) + 3});
    constexpr int N = 64;
    for (int i = 0; i <= N; ++i) {
        const double t = static_cast<double>(i) / N;
        const double s = std::sin(t * M_PI);
        // Bent by hand: a long bow with a few gentle waves of its own and two sharper kinks
        // where it was pressed round a finger.
        // A short link is too stiff to wander much.
        const double give = std::min(1.0, len / 260.0);
        double kink = 3.0 * gradientNoise(t * 4.0, seed * 1.7, 0x3A5u) * s;
        for (uint32_t k = 0; k < 2; ++k) {
            const double at = rangeOf(seed, 10 + k, 0.2, 0.8), width = rangeOf(seed, 12 + k, 0.06, 0.12);
            const double u = std::min(1.0, std::abs(t - at) / width);
            kink += give * rangeOf(seed, 14 + k, -4.0, 4.0) * (0.5 + 0.5 * std::cos(M_PI * u));
        }
        // And one sharp kink, where it was folded over once and straightened again.
        {
            const double at = rangeOf(seed, 16, 0.3, 0.7), width = 18.0 / std::max(len, 60.0);
            const double u = std::min(1.0, std::abs(t - at) / width);
            kink += give * rangeOf(seed, 17, 2.5, 4.5) * (unitOf(seed, 18) < 0.5 ? -1.0 : 1.0) * (1.0 - u);
        }
        kink *= give;
        // A short link was bent to length between finger and thumb: too stiff to wander, it
        // keeps a slight S or bow of its own instead of lying dead straight.
        kink += (1.0 - give) * s * (hand * std::sin(2.0 * M_PI * t) + bow);
        const QPointF p = a + d * t + normal * (bulge * s + kink);
        // Bare wire bent over out of the hole, climbing along the stripped end to where the
        // insulation starts, then a low arch that sags and lifts a little along its length
        // where the wire was handled.
        const double climb = (bare + 6.0) / len;
        const double lift = smoothstep(0.0, climb, t) * smoothstep(1.0, 1.0 - climb, t);
        const double wave = 1.4 * give * gradientNoise(t * 5.0, seed * 0.9, 0x3A6u) * s;
        path.push_back({p.x(), p.y(), restingHeight(p.y()) + mix(3.0, 6.5 + rise * s + wave, lift)});
    }
    path.push_back({b.x(), b.y(), restingHeight(b.y()) + 3});
    path.push_back({b.x(), b.y(), restingHeight(b.y()) - 12});
    auto fromEnd = [&](const P3& p) {
        return std::min(std::hypot(p.x - a.x(), p.y - a.y()), std::hypot(p.x - b.x(), p.y - b.y()));
    };
    // Solid wire: each bare end one plain bright tinned rod, run on a little under the
    // insulation so that nothing shows between them. Fresh from the stripper, its tin is clean:
    // a satin metal, its crest bright where it faces the lights and its flanks mirroring the
    // darker room, so it stands out from the pale breadboard.
    Material tinned = looks::tin();
    tinned.rough = 0.24f;
    tinned.metal = 0.6f;
    const Rgb wire = looks::tinColour() * rangeOf(seed, 3, 1.15, 1.25);
    for (int end : {0, 1}) {
        std::vector<P3> rod;
        for (size_t i = 0; i < path.size(); ++i) {
            const P3& p = path[end == 0 ? i : path.size() - 1 - i];
            if (rod.size() > 2 && fromEnd(p) > bare + 3.0) break;
            rod.push_back(p);
        }
        tube(c, rod, 2.2, wire, tinned);
    }
    // The insulation stops where it was stripped, cut square.
    std::vector<P3> sleeve;
    for (const P3& p : path) {
        if (fromEnd(p) > bare) sleeve.push_back(p);
    }
    Material pvc = looks::gloss();
    pvc.rough = 0.16f;
    pvc.spec = 0.65f;
    tube(c, sleeve, 5.6, colour * (0.95 + 0.1 * unitOf(seed, 2)), pvc, -1, 0.4, seed * 31u + 7u, true, true);
}

// A 5 mm LED standing on the board, unlit: a diffused dome on a short cylinder, a flange at its
// foot with a flat on the cathode side, the lead frame dimly seen through the tinted epoxy.
void paintLed(Canvas& c, QPointF centre, double base, uint32_t seed, int part = -1) {
    const QPointF at = centre + QPointF(rangeOf(seed, 1, -1.2, 1.2), rangeOf(seed, 2, -1.2, 1.2));
    // Legs bent a little this way or that lean each dome its own way, so each catches the
    // lights in a place of its own.
    const QPointF tilt(rangeOf(seed, 3, -4.0, 4.0), rangeOf(seed, 4, -4.0, 4.0));
    constexpr double Flange = 22.0, Dome = 19.0, Crown = 19.0;
    // Pushed in by hand, each stands on its legs a little higher or lower than the next.
    const double Body = rangeOf(seed, 6, 23.0, 29.0);
    // The flat that marks the cathode faces the same way on all of them, each turned a few
    // degrees of its own, and ground a little deeper on some.
    const double flatTurn = rangeOf(seed, 7, -0.2, 0.2), flatDepth = rangeOf(seed, 8, 2.5, 4.0);
    // Dark, as red epoxy is with no current through it: the light goes in and little comes
    // back; each from its own batch, a shade more crimson or more orange.
    const Rgb red = mix(mix(linear(124, 17, 14), linear(104, 22, 20), unitOf(seed, 5)), linear(122, 30, 12),
                        0.35 * unitOf(seed, 9));
    disc(c, at, Flange, [&](double x, double y, double d, double, Frag& f) {
        const double dx = x - at.x(), dy = y - at.y();
        const double across = dx * std::cos(flatTurn) + dy * std::sin(flatTurn);
        if (across < -Flange + flatDepth) f.cover = std::min(f.cover, coverOf(-across - Flange + flatDepth));
        // The dome's crown sits a little off its foot where the legs were bent.
        const double dc = std::hypot(dx - tilt.x() * (1 - d / Dome), dy - tilt.y() * (1 - d / Dome));
        double h = base + 8.0 * roundedEdge(Flange - d, 1.5);
        Rgb col = red * 0.75;
        float coat = 0.55f;
        if (d < Dome + 0.5) {
            // The body's side is a sheer step in the maps, lit all the way round as the wall
            // it is (a slope of a few pixels would be taken for wall at some pixels and for
            // surface at others, and speckle).
            const double t = coverOf(d - Dome);
            // The dome meets the cylinder at a rounded shoulder, not at a vertical tangent:
            // the rim's slope stays within what the height map can show.
            const double r = std::min(1.0, dc / (Dome + 3.0));
            const double dome = Crown * (std::sqrt(1.0 - r * r) - std::sqrt(1.0 - std::pow(Dome / (Dome + 3.0), 2.0)));
            const double shoulder = smoothstep(0.0, 6.0, Dome - d);
            h = mix(h, base + Body * (0.8 + 0.2 * shoulder) + std::max(0.0, dome), t);
            // The anvil and post of the lead frame, dark shapes deep inside.
            const double frame = std::max(smoothstep(6.0, 3.0, std::abs(dx + 4.0)) * smoothstep(5.5, 2.5, std::abs(dy)),
                                          smoothstep(2.8, 1.2, std::abs(dx - 5.0)) * smoothstep(5.5, 2.5, std::abs(dy)));
            // The diffusing epoxy is paler toward the rim where the light crosses more of it.
            col = mix(col, red * (1.0 - 0.35 * frame) + linear(40, 14, 12) * smoothstep(0.6, 1.0, r), t);
            coat = 0.75f;
        }
        f.height = static_cast<float>(h);
        f.albedo = col * (0.95 + 0.05 * fbm(x, y, 4.0, 1, seed));
        f.mat = {0.3f, 0.0f, 0.5f, coat};
        f.part = part;
        return true;
    });
}

// A bank of eight slide switches in a blue housing.
void paintSwitchBank(Canvas& c, QPointF origin) {
    const QRectF body(origin.x(), origin.y(), 8 * 40 + 20, 96);
    constexpr double Height = 30.0;
    const unsigned pattern = 0b10110010;
    roundedBox(c, body, 3.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + body.center().x(), y = v + body.center().y();
        double h = Height * (0.85 + 0.15 * roundedEdge(-sd, 2.5));
        Rgb col = linear(50, 84, 168);
        Material m = looks::gloss();
        const int i = static_cast<int>(std::floor((x - body.left() - 10) / 40.0));
        if (i >= 0 && i < 8) {
            const double cx = body.left() + 30 + i * 40;
            const double slot = sdBox(x - cx, y - (body.top() + 56), 11, 28, 1.5);
            if (slot < 0) {
                h = mix(h, 16.0, smoothstep(0.0, 2.0, -slot));
                col = linear(20, 30, 60);
            }
            const bool up = ((pattern >> (7 - i)) & 1) != 0;
            // Each lever stops a little short of or past its detent and rocks a hair in its
            // slot; years of fingers greyed the grooves of its grip, more on the ones flicked
            // most, and a fingernail scuffed one or two across.
            const uint32_t id = 0x5B20u + static_cast<uint32_t>(i);
            const double knobX = cx + rangeOf(id, 1, -0.9, 0.9);
            const double knobY = body.top() + (up ? 42 : 70) + rangeOf(id, 2, -2.0, 2.0);
            const double knob = sdBox(x - knobX, y - knobY, 8.5, 12.0, 1.5);
            if (knob < 0.5) {
                const double t = coverOf(knob);
                const double ridge = std::cos((y - knobY) * 0.9);
                h = mix(h, 26.0 + rangeOf(id, 3, -0.6, 0.6) + 2.0 * ridge, t);
                const double dirt = rangeOf(id, 4, 0.3, 0.9) *
                                    (smoothstep(0.2, -0.9, ridge) * 0.7 + 0.5 * smoothstep(-4.0, 0.0, knob)) *
                                    (0.6 + 0.4 * fbm(x, y, 2.5, 2, id));
                Rgb lever = mix(linear(236, 236, 230), linear(168, 162, 146), clamp01(dirt));
                if (unitOf(id, 5) < 0.3) {
                    const double a = rangeOf(id, 6, -0.8, 0.8);
                    const double across = (x - knobX) * std::sin(a) - (y - knobY - rangeOf(id, 7, -6.0, 6.0)) * std::cos(a);
                    lever = mix(lever, linear(150, 148, 140), 0.6 * smoothstep(0.9, 0.2, std::abs(across)));
                }
                col = mix(col, lever, t);
                m = looks::satin();
            }
        }
        f.height = static_cast<float>(h);
        f.albedo = col;
        f.mat = m;
        return true;
    });
    const Rgb white = linear(236, 236, 230);
    // Pad-printed on the moulding and rubbed since: the ink patchy, each figure a little
    // fainter or bolder than the next and set a hair off its line.
    printed(c, lettering(QStringLiteral("ON"), {body.left() + 8, body.top() + 14}, 11.0, Align::Left, 1.9, 0x5B01u),
            white, 0.1, 0.85, 0x5B01u, 0.5);
    for (int i = 0; i < 8; ++i) {
        const uint32_t n = 0x5B10u + static_cast<uint32_t>(i);
        const QPointF at(body.left() + 30 + i * 40 + rangeOf(n, 1, -0.8, 0.8), body.bottom() - 6 + rangeOf(n, 2, -0.6, 0.6));
        printed(c, lettering(QString::number(i + 1), at, 10.0, Align::Centre, rangeOf(n, 3, 1.3, 1.7), n), white, 0.1,
                rangeOf(n, 4, 0.7, 0.95), n, 0.45);
    }
}

// A binding post: a knurled plastic cap on a threaded stud with its brass nut.
void bindingPost(Canvas& c, QPointF centre, Rgb colour, const QString& name, uint32_t seed) {
    constexpr double Base = 38.0, Cap = 28.0, Height = 96.0;
    washer(c, centre, Base + 2, 8, 3.0);
    disc(c, centre, Base, [&](double x, double y, double d, double, Frag& f) {
               const double a = std::atan2(y - centre.y(), x - centre.x());
               double h;
               Rgb col = colour;
               Material m = looks::gloss();
               if (d > Cap) {
                   // The hex nut under the cap, plated brass.
                   h = 26.0 * (0.7 + 0.3 * roundedEdge(Base - d, 2.0));
                   col = linear(200, 170, 96);
                   m = looks::tin();
                   m.rough = 0.3f;
               } else {
                   // The cap's knurled flank and domed top with the wire hole.
                   const double knurl = 0.5 + 0.5 * std::cos(a * 24.0);
                   h = Height - 14.0 * std::pow(d / Cap, 3.0) - 2.0 * knurl * smoothstep(Cap - 6, Cap, d);
                   if (d < 6.0) h -= 10.0 * smoothstep(6.0, 4.0, d), col = col * 0.25;
               }
               f.height = static_cast<float>(h);
               f.albedo = col * (0.94 + 0.06 * fbm(x, y, 3.0, 1, seed));
               f.mat = m;
               return true;
           });
    silk(c, name, centre + QPointF(0, 72), 22, Align::Centre, 3.4);
}

// A quarter-watt resistor plugged into the breadboard from hole a to hole b: its leads up out
// of the holes and bent in to a banded body lying just above the surface.
void breadboardResistor(Canvas& c, QPointF a, QPointF b, std::initializer_list<Rgb> bands, uint32_t seed) {
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const QPointF along = d / len;
    const double half = std::min(20.0, len / 2 - 12.0);  // the body's half length
    const double axis = BreadboardTop + 14.0, radius = 9.0;
    // Each lead straight out of the body's end cap, then bent down square, round a small
    // radius, into the middle of its hole.
    for (const auto& [end, dir] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
        const QPointF knee = end + along * (dir * 2.0), bend = end + along * (dir * 5.0);
        const QPointF reach = (a + b) / 2 - along * (dir * (half - 2.0));
        tube(c, {{end.x(), end.y(), BreadboardTop - 12}, {end.x(), end.y(), BreadboardTop + 4},
                 {knee.x(), knee.y(), axis - 3}, {bend.x(), bend.y(), axis}, {reach.x(), reach.y(), axis}},
             2.0, looks::tinColour() * rangeOf(seed, 1 + static_cast<int>(dir), 0.9, 1.0), looks::tin());
    }
    const Frame frame((a + b) / 2, std::atan2(d.y(), d.x()));
    const Rgb body = mix(linear(226, 204, 160), linear(214, 190, 144), unitOf(seed, 3));
    const std::vector<Rgb> colours(bands);
    c.draw(QRectF(std::min(a.x(), b.x()) - 12, std::min(a.y(), b.y()) - 12, std::abs(d.x()) + 24, std::abs(d.y()) + 24),
           [&](double x, double y, double below, const Texel&, Frag& f) {
               const QPointF q = frame.local(x, y);
               const double u = q.x(), v = q.y();
               // Fatter at the end caps than in the middle.
               const double r = radius * (0.86 + 0.14 * smoothstep(half - 10, half - 5, std::abs(u)));
               const double sd = std::max(std::abs(v) - r, std::abs(u) - half);
               if (sd > 1) return false;
               const double h = axis + roundSection(std::min(std::abs(v), r), r);
               if (h < below) return false;
               f.cover = coverOf(sd);
               f.height = static_cast<float>(h);
               Rgb col = body;
               for (size_t i = 0; i < colours.size(); ++i) {
                   const double at = -half + 8 + i * 7.0;
                   if (std::abs(u - at) < 2.7) col = colours[i];
               }
               if (std::abs(u - (half - 7)) < 2.5) col = linear(200, 156, 52);  // gold
               f.albedo = col * (0.95 + 0.06 * fbm(x, y, 3.0, 1, seed));
               f.mat = looks::gloss();
               f.mat.rough = 0.4f;
               return true;
           });
}

// A small radial electrolytic in two neighbouring holes, a and b, pushed over on its legs so
// the can leans off toward lean: the two tinned legs run from the holes up into the can's
// bottom, the can's sleeve shows along its side with its pale stripe over the negative leg,
// and its top is bare aluminium with a scored vent, ringed by the sleeve rolled over its edge.
void breadboardCapacitor(Canvas& c, QPointF a, QPointF b, QPointF lean, uint32_t seed) {
    constexpr double R = 16.0, Height = BreadboardTop + 56.0, Lift = BreadboardTop + 14.0;
    const QPointF mid = (a + b) / 2;
    const double leanLen = std::hypot(lean.x(), lean.y());
    const QPointF dir = lean / leanLen, side(-dir.y(), dir.x());
    // The can's axis, from the middle of its bottom, held up on its legs, to the middle of its top.
    const P3 bottom{mid.x() + dir.x() * 22.0, mid.y() + dir.y() * 22.0, Lift + 6.0};
    const P3 top{mid.x() + lean.x(), mid.y() + lean.y(), Height};
    const double ax = top.x - bottom.x, ay = top.y - bottom.y, az = top.z - bottom.z;
    const double axisLen = std::sqrt(ax * ax + ay * ay + az * az);
    const double ux = ax / axisLen, uy = ay / axisLen, uz = az / axisLen;
    // Each leg up out of its hole, bent over where the can was pushed, into the bottom's seal.
    for (const QPointF& foot : {a, b}) {
        const double across = (foot - mid).x() * side.x() + (foot - mid).y() * side.y();
        const QPointF into = QPointF(bottom.x, bottom.y) + side * (across * 0.5);
        const QPointF bent = foot + dir * 5.0;
        tube(c, {{foot.x(), foot.y(), BreadboardTop - 10}, {foot.x(), foot.y(), BreadboardTop + 3},
                 {bent.x(), bent.y(), BreadboardTop + 9}, {into.x(), into.y(), bottom.z + 2}},
             1.6, looks::tinColour() * rangeOf(seed, foot == a ? 4 : 5, 0.95, 1.1), looks::tin());
    }
    // The stripe lies over the leg in b, the negative one.
    const double stripeSide = (b - mid).x() * side.x() + (b - mid).y() * side.y() > 0 ? 1.0 : -1.0;
    const Rgb sleeve = linear(28, 44, 92), stripe = linear(196, 200, 204), can = linear(150, 152, 156);
    const QRectF box(std::min(bottom.x, top.x) - R - 4, std::min(bottom.y, top.y) - R - 4,
                     std::abs(ax) + 2 * R + 8, std::abs(ay) + 2 * R + 8);
    c.draw(box, [&](double x, double y, double below, const Texel&, Frag& f) {
        // The top: the disc square to the axis at its upper end, its height over this point
        // found from the plane it lies in.
        const double dx = x - top.x, dy = y - top.y;
        const double hTop = top.z - (dx * ux + dy * uy) / uz;
        const double dz = hTop - top.z;
        const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (r < R + 0.8) {
            f.cover = coverOf(r - R);
            const double rim = R - r;
            if (rim < 3.2) {
                // The sleeve rolled over the top's edge.
                f.height = static_cast<float>(hTop - 1.0 + 2.0 * roundedEdge(rim, 1.6));
                f.albedo = sleeve;
                f.mat = looks::gloss();
                f.mat.rough = 0.4f;
            } else {
                // Plain aluminium, a cross scored into it to open safely.
                const double pu = dx * side.x() + dy * side.y(), pv = dx * dir.x() + dy * dir.y();
                const double vent = std::min(std::abs(pu + pv), std::abs(pu - pv)) / std::sqrt(2.0);
                f.height = static_cast<float>(hTop - 0.8 - 0.8 * smoothstep(1.4, 0.4, vent));
                f.albedo = can * (0.9 + 0.1 * fbm(x, y, 3.0, 2, seed));
                // Pressed, not polished: a dull sheen that scatters as much as it mirrors.
                f.mat = looks::aluminium();
                f.mat.rough = 0.55f;
                f.mat.metal = 0.7f;
            }
            return true;
        }
        // The side: the cylinder round the axis, below the top's plane. In the upright plane
        // through the point along the lean, the cylinder's upper edge at distance d across
        // the axis is a line parallel to the axis, half = sqrt(R^2 - d^2) above it.
        const double px = x - bottom.x, py = y - bottom.y;
        const double along = px * dir.x() + py * dir.y();
        const double d = std::abs(px * side.x() + py * side.y());
        if (d > R + 1) return false;
        const double half = std::sqrt(std::max(0.0, R * R - d * d));
        const double sinT = std::sqrt(ax * ax + ay * ay) / axisLen, cosT = uz;
        // Behind the bottom's edge the can ends.
        if (along + half * cosT < 0) return false;
        const double h = bottom.z + along * cosT / sinT + half / sinT;
        if (h > hTop + 0.5 || h < below) return false;
        f.cover = coverOf(d - R);
        f.height = static_cast<float>(std::min(h, hTop));
        const double across = (px * side.x() + py * side.y()) * stripeSide;
        f.albedo = across > R * 0.35 && across < R * 0.85 ? stripe : sleeve;
        f.albedo = f.albedo * (0.94 + 0.08 * fbm(x, y, 6.0, 1, seed ^ 0x51EEu));
        f.mat = looks::gloss();
        f.mat.rough = 0.34f;
        return true;
    });
}

// Somebody's experiment: a 555 timer across the channel flashing an LED through its resistor,
// the supply rails fed from the I/O strip's +5 V and GND and linked top to bottom at the
// right. The timer's pins (pin 1 at the lower left): 1 GND, 2 TRIG, 3 OUT, 4 RESET in row F,
// 8 VCC, 7 DIS, 6 THR, 5 CTRL above them in row E, in columns 21-24.
void paintExperiment(Canvas& c) {
    paintDip(c, {{590, 1550}, 8, false, QStringLiteral("NE555V"), QStringLiteral("7728"), 0, 77}, BreadboardTop);
    const Rgb red = linear(196, 34, 26), black = linear(26, 26, 28), green = linear(34, 138, 60);
    const Rgb yellow = linear(222, 184, 30), orange = linear(226, 110, 24), blue = linear(20, 44, 150);
    // The resistors' colour code, in the strong lacquers it is painted in.
    const Rgb brown = linear(112, 52, 20), blackBand = linear(16, 14, 14), redBand = linear(206, 24, 20),
              orangeBand = linear(240, 104, 10);
    // The supply from the I/O strip's first sockets into the lower rails, and the lower rails
    // linked to the upper ones.
    jumper(c, {230, 1850}, hole(3, 12), red, 6, 6, 11);
    jumper(c, {290, 1850}, hole(6, 13), black, -5, 6, 12);
    jumper(c, hole(74, 12), hole(74, 10), red, 22, 12, 13);
    jumper(c, hole(72, 13), hole(72, 11), black, -18, 12, 14);
    // VCC and RESET to +5 V, GND to ground.
    jumper(c, hole(18, 10), hole(20, 1), red, -6, 6, 1);
    jumper(c, hole(23, 8), hole(24, 12), red, 5, 6, 2);
    jumper(c, hole(20, 9), hole(19, 13), black, -4, 5, 6);
    // The timing: RA from +5 V (column 26, linked to the rail) to DIS, RB from DIS to THR
    // (column 28, linked to pin 6), TRIG tied to THR round the chip's end, the capacitor from
    // THR's column to column 29 and on to ground; CTRL left open.
    jumper(c, hole(25, 0), hole(24, 10), red, 4, 5, 21);
    breadboardResistor(c, hole(21, 3), hole(25, 3), {brown, blackBand, orangeBand}, 32);
    breadboardResistor(c, hole(21, 1), hole(27, 1), {redBand, redBand, orangeBand}, 33);
    jumper(c, hole(22, 0), hole(27, 0), yellow, -9, 7, 3);
    jumper(c, hole(21, 9), hole(22, 2), green, -95, 14, 4);
    // The capacitor stands in row D, pushed over toward the channel where no wire runs, its
    // legs showing between the holes and the can; its column's wire to ground leaves from row
    // A, above it, straight up to the rail.
    jumper(c, hole(28, 0), hole(28, 11), blue, 9, 6, 7);
    breadboardCapacitor(c, hole(27, 3), hole(28, 3), {7, 40}, 41);
    // OUT along to the LED's resistor.
    jumper(c, hole(22, 7), hole(51, 9), orange, 26, 10, 5);
    // The LED stands on its legs above row A: anode in column 52 with the resistor's upper
    // end, cathode in column 53 and from there to the upper ground rail.
    const QPointF led = hole(51, 0) + QPointF(10, -12);
    for (int side : {0, 1}) {
        const QPointF foot = hole(51 + side, 2);
        const QPointF top = led + QPointF(side ? 5.5 : -5.5, 16);
        tube(c, {{foot.x(), foot.y(), BreadboardTop - 10}, {foot.x(), foot.y() - 2, BreadboardTop + 4},
                 {top.x(), top.y() + 4, BreadboardTop + 14}, {top.x(), top.y(), BreadboardTop + 18}},
             1.6, looks::tinColour(), looks::tin());
    }
    paintLed(c, led, BreadboardTop + 16, 77);
    jumper(c, hole(52, 3), hole(54, 11), black, 8, 6, 8);
    breadboardResistor(c, hole(51, 3), hole(51, 7), {brown, brown, redBand}, 31);
}

// The inspector's rubber stamp, pressed on across the sticker's end and onto the board: a
// double oval round the letters in violet ink, inked unevenly, the rim printing heavier
// than the middle, and smudged a little where the stamp rocked as it lifted.
void qcStamp(Canvas& c, QPointF at, double angle, uint32_t seed) {
    QPainterPath rings;
    rings.addEllipse(at, 44, 27);
    rings.addEllipse(at, 39, 22);
    QTransform turn;
    turn.translate(at.x(), at.y());
    turn.rotateRadians(angle);
    turn.translate(-at.x(), -at.y());
    const TypeStyle face{Face::SansBold, 0.08, 1.0, 0.0, 0.2};
    const Mask ring = Mask::stroke(turn.map(rings), 2.4);
    const Mask qc = typeset(QStringLiteral("QC"), at + QPointF(0, -5), 15, Align::Centre, face, seed, turn);
    const Mask passed = typeset(QStringLiteral("PASSED"), at + QPointF(0, 12), 7, Align::Centre, face, seed + 1, turn);
    const Rgb violet = linear(92, 58, 128);
    for (const Mask* m : {&ring, &qc, &passed}) {
        printed(c, *m, violet, 0.03, 0.62, seed + 7);
    }
    // The smudge: a faint second image dragged a pixel or two along.
    c.draw(ring.bounds().adjusted(-4, -4, 4, 4), [&](double x, double y, double below, const Texel&, Frag& f) {
        const double ghost = std::max({ring.at(x - 1.8, y - 0.9), qc.at(x - 1.8, y - 0.9), passed.at(x - 1.8, y - 0.9)});
        const double side = smoothstep(-20.0, 30.0, x - at.x());
        const double cover = ghost * 0.22 * side * (0.5 + 0.5 * fbm(x, y, 6.0, 2, seed + 9));
        if (cover <= 0.01) return false;
        f.cover = static_cast<float>(cover);
        f.height = static_cast<float>(below + 0.02);
        f.albedo = violet;
        f.mat = looks::ink();
        return true;
    });
}

}  // namespace

void paintBench(Canvas& c) {
    paintHeader(c, 1280, QStringLiteral("BUS: A0-A15  D0-D7  R/W  VMA  \u03A62  RESET"), 0x4EA1u);
    paintBreadboard(c);
    paintHeader(c, 1830, QStringLiteral("I/O: +5V  GND  LED 0-7  SWITCH 0-7"), 0x4EA2u);
    paintExperiment(c);

    for (int i = 0; i < 8; ++i) {
        const QPointF p(200 + i * 76, 1960);
        for (int side : {-1, 1}) solderJoint(c, p + QPointF(side * 10, 0), 7, 2.2, 500u + static_cast<uint32_t>(i * 2 + side));
        paintLed(c, p, 0.0, 510u + static_cast<uint32_t>(i));
        silk(c, QString::number(7 - i), p + QPointF(0, 44), 19, Align::Centre, 3.0);
    }
    silk(c, QStringLiteral("OUTPUT LEDS"), {466, 2044}, 19, Align::Centre, 3.0);
    paintSwitchBank(c, {900, 1900});
    silk(c, QStringLiteral("DATA SWITCHES"), {1070, 2044}, 19, Align::Centre, 3.0);

    bindingPost(c, {1420, 1944}, linear(180, 30, 26), QStringLiteral("+5V"), 601);
    bindingPost(c, {1580, 1944}, linear(34, 34, 36), QStringLiteral("GND"), 602);

    // The inspection sticker, one corner lifting, and the board's part number.
    const QRectF sticker(1230, 2150, 300, 86);
    roundedBox(c, sticker, 3.0, [&](double u, double v, double, double, Frag& f) {
        const double x = u + sticker.center().x(), y = v + sticker.center().y();
        const double lift = smoothstep(40.0, 0.0, std::hypot(x - sticker.right(), y - sticker.bottom()));
        // Paper: its fibres, a slight cockle, yellowed and grubby toward the edges it was
        // handled by.
        const double edge = smoothstep(14.0, 0.0, std::min({x - sticker.left(), sticker.right() - x,
                                                             y - sticker.top(), sticker.bottom() - y}));
        f.height = static_cast<float>(1.0 + 5.0 * lift * lift + 0.35 * fbm(x, y, 40.0, 2, 0x571Du) +
                                      0.08 * gradientNoise(x * 0.9, y * 0.9, 0x571Eu));
        const Rgb paper = mix(linear(240, 238, 228), linear(222, 214, 190), 0.6 * edge);
        f.albedo = paper * (0.95 + 0.03 * fbm(x, y, 30.0, 2, 0x571Cu) + 0.025 * gradientNoise(x * 0.7, y * 0.25, 0x571Fu));
        f.mat = looks::matte();
        f.mat.rough = 0.8f;
        f.mat.coat = 0.08f;
        return true;
    });
    // Printed by a ribbon printer: the type a little uneven, a touch heavier on one side.
    const TypeStyle ribbon{Face::Mono, 0.02, 1.0, 0.0, 0.05};
    printed(c, typeset(QStringLiteral("SERIAL NO. 04172"), sticker.center() + QPointF(-4, -16), 14.5, Align::Centre,
                       ribbon, 0x571Au),
            linear(30, 30, 38), 0.05, 1.0, 0x571Au);
    printed(c, typeset(QStringLiteral("TESTED  QC 3"), sticker.center() + QPointF(-4, 18), 13.5, Align::Centre, ribbon,
                       0x571Bu),
            linear(44, 44, 54), 0.05, 1.0, 0x571Bu);
    qcStamp(c, {sticker.right() - 30, sticker.center().y() + 6}, -0.24, 0x57A3u);
    silk(c, QStringLiteral("ASSY 6800-1  REV C  \u00B7  EXPERIMENTER BOARD"), {140, 2200}, 21, Align::Left, 3.3);
}

}  // namespace kobalux::artgen
