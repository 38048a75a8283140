// The main window's client area: paints the frame and hands every key, typed character,
// left-button press and size change to the core's dispatch; in windowed mode a drag from its
// outer 8 pixels resizes the window instead, and a click there is a click.
// Thread affinity: the window thread alone (the emulation thread only posts update() to it).
#pragma once

#include <QWidget>
#include <atomic>
#include <functional>

#include "gui/resize_zones.h"
#include "shell/dispatch.h"
#include "shell/window_frame.h"

namespace kobalux {

struct Trainer;
struct Renderer;

class BoardView final : public QWidget {
public:
    // onHandling carries out what the dispatch leaves to the window (closing it, full screen,
    // the About window).
    BoardView(Trainer& trainer, Renderer& renderer, std::function<void(Handling)> onHandling,
              QWidget* parent = nullptr);

    // Fits the board picture into the current size (also done on every resize).
    void fitBoardToSize();

    // Asks for one new frame soon; callable from any thread. Requests until the frame's paint
    // begins give that one frame.
    void requestFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Trainer& trainer_;
    Renderer& renderer_;
    std::function<void(Handling)> onHandling_;
    // An update() is queued and its paint has not begun. The update is queued by name, so the
    // call event is made and delivered inside Qt and nothing else of ours crosses threads.
    std::atomic<bool> frameRequested_{false};
    BandPress bandPress_;  // a press in the resize band, until it is a drag or a click
    ResizeLog resizeLog_;  // one line per size change when KOBALUX_RESIZE_LOG asks for it
};

}  // namespace kobalux
