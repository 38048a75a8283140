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
    constexpr double Height = 48.0;
    roundedBox(c, strip, 2.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + strip.center().x(), yy = v + strip.center().y();
        double h = Height * (0.8 + 0.2 * roundedEdge(-sd, 2.5));
        Rgb col = linear(30, 30, 32);
        // A square socket every tenth of an inch, funnelled to its contact.
        const double k = (x - (Left + 10)) / Pitch;
        const double du = (k - std::round(k)) * Pitch;
        const double opening = sdBox(du, v, 5.0, 5.0, 1.0);
        if (opening < 0 && std::round(k) >= 0 && std::round(k) < 78) {
            const double depth = smoothstep(0.0, 2.5, -opening);
            h -= 18.0 * depth;
            col = mix(col, linear(8, 8, 8), depth);
            if (std::abs(du) < 2.2 && std::abs(v) < 1.2) col = looks::tinColour() * 0.5;
        }
        f.height = static_cast<float>(h);
        f.albedo = col * (0.94 + 0.06 * fbm(x, yy, 2.0, 1, seed));
        f.mat = looks::satin();
        return true;
    });
    silk(c, title, {Left, y - 12}, 19, Align::Left, 3.0);
}

void paintBreadboard(Canvas& c, const ArtFonts& fonts) {
    const QRectF body(Left - 10, BoardTop, Right - Left + 20, BoardBottom - BoardTop);
    const Rgb plastic = linear(236, 234, 224);
    roundedBox(c, body, 6.0, [&](double u, double v, double sd, double, Frag& f) {
        const double x = u + body.center().x(), y = v + body.center().y();
        double h = BreadboardTop * (0.9 + 0.1 * roundedEdge(-sd, 3.0));
        // Handled for years: yellowed unevenly, greyed where fingers pressed parts in.
        const double grime = smoothstep(0.1, 0.8, fbm(x, y, 90.0, 3, 0xB4B1u));
        Rgb col = mix(plastic, linear(214, 204, 176), 0.35 + 0.25 * fbm(x, y, 300.0, 2, 0xB4B0u));
        col = mix(col, linear(168, 162, 148), 0.35 * grime);
        // The channel a chip straddles.
        const double channel = std::abs(y - 1550.0);
        if (channel < 10) h -= 9.0 * smoothstep(10.0, 7.0, channel), col = col * 0.92;
        // The holes.
        const double k = (x - column(0)) / Pitch;
        const int ci = static_cast<int>(std::lround(k));
        if (ci >= 0 && ci < Columns) {
            const double du = x - column(ci);
            auto tryRow = [&](double rowY, bool present) {
                if (!present) return;
                const double o = sdBox(du, y - rowY, 4.2, 4.2, 0.8);
                if (o < 1.2) {
                    const double depth = smoothstep(1.2, -1.2, o);
                    h = mix(h, BreadboardTop - 20.0, depth);
                    col = mix(col, linear(40, 38, 36), depth);
                    // The contact's springs, a glint of nickel deep in the hole.
                    if (std::abs(du) < 2.0 && std::abs(y - rowY) < 3.0) col = linear(120, 120, 116);
                }
            };
            for (double r : StripRows) tryRow(r, true);
            for (double r : RailRows) tryRow(r, ci % 6 != 5);
        }
        f.height = static_cast<float>(h);
        f.albedo = col;
        f.mat = looks::satin();
        f.mat.rough = 0.42f;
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
    const QFont small = fonts.font(Face::Condensed, 13);
    for (int r = 0; r < 10; ++r) {
        const QString letter(QLatin1Char(static_cast<char>('A' + r)));
        ink(c, Mask::fill(textPath(small, letter, {Left + 2, StripRows[r]})), grey, looks::ink(), 0.1, 0.9);
        ink(c, Mask::fill(textPath(small, letter, {Right - 2, StripRows[r]})), grey, looks::ink(), 0.1, 0.9);
    }
    for (int col = 0; col < Columns; col += 5) {
        const QString n = QString::number(col + 1);
        ink(c, Mask::fill(textPath(small, n, {column(col), 1424})), grey, looks::ink(), 0.1, 0.9);
        ink(c, Mask::fill(textPath(small, n, {column(col), 1676})), grey, looks::ink(), 0.1, 0.9);
    }
    for (double y : {1366.0, 1714.0}) {
        ink(c, Mask::fill(textPath(small, QStringLiteral("+"), {Left + 1, y})), red, looks::ink(), 0.1, 0.9);
        ink(c, Mask::fill(textPath(small, QStringLiteral("\u2212"), {Left + 1, y + 20})), blue, looks::ink(), 0.1, 0.9);
    }
}

// A solid hook-up wire from hole a to hole b: insulation over most of it, the stripped ends
// bent down into the holes.
void jumper(Canvas& c, QPointF a, QPointF b, Rgb colour, double bulge, double rise, uint32_t seed) {
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const QPointF along = d / len, normal(-along.y(), along.x());
    const double surface = BreadboardTop;
    std::vector<P3> path;
    path.push_back({a.x(), a.y(), surface - 12});
    constexpr int N = 40;
    for (int i = 0; i <= N; ++i) {
        const double t = static_cast<double>(i) / N;
        const double s = std::sin(t * M_PI);
        // Bent by hand: a long bow with a few gentle kinks of its own.
        const double kink = 3.0 * gradientNoise(t * 4.0, seed * 1.7, 0x3A5u) * s;
        const QPointF p = a + d * t + normal * (bulge * s + kink);
        // Up out of the hole over the first few pixels, then a low arch.
        const double lift = smoothstep(0.0, 7.0 / len, t) * smoothstep(1.0, 1.0 - 7.0 / len, t);
        path.push_back({p.x(), p.y(), surface + lift * (6.5 + rise * s)});
    }
    path.push_back({b.x(), b.y(), surface - 12});
    tube(c, path, 2.4, looks::tinColour() * 0.95, looks::tin());
    // The insulation stops short of the holes, where it was stripped.
    const double bare = rangeOf(seed, 1, 9.0, 14.0);
    std::vector<P3> sleeve;
    for (const P3& p : path) {
        const double fromA = std::hypot(p.x - a.x(), p.y - a.y());
        const double fromB = std::hypot(p.x - b.x(), p.y - b.y());
        if (fromA > bare && fromB > bare) sleeve.push_back(p);
    }
    Material pvc = looks::gloss();
    pvc.rough = 0.24f;
    pvc.spec = 0.6f;
    tube(c, sleeve, 6.2, colour * (0.95 + 0.1 * unitOf(seed, 2)), pvc);
}

// A 5 mm LED standing on the board: a diffused dome on a short cylinder, a flange at its foot
// with a flat on the cathode side, the lead frame dimly seen through the epoxy.
void paintLed(Canvas& c, QPointF centre, double base, uint32_t seed, int part = -1) {
    const QPointF at = centre + QPointF(rangeOf(seed, 1, -1.2, 1.2), rangeOf(seed, 2, -1.2, 1.2));
    const QPointF tilt(rangeOf(seed, 3, -2.0, 2.0), rangeOf(seed, 4, -2.0, 2.0));
    constexpr double Flange = 22.0, Dome = 19.0, Body = 30.0;
    const Rgb red = mix(linear(176, 26, 20), linear(156, 32, 26), unitOf(seed, 5));
    disc(c, at, Flange, [&](double x, double y, double d, double, Frag& f) {
        const double dx = x - at.x(), dy = y - at.y();
        if (dx < -Flange + 3.0) f.cover = std::min(f.cover, coverOf(-dx - Flange + 3.0));
        // The dome's crown sits a little off its foot where the legs were bent.
        const double dc = std::hypot(dx - tilt.x() * (1 - d / Flange), dy - tilt.y() * (1 - d / Flange));
        double h = base + 8.0 * roundedEdge(Flange - d, 1.5);
        Rgb col = red * 0.8;
        if (dc < Dome + 0.5) {
            const double t = coverOf(dc - Dome);
            h = mix(h, base + Body + std::sqrt(std::max(0.0, Dome * Dome - dc * dc)) * 0.9, t);
            // The anvil and post of the lead frame, dark shapes inside.
            const double frame = std::max(smoothstep(6.0, 3.5, std::abs(dx + 4.0)) * smoothstep(5.0, 3.0, std::abs(dy)),
                                          smoothstep(2.5, 1.5, std::abs(dx - 5.0)) * smoothstep(5.0, 3.0, std::abs(dy)));
            col = mix(col, red * (0.97 - 0.3 * frame), t);
        }
        f.height = static_cast<float>(h);
        f.albedo = col * (0.94 + 0.06 * fbm(x, y, 3.0, 1, seed));
        f.mat = {0.2f, 0.0f, 0.5f, 0.7f};
        f.part = part;
        return true;
    });
}

// A bank of eight slide switches in a blue housing.
void paintSwitchBank(Canvas& c, const ArtFonts& fonts, QPointF origin) {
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
            const double knobY = body.top() + (up ? 42 : 70);
            const double knob = sdBox(x - cx, y - knobY, 8.5, 12.0, 1.5);
            if (knob < 0.5) {
                const double t = coverOf(knob);
                h = mix(h, 26.0 + 2.0 * std::cos((y - knobY) * 0.9), t);
                col = mix(col, linear(236, 236, 230), t);
                m = looks::satin();
            }
        }
        f.height = static_cast<float>(h);
        f.albedo = col;
        f.mat = m;
        return true;
    });
    ink(c, Mask::fill(textPath(fonts.font(Face::CondensedBold, 17), QStringLiteral("ON"), {body.left() + 8, body.top() + 14},
                               HAlign::Left)),
        linear(236, 236, 230), looks::ink(), 0.1, 0.95);
    for (int i = 0; i < 8; ++i) {
        ink(c, Mask::fill(textPath(fonts.font(Face::Condensed, 15), QString::number(i + 1),
                                   {body.left() + 30 + i * 40, body.bottom() - 2})),
            linear(236, 236, 230), looks::ink(), 0.1, 0.9);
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

// Somebody's experiment: a timer chip across the channel, an LED and its resistor, wires.
void paintExperiment(Canvas& c, const ArtFonts& fonts) {
    paintDip(c, fonts, {{590, 1550}, 8, false, QStringLiteral("NE555V"), QStringLiteral("7728"), 0, 77}, BreadboardTop);
    jumper(c, hole(2, 10), hole(19, 4), linear(196, 34, 26), 26, 10, 1);
    jumper(c, hole(4, 13), hole(24, 5), linear(20, 44, 150), -30, 12, 2);
    jumper(c, hole(15, 11), hole(27, 0), linear(222, 184, 30), 14, 8, 3);
    jumper(c, hole(44, 10), hole(37, 2), linear(34, 138, 60), -12, 9, 4);
    jumper(c, hole(23, 9), hole(40, 7), linear(226, 110, 24), 20, 10, 5);
    jumper(c, hole(50, 8), hole(53, 13), linear(26, 26, 28), 6, 4, 6);
    // The LED and its resistor across the channel.
    paintLed(c, hole(48, 2) + QPointF(10, 0), BreadboardTop, 77);
    const QPointF r0 = hole(51, 3), r1 = hole(51, 7);
    for (QPointF end : {r0, r1}) {
        const double dir = end.y() < 1550 ? 1 : -1;
        tube(c, {{end.x(), end.y(), BreadboardTop - 10}, {end.x(), end.y() + dir * 4, BreadboardTop + 10},
                 {end.x(), end.y() + dir * 14, BreadboardTop + 12}},
             2.0, looks::tinColour(), looks::tin());
    }
    const QRectF body(r0.x() - 9, r0.y() + 14, 18, r1.y() - r0.y() - 28);
    roundedBox(c, body, 8.5, [&](double u, double v, double, double, Frag& f) {
        const double y = v + body.center().y();
        f.height = static_cast<float>(BreadboardTop + 12 + roundSection(std::min(std::abs(u), 9.0), 9.0));
        Rgb col = linear(206, 182, 138);
        for (int i = 0; i < 3; ++i) {
            const double at = body.top() + 9 + i * 8.0;
            if (std::abs(y - at) < 2.6) col = i == 2 ? linear(176, 40, 30) : linear(110, 60, 30);
        }
        f.albedo = col;
        f.mat = looks::gloss();
        return true;
    });
}

}  // namespace

void paintBench(Canvas& c, const ArtFonts& fonts) {
    paintHeader(c, 1280, QStringLiteral("BUS: A0-A15  D0-D7  R/W  VMA  \u03A62  RESET"), 0x4EA1u);
    paintBreadboard(c, fonts);
    paintHeader(c, 1830, QStringLiteral("I/O: +5V  GND  LED 0-7  SWITCH 0-7"), 0x4EA2u);
    paintExperiment(c, fonts);

    for (int i = 0; i < 8; ++i) {
        const QPointF p(200 + i * 76, 1960);
        for (int side : {-1, 1}) solderJoint(c, p + QPointF(side * 10, 0), 7, 2.2, 500u + static_cast<uint32_t>(i * 2 + side));
        paintLed(c, p, 0.0, 510u + static_cast<uint32_t>(i));
        silk(c, QString::number(7 - i), p + QPointF(0, 44), 19, Align::Centre, 3.0);
    }
    silk(c, QStringLiteral("OUTPUT LEDS"), {466, 2044}, 19, Align::Centre, 3.0);
    paintSwitchBank(c, fonts, {900, 1900});
    silk(c, QStringLiteral("DATA SWITCHES"), {1070, 2044}, 19, Align::Centre, 3.0);

    bindingPost(c, {1420, 1944}, linear(180, 30, 26), QStringLiteral("+5V"), 601);
    bindingPost(c, {1580, 1944}, linear(34, 34, 36), QStringLiteral("GND"), 602);

    // The inspection sticker, one corner lifting, and the board's part number.
    const QRectF sticker(1230, 2150, 300, 86);
    roundedBox(c, sticker, 3.0, [&](double u, double v, double, double, Frag& f) {
        const double x = u + sticker.center().x(), y = v + sticker.center().y();
        const double lift = smoothstep(40.0, 0.0, std::hypot(x - sticker.right(), y - sticker.bottom()));
        f.height = static_cast<float>(1.0 + 5.0 * lift * lift);
        f.albedo = linear(240, 238, 228) * (0.97 + 0.03 * fbm(x, y, 30.0, 2, 0x571Cu));
        f.mat = looks::matte();
        f.mat.coat = 0.2f;
        return true;
    });
    ink(c, Mask::fill(textPath(fonts.font(Face::CondensedBold, 22), QStringLiteral("SERIAL No. 04172"),
                               sticker.center() + QPointF(0, -16))),
        linear(40, 40, 44), looks::ink(), 0.05, 0.95);
    ink(c, Mask::fill(textPath(fonts.font(Face::Condensed, 21), QStringLiteral("TESTED  QC 3"),
                               sticker.center() + QPointF(0, 18))),
        linear(60, 60, 64), looks::ink(), 0.05, 0.95);
    silk(c, QStringLiteral("ASSY 6800-1  REV C  \u00B7  EXPERIMENTER BOARD"), {140, 2200}, 21, Align::Left, 3.3);
}

}  // namespace kobalux::artgen
