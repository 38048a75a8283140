// The trainer's run state and the emulation thread: the power switch, run and pause, single
// step, the RESET key and the optional RAM, and the processor running at 500 kHz in real time,
// on a thread of its own or, where there are no threads (a web page), in the page's frames.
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

// Who runs the processor while the trainer runs.
enum class RunDriver : uint8_t {
    Thread,  // the emulation thread (runLoop)
    Frames,  // the front end's frames: runFrame runs what wall time owes; no thread is started
};

// Threads where the platform has them, frames where it has none.
#if defined(__EMSCRIPTEN__)
inline constexpr RunDriver DefaultRunDriver = RunDriver::Frames;
#else
inline constexpr RunDriver DefaultRunDriver = RunDriver::Thread;
#endif

// The time between two frames that is the page's own wait, not debt: the gap of a 20 Hz screen.
// What is owed beyond it is debt, forgotten above 20 ms as on the thread.
inline constexpr uint32_t LongestFrameMs = 50;

// Where the frames stand (RunDriver::Frames). Window thread only.
struct FrameClock {
    bool started = false;     // false until the first frame after startEmulation
    uint64_t deadlineNs = 0;  // when the instructions run so far are due
    uint64_t lastRepaintUs = 0;
};

// Called by runLoop after every instruction with machineLock held and the instruction's cycle
// count; returning true ends the loop (stopEmulation must still be called to join the thread).
using AfterStepLocked = bool (*)(void* context, Machine& machine, unsigned cycles);

// Executes the next instruction in place of step, with machineLock held, for every instruction
// the run control runs (runLoop, runFrame, stepInstruction): a debugger that watches each one.
// Returns its cycles, 0 when it ran none (it stopped before it); setting stop ends a run there,
// and the run state becomes Paused (running cleared; the thread ends and is joined by the next
// startEmulation or stopEmulation).
using StepLocked = unsigned (*)(void* context, Machine& machine, bool& stop);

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

    RunDriver driver = DefaultRunDriver;  // set while the trainer is Off
    FrameClock frames;
    Pacing pacing = Pacing::Deadline;
    AfterStepLocked afterStep = nullptr;  // optional, set while no thread runs
    void* afterStepContext = nullptr;
    StepLocked stepper = nullptr;  // optional, set while no thread runs
    void* stepperContext = nullptr;
    std::atomic<uint64_t> cyclesRun{0};  // cycles runLoop has executed, over all its runs
};

// Starts the emulation thread unless it already runs (with the frames driver: sets running and
// lets the next frame start the clock).
void startEmulation(RunControl& run);

// Stops and joins the emulation thread if it runs (or has ended by itself and is not joined yet);
// afterwards the calling (window) thread is the only user of the Machine. Must not be called on
// the emulation thread.
void stopEmulation(RunControl& run);

// The emulation thread's body: one locked step per instruction, paced at 500 kHz.
void runLoop(RunControl& run);

// One frame of the frames driver at nowUs (a monotonic clock in microseconds): while running,
// executes the instructions wall time owes since the last frame as one batch under one hold of
// the lock (one locked step each while an afterStep hook or a stepper is set), under the
// thread's deadline rule (a debt of more than 20 ms beyond LongestFrameMs is forgotten, so a
// page hidden for a while does not race when it comes back), and asks for a repaint at most every
// RepaintIntervalMs. The first frame after startEmulation only starts the clock. Returns
// the cycles executed; 0 when not running or with the thread driver.
uint64_t runFrame(RunControl& run, uint64_t nowUs);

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
