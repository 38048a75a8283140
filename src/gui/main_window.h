// The program's one top-level window: its title, icon, menu bar and the board view as its
// client area. Menu commands go to the core's dispatch; closing the window stops the
// emulation thread before the event loop ends. A close request while a dialog is open closes
// the dialog, then the window.
// Thread affinity: the window thread alone.
#pragma once

#include <QMainWindow>
#include <map>
#include <memory>

#include "gui/about_dialog.h"
#include "gui/dialogs.h"
#include "gui/full_screen.h"
#include "shell/dispatch.h"

class QAction;

namespace kobalux {

struct Trainer;
struct Renderer;
class BoardView;
class DebuggerWindow;

inline constexpr const char16_t* WindowTitle = u"Kobalux - Heathkit ET-3400 emulator";

class MainWindow final : public QMainWindow {
public:
    MainWindow(Trainer& trainer, Renderer& renderer);
    ~MainWindow() override;

    BoardView* boardView() const { return view_; }
    // The dialogs over this window, one at a time.
    Dialogs& dialogs() const { return *dialogs_; }
    // The menu item of a command id, or nullptr.
    QAction* menuAction(int commandId) const;
    void setMenuCheck(int commandId, bool checked);

    // A menu command by id, as choosing the item does.
    void runCommand(int commandId);
    // Does what a dispatch result leaves to the window.
    void carryOut(Handling handling);
    // View > Debugger and Ctrl+D: opens the debugger's window (made on first use), or brings
    // it to the front.
    void showDebugger();
    // The debugger's window, once it has been opened; nullptr before.
    DebuggerWindow* debuggerWindow() const { return debugger_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

    // F11 and View > Fullscreen: into full screen, or back with a fresh menu bar.
    void toggleFullScreen();
    // Help > About: returns when the About window has been closed.
    void showAbout();

private:
    // A new menu bar built from the current view and switches, replacing the old one.
    void attachMenuBar();

    Trainer& trainer_;
    Renderer& renderer_;
    FullScreenSwitch fullScreen_;
    LicenceText licence_;
    Dialogs* dialogs_;  // a child of the window
    BoardView* view_;
    std::map<int, QAction*> actions_;
    std::unique_ptr<DebuggerWindow> debugger_;
};

}  // namespace kobalux
