#include "gui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

#include "gui/board_view.h"
#include "gui/file_drop.h"
#include "gui/menu_bar.h"
#include "shell/trainer.h"

namespace kobalux {

MainWindow::MainWindow(Trainer& trainer, Renderer& renderer) : trainer_(trainer) {
    setWindowTitle(QString::fromUtf16(WindowTitle));
    actions_ = buildMenuBar(*menuBar(), trainer.view, trainer.machine.optionalRamEnabled,
                            [this](int id) { runCommand(id); });
    view_ = new BoardView(
        trainer, renderer, [this](Handling h) { carryOut(h); }, this);
    setCentralWidget(view_);
    acceptFileDrops(*this, trainer);
    view_->setFocus();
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
        case Handling::NotHandled:
        case Handling::Handled:
            break;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The emulation thread must be gone before the event loop ends and anything it uses goes.
    trainer_.run.quitting.store(true);
    stopEmulation(trainer_.run);
    event->accept();
}

}  // namespace kobalux
