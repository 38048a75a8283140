// The printed-circuit board under everything: glossy solder mask over glass-fibre laminate,
// copper traces raised under the mask from pad to pad or via, the silk screen, and the dust
// that settled on all of it.
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <vector>

#include "noise.h"
#include "parallel.h"
#include "presentation/board_layout.h"
#include "scene_kit.h"
#include "scene_parts.h"
#include "shapes.h"

namespace kobalux::artgen {

namespace {

constexpr double BoardW = BoardLayout.imageWidth;
constexpr double BoardH = BoardLayout.imageHeight;

Rgb maskColour() { return linear(22, 78, 50); }

// The laminate's glass cloth shows through the mask as a fine basket weave.
double weave(double x, double y) {
    constexpr double Pitch = 5.6;
    const double u = x / Pitch, v = y / Pitch;
    const bool warpOnTop = ((static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) & 1) != 0;
    const double warp = 0.5 + 0.5 * std::cos(2 * M_PI * (v + 0.5));
    const double weft = 0.5 + 0.5 * std::cos(2 * M_PI * (u + 0.5));
    return warpOnTop ? warp : weft;
}

// A trace: copper raised under the mask, lighter and a touch yellower than bare mask.
using Trace = CopperTrace;

// Orthogonal waypoints with each corner replaced by join(out, from, corner, to): from and to
// lie cut before and after the corner (less where a leg is short), the corner is kept where
// its legs are too short to cut at all.
template <class Join>
std::vector<QPointF> cornered(const std::vector<QPointF>& pts, double cut, Join&& join) {
    if (pts.size() < 3) return pts;
    std::vector<QPointF> out{pts.front()};
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const QPointF a = pts[i - 1], b = pts[i], c = pts[i + 1];
        const double la = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double lc = std::hypot(c.x() - b.x(), c.y() - b.y());
        const double k = std::min(cut, 0.45 * std::min(la, lc));
        if (k <= 0.1) {
            out.push_back(b);
            continue;
        }
        join(out, b + (a - b) * (k / la), b, b + (c - b) * (k / lc));
    }
    out.push_back(pts.back());
    return out;
}

// Each corner rounded: a curve from cut before the corner to cut after it, as a draughtsman's
// tape was laid round a bend.
std::vector<QPointF> curved(const std::vector<QPointF>& pts, double cut) {
    return cornered(pts, cut, [](std::vector<QPointF>& out, QPointF p0, QPointF b, QPointF p2) {
        constexpr int Steps = 8;
        for (int s = 0; s <= Steps; ++s) {
            const double t = static_cast<double>(s) / Steps;
            out.push_back(p0 * ((1 - t) * (1 - t)) + b * (2 * t * (1 - t)) + p2 * (t * t));
        }
    });
}

// Each corner cut at 45 degrees.
std::vector<QPointF> chamfered(const std::vector<QPointF>& pts, double cut) {
    return cornered(pts, cut, [](std::vector<QPointF>& out, QPointF p0, QPointF, QPointF p2) {
        out.push_back(p0);
        out.push_back(p2);
    });
}

// The artwork was taped by hand: a trace's width wanders a little along it, and it swells
// into a teardrop where it meets its pad or via (a wide supply trace only a little).
void drawTrace(Canvas& c, const Trace& t, uint32_t seed) {
    const double nominal = t.width / 2;
    const double tear = t.width <= 8 ? 0.6 : 0.15;
    const Rgb copper = linear(58, 122, 62);
    const QPointF first = t.points.front(), last = t.points.back();
    const bool ends = t.points.size() >= 2;
    for (size_t i = 0; i + 1 < t.points.size(); ++i) {
        const QPointF a = t.points[i], b = t.points[i + 1];
        const double reach = nominal * (1 + tear) + 2;
        const QRectF box = QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach);
        c.draw(box, [&](double x, double y, double below, const Texel&, Frag& f) {
            const double d = segmentDistance(x, y, a, b);
            if (d > reach - 1) return false;
            const double fromEnd = ends ? std::min(std::hypot(x - first.x(), y - first.y()),
                                                   std::hypot(x - last.x(), y - last.y()))
                                        : 1e9;
            const double half = nominal * (1.0 + 0.07 * gradientNoise(x / 70.0, y / 70.0, seed)) *
                                (1.0 + tear * (1.0 - smoothstep(4.0, 17.0, fromEnd)));
            if (d > half + 1) return false;
            const double top = 0.55 * roundedEdge(half - d, 2.2) + 0.04 * weave(x, y);
            if (top < below - 0.02) return false;
            f.cover = coverOf(d - half);
            f.height = static_cast<float>(top);
            // The mask thins over the copper's shoulders: a lighter line along each edge.
            const double shoulder = smoothstep(half - 2.6, half - 1.0, d) * (1 - smoothstep(half - 0.6, half + 0.4, d));
            f.albedo = copper * (1.0 + 0.18 * shoulder + 0.015 * fbm(x, y, 80.0, 2, 0x7EACEu));
            f.mat = looks::mask();
            f.mat.rough = 0.3f;
            f.mat.coat = 0.96f;
            return true;
        });
    }
}

// The board's copper as lines and vias, laid out before any of it is drawn so that the short
// traces added last can be kept clear of what is already there.
using ViaAt = CopperVia;
struct Copper : CopperLayout {
    std::vector<QRectF> bounds;  // of each trace, grown by its half width

    void trace(std::vector<QPointF> pts, double width) {
        double x0 = pts.front().x(), y0 = pts.front().y(), x1 = x0, y1 = y0;
        for (const QPointF& p : pts) {
            x0 = std::min(x0, p.x()), y0 = std::min(y0, p.y());
            x1 = std::max(x1, p.x()), y1 = std::max(y1, p.y());
        }
        const double h = width / 2;
        bounds.push_back(QRectF(x0 - h, y0 - h, x1 - x0 + width, y1 - y0 + width));
        traces.push_back(Trace{std::move(pts), width});
    }
    void addVia(QPointF at, double ring = 6.5, double hole = 2.6) { vias.push_back({at, ring, hole}); }

    // How far p lies from the nearest copper's edge (negative inside it), looked for no
    // farther than reach.
    double clearance(QPointF p, double reach) const {
        double best = reach;
        for (size_t i = 0; i < traces.size(); ++i) {
            if (!bounds[i].adjusted(-reach, -reach, reach, reach).contains(p)) continue;
            const Trace& t = traces[i];
            for (size_t k = 0; k + 1 < t.points.size(); ++k) {
                best = std::min(best, segmentDistance(p.x(), p.y(), t.points[k], t.points[k + 1]) - t.width / 2);
            }
        }
        for (const ViaAt& v : vias) best = std::min(best, std::hypot(p.x() - v.at.x(), p.y() - v.at.y()) - v.ring);
        return best;
    }
};

// n traces following the same orthogonal route, trace i moved by i * step; each ends where
// its route ends: at a pin's pad under a socket or at a via, as ends says.
enum End { UnderPart, Via };
void bundle(Copper& k, const std::vector<QPointF>& route, int n, QPointF step, End start, End end,
            double width = 6.0) {
    for (int i = 0; i < n; ++i) {
        std::vector<QPointF> pts;
        for (const QPointF& p : route) pts.push_back(p + step * i);
        if (start == Via) k.addVia(pts.front());
        if (end == Via) k.addVia(pts.back());
        k.trace(chamfered(pts, 16.0), width);
    }
}

// Widths of the supply: the rails, and the stubs off them to the chips' supply pins. A
// signal is 6 wide.
constexpr double RailWidth = 22.0, StubWidth = 12.0;

// The supply was taped with wide tape, which goes round a corner in a curve.
void powerTrace(Copper& k, const std::vector<QPointF>& route, double width) {
    k.trace(curved(route, 30.0), width);
}

}  // namespace

void paintBoard(Canvas& c) {
    const Rgb base = maskColour();
    const Rgb thin = linear(52, 104, 52);   // where the mask ran thin: more of the laminate
    const Rgb edge = linear(196, 190, 140); // the routed edge of the laminate
    c.draw(QRectF(0, 0, BoardW, BoardH), [&](double x, double y, double, const Texel&, Frag& f) {
        const double broad = fbm(x, y, 520.0, 3, 0xB0A4Du);
        const double mid = fbm(x, y, 70.0, 2, 0xB0A4Eu);
        const double w = weave(x, y);
        // The mask's thickness wanders only gently over the board: strong blotches read as
        // noise in the picture, not as a coat of lacquer.
        f.albedo = mix(base, thin, clamp01(0.3 + 0.09 * broad)) * (0.99 + 0.007 * mid + 0.006 * w);
        // Orange peel of the mask and the weave under it ripple the gloss a little.
        f.height = static_cast<float>(0.01 * w + 0.03 * fbm(x, y, 18.0, 2, 0xB0A4Fu));
        f.mat = looks::mask();
        f.mat.rough = static_cast<float>(0.42 + 0.05 * mid);
        f.mat.coat = static_cast<float>(0.9 + 0.05 * broad);
        f.part = PartNone;
        // The board's routed edge falls away over its last few pixels.
        const double fromEdge = std::min(std::min(x, BoardW - x), std::min(y, BoardH - y));
        if (fromEdge < 5.0) {
            const double t = 1.0 - fromEdge / 5.0;
            f.height -= static_cast<float>(3.0 * t * t);
            f.albedo = mix(f.albedo, edge, smoothstep(0.3, 1.0, t));
            f.mat.coat *= static_cast<float>(1.0 - t);
        }
        return true;
    });
}

namespace {

// The traces the board was designed with.
void designedCopper(Copper& k) {
    // Power: +5 V from the regulator along the top and down the right edge; ground down the
    // left edge and along the bottom. Both run three to four times a signal's width, and each
    // chip's supply pins take wide stubs off them, or through a large via to the other side.
    // Past the memories the +5 V rail steps up, leaving room under it for the display's
    // segment lines along the top of its bezel.
    powerTrace(k, {{225, 562}, {1240, 562}, {1240, 470}, {2440, 470}, {2440, 1110}}, RailWidth);
    powerTrace(k, {{80, 430}, {80, 2252}, {1790, 2252}}, RailWidth + 4);
    // The supply in at the terminal strip, one lug to each of the bridge rectifier's AC
    // corners, left and right: the upper lug straight across, the lower one down and round
    // under the diamond and up into the right-hand corner. The negative corner drops to a
    // large via into the ground on the other side, so the lower lug's trace can pass under
    // it; the positive corner goes round the top of the board and in at the power switch's
    // right-hand lug.
    k.trace({{112, 160}, {133, 160}}, 12);
    k.trace(chamfered({{112, 204}, {132, 204}, {132, 250}, {223, 250}, {223, 160}}, 8.0), 10);
    powerTrace(k, {{178, 115}, {178, 84}, {690, 84}, {690, 262}, {546, 262}}, 12);
    k.trace({{178, 205}, {178, 226}}, 14);
    k.addVia({178, 226}, 10, 4.0);
    // The I/O port's ground pins to the rail along the bottom, and the switches' pull-ups
    // to the +5 V post.
    k.trace({{420, 2140}, {420, 2120}}, StubWidth);
    k.addVia({420, 2120}, 8.5, 3.4);
    powerTrace(k, {{1150, 2140}, {1150, 2252}}, StubWidth);
    powerTrace(k, {{1240, 2090}, {1240, 2064}, {1352, 2064}, {1352, 1944}}, StubWidth);
    // The crystal into the clock generator beside it.
    k.trace({{450, 1010}, {450, 1058}}, 6);
    k.trace(chamfered({{450, 990}, {430, 990}, {430, 1058}}, 8.0), 6);
    // The switched supply: out of the power switch's lower lug, down between the two cans,
    // across into C1's positive lead and on in under the heat sink to the regulator's input
    // leg. The lamp hangs between it and ground: its feed straight across from the switched
    // line, its return up through the series resistor and down to a ground via beside the
    // rectifier.
    // The regulator's input comes round the heat sink's far side and in at its left leg.
    powerTrace(k, {{522, 284}, {522, 372}, {110, 372}, {110, 514}, {185, 514}}, 12);
    k.trace({{419, 372}, {419, 455}}, 10);
    k.trace(chamfered({{392, 276}, {392, 296}, {522, 296}}, 8.0), 8);
    k.trace(chamfered({{392, 246}, {353, 207}, {353, 186}}, 8.0), 8);
    k.trace(chamfered({{241, 186}, {241, 198}, {262, 219}}, 6.0), 8);
    k.addVia({262, 219}, 8.5, 3.4);
    // The regulator: its output leg down into the +5 V rail, its common leg off to the left
    // into ground.
    k.trace({{225, 514}, {225, 562}}, StubWidth);
    powerTrace(k, {{205, 514}, {205, 540}, {80, 540}}, 14);
    // The reservoir can's negative lead out from under it to a large via into the ground on
    // the other side; the output can across the +5 V rail and ground the same way.
    k.trace(chamfered({{461, 455}, {461, 500}, {478, 517}, {478, 530}}, 8.0), StubWidth);
    k.addVia({478, 530}, 8.5, 3.4);
    k.trace({{574, 450}, {574, 562}}, StubWidth);
    k.trace(chamfered({{606, 450}, {606, 488}, {620, 502}}, 6.0), StubWidth);
    k.addVia({620, 502}, 8.5, 3.4);
    for (QPointF p : {QPointF(2440, 1110), QPointF(1790, 2252), QPointF(80, 430)}) k.addVia(p, 11, 4.5);
    // A ground bus across under the standard RAM, off the rail down the left edge.
    powerTrace(k, {{80, 816}, {556, 816}}, RailWidth - 4);
    // The chips' supply pins: pin 18 of each RAM straight down off the +5 V rail, pin 9 of
    // the standard RAMs down into the ground bus; the soldered chips' Vcc (the upper row's
    // first pin) and ground (the lower row's last) on wide stubs to large vias.
    for (double x : {181.0, 381.0, 641.0, 836.0}) k.trace({{x, 562}, {x, 630.5}}, StubWidth);
    struct Stub {
        std::vector<QPointF> route;
    };
    static const Stub stubs[] = {
        {{{740, 440}, {740, 380}}},      {{{980, 440}, {980, 380}}},      // IC1, IC2 up to their +5 V branch
        {{{860, 500}, {860, 528}}},      {{{1100, 500}, {1126, 498}}},    // IC1, IC2 ground
        {{{240, 870}, {212, 870}}},      {{{360, 930}, {392, 930}}},      // IC10
        {{{1210, 930}, {1178, 930}}},    {{{1350, 990}, {1378, 990}}},    // IC5
        {{{1210, 1050}, {1178, 1050}}},  {{{1350, 1110}, {1380, 1110}}},  // IC6
        {{{2110, 930}, {2078, 930}}},    {{{2250, 990}, {2250, 1048}}},   // IC13
        {{{1420, 935}, {1388, 935}}},    {{{1540, 995}, {1572, 995}}},    // IC21
        {{{330, 1058}, {330, 1028}}},    {{{470, 1118}, {498, 1118}}},    // IC18
        {{{240, 2080}, {214, 2080}}},    {{{970, 2080}, {936, 2080}}},    // IC19, IC20 Vcc
        {{{801, 689.5}, {801, 772}}},    {{{996, 689.5}, {996, 740}}},    // IC16, IC17 ground
    };
    for (const Stub& s : stubs) {
        k.trace(s.route, StubWidth);
        if (s.route.back().y() != 380) k.addVia(s.route.back(), 8.5, 3.4);
    }
    // The decoders' decoupling disc beside them: one lead up to the upper one's supply via,
    // the other along between the two chips' rows to its ground via.
    k.trace(chamfered({{1160, 1020.2}, {1160, 948}, {1178, 930}}, 8.0), 8);
    k.trace(chamfered({{1200, 1018.2}, {1378, 1018.2}, {1378, 990}}, 8.0), 8);
    // The processor's pin 21 and the ROM's pins 12 and 24 out past their sockets to large vias.
    // The vias keep clear of the sockets' outlines printed round them.
    for (const Stub& s : {Stub{{{1084, 940.5}, {1084, 890}}}, Stub{{{1662, 941}, {1662, 870}}},
                          Stub{{{1882, 1061}, {1882, 1092}, {1914, 1092}}}}) {
        k.trace(s.route, StubWidth);
        k.addVia(s.route.back(), 8.5, 3.4);
    }
    // Row of logic above the rail: a +5 V branch on up from the rail's step and along over
    // the chips.
    powerTrace(k, {{1240, 476}, {1240, 380}, {740, 380}}, StubWidth + 4);

    // Optional RAM sockets straight up from the processor's upper pins, none onto a RAM's
    // ground pin (the lower row's last): that drops wide to a large via below the socket.
    for (int i = 0; i < 14; ++i) {
        const double x = 704 + 20.0 * i;
        const double to = i < 6 ? x - 25 : x + 14;
        const double jogAt = 820 - 6.0 * std::abs(i - 6.5);
        k.trace({{x, 940.5}, {x, jogAt}, {to, jogAt - std::abs(to - x)}, {to, 689.5}}, 6);
    }
    // The second standard RAM's ground pin (the lower row's last) drops wide into the ground
    // bus; the first one's lies inside the address bus between the two (ramBus) and goes
    // through to the ground on the other side under the chip.
    k.trace({{541, 690.5}, {541, 816}}, StubWidth);
    k.trace({{341, 690.5}, {341, 674}}, StubWidth);
    k.addVia({341, 674}, 8.5, 3.4);
    // The processor's lower pins to the bus connector, each line into a socket's pin: the
    // left ones along lanes under the processor, the right ones straight down. The traces
    // are moved with the processor's socket later (seatOnSockets), so they are laid out that
    // much short of the connector's pins.
    auto busPin = [](double pinX, double socketX) {
        return QPointF(socketX, 1300) - (underLens({pinX, 1060.5}, ChipAnchor) - QPointF(pinX, 1060.5));
    };
    for (int i = 0; i < 12; ++i) {
        const double x = 704 + 20.0 * i;
        const double lane = 1145 + 10.0 * i;
        const QPointF end = busPin(x, 190 + 20.0 * i);
        k.trace(chamfered({{x, 1060.5}, {x, lane}, {end.x(), lane}, end}, 8), 5);
    }
    for (int i = 14; i < 20; ++i) {
        const double x = 704 + 20.0 * i;
        const QPointF end = busPin(x, 710 + 20.0 * i);
        k.trace(chamfered({{x, 1060.5}, {x, 1190}, {end.x(), 1190 + (end.x() - x)}, end}, 8), 5);
    }
    // The processor's upper right pins toward the monitor ROM: along lanes under the display
    // as far as the digit lines, where they go through to the other side (the vias staggered
    // so that each lane clears its neighbour's); they come back up beside the ROM's pins.
    for (int i = 0; i < 5; ++i) {
        const double x = 984 + 20.0 * i;
        const double lane = 808 + 14.0 * i;
        const QPointF end(i % 2 == 0 ? 1384 : 1364, lane);
        k.trace(chamfered({{x, 940.5}, {x, lane}, end}, 10), 6);
        k.addVia(end, 5.5, 2.2);
        const double to = 1882 - 20.0 * i;
        // Each at a height of its own, the two under the digit name N below its letter.
        static constexpr double Heights[] = {864, 852, 876, 868, 846};
        const QPointF up(to, Heights[i]);
        k.trace({{to, 941}, up}, 6);
        k.addVia(up, 5.5, 2.2);
    }
    // The ROM's first address pins out from under its lower row and off toward the decoders,
    // nested, each to a via (staggered so that each lane clears its neighbour's) that takes
    // it on to the bus on the other side.
    for (int i = 0; i < 3; ++i) {
        const double x = 1662 + 20.0 * i, lane = 1092 + 14.0 * i;
        const QPointF end(i == 1 ? 1534 : 1556, lane);
        k.trace(chamfered({{x, 1061}, {x, lane}, end}, 8), 6);
        k.addVia(end, 5.5, 2.2);
    }
    // The digit driver's outputs up to the display's digit pins along the lower edge of its
    // bezel, the left four jogged clear of the digit's name printed there.
    for (int j = 1; j <= 6; ++j) {
        const double x = 1420 + 20.0 * j;
        const double pad = j <= 4 ? x - 30 : x + 10;
        k.trace(chamfered({{x, 935}, {x, 904}, {pad, 904 - std::abs(pad - x)}, {pad, 814}}, 8), 6);
        k.addVia({pad, 814}, 7.0, 2.8);
    }
    // The decoders' outputs to the keypad's connector under its plate.
    for (int i = 0; i < 7; ++i) {
        const double x = 1210 + 20.0 * i;
        const double lane = 1234 - 12.0 * i;
        k.trace(chamfered({{x, 1110}, {x, lane}, {1860, lane}}, 10), 6);
    }
    // Segment resistors up to the display's segment pins along the upper edge of its bezel,
    // nested so that none crosses another; their other ends down to vias.
    for (int i = 0; i < 7; ++i) {
        const double y = 628 + 24.0 * i;
        const double up = 1296 + 14.0 * i, lane = 500 + 12.0 * i, pad = 1430 + 28.0 * (6 - i);
        k.trace(chamfered({{1276, y}, {up, y}, {up, lane}, {pad, lane}, {pad, 590}}, 6), 6);
        k.addVia({pad, 590}, 7.0, 2.8);
        // The other ends from the segment latch on the other side: through to it at vias
        // each a distance of its own out from its resistor.
        static constexpr double Out[] = {34, 58, 22, 46, 70, 28, 52};
        k.trace({{1164, y}, {1164 - Out[i], y}}, 6);
        k.addVia({1164 - Out[i], y}, 6.5, 2.6);
    }
    // The digit latch up under the display.
    for (int i = 1; i < 8; ++i) {
        const double x = 2110 + 20.0 * i;
        k.trace({{x, 930}, {x, 790}}, 6);
    }
    // The latch's select inputs off its lower row toward the processor, nested, each to a via
    // of its own distance; two of its other pins drop to the other side at differing depths.
    for (int i = 0; i < 3; ++i) {
        const double x = 2110 + 20.0 * i, lane = 1012 + 18.0 * i;
        const QPointF end(2040 + 22.0 * i, lane);
        k.trace(chamfered({{x, 990}, {x, lane}, end}, 8), 6);
        k.addVia(end, 6.5, 2.6);
    }
    for (const QPointF end : {QPointF(2190, 1046), QPointF(2230, 1024)}) {
        k.trace({{end.x(), 990}, end}, 6);
        k.addVia(end, 6.5, 2.6);
    }
    // The output latch drives the LEDs through the resistor network beside it: each LED's
    // anode down into the network's upper row (the lines nested so that none crosses
    // another, the leftmost lowest); the LEDs' cathodes up to a common return above them,
    // which runs on into ground. The network's lower row goes back to the latch's lower row
    // (nested again, the nearest pair innermost); the outer pairs meet on the other side.
    for (int i = 0; i < 8; ++i) {
        const double x = 190.0 + 76.0 * i;
        k.trace({{x, 1960}, {x, 1925}}, 6);
    }
    powerTrace(k, {{722, 1925}, {80, 1925}}, 10);
    for (int i = 0; i < 8; ++i) {
        const double anode = 210.0 + 76.0 * i, pin = 550.0 + 20.0 * i;
        if (i == 6) {
            k.trace({{anode, 1960}, {anode, 2050}, {pin, 2066}, {pin, 2080}}, 5);
        } else {
            const double lane = i == 7 ? 2036.0 : 2040.0 - 10.0 * i;
            k.trace(chamfered({{anode, 1960}, {anode, lane}, {pin, lane}, {pin, 2080}}, 8), 5);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const double from = 400.0 - 20.0 * i, to = 550.0 + 20.0 * i, lane = 2158.0 + 7.0 * i;
        k.trace(chamfered({{from, 2140}, {from, lane}, {to, lane}, {to, 2140}}, 5), 4.5);
    }
    // The data switches: one side of each down from under the bank into the input buffer's
    // upper row, the other side up to a common line along the top of the bank and across to
    // the ground post.
    for (int i = 0; i < 8; ++i) {
        const double x = 990.0 + 20.0 * i;
        k.trace({{x, 1986}, {x, 2080}}, 6);
        const double top = 930.0 + 40.0 * i;
        k.trace({{top, 1908}, {top, 1884}}, 6);
    }
    powerTrace(k, {{930, 1884}, {1580, 1884}, {1580, 1944}}, 10);
    // The supply posts: ground down to the rail along the bottom, +5 V through to the other side.
    powerTrace(k, {{1580, 1944}, {1640, 1944}, {1640, 2252}}, RailWidth - 4);
    k.trace({{1420, 1944}, {1352, 1944}}, 14);
    k.addVia({1352, 1944}, 11, 4.5);
    // Decoder inputs and the gates above the memories.
    // Lanes side by side lie far enough apart that one passing its neighbour's via clears it.
    bundle(k, {{1230, 930}, {1230, 900}, {1170, 900}}, 2, {20, -16}, UnderPart, Via);
    bundle(k, {{740, 500}, {740, 518}, {700, 518}}, 2, {20, 14}, UnderPart, Via);
    bundle(k, {{980, 500}, {980, 538}, {1150, 538}}, 2, {20, -16}, UnderPart, Via);
    bundle(k, {{340, 930}, {340, 960}, {420, 960}}, 3, {-20, 14}, UnderPart, Via);
}

// Where the silk screen letters lie (the short traces' vias keep off them), and the large
// parts drawn over the board later, which no trace runs under.
std::vector<QRectF> lettering() {
    struct Label {
        const char* text;
        QPointF at;  // baseline
        double cap;
        Align align;
    };
    static const Label labels[] = {
        {"IC14", {259, 594}, 22, Align::Centre},          {"IC15", {467, 594}, 22, Align::Centre},
        {"IC16", {719, 590}, 22, Align::Centre},          {"IC17", {918, 590}, 22, Align::Centre},
        {"STANDARD RAM", {363, 748}, 19, Align::Centre},  {"OPTIONAL RAM", {819, 750}, 19, Align::Centre},
        {"IC11  CPU", {894, 1130}, 22, Align::Centre},    {"IC12  ROM", {1700, 1152}, 22, Align::Centre},
        {"IC10", {300, 968}, 19, Align::Centre},          {"IC5", {1280, 908}, 19, Align::Centre},
        {"IC6", {1280, 1146}, 19, Align::Centre},         {"IC13", {2180, 908}, 19, Align::Centre},
        {"IC1", {800, 534}, 19, Align::Centre},           {"IC2", {1040, 534}, 19, Align::Centre},
        {"R1-R7", {1220, 826}, 19, Align::Centre},        {"+5V REGULATOR", {205, 342}, 19, Align::Centre},
        {"C1", {506, 513}, 19, Align::Left},              {"+", {370, 445}, 19, Align::Centre},
        {"C2", {644, 496}, 19, Align::Left},              {"+", {532, 442}, 19, Align::Centre},
        {"Y1", {520, 1044}, 19, Align::Centre},
        {"J1", {60, 118}, 19, Align::Centre},             {"9V AC", {76, 266}, 19, Align::Centre},
        {"D1-D4", {239, 119}, 19, Align::Left},           {"+", {150, 102}, 19, Align::Centre},
        {"IC18", {312, 1097}, 19, Align::Right},          {"IC19", {214, 2119}, 19, Align::Right},
        {"RN1", {706, 2119}, 19, Align::Left},            {"IC20", {946, 2119}, 19, Align::Right},
        {"IC21", {1480, 1034}, 19, Align::Centre},        {"RN2", {1418, 2098}, 19, Align::Left},
        {"RN3", {2300, 974}, 19, Align::Left},
    };
    std::vector<QRectF> out;
    for (const Label& l : labels) {
        const QString text = QString::fromLatin1(l.text);
        const double w = letteringWidth(text, l.cap);
        const double left = l.align == Align::Left ? l.at.x() : l.align == Align::Centre ? l.at.x() - w / 2 : l.at.x() - w;
        out.push_back(QRectF(left - 3, l.at.y() - l.cap - 3, w + 6, l.cap + 6));
    }
    // The digit names under the display.
    for (int i = 0; i < 6; ++i) {
        const DigitOffset& o = BoardLayout.digitOffset[static_cast<size_t>(5 - i)];
        out.push_back(QRectF(1500.0 + o.dx - 18, 858 - 33, 36, 36));
    }
    return out;
}

std::vector<QRectF> largeParts() {
    return {
        QRectF(90, 352, 230, 170),     // the regulator on its heat sink, and its legs
        QRectF(340, 160, 320, 210),    // the power lamp and switch
        QRectF(1402, 604, 1010, 198),  // the display's bezel
        QRectF(BoardLayout.keypadBacking.extent.left, BoardLayout.keypadBacking.extent.top,
               BoardLayout.keypadBacking.extent.width(), BoardLayout.keypadBacking.extent.height()),
        QRectF(0, 1262, 1828, 2018 - 1262),    // the breadboard, the connector strips, the I/O
        QRectF(366, 2016, 200, 36),            // their labels
        QRectF(950, 2018, 240, 34),
        QRectF(130, 2172, 720, 36),            // the board's part number along the bottom
        QRectF(1222, 2142, 316, 102),          // the inspection sticker
        QRectF(1640, 2052, BoardW - 1640, BoardH - 2052),  // right of the ground post's lead
    };
}

// A short trace from every lead nothing is wired to yet: out from the pad the way the lead
// most naturally leaves (or, for a passive, off to either side when nothing fits that way),
// straight or with a 45-degree jog, to a via that takes it to the other side, or for the
// passives' first lead, onto a trace it meets. Each trace keeps its distance from the copper,
// the pads and the parts around it; a soldered chip's pin none fits runs in under the chip.
void addShortTraces(Copper& k) {
    std::vector<Footprint> parts = chipFootprints();
    const size_t chips = parts.size();
    for (Footprint& f : passiveFootprints()) parts.push_back(std::move(f));
    const std::vector<QRectF> letters = lettering(), large = largeParts();
    constexpr double Width = 6.0, Gap = 6.0, PadR = 8.0;

    auto inside = [](const std::vector<QRectF>& rects, QPointF p, double grow) {
        for (const QRectF& r : rects) {
            if (r.adjusted(-grow, -grow, grow, grow).contains(p)) return true;
        }
        return false;
    };
    // Whether p (on a trace of the given half width) keeps clear of everything but its own part.
    auto clear = [&](QPointF p, double half, size_t own, QPointF ownPad) {
        if (k.clearance(p, half + Gap + 1) < half + Gap) return false;
        if (inside(large, p, half + 2)) return false;
        for (size_t j = 0; j < parts.size(); ++j) {
            if (j != own && parts[j].body.adjusted(-half - 2, -half - 2, half + 2, half + 2).contains(p)) return false;
            for (const Lead& l : parts[j].leads) {
                if (l.at == ownPad) continue;
                if (std::hypot(p.x() - l.at.x(), p.y() - l.at.y()) < PadR + half + Gap - 1) return false;
            }
        }
        return true;
    };

    // A soldered chip: two rows of leads, the upper one first.
    auto soldered = [&](size_t j) {
        const std::vector<Lead>& l = parts[j].leads;
        if (j < chips) return boardChips()[j].part == 0;
        return l.size() >= 14 && l.size() % 2 == 0 && l.front().away.y() < 0 && l.back().away.y() > 0;
    };
    auto wired = [&](QPointF at) { return k.clearance(at, PadR) < PadR - 1; };
    // A soldered gate's output often feeds the next gate's input on the same chip: two
    // neighbouring free pins of a row joined by a short loop out from the row.
    for (size_t j = 0; j < parts.size(); ++j) {
        if (!soldered(j)) continue;
        const std::vector<Lead>& leads = parts[j].leads;
        const size_t half = leads.size() / 2;
        for (size_t r = 0; r < 2; ++r) {
            for (size_t i = 0; i + 1 < half; ++i) {
                const Lead& a = leads[r * half + i];
                const Lead& b = leads[r * half + i + 1];
                const uint32_t id = static_cast<uint32_t>(j * 64 + r * 32 + i);
                if (wired(a.at) || wired(b.at) || unitOf(id, 0x100Fu) > 0.38) continue;
                const double depth = rangeOf(id, 0x1010u, 17.0, 27.0);
                const std::vector<QPointF> route{a.at, a.at + a.away * depth, b.at + b.away * depth, b.at};
                bool ok = true;
                for (size_t s = 0; s + 1 < route.size() && ok; ++s) {
                    const double len = std::hypot(route[s + 1].x() - route[s].x(), route[s + 1].y() - route[s].y());
                    for (double u = 0; u <= len && ok; u += 2.0) {
                        const QPointF p = route[s] + (route[s + 1] - route[s]) * (u / len);
                        if (std::hypot(p.x() - a.at.x(), p.y() - a.at.y()) < 17 ||
                            std::hypot(p.x() - b.at.x(), p.y() - b.at.y()) < 17) {
                            continue;
                        }
                        ok = clear(p, Width / 2, j, a.at);
                    }
                }
                if (!ok) continue;
                k.trace(chamfered(route, 6.0), Width);
                ++i;
            }
        }
    }

    uint32_t n = 0;
    for (size_t j = 0; j < parts.size(); ++j) {
        const bool gate = soldered(j);
        bool lastThrough = false;  // the row's previous pin went out to a via
        for (size_t li = 0; li < parts[j].leads.size(); ++li) {
            const Lead lead = parts[j].leads[li];
            ++n;
            if (gate && li == parts[j].leads.size() / 2) lastThrough = false;
            if (wired(lead.at)) {
                // A supply stub to a via beside the pin counts as going through.
                lastThrough = false;
                for (const ViaAt& v : k.vias) {
                    lastThrough |= gate && std::hypot(v.at.x() - lead.at.x(), v.at.y() - lead.at.y()) < 45.0;
                }
                continue;
            }
            // Most of a soldered chip's free pins are wired on the other side only; never two
            // neighbours go out to vias, so the vias never stand in a row beside the pins.
            if (gate && (lastThrough || unitOf(n, 0x100Eu) < 0.45)) {
                lastThrough = false;
                continue;
            }
            lastThrough = gate;
            // A socket's pin with no line of its own on this side is taken through under the
            // socket's body: a stub out to a via would leave a row of vias beside the socket
            // that lead nowhere.
            if (j < chips && boardChips()[j].part != 0) {
                const QPointF in = lead.at - lead.away * 14.0;
                if (k.clearance(in, Width / 2 + Gap + 1) >= Width / 2 + Gap) k.trace({lead.at, in}, Width);
                continue;
            }
            const bool mayJoin = j >= chips && li == 0;
            // A disc capacitor decouples the supply line its first lead meets: its second lead
            // goes down a wider trace to a large via into the ground on the other side.
            const bool toGround = j >= chips && li == 1 && parts[j].leads.size() == 2 && parts[j].body.width() == 36.0;
            const double ring = toGround ? 8.5 : 6.5, width = toGround ? 8.0 : Width;
            // A passive's lead none of the shapes fits tries again off to either side.
            bool done = false;
            for (int turn = 0; turn < (j >= chips ? 3 : 1) && !done; ++turn) {
                const QPointF a0 = lead.away;
                const QPointF d = turn == 0 ? a0 : turn == 1 ? QPointF(-a0.y(), a0.x()) : QPointF(a0.y(), -a0.x());
                const QPointF side(-d.y(), d.x());
                // The shapes to try, in an order of the lead's own: straight out, or out and off
                // at 45 degrees to either side, at a few lengths.
                struct Shape {
                    double out, jog, after, along = 0;
                };
                std::vector<Shape> shapes;
                // Most of a soldered chip's lines turn along the row and run off toward the
                // chip they feed before they go through.
                if (gate && unitOf(n, 0x1011u) < 0.7) {
                    const double out = rangeOf(n, 0x1012u, 18.0, 34.0);
                    for (double along : {70.0, 110.0, 46.0}) {
                        const double sign = unitOf(n, 0x1013u) < 0.5 ? 1.0 : -1.0;
                        shapes.push_back({out, 0, 0, sign * along});
                        shapes.push_back({out + 10, 0, 0, -sign * along});
                    }
                }
                // A soldered chip's pins reach their vias at lengths of their own.
                const size_t shortest = gate ? hash32(n * 0x51u) % 3 : 0;
                static constexpr double Lengths[] = {30.0, 44.0, 60.0, 80.0, 104.0};
                for (size_t l = shortest; l < std::size(Lengths); ++l) {
                    const double len = Lengths[l];
                    shapes.push_back({len, 0, 0});
                    for (double j2 : {1.0, -1.0}) {
                        shapes.push_back({14, j2 * len * 0.45, len * 0.4});
                        shapes.push_back({len * 0.5, j2 * 20.0, len * 0.3});
                    }
                }
                const size_t start = static_cast<size_t>(hash32(n * 0x9E37u) % 3);
                // A lead that may meet a trace looks for one first, then settles for a via.
                for (int pass = mayJoin ? 0 : 1; pass < 2 && !done; ++pass)
                for (size_t t = 0; t < shapes.size(); ++t) {
                    const Shape& sh = shapes[(t < 3 ? (t + start) % 3 : t)];
                    std::vector<QPointF> pts{lead.at, lead.at + d * sh.out};
                    if (sh.along != 0) pts.push_back(pts.back() + side * sh.along);
                    if (sh.jog != 0) {
                        pts.push_back(pts.back() + d * std::abs(sh.jog) + side * sh.jog);
                        if (sh.after > 0) pts.push_back(pts.back() + d * sh.after);
                    }
                    // March along the route; a passive's first lead may stop on a trace it meets.
                    bool ok = true, joined = false;
                    std::vector<QPointF> route{pts.front()};
                    for (size_t s = 0; s + 1 < pts.size() && ok && !joined; ++s) {
                        const QPointF a = pts[s], b = pts[s + 1];
                        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
                        for (double u = 0; u <= len; u += 2.0) {
                            const QPointF p = a + (b - a) * (u / len);
                            const double fromPad = std::hypot(p.x() - lead.at.x(), p.y() - lead.at.y());
                            if (fromPad < PadR + 2) continue;
                            if (mayJoin && k.clearance(p, 2.0) < 1.0) {
                                route.push_back(p);
                                joined = true;
                                break;
                            }
                            if (!clear(p, Width / 2, j, lead.at)) {
                                // Close to a trace straight ahead: run on into it.
                                if (mayJoin) {
                                    const QPointF dir = (b - a) / len;
                                    for (double t = 1; t <= Width + Gap + 2; t += 1) {
                                        if (k.clearance(p + dir * t, 2.0) < 1.0) {
                                            route.push_back(p + dir * t);
                                            joined = true;
                                            break;
                                        }
                                    }
                                    if (joined) break;
                                }
                                ok = false;
                                break;
                            }
                        }
                        if (ok && !joined) route.push_back(b);
                    }
                    if (!ok) continue;
                    const QPointF end = route.back();
                    if (pass == 0 && !joined) continue;
                    if (!joined) {
                        // The via: clear of the copper, the parts and the lettering.
                        if (!clear(end, ring, j, lead.at) || inside(letters, end, ring + 0.5) ||
                            parts[j].body.adjusted(-9, -9, 9, 9).contains(end)) {
                            continue;
                        }
                        if (mayJoin && k.clearance(end, 20.0) < 14.0) continue;  // a near miss reads as a fault
                        k.addVia(end, ring, ring > 6.5 ? 3.4 : 2.6);
                    }
                    // Now and then the tape went round the jog in a curve.
                    k.trace(unitOf(n, 0x7A9E) < 0.3 ? curved(route, 9.0) : chamfered(route, 8.0), width);
                    done = true;
                    break;
                }
            }
            // A soldered chip's pin no route fits leaves inward instead, under the chip's own
            // body, as lines between a chip's rows of pins do.
            const bool hiddenPad = j < chips && boardChips()[j].part != 0;
            if (!done && !hiddenPad && parts[j].body.contains(lead.at) && parts[j].body.height() > 50) {
                const QPointF in = lead.at - lead.away * 14.0;
                if (k.clearance(in, Width / 2 + Gap + 1) >= Width / 2 + Gap) k.trace({lead.at, in}, Width);
            }
        }
    }
}

// The two standard RAMs share their address and data lines: each lower-row pin of IC14 runs
// down and along to a lower-row pin of IC15, the lines nested one inside the other (the first
// chip's leftmost to the second's rightmost: the order of a memory's address pins is free), so
// that none crosses another. A few of them go through to the other side on the way, at
// differing depths, and on to the processor's bus there. Laid out where the seated sockets'
// pins are, after seatOnSockets.
void ramBus(Copper& k) {
    const std::vector<DipSpec>& chips = boardChips();
    const DipSpec& a = chips[0];
    const DipSpec& b = chips[1];
    constexpr double Lane0 = 20.0, Pitch = 11.5;
    // Where lines i go through to the other side, on their legs down from IC14, and how deep.
    struct Through {
        int line;
        double depth;
    };
    constexpr Through Throughs[] = {{0, 44.0}, {2, 58.0}, {3, 36.0}};
    for (int i = 0; i < 8; ++i) {
        const QPointF from = underLens({dipPinX(a, i), dipRowY(a, 1)}, ChipAnchor);
        const QPointF to = underLens({dipPinX(b, 7 - i), dipRowY(b, 1)}, ChipAnchor);
        const double lane = std::max(from.y(), to.y()) + Lane0 + Pitch * (7 - i);
        std::vector<QPointF> route{from, {from.x(), lane}, {to.x(), lane}, to};
        for (const Through& t : Throughs) {
            if (t.line != i) continue;
            const QPointF at(from.x(), from.y() + t.depth);
            k.trace({from, at}, 6);
            k.addVia(at, 6.5, 2.6);
            route.front() = at;
        }
        k.trace(chamfered(route, 8.0), 6);
    }
}

// The sockets are drawn through their anchor, so their pads lie a few pixels toward the
// lens's centre from where the layout puts their pins. A trace ending at a socket's pin is
// moved with it, whole, and the via at its other end too: it leaves the socket between its
// contacts. A trace between two sockets moves by the mean of the two.
void seatOnSockets(Copper& k) {
    auto offset = [](QPointF p, QPointF* by) {
        for (const DipSpec& chip : boardChips()) {
            if (chip.part == 0) continue;
            for (int side : {-1, 1}) {
                for (int i = 0; i < chip.pins / 2; ++i) {
                    const QPointF pin(dipPinX(chip, i), dipRowY(chip, side));
                    if (std::hypot(p.x() - pin.x(), p.y() - pin.y()) < 3.0) {
                        *by = underLens(pin, ChipAnchor) - pin;
                        return true;
                    }
                }
            }
        }
        return false;
    };
    for (size_t i = 0; i < k.traces.size(); ++i) {
        Trace& t = k.traces[i];
        QPointF a, b;
        const bool atA = offset(t.points.front(), &a), atB = offset(t.points.back(), &b);
        if (!atA && !atB) continue;
        const QPointF shift = atA && atB ? (a + b) / 2 : atA ? a : b;
        for (ViaAt& v : k.vias) {
            for (const QPointF& end : {t.points.front(), t.points.back()}) {
                if (std::hypot(v.at.x() - end.x(), v.at.y() - end.y()) < 1.0) v.at += shift;
            }
        }
        for (QPointF& p : t.points) p += shift;
        k.bounds[i].translate(shift);
    }
}

}  // namespace

const CopperLayout& boardCopper() {
    static const Copper copper = [] {
        Copper k;
        designedCopper(k);
        seatOnSockets(k);
        ramBus(k);
        addShortTraces(k);
        return k;
    }();
    return copper;
}

void paintCopper(Canvas& c) {
    uint32_t seed = 0xC0FFu;
    for (const Trace& t : boardCopper().traces) drawTrace(c, t, seed++);
}

void paintVias(Canvas& c) {
    for (const ViaAt& v : boardCopper().vias) via(c, v.at, v.ring, v.hole);
}

void paintSilkscreen(Canvas& c) {
    silk(c, QStringLiteral("MICROPROCESSOR TRAINER"), {1480, 286}, 66, Align::Centre, 9.5, 1.05);
    silk(c, QStringLiteral("6800 LEARNING SYSTEM \u00B7 256/512 BYTES RAM \u00B7 1K MONITOR"), {1480, 356}, 25,
         Align::Centre, 3.6, 1.1);
    {
        QPainterPath rule;
        rule.moveTo(860, 312);
        rule.lineTo(2100, 312);
        silkPath(c, rule, 3.4);
    }
    // Part outlines, each with a notch at its pin-1 end.
    auto outline = [&c](QRectF r) {
        QPainterPath p;
        p.moveTo(r.left(), r.center().y() - 12);
        p.lineTo(r.left(), r.top());
        p.lineTo(r.right(), r.top());
        p.lineTo(r.right(), r.bottom());
        p.lineTo(r.left(), r.bottom());
        p.lineTo(r.left(), r.center().y() + 12);
        p.arcTo(QRectF(r.left() - 12, r.center().y() - 12, 24, 24), -90, 180);
        silkPath(c, p, 3.2);
    };
    outline(QRectF(156, 606, 414, 110));
    outline(QRectF(616, 600, 406, 120));
    outline(QRectF(642, 906, 506, 192));
    outline(QRectF(1592, 888, 362, 226));
    const double label = 22, pen = 3.4;
    silk(c, QStringLiteral("IC14"), {259, 594}, label, Align::Centre, pen);
    silk(c, QStringLiteral("IC15"), {467, 594}, label, Align::Centre, pen);
    silk(c, QStringLiteral("IC16"), {719, 590}, label, Align::Centre, pen);
    silk(c, QStringLiteral("IC17"), {918, 590}, label, Align::Centre, pen);
    silk(c, QStringLiteral("STANDARD RAM"), {363, 748}, 19, Align::Centre, 2.9);
    silk(c, QStringLiteral("OPTIONAL RAM"), {819, 750}, 19, Align::Centre, 2.9);
    silk(c, QStringLiteral("IC11  CPU"), {894, 1130}, label, Align::Centre, pen);
    silk(c, QStringLiteral("IC12  ROM"), {1700, 1152}, label, Align::Centre, pen);
    silk(c, QStringLiteral("IC10"), {300, 968}, 19, Align::Centre, 3.0);
    silk(c, QStringLiteral("IC5"), {1280, 908}, 19, Align::Centre, 3.0);
    silk(c, QStringLiteral("IC6"), {1280, 1146}, 19, Align::Centre, 3.0);
    silk(c, QStringLiteral("IC13"), {2180, 908}, 19, Align::Centre, 3.0);
    silk(c, QStringLiteral("IC1"), {800, 534}, 19, Align::Centre, 3.0);
    silk(c, QStringLiteral("IC2"), {1040, 534}, 19, Align::Centre, 3.0);
    silk(c, QStringLiteral("R1-R7"), {1220, 826}, 19, Align::Centre, 3.0);

    // Digit names under the display.
    const char* names = "HINZVC";
    for (int i = 0; i < 6; ++i) {
        const DigitOffset& o = BoardLayout.digitOffset[static_cast<size_t>(5 - i)];
        silk(c, QString(QLatin1Char(names[i])), {1500.0 + o.dx, 858}, 30, Align::Centre, 4.6);
    }
}

namespace {

// A fingerprint left on the glossy mask: a whorl of ridges that dull the gloss and leave a
// faint film.
void fingerprint(Canvas& c, QPointF at, double angle, uint32_t seed) {
    const Frame f0(at, angle);
    constexpr double Rx = 34, Ry = 46;
    c.draw(QRectF(at.x() - Ry - 4, at.y() - Ry - 4, 2 * Ry + 8, 2 * Ry + 8),
           [&](double x, double y, double below, const Texel& t, Frag& f) {
               const QPointF q = f0.local(x, y);
               const double r = std::hypot(q.x() / Rx, q.y() / Ry);
               if (r > 1.05) return false;
               const double ridge = 0.5 + 0.5 * std::sin(r * 44.0 + 2.0 * fbm(x, y, 9.0, 2, seed));
               const double fade = smoothstep(1.05, 0.6, r) * (0.6 + 0.4 * fbm(x, y, 20.0, 2, seed ^ 7u));
               f.cover = static_cast<float>(fade * ridge * 0.8);
               if (f.cover <= 0.01f) return false;
               f.height = static_cast<float>(below + 0.05);
               f.albedo = t.albedo * 1.08;
               f.mat = t.material();
               f.mat.coat *= 0.55f;
               f.mat.rough = std::min(1.0f, f.mat.rough + 0.3f);
               return true;
           });
}

// A greasy smudge where a finger rested on a part: an oval of whorled ridges that changes
// mostly the gloss of what it lies on, the grease filling the surface's grain so it shines a
// little more along the ridges and scatters a faint haze, not a film of colour. takes(height, texel) says which surface under it the grease stays on, so a smudge
// on the keypad's plate leaves the keys and the screws alone.
template <class Takes>
void smudge(Canvas& c, QPointF at, double angle, double rx, double ry, double strength, uint32_t seed,
            Takes&& takes) {
    const Frame f0(at, angle);
    const double reach = std::max(rx, ry) + 4;
    // The whorl's centre sits off the oval's middle, toward the finger's tip.
    const QPointF core(rangeOf(seed, 1, -0.2, 0.2) * rx, -rangeOf(seed, 2, 0.1, 0.35) * ry);
    c.draw(QRectF(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach),
           [&](double x, double y, double below, const Texel& t, Frag& f) {
               const QPointF q = f0.local(x, y);
               const double r = std::hypot(q.x() / rx, q.y() / ry);
               if (r > 1.05 || !takes(below, t)) return false;
               const double w = std::hypot((q.x() - core.x()) / rx, (q.y() - core.y()) / (0.8 * ry));
               const double ridge = 0.5 + 0.5 * std::sin(w * 38.0 + 2.5 * fbm(x, y, 11.0, 2, seed));
               const double fade = smoothstep(1.05, 0.45, r) * smoothstep(-0.6, 0.4, fbm(x, y, 16.0, 2, seed ^ 9u));
               const double grease = fade * (0.35 + 0.65 * ridge) * strength;
               if (grease <= 0.01) return false;
               f.setHeight = false;
               f.cover = 1.0f;
               f.albedo = mix(t.albedo, linear(120, 118, 112), 0.08 * grease);
               f.mat = t.material();
               f.mat.rough = static_cast<float>(mix(f.mat.rough, 0.26, 0.6 * grease));
               f.mat.spec = static_cast<float>(std::min(1.0, f.mat.spec + 0.25 * grease));
               return true;
           });
}

// A line along a polyline: for each point, how far it lies from the line and how far along
// (0..1) the nearest point of the line is.
struct Nearest {
    double dist = 1e9, along = 0;
};
Nearest nearestOn(const std::vector<QPointF>& pts, double px, double py) {
    Nearest n;
    const size_t segments = pts.size() - 1;
    for (size_t k = 0; k < segments; ++k) {
        const QPointF p = pts[k], d = pts[k + 1] - p;
        const double dd = std::max(1e-9, d.x() * d.x() + d.y() * d.y());
        const double u = std::clamp(((px - p.x()) * d.x() + (py - p.y()) * d.y()) / dd, 0.0, 1.0);
        const double dist = std::hypot(px - p.x() - u * d.x(), py - p.y() - u * d.y());
        if (dist < n.dist) n.dist = dist, n.along = (static_cast<double>(k) + u) / static_cast<double>(segments);
    }
    return n;
}

QRectF boundsOf(const std::vector<QPointF>& pts, double reach) {
    QRectF box(pts.front(), QSizeF(0, 0));
    for (const QPointF& p : pts) box |= QRectF(p, QSizeF(0.01, 0.01));
    return box.adjusted(-reach, -reach, reach, reach);
}

// A scratch in the mask where something was slid across it. Each has a shape of its own: a
// long straight score from a ruler's edge, a curved drag, a short deep nick from a dropped
// tool, a shaky one that wandered. Its depth and width come and go along it; where it is
// deepest it shows the paler glass cloth under the mask.
void scratch(Canvas& c, uint32_t seed) {
    const double kind = unitOf(seed, 1);
    const bool straight = kind < 0.3, nick = kind >= 0.6 && kind < 0.85, shaky = kind >= 0.85;
    const QPointF a(rangeOf(seed, 2, 60, BoardW - 60), rangeOf(seed, 3, 60, BoardH - 60));
    const double len = nick ? rangeOf(seed, 4, 4, 16) : straight ? rangeOf(seed, 4, 60, 220) : rangeOf(seed, 4, 25, 130);
    const double a0 = rangeOf(seed, 5, 0, 2 * M_PI);
    const double bend = straight ? rangeOf(seed, 6, -0.06, 0.06) : nick ? 0.0 : rangeOf(seed, 6, -1.3, 1.3);
    const double wobble = shaky ? rangeOf(seed, 7, 0.25, 0.5) : straight ? 0.02 : rangeOf(seed, 7, 0.0, 0.12);
    const double width = nick ? rangeOf(seed, 8, 1.4, 2.6) : rangeOf(seed, 8, 0.45, 1.5);
    const double depth = nick ? rangeOf(seed, 9, 0.7, 1.0) : rangeOf(seed, 9, 0.35, 0.9);
    const double gaps = straight ? 0.3 : rangeOf(seed, 10, -0.4, 0.2);  // how much of it skipped
    constexpr int Segments = 14;
    std::vector<QPointF> pts{a};
    for (int k = 1; k <= Segments; ++k) {
        const double t = (k - 0.5) / Segments;
        const double ang = a0 + bend * (t - 0.5) + wobble * gradientNoise(t * 5.0, seed * 0.71, seed);
        pts.push_back(pts.back() + QPointF(std::cos(ang), std::sin(ang)) * (len / Segments));
    }
    c.draw(boundsOf(pts, width + 2), [&](double x, double y, double below, const Texel& t, Frag& f) {
        // Only the mask scratches so; the parts standing on it are left alone.
        if (t.material().coat < 0.5f) return false;
        const Nearest n = nearestOn(pts, x, y);
        // Tapering at both ends, with the pressure coming and going between.
        const double taper = std::sin(M_PI * std::clamp(n.along, 0.0, 1.0));
        const double press = nick ? 1.0 : smoothstep(gaps - 0.3, gaps + 0.4, gradientNoise(n.along * len * 0.07, seed * 0.37, seed));
        const double w = width * (0.35 + 0.65 * std::sqrt(taper)) * (0.6 + 0.4 * press);
        const double cover = coverOf(n.dist - 0.5 * w) * press * depth * (nick ? 1.0 : 0.85);
        if (cover <= 0.01) return false;
        f.cover = static_cast<float>(cover);
        f.height = static_cast<float>(below - 0.25 * depth * press);
        f.albedo = mix(t.albedo * 1.2, linear(196, 190, 150), 0.4 * depth * press);
        f.mat = t.material();
        f.mat.coat *= 0.2f;
        f.mat.rough = 0.7f;
        return true;
    });
}

// A fibre settled on the board: its length, how it curls (some bow, some turn back on
// themselves in an S), how thick it is and how it thins toward its ends, its colour, a fuzz
// of loose strands around it, and an arch off the board that lets it throw a faint shadow.
struct FibreShape {
    QPointF start;
    double len, angle, bow, twist, width, lift, fuzz, opacity;
    Rgb tone;
};

void fibre(Canvas& c, const FibreShape& s, uint32_t seed) {
    constexpr int Segments = 16;
    std::vector<QPointF> pts{s.start};
    for (int k = 1; k <= Segments; ++k) {
        const double t = (k - 0.5) / Segments;
        const double wiggle = 0.35 * fbm(t * 6.0, seed * 7.0, 1.0, 2, 0xF1B4u + seed);
        const double a = s.angle + s.bow * (t - 0.5) + s.twist * (t - 0.5) * (t - 0.5) * 2.0 + wiggle;
        pts.push_back(pts.back() + QPointF(std::cos(a), std::sin(a)) * (s.len / Segments));
    }
    c.draw(boundsOf(pts, s.width + 2.5), [&](double px, double py, double below, const Texel&, Frag& f) {
        const Nearest n = nearestOn(pts, px, py);
        const double arch = std::sin(M_PI * n.along);
        const double w = s.width * (0.45 + 0.55 * std::sqrt(arch));
        const double core = coverOf(n.dist - 0.5 * w);
        const double strands = s.fuzz * smoothstep(0.1, 0.6, fbm(px, py, 1.6, 2, 0x0F0Fu + seed)) *
                               std::exp(-n.dist / 1.2);
        const double cover = std::max(core, strands) * s.opacity *
                             (0.75 + 0.25 * fbm(n.along * s.len, 0.0, 4.0, 2, 0xA11Au + seed));
        if (cover <= 0.01) return false;
        f.cover = static_cast<float>(cover);
        f.height = static_cast<float>(below + 0.3 + s.lift * arch * (core > 0.5 ? 1.0 : 0.4));
        f.albedo = s.tone * (0.85 + 0.3 * arch);
        f.mat = looks::matte();
        return true;
    });
}

// A tuft of fluff swept into a corner: a tangle of short pale fibres round one spot, with a
// soft felt of grey under them.
void fluff(Canvas& c, QPointF at, double size, uint32_t seed) {
    disc(c, at, size * 0.55, [&](double x, double y, double d, double below, Frag& f) {
        const double felt = smoothstep(size * 0.55, 0.0, d) * (0.4 + 0.6 * smoothstep(-0.3, 0.4, fbm(x, y, 3.0, 2, seed)));
        f.cover = static_cast<float>(felt * 0.85);
        if (f.cover <= 0.01f) return false;
        f.height = static_cast<float>(below + 1.2 * felt);
        f.albedo = linear(168, 164, 156) * (0.85 + 0.3 * fbm(x, y, 1.2, 2, seed + 5));
        f.mat = looks::matte();
        return true;
    });
    const int n = 9 + static_cast<int>(unitOf(seed, 1) * 6);
    for (int k = 0; k < n; ++k) {
        const uint32_t s = seed * 31u + static_cast<uint32_t>(k);
        const double a = rangeOf(s, 2, 0, 2 * M_PI);
        const QPointF from = at + QPointF(std::cos(a), std::sin(a)) * rangeOf(s, 3, 0.0, size * 0.4);
        fibre(c, {from, rangeOf(s, 4, size * 0.5, size * 1.3), rangeOf(s, 5, 0, 2 * M_PI), rangeOf(s, 6, -4.0, 4.0),
                  rangeOf(s, 7, -3.0, 3.0), rangeOf(s, 8, 0.3, 0.8), rangeOf(s, 9, 0.8, 2.5), 0.3, rangeOf(s, 10, 0.5, 0.85),
                  mix(linear(200, 196, 188), linear(130, 126, 120), unitOf(s, 11))},
              s);
    }
}

// Grime gathered where the board meets whatever stands on it: at the feet of the chips' legs,
// along the keypad's plate and round the keys in their wells, where a cloth never reached.
// How near a wall each pixel lies is found before any of it is drawn, so the rows can be
// shared out over threads.
void grime(Canvas& c) {
    const QRect w = c.window();
    std::vector<float> near(static_cast<size_t>(w.width()) * static_cast<size_t>(w.height()), 0.0f);
    // Rings of neighbours looked at, the nearer the more a rise there counts.
    struct Probe {
        int dx, dy;
        double weight;
    };
    std::vector<Probe> probes;
    for (int r : {2, 4, 7, 10}) {
        for (int k = 0; k < 8; ++k) {
            probes.push_back({static_cast<int>(std::lround(r * std::cos(k * M_PI / 4))),
                              static_cast<int>(std::lround(r * std::sin(k * M_PI / 4))), 1.0 - r / 12.0});
        }
    }
    parallelRows(w.top(), w.bottom() + 1, [&](int y) {
        const bool rowInside = y - 10 >= w.top() && y + 10 <= w.bottom();
        for (int x = w.left(); x <= w.right(); ++x) {
            const float here = c.heightAt(x, y);
            const bool inside = rowInside && x - 10 >= w.left() && x + 10 <= w.right();
            double best = 0;
            for (const Probe& p : probes) {
                const int jx = x + p.dx, jy = y + p.dy;
                if (!inside && !c.inside(jx, jy)) continue;
                const float rise = c.heightAt(jx, jy) - here;
                if (rise > 4.0f) best = std::max(best, smoothstep(4.0, 16.0, rise) * p.weight);
            }
            near[static_cast<size_t>(y - w.top()) * static_cast<size_t>(w.width()) + static_cast<size_t>(x - w.left())] =
                    static_cast<float>(best);
        }
    });
    const Rgb dirt = linear(104, 98, 82), fluffy = linear(150, 146, 136);
    const QRectF keypad(BoardLayout.keypadBacking.extent.left, BoardLayout.keypadBacking.extent.top,
                        BoardLayout.keypadBacking.extent.width(), BoardLayout.keypadBacking.extent.height());
    c.draw(QRectF(w), [&](double x, double y, double, const Texel& t, Frag& f) {
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        if (!c.inside(ix, iy)) return false;
        const double n = near[static_cast<size_t>(iy - w.top()) * static_cast<size_t>(w.width()) +
                              static_cast<size_t>(ix - w.left())];
        if (n <= 0.01) return false;
        if (keypad.contains(x, y) && c.heightAt(ix, iy) < 20.0f) {
            // Down the gaps round the keys, out of reach of a cloth: dark, and in it only the
            // odd crumb of grime caught against a wall.
            const double crumb = smoothstep(0.5, 0.72, fbm(x, y, 3.5, 2, 0x621Bu)) * smoothstep(0.1, 0.5, fbm(x, y, 40.0, 1, 0x621Cu));
            f.cover = static_cast<float>(n * (0.3 + 0.6 * crumb));
            if (f.cover <= 0.01f) return false;
            f.setHeight = false;
            f.albedo = mix(linear(14, 13, 12), linear(96, 90, 76), crumb);
            f.mat = t.material();
            f.mat.rough = std::min(1.0f, f.mat.rough + 0.4f);
            return true;
        }
        // A film of fine dirt, patchy, and in it grains of dust.
        const double patchy = smoothstep(-0.5, 0.5, fbm(x, y, 6.0, 2, 0x6219u));
        const double grains = smoothstep(0.25, 0.6, fbm(x, y, 0.9, 1, 0x621Au));
        f.cover = static_cast<float>(std::min(1.0, n * (0.5 * patchy + 0.4 * grains)));
        if (f.cover <= 0.01f) return false;
        f.setHeight = false;
        f.albedo = mix(mix(t.albedo, dirt, 0.75), fluffy, 0.6 * grains);
        f.mat = t.material();
        f.mat.coat *= 0.3f;
        f.mat.metal *= 0.5f;
        f.mat.rough = std::min(1.0f, f.mat.rough + 0.3f);
        return true;
    });
}

// The gum a strip of masking tape left when it was peeled off: a dull, faintly yellow film
// with dirt stuck along its edges, its ends torn on the slant and ragged, the gum come away
// in patches, and on a long strip a shred of the tape's paper still stuck at one end, its torn
// edge curling up off the board.
void tapeResidue(Canvas& c, QPointF at, double angle, double hl, double hw, uint32_t seed) {
    const Frame frame(at, angle);
    const double slantA = rangeOf(seed, 1, -0.6, 0.6), slantB = rangeOf(seed, 2, -0.6, 0.6);
    const double shredAt = hl - rangeOf(seed, 3, 7.0, 10.0);
    c.draw(QRectF(at.x() - hl - 8, at.y() - hl - 8, 2 * hl + 16, 2 * hl + 16),
           [&](double x, double y, double below, const Texel& t, Frag& f) {
               const QPointF q = frame.local(x, y);
               // Torn ends, on the slant and ragged at two scales; the sides cut but the gum
               // thinned unevenly toward them.
               const double tear = (q.x() > 0 ? slantA : slantB) * q.y() + 4.0 * fbm(x, y, 6.0, 2, seed) +
                                   1.5 * fbm(x, y, 2.0, 1, seed + 5);
               const double side = 1.6 * fbm(x, y, 11.0, 2, seed + 3) + 0.4 * fbm(x, y, 2.5, 1, seed + 6);
               const double sd = std::max(std::abs(q.x()) - hl + tear, std::abs(q.y()) - hw + side);
               if (sd > 1) return false;
               const double edge = smoothstep(-3.0, 0.0, sd);
               const double gum = smoothstep(-0.4, 0.5, fbm(x, y, 9.0, 3, seed + 1));
               // Where the gum went with the tape, bare gloss shows through.
               const double kept = smoothstep(-0.35, 0.1, fbm(x, y, 13.0, 2, seed + 4));
               f.cover = static_cast<float>(coverOf(sd) * kept * (0.14 + 0.22 * gum + 0.35 * edge));
               f.height = static_cast<float>(below + 0.05);
               f.albedo = mix(mix(t.albedo, linear(170, 160, 120), 0.3), linear(60, 58, 48), 0.6 * edge);
               f.mat = looks::matte();
               f.mat.rough = 0.7f;
               f.mat.coat = 0.1f;
               // The shred of paper at the right-hand end, lifting toward its torn edge.
               const double shred = std::abs(q.y() - 0.35 * hw) - 0.4 * hw + 2.5 * fbm(x, y, 4.0, 2, seed + 2);
               if (hl > 30 && q.x() > shredAt && shred < 0 && sd < -0.5) {
                   const double lift = smoothstep(shredAt, hl, q.x());
                   f.albedo = linear(178, 166, 128) * (0.9 + 0.1 * fbm(x, y, 1.5, 1, seed + 7)) * (1.0 - 0.15 * lift);
                   f.cover = 0.75f * coverOf(std::max(sd, shred));
                   f.height = static_cast<float>(below + 0.3 + 2.5 * lift * lift);
                   f.mat.coat = 0.0f;
                   f.mat.rough = 0.85f;
               }
               if (f.cover <= 0.01f) return false;
               return true;
           });
}

// Pencil on the mask: a few figures written in a hurry, the graphite skipping on the gloss
// and catching the light with its own grey sheen.
void pencil(Canvas& c, const QString& text, QPointF at, double cap, double angle, uint32_t seed) {
    QPainterPath path = letteringPath(text, at, cap, Align::Left, 1.2);
    QTransform turn;
    turn.translate(at.x(), at.y());
    turn.rotateRadians(angle);
    turn.shear(-0.22, 0.0);
    turn.translate(-at.x(), -at.y());
    path = turn.map(path);
    // A hand's wobble: every point of the letters a little off.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        path.setElementPositionAt(i, e.x + 1.8 * gradientNoise(e.x * 0.06, e.y * 0.06, seed),
                                  e.y + 1.8 * gradientNoise(e.x * 0.06 + 7.0, e.y * 0.06, seed + 1));
    }
    const Mask m = Mask::stroke(path, 1.8);
    c.draw(m.bounds(), [&](double x, double y, double below, const Texel& t, Frag& f) {
        const double cover = m.at(x, y) * (0.35 + 0.5 * smoothstep(-0.6, 0.5, fbm(x, y, 0.9, 2, seed + 2)));
        if (cover <= 0.01) return false;
        f.cover = static_cast<float>(cover);
        f.height = static_cast<float>(below + 0.02);
        f.albedo = mix(t.albedo, linear(120, 122, 124), 0.75);
        f.mat = {0.35f, 0.35f, 0.6f, 0.0f};
        return true;
    });
}

}  // namespace

void paintDust(Canvas& c) {
    const QRectF keypad(BoardLayout.keypadBacking.extent.left, BoardLayout.keypadBacking.extent.top,
                        BoardLayout.keypadBacking.extent.width(), BoardLayout.keypadBacking.extent.height());
    grime(c);
    for (uint32_t i = 0; i < 18; ++i) scratch(c, i + 900);
    // Where a card was taped to the board's top edge, and a number pencilled by the sticker.
    tapeResidue(c, {1990, 62}, 0.04, 40, 12, 0x7A9Eu);
    tapeResidue(c, {2296, 72}, -0.11, 17, 10, 0x7A9Fu);
    pencil(c, QStringLiteral("17"), {1166, 2216}, 26, -0.08, 0x9E1Cu);
    fingerprint(c, {1745, 1830}, 0.5, 31);
    fingerprint(c, {1690, 1480}, -0.3, 32);
    fingerprint(c, {760, 300}, 1.2, 33);
    // A thumb rested on the keypad's plate beside the 0 key, and a finger on the processor's
    // top: grease on the plate's face, not on the keys or the screws.
    smudge(c, {rangeOf(0x5A1Du, 1, 1885, 1910), rangeOf(0x5A1Du, 2, 2080, 2120)}, rangeOf(0x5A1Du, 3, -0.5, 0.1), 36,
           50, 1.0, 0x5A1Du, [](double h, const Texel& t) {
               return h > 0.85 * 32.0 - 0.5 && h < 32.5 && t.metal < 20 && t.coat < 20;
           });
    smudge(c, {rangeOf(0x5A1Eu, 1, 1070, 1095), rangeOf(0x5A1Eu, 2, 985, 1015)}, rangeOf(0x5A1Eu, 3, 0.2, 0.9), 30,
           40, 1.0, 0x5A1Eu, [](double h, const Texel& t) { return h > 15.0 && t.metal < 20 && t.coat < 20; });
    // Fluff swept into the corners of the keypad's plate and the breadboard.
    fluff(c, {1831, 2204}, 13, 0xF1F1u);
    fluff(c, {2398, 1140}, 9, 0xF1F2u);
    fluff(c, {2400, 2206}, 11, 0xF1F3u);

    // Specks and the odd fibre that settled since the board was last wiped: most of them
    // tiny, a few large, more of them caught against the feet of the parts than out on the
    // open board, grey, pale or dark.
    auto nearWall = [&c](double x, double y) {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (!c.inside(ix, iy)) return false;
        const float here = c.heightAt(ix, iy);
        for (int k = 0; k < 8; ++k) {
            const int jx = ix + static_cast<int>(std::lround(9.0 * std::cos(k * M_PI / 4)));
            const int jy = iy + static_cast<int>(std::lround(9.0 * std::sin(k * M_PI / 4)));
            if (c.inside(jx, jy) && c.heightAt(jx, jy) > here + 8.0f) return true;
        }
        return false;
    };
    // A speck or fibre of the dust, number i, lying at (x, y).
    auto speck = [&c](uint32_t i, double x, double y) {
        const bool isFibre = unitOf(i, 3) < 0.035;
        const double shade = unitOf(i, 4);
        const Rgb tone = shade < 0.25 ? linear(60, 58, 56) : mix(linear(172, 166, 154), linear(104, 98, 88), shade);
        if (isFibre) {
            const Rgb hue = unitOf(i, 18) < 0.3 ? linear(92, 98, 120) : unitOf(i, 18) < 0.5 ? linear(150, 126, 100) : tone;
            fibre(c,
                  {{x, y}, rangeOf(i, 5, 8, 60), rangeOf(i, 6, 0, 2 * M_PI), rangeOf(i, 7, -2.2, 2.2),
                   rangeOf(i, 13, -3.0, 3.0) * unitOf(i, 14), 0.35 + 1.3 * unitOf(i, 8) * unitOf(i, 15),
                   rangeOf(i, 16, 0.5, 3.0), rangeOf(i, 17, 0.0, 0.35), rangeOf(i, 10, 0.45, 0.9),
                   mix(tone, hue, rangeOf(i, 19, 0.3, 1.0))},
                  i);
        } else {
            // Sizes fall off steeply: a speck of three pixels for every few dozen of one.
            const double u = unitOf(i, 5);
            const double r = 0.4 + 2.8 * u * u * u * u;
            const double squash = rangeOf(i, 11, 0.7, 1.3);
            c.draw(QRectF(x - r - 2, y - r - 2, 2 * r + 4, 2 * r + 4), [&](double px, double py, double below,
                                                                              const Texel&, Frag& f) {
                const double d = std::hypot(px - x, (py - y) * squash);
                if (d > r + 1) return false;
                f.cover = coverOf(d - r) * static_cast<float>(rangeOf(i, 12, 0.35, 0.75));
                f.height = static_cast<float>(below + 0.25 * r);
                f.albedo = tone;
                f.mat = looks::matte();
                return true;
            });
        }
    };
    // Out on the open board they lie in drifts where the air left them, not evenly.
    for (uint32_t i = 0; i < 1300; ++i) {
        const double x = rangeOf(i, 1, 0, BoardW), y = rangeOf(i, 2, 0, BoardH);
        const double drift = smoothstep(-0.15, 0.45, fbm(x, y, 170.0, 2, 0xD21Fu));
        if (!nearWall(x, y) && unitOf(i, 9) > 0.4 * drift) continue;
        if (keypad.contains(x, y) && c.inside(static_cast<int>(x), static_cast<int>(y)) &&
            c.heightAt(static_cast<int>(x), static_cast<int>(y)) < 20.0f && unitOf(i, 20) > 0.15) {
            continue;
        }
        speck(i, x, y);
    }
    // More of it settled against the tallest walls, where a sleeve or a cloth wiping across
    // the board stopped short: round the empty sockets, along the connector strips and round
    // the foot of the keypad's plate.
    const QRectF walls[] = {{600, 595, 440, 130}, {130, 1262, 1580, 76}, {130, 1812, 1580, 76},
                            {1812, 1116, 606, 1114}};
    uint32_t n = 20000;
    for (const QRectF& r : walls) {
        for (int k = 0; k < 700; ++k, ++n) {
            const double x = rangeOf(n, 1, r.left(), r.right()), y = rangeOf(n, 2, r.top(), r.bottom());
            if (keypad.contains(x, y) || !nearWall(x, y)) continue;
            speck(n, x, y);
        }
    }

    // Lint off a sleeve: thin grey threads, curled, one on the open mask, one on the processor
    // and one by the board's lower edge, each where the seed dropped it within its patch. The
    // one on the processor fell between the marking and the pin-1 dimple and runs down the lid,
    // clear of the printed lines. Each thread is thick enough (two pixels or so) to photograph
    // as grey: a thread of one pixel falls on a single filter colour of the mosaic and comes
    // out tinted.
    struct LintPatch {
        QRectF area;
        double angle0, angle1;
    };
    const LintPatch lintPatches[] = {{{1240, 1140, 300, 50}, 0, 2 * M_PI},
                                     {{994, 958, 10, 8}, 0.5 * M_PI - 0.25, 0.5 * M_PI + 0.25},
                                     {{1590, 2195, 200, 70}, 0, 2 * M_PI}};
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t s = 0x11F0u + k;
        const QRectF& r = lintPatches[k].area;
        const Rgb grey = mix(linear(150, 150, 154), linear(112, 112, 118), unitOf(s, 11));
        fibre(c,
              {{rangeOf(s, 1, r.left(), r.right()), rangeOf(s, 2, r.top(), r.bottom())}, rangeOf(s, 3, 26, 48),
               rangeOf(s, 4, lintPatches[k].angle0, lintPatches[k].angle1),
               rangeOf(s, 5, 1.6, 3.2) * (unitOf(s, 6) < 0.5 ? -1 : 1), rangeOf(s, 7, -4.0, 4.0),
               rangeOf(s, 8, 1.9, 2.3), rangeOf(s, 9, 0.8, 1.6), 0.15, 0.8, grey},
              s);
    }
}

}  // namespace kobalux::artgen
