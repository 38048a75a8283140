// The resize band of the board view: in windowed mode its outer 8 pixels show the resize
// cursor of their edge or corner, and a left press there lets the window system resize the
// window from that edge or corner.
// Thread affinity: the window thread alone.
#pragma once

#include <QPoint>
#include <Qt>

#include "shell/window_frame.h"

class QWidget;

namespace kobalux {

// The window edges a zone resizes (none for the client area) and the cursor shown over it.
Qt::Edges resizeEdges(ResizeZone zone);
Qt::CursorShape resizeCursor(ResizeZone zone);

// The zone under point at of view (client area everywhere in full screen).
ResizeZone zoneOf(const QWidget& view, QPoint at, bool fullScreen);

// Sets view's cursor for the pointer at point at.
void showResizeCursor(QWidget& view, QPoint at, bool fullScreen);

// A left press at point at: true when it was in the band and the window system started
// resizing. False for client area, and where the window system cannot resize from there, so
// the press counts as an ordinary click.
bool startResize(QWidget& view, QPoint at, bool fullScreen);

}  // namespace kobalux
