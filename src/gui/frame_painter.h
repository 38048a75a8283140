// One complete frame of the main window: the board with its overlays, the lit segments (or the
// power-off look), at most one screen on top and the ROM notice. Records in trainer.frame what
// the input routing needs from the frame (the top panel's geometry and click regions).
// Window thread only; takes machineLock just to copy the segment latches.
#pragma once

#include <QSize>
#include <QtGlobal>

class QPainter;

namespace kobalux {

struct Trainer;
struct Renderer;

// Paints the client area of size (device-independent pixels) at the painter's pixel ratio.
void paintFrame(QPainter& painter, QSize size, qreal devicePixelRatio, Trainer& trainer,
                Renderer& renderer);

}  // namespace kobalux
