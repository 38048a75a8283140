// The core's effects as a web page carries them out. What needs the browser (a file picker, a
// link, a warning, the clipboard, full screen, the About window, the menu's check marks) is
// collected here as pending actions, which the page's script takes after each call
// (takeActions) and carries out; sounds go to the sound bank, repaint requests become one
// flag the next animation frame reads.
// Thread affinity: the page has one thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/effects.h"
#include "sound/sound_bank.h"

namespace kobalux::web {

struct PageActions {
    std::optional<FileKind> picker;  // open the file picker of this kind
    std::vector<std::u16string> links;
    std::vector<std::pair<std::u16string, std::u16string>> warnings;  // caption, text
    bool readClipboard = false;  // read the clipboard and hand the text to pasteText
    bool menuChanged = false;    // a check mark changed: draw the menu bar again
    uint32_t readAgain = 0;      // the page's file to read again: kbReloadBytes or kbReloadFailed
};

class WebEffects final : public Effects {
public:
    explicit WebEffects(SoundBank& bank) : bank_(bank) {}

    void playSound(Sound sound) override;
    void requestRepaint() override { repaint = true; }
    uint64_t nowMs() override;
    void setMenuCheck(int commandId, bool checked) override;
    void showWarning(std::u16string_view text, std::u16string_view caption) override;
    std::optional<std::filesystem::path> askOpenPath(FileKind kind) override;
    std::u16string clipboardText() override;
    bool clipboardArrivesLater() override;
    void openLink(std::u16string_view target) override;
    bool readRamFileAgain(uint32_t frontEndFile) override;

    bool repaint = true;  // a frame is wanted
    PageActions actions;
    // The text of the browser's paste event while its Ctrl+V goes through the key table.
    std::optional<std::u16string> pasteEventText;

private:
    SoundBank& bank_;
};

}  // namespace kobalux::web
