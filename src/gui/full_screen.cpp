#include "gui/full_screen.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

namespace kobalux {
namespace {

// Sets or clears the frameless hint on the window as it stands. QWidget::setWindowFlag would
// hide the window and show it again; a window manager that withdraws the window then and
// manages it anew (openbox does) may find the full-screen state still on it, and Qt's own idea
// of the state follows notices of the old window, so a request to leave full screen can be
// lost and the window stays over the whole screen.
void setFrameless(QMainWindow& window, bool frameless) {
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, frameless);
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

}  // namespace

void FullScreenSwitch::enter(QMainWindow& window) {
    savedGeometry_ = window.normalGeometry();
    savedMaximised_ = window.isMaximized();
    window.menuBar()->hide();
    // Frameless and placed over the screen by hand as well as asked for full screen, so the
    // screen is covered also where no window manager carries out the full-screen request.
    setFrameless(window, true);
    if (const QScreen* screen = window.screen()) window.setGeometry(screen->geometry());
    window.showFullScreen();
    window.activateWindow();
}

void FullScreenSwitch::leave(QMainWindow& window, const std::function<void()>& attachMenuBar) {
    attachMenuBar();
    setFrameless(window, false);
    window.showNormal();
    window.setGeometry(savedGeometry_);
    if (savedMaximised_) window.showMaximized();
    window.activateWindow();
}

}  // namespace kobalux
