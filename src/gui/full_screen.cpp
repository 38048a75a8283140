#include "gui/full_screen.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

namespace kobalux {

void FullScreenSwitch::enter(QMainWindow& window) {
    savedGeometry_ = window.normalGeometry();
    savedMaximised_ = window.isMaximized();
    window.menuBar()->hide();
    // Frameless and placed over the screen by hand as well as asked for full screen, so the
    // screen is covered also where no window manager carries out the full-screen request.
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    if (const QScreen* screen = window.screen()) window.setGeometry(screen->geometry());
    window.showFullScreen();
    window.activateWindow();
}

void FullScreenSwitch::leave(QMainWindow& window, const std::function<void()>& attachMenuBar) {
    attachMenuBar();
    window.setWindowFlag(Qt::FramelessWindowHint, false);
    window.showNormal();
    window.setGeometry(savedGeometry_);
    if (savedMaximised_) window.showMaximized();
    window.activateWindow();
}

}  // namespace kobalux
