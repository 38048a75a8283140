// The menu's command ids (the window builds its menu bar with them and hands every chosen item
// to handleCommand) and the trainer operations that change only the view.
#pragma once

namespace kobalux {

struct Trainer;

inline constexpr int CommandLoadRom = 101;
inline constexpr int CommandLoadRam = 102;
inline constexpr int CommandExit = 103;
inline constexpr int CommandReload = 104;  // after the File menu's own items
inline constexpr int CommandFullScreen = 201;
inline constexpr int CommandRamAddressDigits = 202;  // check mark
inline constexpr int CommandOptionalRam = 203;       // check mark
inline constexpr int CommandProcessorScreen = 204;
inline constexpr int CommandRamDump = 205;  // check mark
inline constexpr int CommandDebugger = 206;  // after the View menu's own items
inline constexpr int CommandInformation = 301;
inline constexpr int CommandAbout = 302;
inline constexpr int CommandRunPause = 401;
inline constexpr int CommandStep = 402;
inline constexpr int CommandReset = 403;
inline constexpr int CommandPaste = 404;

// F3, the processor chip, the screen's Close button: opens the processor screen (resetting a
// trainer that is Off) or closes it (resuming a paused processor, or starting one that was
// stepped with the power off). Closes the information screen and clears the RAM selection.
void toggleProcessorScreen(Trainer& trainer);

// F4, the RAM sockets, menu 203: fits or removes IC16/IC17; removing them clears a RAM
// selection at 0100 or above.
void toggleOptionalRam(Trainer& trainer);

// Menu 205 and the processor screen's RAM button; switching the dump off clears the selection.
void toggleRamDump(Trainer& trainer);

// Menu 202: two- or four-digit labels in the RAM dump.
void toggleRamAddressDigits(Trainer& trainer);

}  // namespace kobalux
