/*
 * Turns debugger commands into actions on the run control. Once attach has installed the stepper,
 * each instruction the run control steps goes through Debugger::runLocked, which may end the run
 * with a stop. The commands that move the processor first pause it, then set a goal or a position
 * under machineLock, and then start it, step it or leave it standing. The lock is held in short
 * scopes, and none is open while emulation is started, stopped or stepped.
 */
#include "debug/debug_run.h"

#include <mutex>

#include "board/effects.h"

namespace kobalux::debug {
namespace {

// Takes no lock, since runLocked expects machineLock to be held already. A stop found before the
// instruction, such as a breakpoint at the PC, returns 0 cycles with stop set.
unsigned stepThroughDebugger(void* context, Machine& machine, bool& stop) {
    DebugTarget& target = *static_cast<DebugTarget*>(context);
    const DebugRun ran = target.debugger.runLocked(machine, target.io, 1);
    stop = ran.stop.reason != StopReason::None;
    return static_cast<unsigned>(ran.cycles);
}

// Stops a running processor for a command, keeping it as a pause of the history.
void pauseIfRunning(DebugTarget& t) {
    // A processor already standing keeps its last stop; no second one is noted.
    if (!t.run.running) return;
    stopEmulation(t.run);
    // Only after the thread has stopped is the PC final. Noting the stop also clears a goal not
    // yet reached, so a paused step over does not end a later run.
    std::lock_guard<std::mutex> hold(t.run.machine.machineLock);
    t.debugger.noteStopLocked(t.run.machine, StopReason::Pause);
}

// Runs from where the processor stands, the power on, towards the goal set.
void runFromHere(DebugTarget& t) {
    if (t.run.running) return;
    t.run.powerOn = true;
    t.run.steppedWhileOff = false;
    startEmulation(t.run);
    t.run.effects.requestRepaint();
}

// Brings every pending key release forward to now, and drops keys typed ahead, so that nothing
// outside the processor changes the machine while it stands in the past.
void settleKeys(DebugTarget& t) {
    for (int key = 0; key < 16; ++key) {
        // A deadline of 0 means no release is pending, so such a key stays as it is.
        if (t.io.keyReleaseDeadline[static_cast<std::size_t>(key)] != 0) {
            releaseKey(t.run.machine, t.io, key);
        }
    }
    t.io.keyQueueLength = 0;
}

}  // namespace

void attach(DebugTarget& t) {
    if (t.attached) return;
    const bool wasRunning = t.run.running;
    stopEmulation(t.run);
    {
        std::lock_guard<std::mutex> hold(t.run.machine.machineLock);
        // setRecording returns at once when the value does not change, so switching on alone would
        // keep an old history; off then on empties it in either case.
        t.debugger.setRecording(false);  // a history of its own from here
        t.debugger.setRecording(true);
        // With the history empty, this keeps the first snapshot, the earliest state that going
        // back can restore.
        t.debugger.syncLocked(t.run.machine, t.io);
    }
    t.run.stepper = &stepThroughDebugger;
    // The stepper gets this pointer back at each step, so the target must stay at its address
    // until detach.
    t.run.stepperContext = &t;
    t.attached = true;
    if (wasRunning) startEmulation(t.run);
}

void detach(DebugTarget& t) {
    if (!t.attached) return;
    const bool wasRunning = t.run.running;
    stopEmulation(t.run);
    t.run.stepper = nullptr;
    t.run.stepperContext = nullptr;
    t.attached = false;
    {
        std::lock_guard<std::mutex> hold(t.run.machine.machineLock);
        // A goal left set would stop a run after the next attach.
        t.debugger.clearGoal();
    }
    if (wasRunning) startEmulation(t.run);
}

void debugRun(DebugTarget& t) {
    RunControl& run = t.run;
    if (run.running) return;
    if (!run.powerOn && !run.steppedWhileOff) {
        togglePowerOrRun(run, true);  // from Off: reset, power on, run
        return;
    }
    runFromHere(t);
}

void debugPause(DebugTarget& t) {
    pauseIfRunning(t);
    t.run.effects.requestRepaint();
}

void debugStep(DebugTarget& t) {
    pauseIfRunning(t);
    // Read after the pause, because the pause raises the count too. Read before it, the count
    // would differ below even when the step itself stopped at nothing, and the step would go
    // unnoted.
    const uint64_t stops = t.debugger.stopCount();
    stepInstruction(t.run);
    std::lock_guard<std::mutex> hold(t.run.machine.machineLock);
    // A watchpoint or breakpoint reached by the step says so; otherwise it is a step's stop.
    if (t.debugger.stopCount() == stops) {
        t.debugger.noteStopLocked(t.run.machine, StopReason::Step);
    }
}

void debugStepOver(DebugTarget& t) {
    pauseIfRunning(t);
    bool call;
    {
        std::lock_guard<std::mutex> hold(t.run.machine.machineLock);
        t.debugger.syncLocked(t.run.machine, t.io);
        // For a three-byte JSR at 0010 the goal is PC 0013 with SP back at its present value. Any
        // opcode that is not a call sets no goal and returns false.
        call = t.debugger.stepOverLocked(t.run.machine);
    }
    if (call) {
        runFromHere(t);
    } else {
        debugStep(t);
    }
}

void debugStepOut(DebugTarget& t) {
    pauseIfRunning(t);
    {
        std::lock_guard<std::mutex> hold(t.run.machine.machineLock);
        t.debugger.syncLocked(t.run.machine, t.io);
        // The goal is a return that leaves SP above its present value. With SP at 00C0, a nested
        // call's RTS only comes back to 00C0, while the current subroutine's own RTS reaches 00C2
        // and stops the run.
        t.debugger.stepOutLocked(t.run.machine);
    }
    runFromHere(t);
}

void debugRunTo(DebugTarget& t, uint16_t address) {
    pauseIfRunning(t);
    {
        std::lock_guard<std::mutex> hold(t.run.machine.machineLock);
        // Replaces any earlier goal. When the processor stands at address after a stop, the run
        // leaves it first and stops when the PC comes there again.
        t.debugger.runTo(address);
    }
    runFromHere(t);
}

bool debugGoTo(DebugTarget& t, uint64_t position) {
    pauseIfRunning(t);
    // Must come before the move, or the releases would act on the restored state.
    settleKeys(t);
    Machine& machine = t.run.machine;
    bool moved;
    bool fitted;
    {
        std::lock_guard<std::mutex> hold(machine.machineLock);
        moved = t.debugger.goToLocked(machine, t.io, position);
        // Going to another position can bring back a different RAM setting, so it is copied under
        // the lock and the menu is set from the copy.
        fitted = machine.optionalRamEnabled;
    }
    if (moved) {
        t.run.effects.setMenuCheck(MenuOptionalRam, fitted);
        t.run.effects.requestRepaint();
    }
    return moved;
}

bool debugStepBack(DebugTarget& t) {
    uint64_t position;
    {
        std::lock_guard<std::mutex> hold(t.run.machine.machineLock);
        position = t.debugger.position();
    }
    // position is unsigned, so 0 - 1 would wrap to the largest value.
    if (position == 0) return false;
    return debugGoTo(t, position - 1);
}

bool debugBackToStop(DebugTarget& t) {
    pauseIfRunning(t);
    std::optional<uint64_t> stop;
    {
        std::lock_guard<std::mutex> hold(t.run.machine.machineLock);
        t.debugger.syncLocked(t.run.machine, t.io);
        stop = t.debugger.previousStop();
    }
    // Without an earlier stop, && ends here and the empty optional is not read.
    return stop && debugGoTo(t, *stop);
}

void releaseStrandedKeys(DebugTarget& t, uint64_t nowMs) {
    std::lock_guard<std::mutex> hold(t.run.machine.machineLock);
    if (t.debugger.position() < t.debugger.historyEnd()) return;  // the past, looked at
    for (std::size_t key = 0; key < 16; ++key) {
        // Keys that already have a deadline keep it, so calling this on each timer tick does not
        // put a release off.
        if (t.io.keyDown[key] != 0 && t.io.keyReleaseDeadline[key] == 0) {
            t.io.keyReleaseDeadline[key] = nowMs + KeyHoldMs;
        }
    }
}

}  // namespace kobalux::debug
