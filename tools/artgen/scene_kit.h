// What the board's parts are made of, and the small pieces many of them share: solder joints,
// vias, leads and wires, printed ink, lettering and screws.
#pragma once

#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <vector>

#include "art_fonts.h"
#include "canvas.h"
#include "shapes.h"
#include "stroke_font.h"

namespace kobalux::artgen {

namespace looks {
inline Material mask() { return {0.42f, 0.0f, 0.0f, 0.92f}; }       // glossy solder mask
inline Material epoxy() { return {0.52f, 0.0f, 0.5f, 0.0f}; }       // moulded chip body
inline Material tin() { return {0.34f, 1.0f, 0.5f, 0.0f}; }         // tin-plated legs
inline Material solder() { return {0.2f, 1.0f, 0.5f, 0.0f}; }       // bright solder
inline Material chrome() { return {0.07f, 1.0f, 0.5f, 0.0f}; }
inline Material steel() { return {0.3f, 1.0f, 0.5f, 0.0f}; }        // zinc-plated screws
inline Material aluminium() { return {0.42f, 1.0f, 0.5f, 0.0f}; }   // machined, lightly brushed
inline Material gloss() { return {0.3f, 0.0f, 0.5f, 0.0f}; }        // glossy moulded plastic
inline Material satin() { return {0.5f, 0.0f, 0.5f, 0.0f}; }
inline Material matte() { return {0.75f, 0.0f, 0.4f, 0.0f}; }
inline Material ink() { return {0.72f, 0.0f, 0.4f, 0.0f}; }         // silk screen and marking ink

inline Rgb tinColour() { return linear(196, 196, 190); }
inline Rgb solderColour() { return linear(186, 188, 186); }
inline Rgb silkColour() { return linear(224, 220, 196); }
}  // namespace looks

// The ring of bare laminate round a pad, where the solder mask stops a little short of it:
// drawn for a pixel sd (signed distance outside the pad's edge) between 0.5 and 2.5.
inline bool maskStopsShort(Frag& f, double sd, double below) {
    f.cover = coverOf(sd - 2.0);
    f.height = static_cast<float>(below - 0.15);
    f.albedo = linear(70, 96, 52);
    f.mat = looks::matte();
    f.mat.rough = 0.6f;
    return true;
}

// A disc of the given radius: shade(x, y, d, below, frag) is called with d the distance from
// the centre, frag's cover already set; it returns false to leave the pixel alone.
template <class Shade>
void disc(Canvas& c, QPointF centre, double radius, Shade&& shade) {
    c.draw(QRectF(centre.x() - radius - 2, centre.y() - radius - 2, 2 * radius + 4, 2 * radius + 4),
           [&](double x, double y, double below, const Texel&, Frag& f) {
               const double d = std::hypot(x - centre.x(), y - centre.y());
               if (d > radius + 1) return false;
               f.cover = coverOf(d - radius);
               return shade(x, y, d, below, f);
           });
}

// A rectangle with rounded corners: shade(u, v, sd, below, frag) is called with (u, v) the
// position from its centre and sd the signed distance to its outline, frag's cover set.
template <class Shade>
void roundedBox(Canvas& c, const QRectF& r, double corner, Shade&& shade) {
    const QPointF m = r.center();
    c.draw(r.adjusted(-2, -2, 2, 2), [&](double x, double y, double below, const Texel&, Frag& f) {
        const double u = x - m.x(), v = y - m.y();
        const double sd = sdBox(u, v, r.width() / 2, r.height() / 2, corner);
        if (sd > 1) return false;
        f.cover = coverOf(sd);
        return shade(u, v, sd, below, f);
    });
}

// A point of a wire in space: board position and the height of its axis.
struct P3 {
    double x, y, z;
};

// A round wire or lead of the given radius along a path in space. Where it passes under
// something taller already drawn, it stays hidden. flat (0..1) squares its section off a
// little, as soft insulation squashed by handling is, so its highlight runs broad and flat;
// a seed gives it a sheen and a shade that vary along its length. cut ends it square at both
// ends, as insulation stripped off a wire is, instead of rounding them over. handled (with a
// seed) presses it flatter in places along its length and smooths its crest, so its sheen
// runs as a line along its bends, as a wire bent by hand shows.
void tube(Canvas& c, const std::vector<P3>& path, double radius, Rgb albedo, Material m, int part = -1,
          double flat = 0.0, uint32_t seed = 0, bool cut = false, bool handled = false);

// A lead leaving a body at from (height from.z), running flat, then bending down into the hole
// at hole; with a solder joint there.
void bentLead(Canvas& c, P3 from, QPointF hole, double radius, uint32_t seed);

// A solder joint on the component side: a tinned pad of radius padR with a fillet climbing a
// lead of radius leadR; hand-soldered joints (fluxChance of them) keep a stain of flux.
void solderJoint(Canvas& c, QPointF centre, double padR, double leadR, uint32_t seed, double fluxChance = 0.3);

// A plated hole with no lead: a via, or an unused pad.
void via(Canvas& c, QPointF centre, double ringR, double holeR);

// Ink laid over whatever lies under mask: paint on plastic, markings on a chip, silk screen.
// opacity scales its coverage; thickness raises it.
// wear rubs some of it away, most within wearRadius of wearCentre when that is given.
void ink(Canvas& c, const Mask& mask, Rgb colour, Material m, double thickness, double opacity = 1.0,
         uint32_t wearSeed = 0, double wear = 0.0, QPointF wearCentre = {}, double wearRadius = 0.0);

// Silk-screen lettering: the stroke font in cream ink, the pen a little spread, a hair out of
// register, now and then a letter broken.
void silk(Canvas& c, const QString& text, QPointF anchor, double capHeight, Align align, double pen,
          double spacing = 1.0);
// A silk-screen line drawing: part outlines.
void silkPath(Canvas& c, const QPainterPath& path, double pen);

// Printed lettering in the stroke font as a coverage map: capitals capHeight tall, their middle
// at anchor.y and anchor.x at their left, centre or right, drawn with a round pen of width pen
// and turned by t (the turn of the part it is printed on). The print lands a fraction of a
// pixel off where it was aimed, by an amount of its own (seed).
Mask lettering(const QString& text, QPointF anchor, double capHeight, Align align, double pen, uint32_t seed,
               const QTransform& t = {}, double spacing = 1.0);

// How a line of type in one of the outline faces is set: tracking adds space between the
// letters (in cap heights), stretch widens (above 1) or narrows it, slant leans it (the
// shift of the capitals' tops per unit of their height), grow thickens every stroke by so
// many pixels (thins it when negative), as ink spreading or a pad pressed hard does, and
// jitter sets each letter a little off the line.
struct TypeStyle {
    Face face = Face::Sans;
    double tracking = 0.0;
    double stretch = 1.0;
    double slant = 0.0;
    double grow = 0.0;
    // Each letter set a little off the line and turned a hair, by up to so many pixels at
    // its top, as a worn pad or a loose type holder prints.
    double jitter = 0.0;
};

// A line of type in an outline face as a coverage map, placed like lettering(). Without the
// faces loaded it falls back on the stroke letter.
Mask typeset(const QString& text, QPointF anchor, double capHeight, Align align, const TypeStyle& style,
             uint32_t seed, const QTransform& t = {});
// The width the same line takes.
double typesetWidth(const QString& text, double capHeight, const TypeStyle& style);

// The cap height at which text in the stroke font, capHeight wanted, fits in width.
double fittedCap(const QString& text, double capHeight, double width, double spacing = 1.0);

// Pad-printed or stamped ink over whatever lies under mask (chip markings, the paper label,
// the breadboard's numbers): slightly uneven, with pinholes, and here and there a letter
// broken where the pad ran dry. patchy (0..1) thins the ink in blotches a few letters' strokes
// across, as a pad that picked its ink up unevenly prints.
void printed(Canvas& c, const Mask& mask, Rgb colour, double thickness, double opacity, uint32_t seed,
             double patchy = 0.0);

// A slotted cheese-head screw seated at height base, its head height tall, its slot at angle
// (radians).
void screw(Canvas& c, QPointF centre, double radius, double base, double height, double angle,
           uint32_t seed);

// A small flat washer under a screw or a nut.
void washer(Canvas& c, QPointF centre, double outer, double inner, double height);

}  // namespace kobalux::artgen
