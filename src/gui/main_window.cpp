#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <algorithm>

#include "gui/board_view.h"
#include "gui/debugger_window.h"
#include "gui/file_drop.h"
#include "gui/menu_bar.h"
#include "gui/renderer.h"
#include "shell/trainer.h"
#include "shell/window_frame.h"

namespace kobalux {

MainWindow::~MainWindow() = default;

MainWindow::MainWindow(Trainer& trainer, Renderer& renderer)
    : trainer_(trainer), renderer_(renderer), dialogs_(new Dialogs(*this)) {
    setWindowTitle(QString::fromUtf16(WindowTitle));
    attachMenuBar();
    view_ = new BoardView(
        trainer, renderer, [this](Handling h) { carryOut(h); }, this);
    setCentralWidget(view_);
    acceptFileDrops(*this, trainer, *dialogs_);
    // No smaller than the menu bar, whole, and a legible board.
    setMinimumSize(std::max(MinimumWindowWidth, menuBar()->sizeHint().width()),
                   MinimumWindowHeight);
    view_->setFocus();
}

void MainWindow::attachMenuBar() {
    auto* bar = new QMenuBar(this);
    actions_ = buildMenuBar(*bar, trainer_.view, trainer_.machine.optionalRamEnabled,
                            [this](int id) { runCommand(id); });
    setMenuBar(bar);  // the old bar, if any, is deleted
    bar->show();      // needed when the window is already on the screen
}

void MainWindow::toggleFullScreen() {
    ViewState& view = trainer_.view;
    if (view.fullScreen) {
        fullScreen_.leave(*this, [this] { attachMenuBar(); });
    } else {
        fullScreen_.enter(*this);
    }
    view.fullScreen = !view.fullScreen;
    view_->unsetCursor();  // a resize cursor from before; the next move sets the right one
    view_->setFocus();
    trainer_.effects.requestRepaint();
}

void MainWindow::showAbout() {
    QFont font =
        renderer_.fonts.sans.isEmpty() ? QApplication::font() : QFont(renderer_.fonts.sans);
    font.setPointSize(9);
    showAboutWindow(*dialogs_, *this, licence_, font);
}

QAction* MainWindow::menuAction(int commandId) const {
    const auto found = actions_.find(commandId);
    return found != actions_.end() ? found->second : nullptr;
}

void MainWindow::setMenuCheck(int commandId, bool checked) {
    if (QAction* action = menuAction(commandId)) action->setChecked(checked);
}

void MainWindow::runCommand(int commandId) {
    carryOut(handleCommand(trainer_, commandId));
}

void MainWindow::carryOut(Handling handling) {
    switch (handling) {
        case Handling::CloseWindow:
            close();
            break;
        case Handling::ToggleFullScreen:
            toggleFullScreen();
            break;
        case Handling::ShowAbout:
            showAbout();
            break;
        case Handling::ShowDebugger:
            showDebugger();
            break;
        case Handling::NotHandled:
        case Handling::Handled:
            break;
    }
}

void MainWindow::showDebugger() {
    if (debugger_ == nullptr) debugger_ = std::make_unique<DebuggerWindow>(trainer_, *dialogs_);
    debugger_->open();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The dialog goes first; the window closes once the code that opened it has returned.
    if (dialogs_->holdClose()) {
        event->ignore();
        return;
    }
    // The emulation thread must be gone before the event loop ends and anything it uses goes.
    trainer_.run.quitting.store(true);
    stopEmulation(trainer_.run);
    if (debugger_ != nullptr) debugger_->close();  // the program ends with its main window
    event->accept();
}

}  // namespace kobalux
