// The power lamp and the toggle switch, lit and on, or dark and at standby. Everything that
// differs between the two stays inside the power-off overlay's region, shadows included, so
// the overlay replaces it without a seam.
#include <QPainterPath>

#include "noise.h"
#include "scene_kit.h"
#include "scene_parts.h"
#include "shapes.h"

namespace kobalux::artgen {

namespace {

const QPointF Switch(522, 262);

// A panel lamp: a chrome bezel ring around a domed red jewel.
void paintLamp(Canvas& c, bool on) {
    const QPointF l = LampCentre;
    constexpr double Outer = 33.0, Inner = 23.5, Ring = 38.0;
    disc(c, l, Outer, [&](double x, double y, double d, double, Frag& f) {
               f.part = PartPower;
               if (d > Inner) {
                   // The bezel: a rounded ring, knurled on its outer flank.
                   const double t = (d - Inner) / (Outer - Inner);
                   double h = Ring * std::sqrt(std::max(0.0, 1.0 - std::pow(2.0 * t - 0.7, 2.0) / 1.69));
                   const double a = std::atan2(y - l.y(), x - l.x());
                   if (t > 0.7) h += 0.8 * std::sin(a * 60.0);
                   f.height = static_cast<float>(std::max(4.0, h));
                   f.albedo = linear(206, 206, 204);
                   f.mat = looks::chrome();
                   return true;
               }
               // The jewel: red glass cut in eight facets around a flat table.
               const double k = d / Inner;
               const double a = std::atan2(y - l.y(), x - l.x());
               const double facet = std::abs(std::cos(4.0 * a + 0.3));
               const double slope = smoothstep(0.32, 0.42, k);
               f.height = static_cast<float>(LampHeight - slope * (4.0 + 13.0 * (k - 0.32) * (1.0 + 0.18 * facet)));
               f.mat = {0.05f, 0.0f, 0.5f, 1.0f};
               if (on) {
                   // The bulb's filament behind the table, its light split by the facets.
                   const double hot = std::exp(-k * k * 6.0);
                   f.albedo = linear(200, 40, 20);
                   f.glow = mix(Rgb{0.9f, 0.05f, 0.015f}, Rgb{2.8f, 0.75f, 0.14f}, hot) *
                            (0.85 + 0.3 * slope * (facet - 0.5));
               } else {
                   f.albedo = mix(linear(86, 10, 8), linear(36, 4, 4), k) * (0.9 + 0.2 * slope * facet);
               }
               return true;
           });
}

// A miniature toggle switch through the board: lock washer, hex nut, threaded bushing and a
// chrome bat lever leaning toward ON or toward OFF.
void paintSwitch(Canvas& c, bool on) {
    const QPointF s = Switch;
    constexpr double NutFlat = 29.0, NutTop = 14.0, Bushing = 17.5, BushingTop = 34.0;
    washer(c, s, 34.0, 18.0, 3.0);
    // The nut, a little turned from square.
    const Frame nut(s, 0.21);
    c.draw(QRectF(s.x() - 36, s.y() - 36, 72, 72), [&](double x, double y, double, const Texel&, Frag& f) {
        const QPointF q = nut.local(x, y);
        double hex = 0;
        for (int i = 0; i < 3; ++i) {
            const double a = i * M_PI / 3.0;
            hex = std::max(hex, std::abs(q.x() * std::cos(a) + q.y() * std::sin(a)));
        }
        const double sd = hex - NutFlat;
        if (sd > 1) return false;
        f.cover = coverOf(sd);
        f.part = PartPower;
        // Chamfered corners and a turned face.
        const double d = std::hypot(q.x(), q.y());
        const double chamfer = smoothstep(NutFlat - 1.0, NutFlat + 4.0, d);
        f.height = static_cast<float>(NutTop * (1.0 - 0.45 * chamfer) * (0.7 + 0.3 * roundedEdge(-sd, 2.0)));
        f.albedo = linear(190, 190, 186) * (0.94 + 0.06 * std::sin(d * 2.2));
        f.mat = looks::chrome();
        f.mat.rough = 0.16f;
        return true;
    });
    // The threaded bushing: thread crests show on its chamfered top edge.
    disc(c, s, Bushing, [&](double x, double y, double d, double, Frag& f) {
               f.part = PartPower;
               const double a = std::atan2(y - s.y(), x - s.x());
               double h = BushingTop - 6.0 * smoothstep(Bushing - 5.0, Bushing, d);
               h += 1.2 * std::sin(a * 1.0 + d * 1.9) * smoothstep(Bushing - 6.0, Bushing - 2.0, d);
               if (d < 9.0) h = BushingTop - 8.0;  // the lever's hole
               f.height = static_cast<float>(h);
               f.albedo = linear(186, 186, 182);
               f.mat = looks::chrome();
               f.mat.rough = 0.12f;
               return true;
           });
    // The lever: a round shaft flaring to a bat, its tip leaning toward the position it is in.
    const double dir = on ? -1.0 : 1.0;
    constexpr double Length = 63.0, Tilt = 16.0 * M_PI / 180.0, Pivot = BushingTop - 4.0;
    std::vector<P3> lever;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0 * Length;
        lever.push_back({s.x(), s.y() + dir * t * std::sin(Tilt), Pivot + t * std::cos(Tilt)});
    }
    // Thin at the bushing, widening toward the bat; drawn as rings of growing radius.
    for (int i = 0; i + 1 < static_cast<int>(lever.size()); ++i) {
        const double t = static_cast<double>(i) / (lever.size() - 1);
        const double radius = mix(4.2, 7.2, smoothstep(0.45, 1.0, t));
        tube(c, {lever[static_cast<size_t>(i)], lever[static_cast<size_t>(i) + 1]}, radius, linear(222, 222, 220),
             looks::chrome(), PartPower);
    }
}

}  // namespace

void paintPower(Canvas& c, bool on) {
    silk(c, QStringLiteral("POWER"), {300, 274}, 24, Align::Centre, 3.6);
    silk(c, QStringLiteral("ON"), {Switch.x() + 44, 244}, 19, Align::Left, 3.0);
    silk(c, QStringLiteral("OFF"), {Switch.x() + 44, 302}, 19, Align::Left, 3.0);
    paintLamp(c, on);
    c.setAnchor(0);
    paintSwitch(c, on);
}

}  // namespace kobalux::artgen
