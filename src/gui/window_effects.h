// The core's effects as the window carries them out: sounds through the sound output, repaint
// requests merged into one queued update() of the board view, the menu's check marks, the
// warning box, the open-file dialog, the clipboard, links and the millisecond clock.
// Thread affinity: requestRepaint may be called from any thread (the emulation thread asks
// for frames); everything else, the attaching included, on the window thread.
#pragma once

#include <QWidget>
#include <atomic>
#include <functional>

#include "board/effects.h"

namespace kobalux {

class MainWindow;
class BoardView;

// The Qt filter lists of the open-file dialog (patterns separated by spaces).
QString openFileFilter(FileKind kind);

class WindowEffects final : public Effects {
public:
    // Records the window whose view repaints and who owns the dialogs; nullptr detaches it
    // (before the window goes), after which repaint requests are dropped and no dialog opens.
    void attachWindow(MainWindow* window);
    // Where playSound goes; silent while none is set.
    void setSoundOutput(std::function<void(Sound)> output) { soundOutput_ = std::move(output); }

    void playSound(Sound sound) override;
    void requestRepaint() override;
    uint64_t nowMs() override;
    void setMenuCheck(int commandId, bool checked) override;
    void showWarning(std::u16string_view text, std::u16string_view caption) override;
    std::optional<std::filesystem::path> askOpenPath(FileKind kind) override;
    std::u16string clipboardText() override;
    void openLink(std::u16string_view target) override;

private:
    MainWindow* window_ = nullptr;
    std::atomic<BoardView*> view_{nullptr};
    std::function<void(Sound)> soundOutput_;
};

}  // namespace kobalux
