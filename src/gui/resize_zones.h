// The resize band of the board view: in windowed mode its outer 8 pixels show the resize
// cursor of their edge or corner, and a drag that starts there lets the window system resize
// the window from that edge or corner.
// Thread affinity: the window thread alone.
#pragma once

#include <QPoint>
#include <Qt>
#include <optional>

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

// How far the pointer moves with the button held before a press in the band is a drag; less is
// the hand's jitter in a click.
inline constexpr int BandDragStart = 3;

// A left press in the band, held back until it is known to be a drag or a click. The window
// system's resize starts only once the pointer moves with the button held: a window manager
// asked to resize after the button is already up (a quick click) would go on resizing the
// window after the pointer with no button held, and keep the keyboard, until Escape.
class BandPress {
public:
    // A left press at point at of view: true when it is in the band and is held back here.
    bool press(const QWidget& view, QPoint at, bool fullScreen);
    // The pointer at point at with buttons held: once it has moved BandDragStart pixels with
    // the left button, the window system resizes view's window from the press's edges.
    void move(QWidget& view, QPoint at, Qt::MouseButtons buttons);
    // The left button let go over view: the press point when the press was a click in the band,
    // which the board then takes as a click there. After a drag the release reaches the view
    // only when the window manager had not yet taken the pointer: the resize it then begins is
    // cancelled, or it would follow the pointer with no button held.
    std::optional<QPoint> release(QWidget& view);

private:
    Qt::Edges edges_;
    QPoint at_;
    bool held_ = false;
    bool resizing_ = false;  // the window system was asked to resize, and no release came yet
};

}  // namespace kobalux
