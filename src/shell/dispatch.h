// The window's events turned into trainer operations: the key table, the character rule, the
// command table, the 30 ms timer and the routing of a left-button press to whatever is on top
// (the RAM-load overlay, the information screen, the processor screen or the board).
// The window only forwards its events here; all of it runs on the window thread.
#pragma once

#include <cstdint>

namespace kobalux {

struct Trainer;

// The keys the key table knows; every other key is Other.
enum class Key : uint8_t {
    Enter,
    Escape,
    Left,
    Up,
    Right,
    Down,
    V,
    R,  // with Ctrl: File > Reload
    D,  // with Ctrl: View > Debugger
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F11,
    Other
};

// What became of an event. The last four are for the window to do itself; a front end without
// a debugger takes ShowDebugger as NotHandled.
enum class Handling : uint8_t {
    NotHandled,
    Handled,
    CloseWindow,
    ToggleFullScreen,
    ShowAbout,
    ShowDebugger
};

inline constexpr uint32_t TimerPeriodMs = 30;

// A key press; ctrlDown tells whether Ctrl is held. NotHandled keys get the default handling.
Handling handleKey(Trainer& trainer, Key key, bool ctrlDown);

// A typed character: a hex digit goes to RAM entry while a byte is selected, else it presses the
// trainer's key (lower case counts as upper case). Any other character is NotHandled.
Handling handleCharacter(Trainer& trainer, char16_t character);

// A menu command by id (see commands.h); unknown ids are NotHandled.
Handling handleCommand(Trainer& trainer, int commandId);

// Every 30 ms: releases the keys whose 500 ms are up, empties an expired ROM notice and asks for
// a frame when the status line the last frame drew has expired.
void handleTimer(Trainer& trainer);

// A left-button press at client point (x, y).
void handlePointerDown(Trainer& trainer, int x, int y);

}  // namespace kobalux
