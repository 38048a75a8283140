/*
 * Turns keys, characters, menu commands, timer ticks and pointer presses into operations on the
 * trainer. Keys, characters and commands return a Handling that says whether the input was used or
 * names something the caller has to do itself, such as closing the window or showing the debugger.
 * A pointer press goes to the frontmost screen alone, where it is matched by its position in the
 * frame's list of click regions or, on the board, by the hit mask. Several inputs lead to the same
 * operation, so F5, menu item 401 and the processor screen's first region all end in
 * togglePowerOrRun.
 */
#include "shell/dispatch.h"

#include <optional>

#include "board/status_line.h"
#include "board/text_format.h"
#include "loading/ram_load_plan.h"
#include "loading/rom_image.h"
#include "shell/board_hit.h"
#include "shell/commands.h"
#include "shell/ram_entry.h"
#include "shell/ram_file.h"
#include "shell/trainer.h"

namespace kobalux {
namespace {

// Gives the digit in the one form the keypad and the RAM entry are handed, so b and B both arrive
// as B; a character that is no hex digit gives nullopt.
std::optional<char16_t> upperHexDigit(char16_t c) {
    const int value = hexDigitValue(c);
    if (value < 0) return std::nullopt;
    return u"0123456789ABCDEF"[value];
}

// The position of the first click region that holds the point, or -1.
int regionAt(const Trainer& t, int x, int y) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const auto& regions = t.frame.clickRegions;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (regions[i].contains(fx, fy)) return static_cast<int>(i);
    }
    return -1;
}

// A key for the trainer's keypad, typed or clicked; one that finds the queue of keys typed ahead
// full is not lost silently: the board's notice line says so.
void pressTrainerKey(Trainer& t, char16_t key) {
    if (pressKey(t.machine, t.io, t.effects, key) != KeyPress::Dropped) return;
    setStatus(t.romNotice, t.effects,
              u"Keypad queue full: key " + std::u16string(1, key) + u" dropped (" +
                  decimalText(KeyQueueSize) + u" keys are waiting to be pressed)",
              ErrorText);
}

void toggleInfoScreen(Trainer& t) {
    t.view.infoScreenShown = !t.view.infoScreenShown;
    t.effects.requestRepaint();
}

void pointerOnOverlay(Trainer& t, int region) {
    LoadContext loads = t.loads();
    // Region 0 changes its meaning with the file: it cancels a load that is too large and
    // otherwise carries the load out, with region 1 to cancel. A press elsewhere does nothing, so
    // the load stays pending.
    if (t.pendingRamLoad.tooLarge) {
        if (region == 0) cancelRamLoad(loads);
    } else if (region == 0) {
        executeRamLoad(loads);
    } else if (region == 1) {
        cancelRamLoad(loads);
    }
}

void pointerOnInfoScreen(Trainer& t, int region) {
    const auto& targets = t.frame.infoLinkTargets;
    // Region i belongs to link target i. A press outside the regions, or on one beyond the
    // targets, closes the screen.
    if (region >= 0 && static_cast<std::size_t>(region) < targets.size()) {
        t.effects.openLink(targets[static_cast<std::size_t>(region)]);
        return;
    }
    t.view.infoScreenShown = false;
    t.effects.requestRepaint();
}

void pointerOnProcessorScreen(Trainer& t, int region, int x, int y) {
    // The case numbers are positions in the frame's clickRegions, so whatever fills that list must
    // keep this order or the buttons swap their actions.
    switch (region) {
        case 0:
            // handlePointerDown comes here only while the processor screen is shown, so this
            // button powers on, pauses or resumes but never powers off.
            togglePowerOrRun(t.run, t.view.processorScreenShown);
            return;
        case 1:
            stepInstruction(t.run);
            return;
        case 2:
            pressResetKey(t.run);
            return;
        case 3:
            toggleRamDump(t);
            return;
        case 4:
            pasteIntoRam(t);
            return;
        case 5:
            toggleProcessorScreen(t);
            return;
        case -1:
            break;
        default:
            return;  // a region without a button
    }
    // Reached only when the press hit no region: the RAM dump gets the first chance at it, and a
    // press that selects nothing there closes the screen.
    if (!selectRamByClick(t, x, y)) toggleProcessorScreen(t);
}

void pointerOnBoard(Trainer& t, int x, int y) {
    const BoardHit hit = hitTestBoard(t.frame, x, y);
    switch (hit.part) {
        case BoardPart::Nothing:
            break;
        case BoardPart::PowerSwitch:
            operatePowerSwitch(t.run);
            break;
        case BoardPart::ResetKey:
            pressResetKey(t.run);
            break;
        case BoardPart::ProcessorChip:
            toggleProcessorScreen(t);
            break;
        case BoardPart::HexKey:
            pressTrainerKey(t, hit.key);
            break;
        case BoardPart::OptionalRamSockets:
            toggleOptionalRam(t);
            break;
    }
}

}  // namespace

Handling handleKey(Trainer& t, Key key, bool ctrlDown) {
    LoadContext loads = t.loads();
    switch (key) {
        case Key::Enter:
            if (!t.pendingRamLoad.active) return Handling::NotHandled;
            // A load that is too large cannot be confirmed, yet Enter still counts as handled
            // while it is pending.
            if (!t.pendingRamLoad.tooLarge) executeRamLoad(loads);
            return Handling::Handled;
        case Key::Escape:
            // One press deals with one thing: a pending load goes first, and a RAM entry is
            // cancelled only when no load is waiting.
            if (t.pendingRamLoad.active) {
                cancelRamLoad(loads);
            } else if (t.view.ramEntryAddress >= 0) {
                cancelRamEntry(t);
            } else {
                return Handling::NotHandled;
            }
            return Handling::Handled;
        case Key::Left:
        case Key::Up:
        case Key::Right:
        case Key::Down: {
            if (!t.view.ramDumpShown) return Handling::NotHandled;
            const int step = key == Key::Left    ? -1
                             : key == Key::Up    ? -16
                             : key == Key::Right ? 1
                                                 : 16;
            moveRamSelection(t, step);
            return Handling::Handled;
        }
        case Key::V:
            if (!ctrlDown) return Handling::NotHandled;
            pasteIntoRam(t);
            return Handling::Handled;
        case Key::R:
            if (!ctrlDown) return Handling::NotHandled;
            reloadRamFile(t);
            return Handling::Handled;
        case Key::D:
            // D without Ctrl is also a hex digit, so it is declined here and can still be entered
            // through handleCharacter.
            return ctrlDown ? Handling::ShowDebugger : Handling::NotHandled;
        case Key::F1:
            toggleInfoScreen(t);
            return Handling::Handled;
        case Key::F2:
            pressResetKey(t.run);
            return Handling::Handled;
        case Key::F3:
            toggleProcessorScreen(t);
            return Handling::Handled;
        case Key::F4:
            toggleOptionalRam(t);
            return Handling::Handled;
        case Key::F5:
            togglePowerOrRun(t.run, t.view.processorScreenShown);
            return Handling::Handled;
        case Key::F6:
            stepInstruction(t.run);
            return Handling::Handled;
        case Key::F11:
            return Handling::ToggleFullScreen;
        case Key::Other:
            break;
    }
    return Handling::NotHandled;
}

Handling handleCharacter(Trainer& t, char16_t character) {
    const std::optional<char16_t> digit = upperHexDigit(character);
    if (!digit) return Handling::NotHandled;
    // Address 0 is a valid selection and a negative value means none, hence the >= 0. While a RAM
    // address is selected, digits go into memory and the keypad does not see them.
    if (t.view.ramEntryAddress >= 0) {
        typeRamDigit(t, *digit);
    } else {
        pressTrainerKey(t, *digit);
    }
    return Handling::Handled;
}

Handling handleCommand(Trainer& t, int commandId) {
    LoadContext loads = t.loads();
    switch (commandId) {
        case CommandLoadRom:
            // Closing the dialog without a path loads nothing, but the command still counts as
            // handled.
            if (const auto path = t.effects.askOpenPath(FileKind::Rom)) loadRom(loads, *path);
            return Handling::Handled;
        case CommandLoadRam:
            openRamFile(t);
            return Handling::Handled;
        case CommandExit:
            return Handling::CloseWindow;
        case CommandReload:
            reloadRamFile(t);
            return Handling::Handled;
        case CommandFullScreen:
            return Handling::ToggleFullScreen;
        case CommandRamAddressDigits:
            toggleRamAddressDigits(t);
            return Handling::Handled;
        case CommandOptionalRam:
            toggleOptionalRam(t);
            return Handling::Handled;
        case CommandProcessorScreen:
            toggleProcessorScreen(t);
            return Handling::Handled;
        case CommandRamDump:
            toggleRamDump(t);
            return Handling::Handled;
        case CommandDebugger:
            return Handling::ShowDebugger;
        case CommandInformation:
            // The menu item only opens the screen, so choosing it twice leaves it open, whereas F1
            // toggles it.
            t.view.infoScreenShown = true;
            t.effects.requestRepaint();
            return Handling::Handled;
        case CommandAbout:
            return Handling::ShowAbout;
        case CommandRunPause:
            togglePowerOrRun(t.run, t.view.processorScreenShown);
            return Handling::Handled;
        case CommandStep:
            stepInstruction(t.run);
            return Handling::Handled;
        case CommandReset:
            pressResetKey(t.run);
            return Handling::Handled;
        case CommandPaste:
            pasteIntoRam(t);
            return Handling::Handled;
        default:
            return Handling::NotHandled;
    }
}

void handleTimer(Trainer& t) {
    // Read once, so that key releases, the notice and the status line are all judged against the
    // same moment.
    const uint64_t now = t.effects.nowMs();
    releaseDueKeys(t.machine, t.io, t.effects, now);
    // An empty text means that no notice is shown; clearing it on expiry also keeps later ticks
    // from asking for a repaint again.
    if (!t.romNotice.text.empty() && now >= t.romNotice.expiresAt) {
        t.romNotice.text.clear();
        t.effects.requestRepaint();
    }
    // A paused processor screen gets no other frame when its status line's time is up.
    if (t.frame.statusShownUntil != 0 && now >= t.frame.statusShownUntil) {
        // Zero means that no expiry is pending. Without this reset each following tick would
        // request another repaint until a new frame changed the value.
        t.frame.statusShownUntil = 0;
        t.effects.requestRepaint();
    }
}

void handlePointerDown(Trainer& t, int x, int y) {
    // The order decides which screen gets the press: a pending load covers the information screen,
    // which covers the processor screen, and the board is reached only when none of them is up.
    // Regions belong to the screen last drawn, so testing in another order would read their
    // numbers with the wrong meaning.
    if (t.pendingRamLoad.active) {
        pointerOnOverlay(t, regionAt(t, x, y));
    } else if (t.view.infoScreenShown) {
        pointerOnInfoScreen(t, regionAt(t, x, y));
    } else if (t.view.processorScreenShown) {
        pointerOnProcessorScreen(t, regionAt(t, x, y), x, y);
    } else {
        pointerOnBoard(t, x, y);
    }
}

}  // namespace kobalux
