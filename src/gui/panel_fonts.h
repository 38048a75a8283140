// The two typefaces of the text panels, DejaVu Sans and DejaVu Sans Mono, carried inside the
// program and registered with Qt at start-up, and the fonts made from them at any pixel size.
// Thread affinity: the window thread alone.
#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace kobalux {

struct PanelFonts {
    QString sans;  // the family names Qt gave the embedded files; empty until registered
    QString mono;
};

// Registers the four embedded faces (regular and bold of each family). False when one of
// them is missing or Qt refuses it.
bool registerPanelFonts(PanelFonts& fonts);

// A panel font at a fractional pixel size, for text drawn on and measured for device (whose
// logical resolution turns the size into points).
QFont panelFont(const PanelFonts& fonts, bool mono, bool bold, double pixelSize,
                const QPaintDevice& device);

}  // namespace kobalux
