#include "debug/debugger.h"

#include <utility>

#include "cpu/interpreter.h"

namespace kobalux::debug {
namespace {

// What a batch is watched for. The batch of each combination in use is compiled on its own.
constexpr unsigned Break = 1;  // the PC after each instruction against the breakpoints
constexpr unsigned Log = 2;    // data accesses against the watchpoints
constexpr unsigned Trace = 4;  // a trace entry per instruction (implies Log, for the writes)
constexpr unsigned Goals = 8;  // step over, step out, run to and the caller's own test

bool isReturn(uint8_t opcode) {
    return opcode == 0x39 || opcode == 0x3B;
}  // RTS, RTI

bool isCall(uint8_t opcode) {
    return opcode == 0x8D || opcode == 0xAD || opcode == 0xBD;
}

}  // namespace

const char* stopReasonName(StopReason reason) {
    switch (reason) {
        case StopReason::None:
            return "";
        case StopReason::Step:
            return "step";
        case StopReason::Breakpoint:
            return "break";
        case StopReason::Watchpoint:
            return "watch";
        case StopReason::StepOver:
            return "step-over";
        case StopReason::StepOut:
            return "step-out";
        case StopReason::RunTo:
            return "run-to";
        case StopReason::Pause:
            return "pause";
        case StopReason::Extra:
            break;
    }
    return "extra";
}

// The trace's record of each instruction a batch runs: begun as it is fetched (its address and
// bytes), finished at the next boundary with the registers it left and the writes the log noted.
struct TraceRecorder {
    TraceRecord* ring;
    uint64_t number;  // of the next instruction fetched
    // Stands for the record before the first, so that the first boundary needs no test.
    TraceRecord scratch{};
    TraceRecord* current = &scratch;

    KOBALUX_ALWAYS_INLINE void fetched(uint16_t pc, const uint8_t* bytes) {
        TraceRecord& record = ring[number++ % TraceCapacity];
        record.pc = pc;
        record.bytes = {bytes[0], bytes[1], bytes[2]};
        current = &record;
    }

    KOBALUX_ALWAYS_INLINE void finishLast(const CpuRegisters& r, const DataAccessLog& log) {
        TraceRecord& record = *current;
        record.after = r;
        record.writeCount = log.writeCount;
        if (log.writeCount != 0) record.writes = log.writes;
    }

    bool ranAny() const { return current != &scratch; }
};

// The watch of a trace rebuilt from the history: records every instruction, stops at nothing.
struct ReplayTraceWatch {
    TraceRecorder recorder;
    DataAccessLog log{};

    KOBALUX_ALWAYS_INLINE bool stopBefore(const CpuRegisters& r) {
        recorder.finishLast(r, log);
        log.clear();
        return false;
    }
    DataAccessLog* accessLog() { return &log; }
    KOBALUX_ALWAYS_INLINE void fetched(uint16_t pc, const uint8_t* bytes) {
        recorder.fetched(pc, bytes);
    }
};

// The watch of a debugger's batch. Breakpoints and the address run to are the batch's stop
// addresses, which cost nothing where the program does not go; a watched access is looked at
// before the next instruction, from the log; the trace's entry for an instruction is begun as
// it is fetched and finished before the next one. The registers are the batch's own, kept in
// host registers: nothing keeps their address or hands it to code that is not compiled into the
// loop, and what is rare (a watched access, a goal, the caller's test) is worked out of line.
template <unsigned Features>
struct SessionWatch {
    static constexpr bool Traced = (Features & Trace) != 0;
    static constexpr bool Logged = (Features & (Log | Trace)) != 0;

    Debugger& d;
    const Machine& machine;
    ExtraStop extra;
    const uint64_t* stops;   // the breakpoints, and the address run to
    TraceRecorder recorder;  // Traced
    uint16_t lastPc = 0;     // Logged: the instruction the log's accesses are of
    bool started = false;    // Goals: an instruction has run
    DataAccessLog log{};
    StopInfo stop{};

    KOBALUX_ALWAYS_INLINE bool stopBefore(const CpuRegisters& r) {
        if constexpr (Traced) {
            recorder.finishLast(r, log);
            if (log.hit) {
                lastPc = recorder.current->pc;
                if (accessesStop(r.pc)) return true;
            } else {
                log.clear();
            }
        } else if constexpr (Logged) {
            if (log.hit && accessesStop(r.pc)) return true;
        }
        if constexpr ((Features & Goals) != 0) {
            if (started && d.goal_ != Goal::None && goalReached(r.pc, r.sp)) return true;
            if (extra.before != nullptr && extraStops(CpuRegisters(r))) return true;
            started = true;
        }
        if constexpr (Logged && !Traced) lastPc = r.pc;
        return false;
    }

    DataAccessLog* accessLog() requires(Logged) { return &log; }

    const uint64_t* stopAddresses() requires((Features & Break) != 0) { return stops; }

    bool stopAt(const CpuRegisters& r) requires((Features & Break) != 0) {
        return stopAt(d.goal_ == Goal::RunTo && r.pc == d.goalPc_ ? StopReason::RunTo
                                                                  : StopReason::Breakpoint,
                      r.pc);
    }

    KOBALUX_ALWAYS_INLINE void fetched(uint16_t pc, const uint8_t* bytes) requires(Traced) {
        recorder.fetched(pc, bytes);
    }

    // After the batch: the last instruction's entry, accesses and goal, which no next
    // instruction has looked at. registers: the batch's, written back into the Machine.
    void finish(const CpuRegisters& registers) {
        if (stop.reason != StopReason::None) return;
        if constexpr (Traced) {
            if (!recorder.ranAny()) return;
        }
        if constexpr ((Features & Goals) != 0) {
            if (!started) return;
            extra = {};  // the caller's test is for before an instruction, which runLocked asks
        }
        stopBefore(registers);
    }

    [[gnu::noinline]] bool stopAt(StopReason reason, uint16_t pc) {
        stop = {reason, 0, pc, std::nullopt};
        return true;
    }

    // A watched access among those the log noted of the instruction at lastPc; empties it.
    [[gnu::noinline]] bool accessesStop(uint16_t pc) {
        const auto match = [&](const DataAccessLog::Access& access, bool write) {
            for (const Watchpoint& w : d.watchpoints_) {
                if (!w.watches(access.address, write, access.value)) continue;
                stop = {StopReason::Watchpoint, 0, pc,
                        WatchHit{w, access.address, write, access.before, access.value, lastPc}};
                return true;
            }
            return false;
        };
        bool hit = false;
        for (uint8_t i = 0; i < log.writeCount && !hit; ++i) {
            hit = d.writeSet_.contains(log.writes[i].address) && match(log.writes[i], true);
        }
        for (uint8_t i = 0; i < log.readCount && !hit; ++i) {
            hit = match(log.reads[i], false);  // the read filter is the read set
        }
        log.clear();
        return hit;
    }

    // The goal of the run reached at this boundary, after the instruction that ran last.
    [[gnu::noinline]] bool goalReached(uint16_t pc, uint16_t sp) {
        const bool returned = isReturn(Traced ? recorder.current->bytes[0] : machine.read(lastPc));
        StopReason reason = StopReason::None;
        switch (d.goal_) {
            case Goal::None:
            case Goal::RunTo:  // a stop address
                break;
            case Goal::StepOver:
                if (sp == d.goalSp_ && (pc == d.goalPc_ || returned)) reason = StopReason::StepOver;
                break;
            case Goal::StepOut:
                if (returned && sp > d.goalSp_) reason = StopReason::StepOut;
                break;
        }
        return reason != StopReason::None && stopAt(reason, pc);
    }

    [[gnu::noinline]] bool extraStops(CpuRegisters registers) {
        return extra.before(extra.context, machine, registers) &&
               stopAt(StopReason::Extra, registers.pc);
    }
};

// The machine a trace is worked out on, apart from the trainer's.
struct Debugger::Replay {
    Machine machine;
    BoardIo io;
    Replay() { installIoHooks(machine, io); }
};

Debugger::Debugger() = default;
Debugger::~Debugger() = default;

void Debugger::setLiveTrace(bool on) {
    liveTrace_ = on;
    trace_.clear();
    traceBuilt_.reset();
}

const TraceRing& Debugger::traceLocked() {
    if (liveTrace_ || !recording_ || history_.empty()) return trace_;
    const std::pair built(position_, historyChanges_);
    if (traceBuilt_ != built) {
        rebuildTrace();
        traceBuilt_ = built;
    }
    return trace_;
}

void Debugger::rebuildTrace() {
    const uint64_t to = position_;
    const uint64_t from = std::max(history_.start(), to > TraceCapacity ? to - TraceCapacity : 0);
    trace_.clear();
    const Snapshot* start = history_.latestAtOrBefore(from);
    if (start == nullptr) return;
    if (replay_ == nullptr) replay_ = std::make_unique<Replay>();
    Machine& machine = replay_->machine;
    BoardIo& io = replay_->io;
    restoreLocked(start->state, machine, io);
    uint64_t position = start->position;
    uint64_t cycles = start->cycles;
    // As runLocked follows the history: the processor alone between the outside changes, each
    // of them put back where it came. Up to from untraced, then every instruction recorded.
    while (position < to) {
        uint64_t bound = to - position;
        if (const std::optional<uint64_t> change = history_.nextOutsideChangeAfter(position)) {
            bound = std::min(bound, *change - position);
        }
        if (position < from) bound = std::min(bound, from - position);
        BatchResult ran;
        if (position < from) {
            ran = runBatchLocked(machine, bound);
        } else {
            trace_.beginBatch(position, cycles);
            ReplayTraceWatch watch{{trace_.records(), position}};
            static const std::vector<uint8_t> nothing(0x10000, 0);
            watch.log.watchedReads = nothing.data();
            watch.log.watchedWrites = nothing.data();
            watch.log.everyWrite = true;
            ran = runBatchLocked(machine, bound, NoCycleLimit, watch);
            if (watch.recorder.ranAny()) watch.stopBefore(machine.cpu);
            trace_.noteEnd(position + ran.instructions, cycles + ran.cycles);
        }
        position += ran.instructions;
        cycles += ran.cycles;
        if (ran.instructions == 0) break;
        if (const Snapshot* change = history_.outsideChangeAt(position)) {
            restoreLocked(change->state, machine, io);
        }
    }
}

void Debugger::setBreakpoint(uint16_t address, bool on) {
    if (on) {
        breakpoints_.insert(address);
    } else {
        breakpoints_.erase(address);
    }
    breakSet_.set(address, on);
    stopSet_.set(address, on || (goal_ == Goal::RunTo && goalPc_ == address));
}

void Debugger::clearBreakpoints() {
    breakpoints_.clear();
    breakSet_.clear();
    stopSet_.clear();
    if (goal_ == Goal::RunTo) stopSet_.set(goalPc_, true);
}

void Debugger::addWatchpoint(const Watchpoint& watchpoint) {
    if (std::find(watchpoints_.begin(), watchpoints_.end(), watchpoint) != watchpoints_.end()) {
        return;
    }
    watchpoints_.push_back(watchpoint);
    rebuildAccessSets();
}

void Debugger::removeWatchpoint(std::size_t index) {
    if (index >= watchpoints_.size()) return;
    watchpoints_.erase(watchpoints_.begin() + static_cast<std::ptrdiff_t>(index));
    rebuildAccessSets();
}

void Debugger::clearWatchpoints() {
    watchpoints_.clear();
    rebuildAccessSets();
}

void Debugger::rebuildAccessSets() {
    readSet_.clear();
    writeSet_.clear();
    for (const Watchpoint& w : watchpoints_) {
        if (static_cast<uint8_t>(w.access) & static_cast<uint8_t>(Access::Read)) {
            readSet_.setRange(w.first, w.last);
        }
        if (static_cast<uint8_t>(w.access) & static_cast<uint8_t>(Access::Write)) {
            writeSet_.setRange(w.first, w.last);
        }
    }
}

bool Debugger::stepOverLocked(const Machine& machine) {
    const uint16_t pc = machine.cpu.pc;
    const uint8_t opcode = machine.read(pc);
    if (!isCall(opcode)) return false;
    clearGoal();
    goal_ = Goal::StepOver;
    goalPc_ = static_cast<uint16_t>(pc + OpcodeTable[opcode].length);
    goalSp_ = machine.cpu.sp;
    return true;
}

void Debugger::stepOutLocked(const Machine& machine) {
    clearGoal();
    goal_ = Goal::StepOut;
    goalSp_ = machine.cpu.sp;
}

void Debugger::runTo(uint16_t address) {
    clearGoal();
    goal_ = Goal::RunTo;
    goalPc_ = address;
    stopSet_.set(address, true);
}

void Debugger::clearGoal() {
    if (goal_ == Goal::RunTo) stopSet_.set(goalPc_, breakSet_.contains(goalPc_));
    goal_ = Goal::None;
}

void Debugger::stop(StopInfo info) {
    lastStop_ = std::move(info);
    resumeAt_ = std::pair(lastStop_.position, lastStop_.pc);
    clearGoal();
    if (recording_) history_.noteStop(lastStop_.position);
    stopCount_.fetch_add(1, std::memory_order_release);
}

void Debugger::noteStopLocked(const Machine& machine, StopReason reason) {
    stop({reason, position_, machine.cpu.pc, std::nullopt});
}

void Debugger::resumeHereLocked(const Machine& machine) {
    resumeAt_ = std::pair(position_, machine.cpu.pc);
}

std::optional<StopInfo> Debugger::stopAtStart(const Machine& machine, ExtraStop extra,
                                              bool resuming) const {
    const uint16_t pc = machine.cpu.pc;
    if (!resuming) {
        if (breakSet_.contains(pc)) return StopInfo{StopReason::Breakpoint, position_, pc, {}};
        if (goal_ == Goal::RunTo && pc == goalPc_) {
            return StopInfo{StopReason::RunTo, position_, pc, {}};
        }
    }
    if (extra.before != nullptr && extra.before(extra.context, machine, machine.cpu)) {
        return StopInfo{StopReason::Extra, position_, pc, {}};
    }
    return std::nullopt;
}

template <unsigned Features>
DebugRun Debugger::runBatch(Machine& machine, uint64_t maxInstructions, uint64_t maxCycles,
                            ExtraStop extra) {
    if constexpr (Features == 0) {
        const BatchResult ran = runBatchLocked(machine, maxInstructions, maxCycles);
        return {ran.instructions, ran.cycles, {}};
    } else {
        if constexpr ((Features & Trace) != 0) trace_.beginBatch(position_, cycles_);
        SessionWatch<Features> watch{
            *this, machine, extra, stopSet_.words(), {trace_.records(), position_}};
        watch.log.watchedReads = readSet_.bytes();
        watch.log.watchedWrites = writeSet_.bytes();
        watch.log.everyWrite = (Features & Trace) != 0;
        const BatchResult ran = runBatchLocked(machine, maxInstructions, maxCycles, watch);
        watch.finish(machine.cpu);
        if constexpr ((Features & Trace) != 0) {
            trace_.noteEnd(position_ + ran.instructions, cycles_ + ran.cycles);
        }
        DebugRun out{ran.instructions, ran.cycles, watch.stop};
        out.stop.position = position_ + ran.instructions;  // the boundary after the last one
        return out;
    }
}

DebugRun Debugger::runLocked(Machine& machine, BoardIo& io, uint64_t maxInstructions,
                             uint64_t maxCycles, ExtraStop extra) {
    syncLocked(machine, io);
    DebugRun total;
    if (maxInstructions == 0 || maxCycles == 0) return total;
    const bool resuming = resumeAt_ == std::pair(position_, machine.cpu.pc);
    resumeAt_.reset();
    if (const std::optional<StopInfo> now = stopAtStart(machine, extra, resuming)) {
        stop(*now);
        total.stop = lastStop_;
        lookedLocked(machine, io);
        return total;
    }
    while (total.instructions < maxInstructions && total.cycles < maxCycles) {
        const bool live = position_ >= history_.end();
        uint64_t bound = maxInstructions - total.instructions;
        if (recording_ && live) {
            bound = std::min(bound, SnapshotInterval - position_ % SnapshotInterval);
        } else if (recording_) {
            bound = std::min(bound, history_.end() - position_);
            if (const std::optional<uint64_t> change = history_.nextOutsideChangeAfter(position_)) {
                bound = std::min(bound, *change - position_);
            }
        }
        const bool record = liveTrace_ && live;
        const uint64_t cyclesLeft = maxCycles - total.cycles;
        // Going on from a stop: the first instruction runs alone, past its own stop address.
        const bool skipStop =
            resuming && total.instructions == 0 && stopSet_.contains(machine.cpu.pc);
        const uint16_t skipped = machine.cpu.pc;
        if (skipStop) {
            bound = 1;
            stopSet_.set(skipped, false);
        }
        DebugRun ran;
        if ((goal_ != Goal::None || extra.before != nullptr) && record) {
            ran = runBatch<Break | Log | Trace | Goals>(machine, bound, cyclesLeft, extra);
        } else if (goal_ != Goal::None || extra.before != nullptr) {
            ran = runBatch<Break | Log | Goals>(machine, bound, cyclesLeft, extra);
        } else if (record) {
            ran = runBatch<Break | Log | Trace>(machine, bound, cyclesLeft, extra);
        } else if (!watchpoints_.empty()) {
            ran = runBatch<Break | Log>(machine, bound, cyclesLeft, extra);
        } else if (!breakpoints_.empty() || goal_ == Goal::RunTo) {
            ran = runBatch<Break>(machine, bound, cyclesLeft, extra);
        } else {
            ran = runBatch<0>(machine, bound, cyclesLeft, extra);
        }
        if (skipStop) stopSet_.set(skipped, true);
        total.instructions += ran.instructions;
        total.cycles += ran.cycles;
        position_ += ran.instructions;
        cycles_ += ran.cycles;
        if (recording_ && live) {
            history_.advanceTo(position_);
            if (position_ % SnapshotInterval == 0 && ran.instructions > 0) {
                history_.keep(position_, cycles_, captureLocked(machine, io, history_.lastState()),
                              false);
            }
        } else if (recording_) {
            // Back where an outside change came: it comes again, as it came then.
            if (const Snapshot* change = history_.outsideChangeAt(position_)) {
                restoreLocked(change->state, machine, io);
            }
        }
        if (ran.stop.reason != StopReason::None) {
            stop(ran.stop);
            total.stop = lastStop_;
            break;
        }
        if (ran.instructions == 0) break;  // nothing ran: the cycle bound was 0
    }
    lookedLocked(machine, io);
    return total;
}

void Debugger::lookedLocked(const Machine& machine, const BoardIo& io) {
    if (!recording_) return;
    expected_ = captureLocked(machine, io, &expected_);
    looked_ = true;
}

void Debugger::setRecording(bool on) {
    if (on == recording_) return;
    recording_ = on;
    history_.clear();
    looked_ = false;
    ++historyChanges_;
}

void Debugger::syncLocked(const Machine& machine, const BoardIo& io) {
    if (!recording_) return;
    if (!looked_ || history_.empty()) {
        history_.clear();
        ++historyChanges_;
        history_.keep(position_, cycles_, captureLocked(machine, io), true);
        expected_ = *history_.lastState();
        looked_ = true;
        return;
    }
    if (matchesLocked(expected_, machine, io)) return;
    if (position_ < history_.end()) trace_.truncate(position_, cycles_);
    ++historyChanges_;
    history_.keep(position_, cycles_, captureLocked(machine, io, &expected_), true);
    expected_ = *history_.lastState();
}

bool Debugger::goToLocked(Machine& machine, BoardIo& io, uint64_t target) {
    if (!recording_) return false;
    syncLocked(machine, io);
    if (target < history_.start() || target > historyEnd()) return false;
    const Snapshot* from = history_.latestAtOrBefore(target);
    if (from == nullptr) return false;
    restoreLocked(from->state, machine, io);
    position_ = from->position;
    cycles_ = from->cycles;
    // No outside change lies after the state taken and up to target: the processor alone gets
    // there, as it did the first time.
    if (target > position_) {
        const BatchResult ran = runBatchLocked(machine, target - position_);
        position_ += ran.instructions;
        cycles_ += ran.cycles;
    }
    resumeAt_ = std::pair(position_, machine.cpu.pc);
    lookedLocked(machine, io);
    return true;
}

}  // namespace kobalux::debug
