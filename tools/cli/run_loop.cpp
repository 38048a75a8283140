#include "run_loop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <ostream>
#include <vector>
#include <thread>

#include "board/text_format.h"
#include "cpu/cpu.h"
#include "cpu/interpreter.h"
#include "debug/debug_view.h"
#include "loading/record_formats.h"
#include "shell/trainer.h"

namespace kobalux::cli {
namespace {

constexpr uint64_t NoLimit = std::numeric_limits<uint64_t>::max();

uint64_t saturatingAdd(uint64_t a, uint64_t b) {
    return b > NoLimit - a ? NoLimit : a + b;
}

// The stop conditions, checked at every instruction boundary with the counts since the
// program's start.
struct StopRule {
    uint64_t stepLimit;   // --steps, or no limit
    uint64_t cycleLimit;  // --cycles, or no limit
    uint64_t maxSteps;
    std::optional<uint16_t> untilPc;
    bool untilSwi;

    explicit StopRule(const RunOptions& o)
        : stepLimit(o.steps.value_or(NoLimit)),
          cycleLimit(o.cycles.value_or(NoLimit)),
          maxSteps(o.maxSteps),
          untilPc(o.untilPc),
          untilSwi(o.untilSwi) {}

    // The reason to stop before the next instruction, if any. machineLock held.
    std::optional<Stop> check(uint64_t steps, uint64_t cycles, const Machine& machine) const {
        if (steps >= stepLimit) return Stop::Steps;
        if (cycles >= cycleLimit) return Stop::Cycles;
        if (untilPc && steps > 0 && machine.cpu.pc == *untilPc) return Stop::UntilPc;
        if (untilSwi && swiFromRamLocked(machine)) {
            return machine.read(machine.cpu.pc) == 0x3F ? Stop::Swi : Stop::Undefined;
        }
        if (steps >= maxSteps) return Stop::Limit;
        return std::nullopt;
    }
};

// Where the counting starts. Without --do at once; with it at the program's first instruction:
// the first fetch at the DO address at or after the cycle its last digit is typed.
struct ProgramStart {
    bool awaited;          // a DO address is given and the program has not started yet
    uint16_t address;      // the DO address
    uint64_t typedAt = 0;  // the cycle at which its last digit is pressed
    uint64_t steps = 0;    // the counts of the whole run at the start
    uint64_t cycles = 0;

    explicit ProgramStart(const RunOptions& o)
        : awaited(o.doAddress.has_value()), address(o.doAddress.value_or(0)) {
        if (awaited) typedAt = doKeys(address).back().cycle;
    }

    bool isStartLocked(const Machine& machine, uint64_t runCycles) const {
        return runCycles >= typedAt && machine.cpu.pc == address;
    }
    bool tooLate(uint64_t runCycles) const { return runCycles >= typedAt + DoStartLimit; }

    void beginLocked(Machine& machine, const RunOptions& o, uint64_t runSteps, uint64_t runCycles) {
        awaited = false;
        steps = runSteps;
        cycles = runCycles;
        applyRegistersLocked(machine, o);
    }
};

// Key events in cycles of the whole run: presses (RESET included) through the same calls the
// window makes, and the releases of keys whose 500 ms are up on the cycle clock.
struct KeySchedule {
    std::vector<KeyEvent> keys;
    std::size_t next = 0;

    // The user's keys, which count from the program's start.
    void add(const std::vector<KeyEvent>& more, uint64_t offset) {
        for (const KeyEvent& key : more)
            keys.push_back({saturatingAdd(key.cycle, offset), key.key});
    }

    void applyDue(Trainer& t, RunEffects& effects) {
        releaseDueKeys(t.machine, t.io, effects, effects.nowMs());
        for (; next < keys.size() && keys[next].cycle <= effects.cycles; ++next) {
            const int key = keys[next].key;
            if (key == ResetKey) {
                pressResetKey(t.run);
            } else {
                const char16_t name = u"0123456789ABCDEF"[key];
                if (pressKey(t.machine, t.io, effects, name) == KeyPress::Dropped) {
                    effects.showWarning(u"kobalux-cli run: key " + std::u16string(1, name) +
                                            u"@" + decimalText(keys[next].cycle) +
                                            u" not pressed: " + decimalText(KeyQueueSize) +
                                            u" keys typed ahead were still waiting",
                                        {});
                }
            }
        }
    }

    // The cycle of the next press or release, or no limit.
    uint64_t nextEventCycle(const BoardIo& io) const {
        uint64_t at = next < keys.size() ? keys[next].cycle : NoLimit;
        const uint64_t keyEvent = nextKeyEventMs(io);
        if (keyEvent != UINT64_MAX) at = std::min(at, keyEvent * CyclesPerMs);
        return at;
    }
};

KeySchedule firstKeys(const RunOptions& o) {
    KeySchedule schedule;
    if (o.doAddress) {
        schedule.keys = doKeys(*o.doAddress);
    } else {
        schedule.add(o.keys, 0);
    }
    return schedule;
}

// What a stretch watches before each instruction: the PC reaching pc (from step pcFrom on) and
// an SWI from RAM coming next. machineLock held (the batch's).
template <bool WatchPc, bool WatchSwi>
struct StretchWatch {
    const Machine& machine;
    uint16_t pc;
    uint64_t pcFrom;
    uint64_t steps;  // at the boundary being looked at

    bool stopBefore(const CpuRegisters& registers) {
        if constexpr (WatchPc) {
            if (steps >= pcFrom && registers.pc == pc) return true;
            ++steps;
        }
        if constexpr (WatchSwi) {
            if (swiFromRamLocked(machine, registers.pc)) return true;
        }
        return false;
    }
};

// Runs one batch under the held lock until the step or cycle bound is reached, the PC reaches
// pc (when watched, from step pcFrom on) or an SWI from RAM is next (when watched). The bounds
// fold the stop conditions and the next key event together; the watch is compiled in only when
// something is watched.
template <bool WatchPc, bool WatchSwi>
void stepUntil(Machine& machine, uint64_t& steps, uint64_t& cycles, uint64_t stepEnd,
               uint64_t cycleEnd, uint16_t pc, uint64_t pcFrom) {
    if (steps >= stepEnd || cycles >= cycleEnd) return;
    StretchWatch<WatchPc, WatchSwi> watch{machine, pc, pcFrom, steps};
    const BatchResult ran = [&] {
        if constexpr (WatchPc || WatchSwi) {
            return runBatchLocked(machine, stepEnd - steps, cycleEnd - cycles, watch);
        } else {
            return runBatchLocked(machine, stepEnd - steps, cycleEnd - cycles);
        }
    }();
    steps += ran.instructions;
    cycles += ran.cycles;
}

void stepWatching(bool watchPc, bool watchSwi, Machine& machine, uint64_t& steps, uint64_t& cycles,
                  uint64_t stepEnd, uint64_t cycleEnd, uint16_t pc, uint64_t pcFrom) {
    if (watchPc && watchSwi) {
        stepUntil<true, true>(machine, steps, cycles, stepEnd, cycleEnd, pc, pcFrom);
    } else if (watchPc) {
        stepUntil<true, false>(machine, steps, cycles, stepEnd, cycleEnd, pc, pcFrom);
    } else if (watchSwi) {
        stepUntil<false, true>(machine, steps, cycles, stepEnd, cycleEnd, pc, pcFrom);
    } else {
        stepUntil<false, false>(machine, steps, cycles, stepEnd, cycleEnd, pc, pcFrom);
    }
}

// The stop watch the emulation thread runs after every instruction, inside its hold of
// machineLock. Only that thread touches its counters and start while the thread runs; the
// calling thread reads started and stop (atomics), and the start's counts after started.
struct RealtimeWatch {
    const RunOptions& options;
    StopRule rule;
    ProgramStart start;
    uint64_t steps = 0;  // of the whole run
    uint64_t cycles = 0;
    std::atomic<bool> started;
    std::atomic<bool> stopped{false};
    Stop stop = Stop::Limit;  // written before stopped is set

    explicit RealtimeWatch(const RunOptions& o)
        : options(o), rule(o), start(o), started(!o.doAddress) {}

    // The reason to stop at this boundary, if any; starts the program when it is due.
    std::optional<Stop> checkLocked(Machine& machine) {
        if (!started.load(std::memory_order_relaxed)) {
            if (!start.isStartLocked(machine, cycles)) {
                return start.tooLate(cycles) ? std::optional(Stop::NotStarted) : std::nullopt;
            }
            start.beginLocked(machine, options, steps, cycles);
            started.store(true, std::memory_order_release);
        }
        return rule.check(steps - start.steps, cycles - start.cycles, machine);
    }

    static bool afterStep(void* context, Machine& machine, unsigned instructionCycles) {
        auto& watch = *static_cast<RealtimeWatch*>(context);
        watch.cycles += instructionCycles;
        ++watch.steps;
        const std::optional<Stop> reason = watch.checkLocked(machine);
        if (!reason) return false;
        watch.stop = *reason;
        watch.stopped.store(true, std::memory_order_release);
        return true;
    }
};

// The program's instructions through the debugger: breakpoints, watchpoints, --until-pc as the
// address run to, --until-swi as its own test before each instruction, the trace.
struct DebuggedRun {
    const RunOptions& options;
    std::ostream* traceFile;
    const debug::SymbolIndex* symbols;  // for traceFile; may be null
    debug::Debugger debugger;
    uint64_t written = 0;  // trace entries written to traceFile

    DebuggedRun(const RunOptions& o, std::ostream* file, const debug::SymbolIndex* s)
        : options(o), traceFile(file), symbols(s) {
        for (uint16_t address : o.breakpoints) debugger.setBreakpoint(address, true);
        for (const debug::Watchpoint& w : o.watchpoints) debugger.addWatchpoint(w);
        // A live trace when every instruction is written; for the last few, the history's.
        debugger.setLiveTrace(file != nullptr);
        debugger.setRecording(file == nullptr && o.trace.has_value());
    }

    // The start: from here on the first boundary does not stop at a breakpoint. machineLock
    // held.
    void beginLocked(const Machine& machine, uint64_t steps) {
        debugger.resumeHereLocked(machine);
        written = debugger.position();
        (void)steps;
    }

    static bool swiNext(void*, const Machine& machine, const CpuRegisters& registers) {
        return swiFromRamLocked(machine, registers.pc);
    }

    // Runs a stretch as stepUntil does; a stop of the debugger's is returned. machineLock held.
    std::optional<Stop> run(Machine& machine, BoardIo& io, uint64_t& steps, uint64_t& cycles,
                            uint64_t stepEnd, uint64_t cycleEnd) {
        if (steps >= stepEnd || cycles >= cycleEnd) return std::nullopt;
        if (options.untilPc) debugger.runTo(*options.untilPc);
        const debug::ExtraStop extra{options.untilSwi ? &swiNext : nullptr, nullptr};
        // Written out as it goes, a trace ring at a time.
        const uint64_t stepsBound =
            traceFile != nullptr ? std::min<uint64_t>(stepEnd - steps, debug::TraceCapacity)
                                 : stepEnd - steps;
        const debug::DebugRun ran =
            debugger.runLocked(machine, io, stepsBound, cycleEnd - cycles, extra);
        steps += ran.instructions;
        cycles += ran.cycles;
        if (traceFile != nullptr) writeTrace();
        switch (ran.stop.reason) {
            case debug::StopReason::Breakpoint:
                return Stop::Break;
            case debug::StopReason::Watchpoint:
                return Stop::Watch;
            case debug::StopReason::RunTo:
                return Stop::UntilPc;
            case debug::StopReason::Extra:
                return machine.read(machine.cpu.pc) == 0x3F ? Stop::Swi : Stop::Undefined;
            default:
                return std::nullopt;
        }
    }

    void writeTrace() {
        const debug::TraceRing& trace = debugger.traceLocked();
        const uint64_t end = trace.end();
        for (const debug::TraceEntry& entry : trace.before(end, static_cast<std::size_t>(end - written))) {
            *traceFile << (symbols != nullptr ? debug::traceEntryJson(entry, *symbols)
                                              : debug::traceEntryJson(entry))
                       << '\n';
        }
        written = end;
    }

    std::vector<debug::TraceEntry> lastLocked() {
        if (!options.trace) return {};
        const debug::TraceRing& trace = debugger.traceLocked();
        return trace.before(trace.end(), *options.trace);
    }
};

}  // namespace

const char* stopName(Stop stop) {
    switch (stop) {
        case Stop::Steps:
            return "steps";
        case Stop::Cycles:
            return "cycles";
        case Stop::UntilPc:
            return "until-pc";
        case Stop::Swi:
            return "swi";
        case Stop::Undefined:
            return "undefined";
        case Stop::Break:
            return "break";
        case Stop::Watch:
            return "watch";
        case Stop::Limit:
            return "limit";
        case Stop::NotStarted:
            break;
    }
    return "not-started";
}

void RunEffects::showWarning(std::u16string_view text, std::u16string_view) {
    err_ << encodeUtf8(text) << "\n";
}

bool swiFromRamLocked(const Machine& machine) { return swiFromRamLocked(machine, machine.cpu.pc); }

bool swiFromRamLocked(const Machine& machine, uint16_t pc) {
    if (pc >= 0x0200 || (pc >= 0x0180 && !machine.optionalRamEnabled)) return false;
    return OpcodeTable[machine.read(pc)].handler == OpcodeTable[0x3F].handler;
}

void applyRegistersLocked(Machine& machine, const RunOptions& o) {
    CpuRegisters& r = machine.cpu;
    if (o.a) r.a = *o.a;
    if (o.b) r.b = *o.b;
    if (o.x) r.x = *o.x;
    if (o.sp) r.sp = *o.sp;
    if (o.ccr) r.ccr = *o.ccr;
    if (o.pc) r.pc = *o.pc;
}

std::vector<KeyEvent> doKeys(uint16_t address) {
    std::vector<KeyEvent> keys{{DoKeyPeriod, 0xD}};
    for (int digit = 0; digit < 4; ++digit) {
        keys.push_back({DoKeyPeriod * (2 + digit), address >> (12 - 4 * digit) & 0xF});
    }
    return keys;
}

// Unthrottled on this thread: machineLock is held for whole stretches of instructions and
// released only where a key event falls, so that key presses go through the same locked calls
// as in the window.
RunResult runHeadless(Trainer& t, RunEffects& effects, const RunOptions& o, std::ostream* traceFile,
                      const debug::SymbolIndex* symbols) {
    const StopRule rule(o);
    ProgramStart start(o);
    KeySchedule schedule = firstKeys(o);
    Machine& machine = t.machine;
    uint64_t steps = 0;  // of the whole run
    uint64_t cycles = 0;
    std::optional<DebuggedRun> debugged;
    if (debugging(o)) debugged.emplace(o, traceFile, symbols);
    // The result at a stop, with the debugger's hit and trace when there is one.
    const auto result = [&](Stop stop) {
        RunResult r{steps - start.steps, cycles - start.cycles, start.cycles, stop, {}, {}};
        if (debugged) {
            r.hit = debugged->debugger.lastStop();
            r.trace = debugged->lastLocked();
        }
        return r;
    };
    while (true) {
        effects.cycles = cycles;
        schedule.applyDue(t, effects);  // key events come first at a boundary
        std::lock_guard<std::mutex> hold(machine.machineLock);
        if (start.awaited) {
            if (start.isStartLocked(machine, cycles)) {
                start.beginLocked(machine, o, steps, cycles);
                if (debugged) debugged->beginLocked(machine, steps);
                schedule.add(o.keys, cycles);
                continue;  // the user's first keys may be due at this very boundary
            }
            if (start.tooLate(cycles)) return {0, 0, cycles, Stop::NotStarted, {}, {}};
            const uint64_t cycleEnd =
                std::min(schedule.nextEventCycle(t.io), start.typedAt + DoStartLimit);
            // Stretches end at every key event, so none runs across the last digit's press.
            stepWatching(cycles >= start.typedAt, false, machine, steps, cycles, NoLimit, cycleEnd,
                         start.address, 0);
            continue;
        }
        if (const auto stop = rule.check(steps - start.steps, cycles - start.cycles, machine)) {
            return result(*stop);
        }
        const uint64_t stepEnd =
            saturatingAdd(start.steps, std::min(rule.stepLimit, rule.maxSteps));
        const uint64_t cycleEnd =
            std::min(saturatingAdd(start.cycles, rule.cycleLimit), schedule.nextEventCycle(t.io));
        if (debugged) {
            if (steps == start.steps && !start.awaited) debugged->beginLocked(machine, steps);
            if (const auto stop = debugged->run(machine, t.io, steps, cycles, stepEnd, cycleEnd)) {
                return result(*stop);
            }
            continue;
        }
        stepWatching(rule.untilPc.has_value(), rule.untilSwi, machine, steps, cycles, stepEnd,
                     cycleEnd, rule.untilPc.value_or(0), start.steps + 1);
    }
}

// In real time on the emulation thread, paced as in the window; this thread presses and
// releases the keys as the cycle count passes them (to within about a millisecond).
RunResult runRealtime(Trainer& t, RunEffects& effects, const RunOptions& o) {
    RealtimeWatch watch(o);
    if (!o.doAddress) {
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        if (const auto now = watch.rule.check(0, 0, t.machine)) return {0, 0, 0, *now, {}, {}};
    }
    KeySchedule schedule = firstKeys(o);
    bool userKeysAdded = !o.doAddress;
    RunControl& run = t.run;
    const uint64_t startCycles = run.cyclesRun.load();
    run.afterStep = &RealtimeWatch::afterStep;
    run.afterStepContext = &watch;
    run.powerOn = true;
    startEmulation(run);
    while (!watch.stopped.load(std::memory_order_acquire)) {
        if (!userKeysAdded && watch.started.load(std::memory_order_acquire)) {
            schedule.add(o.keys, watch.start.cycles);
            userKeysAdded = true;
        }
        effects.cycles = run.cyclesRun.load() - startCycles;
        schedule.applyDue(t, effects);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stopEmulation(run);
    run.afterStep = nullptr;
    if (watch.stop == Stop::NotStarted) return {0, 0, watch.cycles, Stop::NotStarted, {}, {}};
    return {watch.steps - watch.start.steps, watch.cycles - watch.start.cycles, watch.start.cycles,
            watch.stop, {}, {}};
}

}  // namespace kobalux::cli
