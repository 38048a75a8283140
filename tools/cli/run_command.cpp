#include "run_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <ostream>

#include "arguments.h"
#include "board/board_io.h"
#include "board/display_text.h"
#include "board/machine.h"
#include "cpu/cpu.h"
#include "cpu/disassembler.h"
#include "loading/record_formats.h"
#include "loading/rom_image.h"
#include "monitor/monitor_rom.h"
#include "board/effects.h"

namespace kobalux::cli {
namespace {

constexpr uint64_t CyclesPerMs = 500;  // 500 kHz
constexpr uint64_t KeyHoldCycles = KeyHoldMs * CyclesPerMs;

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
};

// The headless runner's outside world: no sound, no window, and a clock driven by the
// emulated cycle count so that key timing is the same on every run.
class RunEffects : public Effects {
public:
    explicit RunEffects(const uint64_t& cycles) : cycles_(cycles) {}
    void playSound(Sound) override {}
    void requestRepaint() override {}
    uint64_t nowMs() override { return cycles_ / CyclesPerMs; }

private:
    const uint64_t& cycles_;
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
        if (i + 1 >= args.size()) {
            err << "kobalux-cli run: " << name << (name.rfind("--", 0) == 0 ? " needs a value"
                                                                           : ": unknown argument")
                << "\n";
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

// Loads a RAM file: S-records at their addresses through the bus (0200 and above ignored; the
// optional RAM fitted first when a byte falls in 0100-01FF), else hex-byte text at 0000.
bool loadRam(Machine& machine, const std::string& path, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << "kobalux-cli run: cannot read RAM file " << path << "\n";
        return false;
    }
    const std::u16string text = readTextFile(path);
    const LoadedImage blocks = parseSRecordBlocks(text);
    std::lock_guard<std::mutex> hold(machine.machineLock);
    if (!blocks.empty()) {
        for (const LoadedBlock& block : blocks) {
            for (std::size_t i = 0; i < block.bytes.size(); ++i) {
                const std::size_t address = block.address + i;
                if (address >= 0x0100 && address < 0x0200) machine.optionalRamEnabled = true;
            }
        }
        for (const LoadedBlock& block : blocks) {
            for (std::size_t i = 0; i < block.bytes.size(); ++i) {
                const std::size_t address = block.address + i;
                if (address < 0x0200) machine.write(static_cast<uint16_t>(address), block.bytes[i]);
            }
        }
        return true;
    }
    const std::vector<uint8_t> bytes = parseHexByteText(text);
    if (bytes.empty()) {
        err << "Could not parse the file as SREC or hex-byte text.\n";
        return false;
    }
    if (bytes.size() > machine.ram.size()) {
        err << "Copy 256 or fewer bytes (SREC/HEX) to the clipboard\n";
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), machine.ram.begin());
    return true;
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

// Runs unthrottled, the lock taken per instruction as the emulation thread does, applying the
// key events at the first instruction boundary at or past their cycle.
RunResult runMachine(Machine& machine, BoardIo& io, const RunOptions& o) {
    RunResult result;
    RunEffects effects(result.cycles);
    std::vector<KeyEvent> releases;  // key = which key, cycle = when it lets go
    std::size_t nextKey = 0;

    while (true) {
        for (auto it = releases.begin(); it != releases.end();) {
            if (result.cycles >= it->cycle) {
                releaseKey(machine, io, it->key);
                it = releases.erase(it);
            } else {
                ++it;
            }
        }
        for (; nextKey < o.keys.size() && o.keys[nextKey].cycle <= result.cycles; ++nextKey) {
            const int key = o.keys[nextKey].key;
            if (key < 0) {
                reset(machine);
                continue;
            }
            if (io.keyDown[key] != 0) continue;  // still held: the press is ignored
            pressKey(machine, io, effects, static_cast<char16_t>("0123456789ABCDEF"[key]));
            releases.push_back({result.cycles + KeyHoldCycles, key});
        }

        if (o.steps && result.steps >= *o.steps) {
            result.stop = "steps";
            break;
        }
        if (o.cycles && result.cycles >= *o.cycles) {
            result.stop = "cycles";
            break;
        }
        if (o.untilPc && result.steps > 0 && machine.cpu.pc == *o.untilPc) {
            result.stop = "until-pc";
            break;
        }
        if (result.steps >= o.maxSteps) {
            result.stop = "limit";
            break;
        }
        {
            std::lock_guard<std::mutex> hold(machine.machineLock);
            result.cycles += step(machine);
        }
        ++result.steps;
    }
    return result;
}

void report(Machine& machine, const BoardIo& io, const RunResult& result, bool json,
            std::ostream& out) {
    std::lock_guard<std::mutex> hold(machine.machineLock);
    const CpuRegisters& r = machine.cpu;
    const std::string display = displayText(io.segmentLatch);
    if (json) {
        std::string segments;
        for (uint8_t latch : io.segmentLatch) segments += latch ? '1' : '0';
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

    Machine machine;
    BoardIo io;
    installIoHooks(machine, io);
    installMonitorRom(machine);
    resetCpu(machine);

    if (o.romPath) {
        std::vector<uint8_t> image = readRomImage(*o.romPath);
        if (image.empty()) {
            err << romLoadFailedMessage(*o.romPath) << "\n";
            return 2;
        }
        replaceRom(machine, std::move(image));
    }
    if (o.optionalRam) machine.optionalRamEnabled = true;
    if (o.ramPath && !loadRam(machine, *o.ramPath, err)) return 2;

    CpuRegisters& r = machine.cpu;
    if (o.a) r.a = *o.a;
    if (o.b) r.b = *o.b;
    if (o.x) r.x = *o.x;
    if (o.sp) r.sp = *o.sp;
    if (o.ccr) r.ccr = *o.ccr;
    if (o.pc) r.pc = *o.pc;

    const RunResult result = runMachine(machine, io, o);
    report(machine, io, result, o.json, out);
    return result.stop == std::string_view("limit") ? 3 : 0;
}

}  // namespace kobalux::cli
