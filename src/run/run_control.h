// The trainer's run state and the emulation thread: the power switch, run and pause, single
// step, the RESET key and the optional RAM, and the processor running at 500 kHz in real time.
//
// Thread affinity: running and quitting are atomic because the emulation thread reads them
// without the lock; cyclesRun is written by the emulation thread only and may be read by anyone.
// Every other field and every operation but runLoop belong to the window thread. runLoop holds
// machineLock for exactly one instruction at a time; the operations here take it themselves.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace kobalux {

struct Machine;
class Effects;

inline constexpr uint32_t ProcessorClockHz = 500'000;
inline constexpr uint32_t RepaintIntervalMs = 32;  // the thread asks for a frame at most this often

// How runLoop waits for an instruction's cycles to pass.
enum class Pacing : uint8_t {
    // Against an absolute deadline: sleeps while more than about 1 ms ahead of the wall clock,
    // never runs more than about 2 ms ahead, and forgets a debt of more than 20 ms.
    Deadline,
    // Each instruction waited for from its own start in a loop that only yields when more than
    // 200 us remain: one host core stays busy. Kept for comparison in the pacing benchmark.
    BusyWait,
};

// Called by runLoop after every instruction with machineLock held and the instruction's cycle
// count; returning true ends the loop (stopEmulation must still be called to join the thread).
using AfterStepLocked = bool (*)(void* context, Machine& machine, unsigned cycles);

struct RunControl {
    RunControl(Machine& machine, Effects& effects) : machine(machine), effects(effects) {}
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;
    ~RunControl();  // stops and joins the thread if it still runs

    Machine& machine;
    Effects& effects;

    std::atomic<bool> running{false};   // set only by startEmulation, cleared by stopEmulation
    std::atomic<bool> quitting{false};  // set once at shutdown, never cleared
    std::thread emulationThread;        // present from startEmulation until stopEmulation
    bool powerOn = false;
    bool steppedWhileOff = false;

    Pacing pacing = Pacing::Deadline;
    AfterStepLocked afterStep = nullptr;  // optional, set while no thread runs
    void* afterStepContext = nullptr;
    std::atomic<uint64_t> cyclesRun{0};  // cycles runLoop has executed, over all its runs
};

// Starts the emulation thread unless it already runs.
void startEmulation(RunControl& run);

// Stops and joins the emulation thread if it runs; afterwards the calling (window) thread is the
// only user of the Machine. Must not be called on the emulation thread.
void stopEmulation(RunControl& run);

// The emulation thread's body: one locked step per instruction, paced at 500 kHz.
void runLoop(RunControl& run);

// F5: from Off, reset and power on (sound 17) and run; with the processor screen hidden, power
// off (sound 18); with it shown, pause or resume.
void togglePowerOrRun(RunControl& run, bool processorScreenShown);

// F6: pauses a running processor, then executes one instruction.
void stepInstruction(RunControl& run);

// F2 / the RESET key: sound 16 and a reset, in every run state.
void pressResetKey(RunControl& run);

// The board's power switch: off (sound 18), or on with the standard RAM cleared (sound 17).
void operatePowerSwitch(RunControl& run);

// Fits or removes the optional RAM under the lock, sets the check mark of menu item 203 and
// asks for a repaint.
void setOptionalRam(RunControl& run, bool fitted);

}  // namespace kobalux
