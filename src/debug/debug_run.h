// The debugger on the trainer: attached to the run control, every instruction the trainer runs
// (the emulation thread, F6, a page's frames) goes through Debugger::runLocked, and the
// debugger's commands drive the run control as the trainer's own keys do. Every front end (the
// window's debugger, a web page) calls these; none of them changes a screen of the trainer.
// Thread affinity: the window thread alone; each call takes machineLock where it needs it.
#pragma once

#include <cstdint>
#include <optional>

#include "board/board_io.h"
#include "debug/debugger.h"
#include "run/run_control.h"

namespace kobalux::debug {

struct DebugTarget {
    RunControl& run;
    BoardIo& io;
    Debugger& debugger;
    bool attached = false;
};

// Sends every instruction through the debugger from now on (the emulation thread is stopped
// while the run control is changed, and goes on after); the history starts here.
void attach(DebugTarget& target);
// The run control's own step again; breakpoints and watchpoints are kept for the next attach.
void detach(DebugTarget& target);

// Run: from Off as F5 powers on (a reset, unless an instruction was stepped while Off, which
// then runs on from where it stands); from Paused on from the PC; nothing while running.
void debugRun(DebugTarget& target);
// Pause: the processor stops between two instructions; the power stays on.
void debugPause(DebugTarget& target);
// Step: one instruction, as F6.
void debugStep(DebugTarget& target);
// Step over a JSR or BSR (runs until it returns), or Step for any other instruction.
void debugStepOver(DebugTarget& target);
// Runs until the current subroutine returns.
void debugStepOut(DebugTarget& target);
// Runs until the PC reaches address.
void debugRunTo(DebugTarget& target, uint16_t address);
// One instruction back / back to the previous stop. False, with nothing changed, when the
// history does not reach so far.
bool debugStepBack(DebugTarget& target);
bool debugBackToStop(DebugTarget& target);
// To any boundary of the history (forward too).
bool debugGoTo(DebugTarget& target, uint64_t position);

// A key left down by a state of the past that the program then went on from gets its release
// (KeyHoldMs from now), as a press would have; keys of the past that is only being looked at
// stay as they were. Call on the window's timer.
void releaseStrandedKeys(DebugTarget& target, uint64_t nowMs);

}  // namespace kobalux::debug
