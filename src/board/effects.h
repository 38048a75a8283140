// What the core asks of the outside world: sounds, repaints, the clock, menu check marks, the
// warning box, the open-file dialog, the clipboard and links. The window implements all of it;
// tests and the headless runner supply their own, and keep the defaults where they need nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "board/sound.h"

namespace kobalux {

// The menu items that carry a check mark, by their command ids.
inline constexpr int MenuRamAddressDigits = 202;
inline constexpr int MenuOptionalRam = 203;
inline constexpr int MenuRamDump = 205;

// The two filter lists of the open-file dialog.
enum class FileKind : uint8_t { Rom, Ram };

class Effects {
public:
    virtual ~Effects() = default;

    // Called on the window thread, never with machineLock held; must not block.
    virtual void playSound(Sound sound) = 0;

    // Asks for one new frame soon. Callable from any thread, also the emulation thread: it only
    // marks the window, and several requests before the next paint give one paint.
    virtual void requestRepaint() = 0;

    // A monotonic millisecond clock (window thread).
    virtual uint64_t nowMs() = 0;

    // The rest is called on the window thread only, never with machineLock held.

    // Sets the check mark of one of the Menu* items on the current menu bar, if there is one.
    virtual void setMenuCheck(int commandId, bool checked) {
        (void)commandId;
        (void)checked;
    }

    // A modal warning box with one OK button, owned by the main window.
    virtual void showWarning(std::u16string_view text, std::u16string_view caption) {
        (void)text;
        (void)caption;
    }

    // The open-file dialog with the filter list of kind; nothing when the user cancels.
    virtual std::optional<std::filesystem::path> askOpenPath(FileKind kind) {
        (void)kind;
        return std::nullopt;
    }

    // The clipboard's text; empty when it holds none or cannot be read.
    virtual std::u16string clipboardText() { return {}; }

    // True when the clipboard can only be read later (a web page asks the browser and waits):
    // the paste then ends here, and the front end hands the text to pasteText once it has it.
    virtual bool clipboardArrivesLater() { return false; }

    // File > Reload of a RAM file the front end handed over as bytes and can read again (a web
    // page holding the file's handle), by the number it gave the file: true when it reads the
    // file again and hands the fresh bytes to reloadRamBytes later, or the reason it could not
    // to reloadUnreadable; false reloads the copy kept from the last load.
    virtual bool readRamFileAgain(uint32_t frontEndFile) {
        (void)frontEndFile;
        return false;
    }

    // Opens a link target with the system's default handler.
    virtual void openLink(std::u16string_view target) { (void)target; }
};

}  // namespace kobalux
