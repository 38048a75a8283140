#include "run_command.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "arguments.h"
#include "board/display_text.h"
#include "board/text_format.h"
#include "cpu/cpu.h"
#include "cpu/disassembler.h"
#include "loading/ram_load_plan.h"
#include "loading/rom_image.h"
#include "shell/trainer.h"

namespace kobalux::cli {
namespace {

constexpr uint64_t CyclesPerMs = ProcessorClockHz / 1000;

struct KeyEvent {
    uint64_t cycle;
    int key;  // 0-15, or -1 for RESET
};

struct RunOptions {
    std::optional<std::string> romPath;
    std::optional<std::string> ramPath;
    bool optionalRam = false;
    std::optional<uint8_t> a, b, ccr;
    std::optional<uint16_t> x, sp, pc;
    std::optional<uint64_t> steps, cycles;
    std::optional<uint16_t> untilPc;
    uint64_t maxSteps = 100'000'000;
    std::vector<KeyEvent> keys;
    bool json = false;
    bool realtime = false;
};

// The UTF-16 messages of the core, for a terminal.
std::string utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The headless runner's outside world: no sound and no window; warnings go to the error
// stream, and the clock is the emulated cycle count (500 cycles a millisecond), so that key
// timing is the same on every run.
class RunEffects : public Effects {
public:
    explicit RunEffects(std::ostream& err) : err_(err) {}
    void playSound(Sound) override {}
    void requestRepaint() override {}
    uint64_t nowMs() override { return cycles / CyclesPerMs; }
    void showWarning(std::u16string_view text, std::u16string_view) override {
        err_ << utf8(text) << "\n";
    }

    uint64_t cycles = 0;

private:
    std::ostream& err_;
};

bool parseKeys(std::string_view list, std::vector<KeyEvent>& keys) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        if (comma != std::string_view::npos && list.empty()) return false;  // trailing comma
        const std::size_t at = item.find('@');
        if (at == std::string_view::npos) return false;
        const std::string_view name = item.substr(0, at);
        const auto cycle = parseCount(item.substr(at + 1));
        if (!cycle) return false;
        int key;
        if (name == "RESET" || name == "reset") {
            key = -1;
        } else if (auto value = parseHex(name, 1)) {
            key = static_cast<int>(*value);
        } else {
            return false;
        }
        keys.push_back({*cycle, key});
    }
    return true;
}

// Parses the options into o; on failure writes one line to err and returns false.
bool parseRunOptions(const std::vector<std::string>& args, RunOptions& o, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--optional-ram") {
            o.optionalRam = true;
            continue;
        }
        if (name == "--json") {
            o.json = true;
            continue;
        }
        if (name == "--realtime") {
            o.realtime = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            err << "kobalux-cli run: " << name
                << (name.rfind("--", 0) == 0 ? " needs a value" : ": unknown argument") << "\n";
            return false;
        }
        const std::string& value = args[++i];
        bool ok = true;
        auto byte = [&](std::optional<uint8_t>& field) {
            const auto v = parseHex(value, 2);
            ok = v.has_value();
            if (ok) field = static_cast<uint8_t>(*v);
        };
        auto word = [&](std::optional<uint16_t>& field) {
            const auto v = parseHex(value, 4);
            ok = v.has_value();
            if (ok) field = static_cast<uint16_t>(*v);
        };
        auto count = [&](std::optional<uint64_t>& field) {
            field = parseCount(value);
            ok = field.has_value();
        };
        if (name == "--rom") {
            o.romPath = value;
        } else if (name == "--ram") {
            o.ramPath = value;
        } else if (name == "--a") {
            byte(o.a);
        } else if (name == "--b") {
            byte(o.b);
        } else if (name == "--ccr") {
            byte(o.ccr);
        } else if (name == "--x") {
            word(o.x);
        } else if (name == "--sp") {
            word(o.sp);
        } else if (name == "--pc") {
            word(o.pc);
        } else if (name == "--until-pc") {
            word(o.untilPc);
        } else if (name == "--steps") {
            count(o.steps);
        } else if (name == "--cycles") {
            count(o.cycles);
        } else if (name == "--max-steps") {
            std::optional<uint64_t> limit;
            count(limit);
            if (ok) o.maxSteps = *limit;
        } else if (name == "--keys") {
            ok = parseKeys(value, o.keys);
        } else {
            err << "kobalux-cli run: unknown option " << name << "\n";
            return false;
        }
        if (!ok) {
            err << "kobalux-cli run: bad value for " << name << ": " << value << "\n";
            return false;
        }
    }
    std::stable_sort(o.keys.begin(), o.keys.end(),
                     [](const KeyEvent& l, const KeyEvent& r) { return l.cycle < r.cycle; });
    return true;
}

// Loads the RAM file as the window does, then confirms an S-record plan as Enter would.
// Returns false, with the reason on err, when nothing could be loaded.
bool loadRam(Trainer& t, const std::string& path, std::ostream& err) {
    LoadContext loads = t.loads();
    const RamTextOutcome outcome = loadRamPath(loads, path);
    if (outcome == RamTextOutcome::NotParsed) return false;  // the warning is on err already
    if (outcome == RamTextOutcome::Planned && t.pendingRamLoad.tooLarge) {
        err << "Only 256 bytes or fewer can be loaded this way.\n";
        return false;
    }
    if (t.pendingRamLoad.active) executeRamLoad(loads);
    const std::string message = utf8(t.processorStatus.text);
    err << message << "\n";
    return outcome != RamTextOutcome::Refused && message.rfind("No data in ", 0) != 0;
}

std::string hex(uint32_t value, int digits) {
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

std::string hexBytes(const std::array<uint8_t, 256>& bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) text += hex(b, 2);
    return text;
}

struct RunResult {
    uint64_t steps = 0;
    uint64_t cycles = 0;
    const char* stop = "limit";
};

// The stop conditions, checked at every instruction boundary.
struct StopRule {
    uint64_t stepLimit;   // --steps, or no limit
    uint64_t cycleLimit;  // --cycles, or no limit
    uint64_t maxSteps;
    std::optional<uint16_t> untilPc;

    explicit StopRule(const RunOptions& o)
        : stepLimit(o.steps.value_or(std::numeric_limits<uint64_t>::max())),
          cycleLimit(o.cycles.value_or(std::numeric_limits<uint64_t>::max())),
          maxSteps(o.maxSteps),
          untilPc(o.untilPc) {}

    // The reason to stop before the next instruction, or nullptr.
    const char* check(uint64_t steps, uint64_t cycles, uint16_t pc) const {
        if (steps >= stepLimit) return "steps";
        if (cycles >= cycleLimit) return "cycles";
        if (untilPc && steps > 0 && pc == *untilPc) return "until-pc";
        if (steps >= maxSteps) return "limit";
        return nullptr;
    }
};

// Key events due at the current cycle count: presses (RESET included) through the same calls
// the window makes, and the releases of keys whose 500 ms are up on the cycle clock.
struct KeySchedule {
    const std::vector<KeyEvent>& keys;
    std::size_t next = 0;

    void applyDue(Trainer& t, RunEffects& effects) {
        releaseDueKeys(t.machine, t.io, effects, effects.nowMs());
        for (; next < keys.size() && keys[next].cycle <= effects.cycles; ++next) {
            const int key = keys[next].key;
            if (key < 0) {
                pressResetKey(t.run);
            } else {
                pressKey(t.machine, t.io, effects, static_cast<char16_t>("0123456789ABCDEF"[key]));
            }
        }
    }

    // The cycle count of the next press or release, or no limit.
    uint64_t nextEventCycle(const BoardIo& io) const {
        uint64_t at = next < keys.size() ? keys[next].cycle : std::numeric_limits<uint64_t>::max();
        for (uint64_t deadline : io.keyReleaseDeadline) {
            if (deadline != 0) at = std::min(at, deadline * CyclesPerMs);
        }
        return at;
    }
};

// Steps under the held lock until the step or cycle bound is reached, or (when untilPc is
// given) the PC reaches it after at least one instruction. The bounds are the stop conditions
// and the next key event folded together, so the loop tests only two numbers per instruction.
template <bool WatchPc>
void stepUntil(Machine& machine, uint64_t& steps, uint64_t& cycles, uint64_t stepEnd,
               uint64_t cycleEnd, uint16_t untilPc) {
    uint64_t s = steps;
    uint64_t c = cycles;
    while (s < stepEnd && c < cycleEnd) {
        if constexpr (WatchPc) {
            if (s > 0 && machine.cpu.pc == untilPc) break;
        }
        c += step(machine);
        ++s;
    }
    steps = s;
    cycles = c;
}

// Unthrottled on this thread: machineLock is held for whole stretches of instructions and
// released only where a key event falls, so that key presses go through the same locked calls
// as in the window.
RunResult runHeadless(Trainer& t, RunEffects& effects, const RunOptions& o) {
    RunResult result;
    const StopRule rule(o);
    KeySchedule schedule{o.keys};
    Machine& machine = t.machine;
    const uint64_t stepEnd = std::min(rule.stepLimit, rule.maxSteps);
    while (true) {
        effects.cycles = result.cycles;
        schedule.applyDue(t, effects);  // key events come first at a boundary
        std::lock_guard<std::mutex> hold(machine.machineLock);
        if (const char* stop = rule.check(result.steps, result.cycles, machine.cpu.pc)) {
            result.stop = stop;
            return result;
        }
        const uint64_t cycleEnd = std::min(rule.cycleLimit, schedule.nextEventCycle(t.io));
        if (rule.untilPc) {
            stepUntil<true>(machine, result.steps, result.cycles, stepEnd, cycleEnd, *rule.untilPc);
        } else {
            stepUntil<false>(machine, result.steps, result.cycles, stepEnd, cycleEnd, 0);
        }
    }
}

// The stop rule checked by the emulation thread after every instruction.
struct RealtimeWatch {
    StopRule rule;
    uint64_t steps = 0;
    uint64_t cycles = 0;
    std::atomic<const char*> stop{nullptr};

    static bool afterStep(void* context, Machine& machine, unsigned cycles) {
        auto& watch = *static_cast<RealtimeWatch*>(context);
        watch.cycles += cycles;
        ++watch.steps;
        const char* reason = watch.rule.check(watch.steps, watch.cycles, machine.cpu.pc);
        if (reason == nullptr) return false;
        watch.stop = reason;
        return true;
    }
};

// In real time on the emulation thread, paced as in the window; this thread presses and
// releases the keys as the cycle count passes them (to within about a millisecond).
RunResult runRealtime(Trainer& t, RunEffects& effects, const RunOptions& o) {
    RealtimeWatch watch{StopRule(o)};
    RunResult result;
    if (const char* now = watch.rule.check(0, 0, t.machine.cpu.pc)) {
        result.stop = now;
        return result;
    }
    KeySchedule schedule{o.keys};
    RunControl& run = t.run;
    const uint64_t startCycles = run.cyclesRun.load();
    run.afterStep = &RealtimeWatch::afterStep;
    run.afterStepContext = &watch;
    run.powerOn = true;
    startEmulation(run);
    while (watch.stop.load() == nullptr) {
        effects.cycles = run.cyclesRun.load() - startCycles;
        schedule.applyDue(t, effects);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stopEmulation(run);
    run.afterStep = nullptr;
    result.steps = watch.steps;
    result.cycles = watch.cycles;
    result.stop = watch.stop.load();
    return result;
}

void report(Trainer& t, const RunResult& result, bool json, std::ostream& out) {
    Machine& machine = t.machine;
    std::lock_guard<std::mutex> hold(machine.machineLock);
    const CpuRegisters& r = machine.cpu;
    const std::string display = displayText(t.io.segmentLatch);
    if (json) {
        std::string segments;
        for (uint8_t latch : t.io.segmentLatch) segments += latch ? '1' : '0';
        out << "{\"a\":\"" << hex(r.a, 2) << "\",\"b\":\"" << hex(r.b, 2) << "\",\"x\":\""
            << hex(r.x, 4) << "\",\"sp\":\"" << hex(r.sp, 4) << "\",\"pc\":\"" << hex(r.pc, 4)
            << "\",\"ccr\":\"" << hex(r.ccr, 2) << "\",\"steps\":" << result.steps
            << ",\"cycles\":" << result.cycles << ",\"stop\":\"" << result.stop
            << "\",\"display\":\"" << display << "\",\"segments\":\"" << segments
            << "\",\"ram\":\"" << hexBytes(machine.ram) << "\",\"optionalRam\":\""
            << hexBytes(machine.optionalRam) << "\",\"optionalRamEnabled\":"
            << (machine.optionalRamEnabled ? "true" : "false") << "}\n";
        return;
    }
    std::string flags;
    const char names[] = "HINZVC";
    for (int bit = 5; bit >= 0; --bit) {
        flags += names[5 - bit];
        flags += (r.ccr >> bit) & 1 ? '1' : '0';
        if (bit > 0) flags += ' ';
    }
    out << "display  [" << display << "]\n"
        << "A=" << hex(r.a, 2) << " B=" << hex(r.b, 2) << " X=" << hex(r.x, 4)
        << " SP=" << hex(r.sp, 4) << " PC=" << hex(r.pc, 4) << " CCR=" << hex(r.ccr, 2) << " ("
        << flags << ")\n"
        << "next     " << hex(r.pc, 4) << "  " << disassemble(machine, r.pc) << "\n"
        << "stopped  after " << result.steps << " instructions, " << result.cycles
        << " cycles (" << result.stop << ")\n";
}

}  // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RunOptions o;
    if (!parseRunOptions(args, o, err)) return 2;

    RunEffects effects(err);
    Trainer trainer(effects);
    LoadContext loads = trainer.loads();

    if (o.romPath) {
        const bool loaded = loadRom(loads, *o.romPath);
        err << utf8(trainer.romNotice.text) << "\n";
        if (!loaded) return 2;
    }
    if (o.optionalRam) setOptionalRam(trainer.run, true);
    if (o.ramPath && !loadRam(trainer, *o.ramPath, err)) return 2;

    {
        std::lock_guard<std::mutex> hold(trainer.machine.machineLock);
        CpuRegisters& r = trainer.machine.cpu;
        if (o.a) r.a = *o.a;
        if (o.b) r.b = *o.b;
        if (o.x) r.x = *o.x;
        if (o.sp) r.sp = *o.sp;
        if (o.ccr) r.ccr = *o.ccr;
        if (o.pc) r.pc = *o.pc;
    }

    const RunResult result =
        o.realtime ? runRealtime(trainer, effects, o) : runHeadless(trainer, effects, o);
    report(trainer, result, o.json, out);
    return result.stop == std::string_view("limit") ? 3 : 0;
}

}  // namespace kobalux::cli
