// The main window's client area: paints the frame and hands every key, typed character,
// left-button press and size change to the core's dispatch; in windowed mode its outer 8
// pixels resize the window instead.
// Thread affinity: the window thread alone (the emulation thread only posts update() to it).
#pragma once

#include <QWidget>
#include <functional>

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Trainer& trainer_;
    Renderer& renderer_;
    std::function<void(Handling)> onHandling_;
    ResizeLog resizeLog_;  // one line per size change when KOBALUX_RESIZE_LOG asks for it
};

}  // namespace kobalux
