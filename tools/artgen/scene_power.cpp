// The power lamp and the toggle switch, lit and on, or dark and at standby. Everything that
// differs between the two stays inside the power-off overlay's region, shadows included, so
// the overlay replaces it without a seam.
#include <QPainterPath>

#include "noise.h"
#include "photo.h"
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

// What a polished chrome surface shows across its width, sx running -1..1 across it from the
// soft box's side: the soft box as one bright streak a little toward that side, the dark room
// close beside it, the pale walls low round the table toward the far edge and the black
// cloths at the very edges. A surface this small and this steep is only a step in the height
// map to the camera, lit as an upright wall that would mirror the floor, so the streak is laid
// on as the light it sends back and the dark bands as a darker metal. Returns the albedo's
// factor and sets the streak's light.
double chromeBands(double sx, double streak, Rgb* light) {
    const double key = std::exp(-std::pow((sx + 0.32) / 0.17, 2.0));
    const double wall = std::exp(-std::pow((sx - 0.72) / 0.12, 2.0));
    const double dark = smoothstep(-0.2, 0.0, sx) * smoothstep(0.55, 0.35, sx);
    const double edge = smoothstep(0.78, 1.0, std::abs(sx));
    *light = SoftBoxColour * (streak * key + 0.2 * streak * wall);
    return clamp01(1.0 - 0.85 * dark - 0.6 * edge - 0.3 * key);
}

// A miniature toggle switch through the board: lock washer, hex nut, threaded bushing and a
// chrome bat lever leaning toward ON or toward OFF.
void paintSwitch(Canvas& c, bool on) {
    const QPointF s = Switch;
    constexpr double NutFlat = 29.0, NutTop = 14.0, Bushing = 17.5, BushingTop = 34.0, Crown = 12.0;
    const Rgb chrome = linear(214, 214, 212);
    washer(c, s, 34.0, 18.0, 3.0);
    // The nut, a little turned from square. Its six flanks are flat mirrors, each showing the
    // room from its own side: those facing right catch the window's light, those facing down
    // the board the dark table, as the camera sees them.
    constexpr double NutTurn = 0.21;
    const Frame nut(s, NutTurn);
    c.draw(QRectF(s.x() - 36, s.y() - 36, 72, 72), [&](double x, double y, double, const Texel&, Frag& f) {
        const QPointF q = nut.local(x, y);
        double hex = 0;
        int flank = 0;
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3.0;
            const double along = q.x() * std::cos(a) + q.y() * std::sin(a);
            if (along > hex) hex = along, flank = i;
        }
        const double sd = hex - NutFlat;
        if (sd > 1) return false;
        f.cover = coverOf(sd);
        f.part = PartPower;
        // Chamfered corners and a turned face.
        const double d = std::hypot(q.x(), q.y());
        const double chamfer = smoothstep(NutFlat - 1.0, NutFlat + 4.0, d);
        f.height = static_cast<float>(NutTop * (1.0 - 0.45 * chamfer) * (0.7 + 0.3 * roundedEdge(-sd, 2.0)));
        // Which way the flank faces on the board; the window's bearing is 20 degrees below
        // the board's right-hand edge. The camera sees a flank as the colour of its top edge.
        const double facing = flank * M_PI / 3.0 + NutTurn;
        const double window = std::cos(facing - 20.0 * M_PI / 180.0);
        const double table = std::cos(facing - 100.0 * M_PI / 180.0);
        const double rim = smoothstep(-3.0, -0.5, sd);
        f.albedo = chrome * ((0.94 + 0.06 * std::sin(d * 2.2)) * (1.0 - 0.7 * rim * smoothstep(0.5, 0.9, table)));
        f.glow = SoftBoxColour * (0.4 * rim * smoothstep(0.5, 0.95, window));
        f.mat = looks::chrome();
        f.mat.rough = 0.16f;
        return true;
    });
    // The threaded bushing: a plain crown round the lever's hole, then the thread running
    // down its side to the nut, each turn a fine crest and a dark root.
    disc(c, s, Bushing, [&](double x, double y, double d, double, Frag& f) {
               f.part = PartPower;
               const double a = std::atan2(y - s.y(), x - s.x());
               double h = BushingTop - 1.5 * smoothstep(Crown - 2.0, Crown, d);
               double root = 0.0;
               if (d > Crown) {
                   const double t = (d - Crown) / (Bushing - Crown);
                   const double turn = std::sin(2 * M_PI * (t * 4.0 + a / (2 * M_PI)));
                   h = mix(BushingTop - 1.5, NutTop + 1.0, t) + 0.9 * turn;
                   root = smoothstep(0.2, -0.8, turn);
               }
               if (d < 9.0) h = BushingTop - 8.0;  // the lever's hole
               f.height = static_cast<float>(h);
               f.albedo = chrome * (0.96 - 0.55 * root);
               f.mat = looks::chrome();
               f.mat.rough = static_cast<float>(0.12 + 0.1 * root);
               return true;
           });
    // The lever: a round shaft flaring to a ball-ended bat, its tip leaning toward the position
    // it is in; swept as a ball of growing radius along its axis, the highest of them taken.
    const double dir = on ? -1.0 : 1.0;
    constexpr double Length = 63.0, Tilt = 16.0 * M_PI / 180.0, Pivot = BushingTop - 4.0;
    constexpr int Steps = 72;
    auto radiusAt = [](double t) { return mix(4.2, 7.2, smoothstep(0.45, 1.0, t)); };
    const double reach = Length * std::sin(Tilt) + 9.0;
    c.draw(QRectF(s.x() - 9, s.y() - reach, 18, 2 * reach), [&](double x, double y, double below, const Texel&, Frag& f) {
        double top = -1, across = 0;
        for (int i = 0; i <= Steps; ++i) {
            const double t = static_cast<double>(i) / Steps;
            const double ay = s.y() + dir * t * Length * std::sin(Tilt), az = Pivot + t * Length * std::cos(Tilt);
            const double r = radiusAt(t), dx = x - s.x(), dy = y - ay;
            const double d2 = dx * dx + dy * dy;
            if (d2 >= r * r) continue;
            const double z = az + std::sqrt(r * r - d2);
            if (z > top) top = z, across = dx / r;
        }
        if (top < below) return false;
        f.cover = 1.0f;
        f.height = static_cast<float>(top);
        f.part = PartPower;
        Rgb light;
        f.albedo = chrome * chromeBands(across, 1.1, &light);
        f.glow = light;
        f.mat = looks::chrome();
        return true;
    });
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
