// The debugger: breakpoints and watchpoints that live in the emulator and never in the program's
// memory (a program runs byte for byte as it would without them), stepping over and out, running
// to an address, the trace, the history that stepping back runs on, and a cycle stopwatch.
//
// Instructions run through runLocked: the window's emulation thread runs one at a time in it
// (debug_run.h installs it as the run control's stepper), kobalux-cli runs long batches. Each
// batch is the interpreter's own, watched only for what is set: with nothing set it is the
// unwatched batch; breakpoints are its stop addresses, which cost nothing where the program
// does not go, watchpoints add a test of each data access, the trace a record per instruction.
//
// Outside changes (a key, a load, RAM entry, RESET: anything between two instructions that the
// processor did not do) are noticed when the debugger next looks at the machine (runLocked,
// goToLocked, syncLocked) by comparing it with the state it left, and kept in the history, so
// that going back and forward again passes through them exactly as they happened.
//
// Thread affinity: every member is guarded by Machine::machineLock; the *Locked functions run
// with it held, the others take nothing and must be called with it held too, or while no
// emulation thread runs. stopCount may be read from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/board_io.h"
#include "board/machine.h"
#include "cpu/cpu.h"
#include "debug/history.h"
#include "debug/points.h"
#include "debug/trace.h"

namespace kobalux::debug {

enum class StopReason : uint8_t {
    None,        // the run's bounds ended it
    Step,        // a single step
    Breakpoint,  // before the instruction at a breakpoint
    Watchpoint,  // right after an instruction that touched a watched address
    StepOver,    // a JSR or BSR has returned
    StepOut,     // the subroutine has returned
    RunTo,       // before the instruction at the address run to
    Pause,       // the user paused
    Extra,       // the caller's own test (ExtraStop) said so
};

// "break", "watch", "step", "step-over", "step-out", "run-to", "pause", "extra", "" for None.
const char* stopReasonName(StopReason reason);

struct WatchHit {
    Watchpoint watchpoint;
    uint16_t address = 0;
    bool write = false;
    uint8_t before = 0;  // a write: the byte the address held before it
    uint8_t value = 0;   // the byte read or written
    uint16_t pc = 0;     // the instruction that did it
};

struct StopInfo {
    StopReason reason = StopReason::None;
    uint64_t position = 0;  // the boundary of the history it stopped at
    uint16_t pc = 0;
    std::optional<WatchHit> hit;  // for Watchpoint
};

struct DebugRun {
    uint64_t instructions = 0;
    uint64_t cycles = 0;
    StopInfo stop;  // reason None when the bounds ended the run
};

// A test of the caller's own before each instruction (after the first, and before the first as
// well): kobalux-cli's --until-pc and --until-swi. machineLock held; registers are current, the
// Machine's own may not be.
struct ExtraStop {
    bool (*before)(void* context, const Machine& machine, const CpuRegisters& registers) = nullptr;
    void* context = nullptr;
};

enum class Goal : uint8_t { None, StepOver, StepOut, RunTo };

class Debugger {
public:
    Debugger();
    ~Debugger();
    Debugger(const Debugger&) = delete;
    Debugger& operator=(const Debugger&) = delete;

    // --- What stops a run ---
    void setBreakpoint(uint16_t address, bool on);
    bool hasBreakpoint(uint16_t address) const { return breakSet_.contains(address); }
    const std::set<uint16_t>& breakpoints() const { return breakpoints_; }
    void clearBreakpoints();

    void addWatchpoint(const Watchpoint& watchpoint);
    void removeWatchpoint(std::size_t index);
    void clearWatchpoints();
    const std::vector<Watchpoint>& watchpoints() const { return watchpoints_; }
    // True when a watchpoint covers the address (for a memory view to mark it).
    bool isWatched(uint16_t address) const {
        return readSet_.contains(address) || writeSet_.contains(address);
    }

    // Step over the instruction at pc: for a JSR or BSR, the goal of running until it has
    // returned (to the instruction after it, or wherever an RTS or RTI brings the stack back to
    // where it was, as OUTSTR returns after its string) and true; false for any other
    // instruction, which a single step runs.
    bool stepOverLocked(const Machine& machine);
    // The goal of running until the current subroutine returns: an RTS or RTI that leaves the
    // stack above where it is now.
    void stepOutLocked(const Machine& machine);
    void runTo(uint16_t address);
    void clearGoal();
    Goal goal() const { return goal_; }

    // --- Running ---
    // Runs from the PC until maxInstructions have run, maxCycles have passed (the last
    // instruction may end past them), or something stops it. A breakpoint (or the address run
    // to) at the PC does not stop the first instruction when the last stop was at this very
    // boundary: the run goes on from a stop. A goal is forgotten once any stop ends the run.
    // Inside the history (after going back) the run follows it, outside changes included,
    // until it is back at the present; from there on it is live again.
    DebugRun runLocked(Machine& machine, BoardIo& io, uint64_t maxInstructions,
                       uint64_t maxCycles = NoCycleLimit, ExtraStop extra = {});
    // Takes the run that the next runLocked starts as going on from a stop here: a breakpoint
    // at the PC does not stop its first instruction.
    void resumeHereLocked(const Machine& machine);
    // Keeps a stop made outside runLocked (a single step, a pause) as the last stop.
    void noteStopLocked(const Machine& machine, StopReason reason);
    const StopInfo& lastStop() const { return lastStop_; }
    // Goes up by one with every stop; any thread may read it.
    uint64_t stopCount() const { return stopCount_.load(std::memory_order_acquire); }

    // --- The trace ---
    // The last TraceCapacity instructions up to position(). With the history recording, the
    // trace is worked out from it when asked for (running the instructions again from a state
    // kept, on a machine of the debugger's own), so that a run pays nothing for it; without
    // it, only a live trace is kept.
    const TraceRing& traceLocked();
    // Every instruction recorded as it runs, for a caller that wants each one (kobalux-cli's
    // --trace-file reads the trace after every batch of at most TraceCapacity instructions).
    void setLiveTrace(bool on);
    bool liveTrace() const { return liveTrace_; }

    // --- The history and stepping back ---
    // With recording on (the default) states are kept to step back to. Turning it off forgets
    // the history; turning it on starts one at the next look at the machine.
    void setRecording(bool on);
    bool recording() const { return recording_; }
    // Notes an outside change since the debugger last looked, if any. runLocked and
    // goToLocked do it first.
    void syncLocked(const Machine& machine, const BoardIo& io);
    // The boundary the machine stands at: instructions run since the history began.
    uint64_t position() const { return position_; }
    uint64_t historyStart() const { return history_.start(); }
    uint64_t historyEnd() const { return std::max(history_.end(), position_); }
    // Puts the machine where it stood at boundary target (historyStart() .. historyEnd()),
    // exactly; false, changing nothing, when the history does not reach it.
    bool goToLocked(Machine& machine, BoardIo& io, uint64_t target);
    // The boundary of the last stop before the current one, if the history reaches it.
    std::optional<uint64_t> previousStop() const { return history_.stopBefore(position_); }
    const History& history() const { return history_; }
    void setSnapshotLimit(std::size_t limit) { history_.setSnapshotLimit(limit); }

    // --- Counting ---
    uint64_t cycles() const { return cycles_; }  // since the debugger began, at position()
    uint64_t stopwatchCycles() const { return cycles_ - std::min(cycles_, stopwatchCycles_); }
    uint64_t stopwatchInstructions() const {
        return position_ - std::min(position_, stopwatchPosition_);
    }
    void resetStopwatch() {
        stopwatchCycles_ = cycles_;
        stopwatchPosition_ = position_;
    }

private:
    template <unsigned Features>
    friend struct SessionWatch;

    // One batch of the interpreter watched for features; ends at a stop or the bounds.
    template <unsigned Features>
    DebugRun runBatch(Machine& machine, uint64_t maxInstructions, uint64_t maxCycles,
                      ExtraStop extra);
    void stop(StopInfo info);
    void rebuildAccessSets();
    // Why the run stops at the boundary it starts from, if it does.
    std::optional<StopInfo> stopAtStart(const Machine& machine, ExtraStop extra,
                                        bool resuming) const;
    void lookedLocked(const Machine& machine, const BoardIo& io);
    void rebuildTrace();

    std::set<uint16_t> breakpoints_;
    AddressSet breakSet_;
    AddressSet stopSet_;  // the breakpoints and, while running to one, that address
    std::vector<Watchpoint> watchpoints_;
    AddressSet readSet_;
    AddressSet writeSet_;

    Goal goal_ = Goal::None;
    uint16_t goalPc_ = 0;  // StepOver: the instruction after the call; RunTo: the address
    uint16_t goalSp_ = 0;  // StepOver, StepOut: the stack pointer it started with

    bool liveTrace_ = false;
    TraceRing trace_;
    // What trace_ holds when not live: the trace up to this boundary of this history.
    std::optional<std::pair<uint64_t, uint64_t>> traceBuilt_;
    uint64_t historyChanges_ = 0;  // goes up whenever the history forgets or takes a change
    struct Replay;
    std::unique_ptr<Replay> replay_;  // the machine the trace is worked out on

    bool recording_ = true;
    History history_;
    MachineState expected_;  // what the machine should look like at the next look
    bool looked_ = false;    // expected_ holds something

    uint64_t position_ = 0;
    uint64_t cycles_ = 0;
    uint64_t stopwatchCycles_ = 0;
    uint64_t stopwatchPosition_ = 0;

    StopInfo lastStop_;
    // Where the next run goes on from a stop (its boundary and PC): no breakpoint stops there.
    std::optional<std::pair<uint64_t, uint16_t>> resumeAt_;
    std::atomic<uint64_t> stopCount_{0};
};

}  // namespace kobalux::debug
