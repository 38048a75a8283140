// The painters of the board's parts, each drawing into the canvas in board pixels, called in
// order by the scene.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "art_fonts.h"
#include "canvas.h"

namespace kobalux::artgen {

void paintBoard(Canvas& c);
void paintCopper(Canvas& c);
void paintSilkscreen(Canvas& c);
// The plated vias, drawn after the silk screen: the printer left the vias' rings bare.
void paintVias(Canvas& c);
void paintChips(Canvas& c, bool ramFitted);
void paintPassives(Canvas& c);
void paintPower(Canvas& c, bool on);
void paintDisplay(Canvas& c);
void paintKeypad(Canvas& c);
void paintBench(Canvas& c);
void paintDust(Canvas& c);

// Where the power lamp's lens is, and how high.
inline const QPointF LampCentre{405, 262};
constexpr double LampHeight = 46.0;

// A dual-in-line package, long axis horizontal, pin 1 at the lower left.
struct DipSpec {
    QPointF centre;
    int pins = 16;
    bool wide = false;  // 0.6 inch rows instead of 0.3 inch
    QString marking;
    QString detail;     // second, smaller line of the marking
    int part = 0;       // PartId of a clickable chip
    uint32_t seed = 1;
};
// The chip seated in its socket (or the socket alone when the chip is left out).
void paintSocket(Canvas& c, const DipSpec& chip);
void paintDip(Canvas& c, const DipSpec& chip, double seat);
// The pads of a chip soldered into the board, each with its joint round the leg.
void paintDipPads(Canvas& c, const DipSpec& chip);

// The height at which socketed chips land where the layout puts them (see Canvas::setAnchor).
constexpr double ChipAnchor = 40.0;

// The chips of the board, where they sit.
const std::vector<DipSpec>& boardChips();

// A lead through the board, and the way a trace leaves it most naturally (a unit vector).
struct Lead {
    QPointF at;
    QPointF away;
};
// A part as the copper sees it, in board pixels: what it covers (traces run out from under it
// only from its own leads) and its leads.
struct Footprint {
    QRectF body;
    std::vector<Lead> leads;
};
std::vector<Footprint> chipFootprints();
std::vector<Footprint> passiveFootprints();

// The board's copper as laid out before it is drawn, in board pixels: each trace a polyline
// of a width, each plated via a ring round a hole.
struct CopperTrace {
    std::vector<QPointF> points;
    double width = 6.0;
};
struct CopperVia {
    QPointF at;
    double ring = 6.5, hole = 2.6;
};
struct CopperLayout {
    std::vector<CopperTrace> traces;
    std::vector<CopperVia> vias;
};
const CopperLayout& boardCopper();

// Pin positions: x of pin column i (0 at the left), y of the two rows.
double dipPinX(const DipSpec& chip, int i);
double dipRowY(const DipSpec& chip, int side);  // side -1 top, +1 bottom

}  // namespace kobalux::artgen
