// The painters of the board's parts, each drawing into the canvas in board pixels, called in
// order by the scene.
#pragma once

#include <QPointF>
#include <QString>

#include "art_fonts.h"
#include "canvas.h"

namespace kobalux::artgen {

void paintBoard(Canvas& c);
void paintCopper(Canvas& c);
void paintSilkscreen(Canvas& c);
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

// Pin positions: x of pin column i (0 at the left), y of the two rows.
double dipPinX(const DipSpec& chip, int i);
double dipRowY(const DipSpec& chip, int side);  // side -1 top, +1 bottom

}  // namespace kobalux::artgen
