// The painters of the board's parts, each in board-image pixels, called in order by the scene.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include "art_fonts.h"

class QPainter;

namespace kobalux::artgen {

// Silk-screen ink and the panel's base colour.
QColor silkColour();
QColor panelColour();

void paintPanel(QPainter& p, const QImage& mottle);
void paintTraces(QPainter& p);
void paintSilkscreen(QPainter& p, const ArtFonts& fonts);
void paintPower(QPainter& p, const ArtFonts& fonts, bool on);
void paintChips(QPainter& p, const ArtFonts& fonts, bool ramFitted);
void paintPassives(QPainter& p, const ArtFonts& fonts);
void paintDisplay(QPainter& p, const ArtFonts& fonts);
void paintKeypad(QPainter& p, const ArtFonts& fonts);
void paintBench(QPainter& p, const ArtFonts& fonts);
void paintLighting(QPainter& p, const QImage& grain);

// A dual-in-line package seen from above, long axis horizontal, pin 1 at the lower left.
struct DipSpec {
    QPointF centre;
    int pins = 16;
    bool wide = false;  // 0.6 inch rows instead of 0.3 inch
    QString marking;
    QString detail;     // second, smaller line of the marking
    double lift = 1.0;  // how far its shadow falls: 1 standing on the board, less when seated
};
void paintDip(QPainter& p, const ArtFonts& fonts, const DipSpec& chip);
void paintSocket(QPainter& p, QPointF centre, int pins, bool wide);

}  // namespace kobalux::artgen
