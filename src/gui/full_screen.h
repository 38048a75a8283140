// Full-screen mode of the main window: a frameless window over the whole screen it is on,
// without the menu bar, and back to the normal window where and as large as it was.
// Thread affinity: the window thread alone.
#pragma once

#include <QRect>
#include <functional>

class QMainWindow;

namespace kobalux {

class FullScreenSwitch {
public:
    // Saves the normal geometry, hides the menu bar and covers the whole screen.
    void enter(QMainWindow& window);
    // Puts a fresh menu bar on the window (attachMenuBar), then returns it to the saved
    // geometry with its frame.
    void leave(QMainWindow& window, const std::function<void()>& attachMenuBar);

private:
    QRect savedGeometry_;
    bool savedMaximised_ = false;
};

}  // namespace kobalux
