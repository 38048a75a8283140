#include "run_command.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <utility>

#include "board/display_text.h"
#include "cpu/cpu.h"
#include "cpu/disassembler.h"
#include "loading/ram_load_plan.h"
#include "loading/record_formats.h"
#include "loading/rom_image.h"
#include "run_loop.h"
#include "run_options.h"
#include "shell/trainer.h"

namespace kobalux::cli {
namespace {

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

// The stretches of addresses from 0200 up that the blocks hold, merged: "1000-10FF, FFF8-10007"
// (a block is not wrapped at FFFF). At most four are named.
std::string outsideRanges(const LoadedImage& blocks) {
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    for (const LoadedBlock& block : blocks) {
        const uint32_t last = block.address + static_cast<uint32_t>(block.bytes.size()) - 1;
        if (last >= RamAreaSize)
            ranges.push_back({std::max<uint32_t>(block.address, RamAreaSize), last});
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<uint32_t, uint32_t>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1) {
            merged.back().second = std::max(merged.back().second, range.second);
        } else {
            merged.push_back(range);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < merged.size() && i < 4; ++i) {
        if (i > 0) text += ", ";
        text += hex(merged[i].first, 4) + "-" + hex(merged[i].second, 4);
    }
    if (merged.size() > 4) text += ", ...";
    return text;
}

// Says where the S-record bytes of the file at path that lie outside RAM (0000-01FF) went,
// before the plan runs.
void reportOutside(const RamLoadPlan& plan, const std::string& path, std::ostream& err) {
    const std::string name = encodeUtf8(plan.sourceName);
    if (plan.tooLarge) {
        // A plan that can only be cancelled keeps no copy of the data: read it again.
        err << "kobalux-cli run: no byte of " << name << " lies in RAM (0000-01FF): its "
            << plan.totalBytes << " bytes are at "
            << outsideRanges(parseSRecordBlocks(readTextFile(path)))
            << ", too many to load from 0000 on instead (" << SequentialLimit << " at most)\n";
    } else if (plan.sequential) {
        err << "kobalux-cli run: no byte of " << name << " lies in RAM (0000-01FF): they are at "
            << outsideRanges(plan.blocks) << "; their " << plan.totalBytes
            << " byte(s) go to 0000 on, one after another, as the window offers\n";
    } else if (plan.outsideCount > 0) {
        err << "kobalux-cli run: " << plan.outsideCount << " byte(s) of " << name
            << " lie outside RAM (0000-01FF), at " << outsideRanges(plan.blocks)
            << ", and are not loaded\n";
    }
}

// Loads the RAM file as the window does, then confirms an S-record plan as Enter would.
// Returns false, with the reason on err, when nothing could be loaded.
bool loadRam(Trainer& t, const std::string& path, std::ostream& err) {
    LoadContext loads = t.loads();
    const RamTextOutcome outcome = loadRamPath(loads, path);
    if (outcome == RamTextOutcome::NotParsed || outcome == RamTextOutcome::Unreadable) {
        return false;  // the warning is on err already
    }
    if (t.pendingRamLoad.active) {
        reportOutside(t.pendingRamLoad, path, err);
        if (t.pendingRamLoad.tooLarge) return false;
        executeRamLoad(loads);
    }
    err << encodeUtf8(t.processorStatus.text) << "\n";
    return outcome != RamTextOutcome::Refused;
}

void report(Trainer& t, const RunResult& result, bool json, std::ostream& out) {
    Machine& machine = t.machine;
    std::lock_guard<std::mutex> hold(machine.machineLock);
    const CpuRegisters& r = machine.cpu;
    const std::string display = displayText(t.io.segmentLatch);
    if (json) {
        std::string segments;
        for (uint8_t latch : t.io.segmentLatch) segments += latch ? '1' : '0';
        std::string digits;  // "37","4F",... (appended piece by piece: GCC 12 at -O3 warns on "x" +
                             // temporary)
        for (int digit = 5; digit >= 0; --digit) {
            digits += '"';
            digits += hex(digitPattern(t.io.segmentLatch, digit), 2);
            digits += digit > 0 ? "\"," : "\"";
        }
        out << "{\"a\":\"" << hex(r.a, 2) << "\",\"b\":\"" << hex(r.b, 2) << "\",\"x\":\""
            << hex(r.x, 4) << "\",\"sp\":\"" << hex(r.sp, 4) << "\",\"pc\":\"" << hex(r.pc, 4)
            << "\",\"ccr\":\"" << hex(r.ccr, 2) << "\",\"steps\":" << result.steps
            << ",\"cycles\":" << result.cycles << ",\"startCycle\":" << result.startCycle
            << ",\"stop\":\"" << stopName(result.stop) << "\",\"display\":\"" << display
            << "\",\"digits\":[" << digits << "],\"segments\":\"" << segments << "\",\"ram\":\""
            << hexBytes(machine.ram) << "\",\"optionalRam\":\"" << hexBytes(machine.optionalRam)
            << "\",\"optionalRamEnabled\":" << (machine.optionalRamEnabled ? "true" : "false")
            << "}\n";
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
        << "stopped  after " << result.steps << " instructions, " << result.cycles << " cycles ("
        << stopName(result.stop) << ")";
    if (result.startCycle > 0)
        out << ", counted from the program's start at cycle " << result.startCycle;
    out << "\n";
}

}  // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RunOptions o;
    if (const std::string problem = parseRunOptions(args, o); !problem.empty()) {
        err << "kobalux-cli run: " << problem << "\n";
        return 2;
    }
    if (o.help) {
        out << runHelpText();
        return 0;
    }

    RunEffects effects(err);
    Trainer trainer(effects);
    LoadContext loads = trainer.loads();

    if (o.romPath) {
        const bool loaded = loadRom(loads, *o.romPath);
        err << encodeUtf8(trainer.romNotice.text) << "\n";
        if (!loaded) return 2;
    }
    if (o.optionalRam) setOptionalRam(trainer.run, true);
    if (o.ramPath && !loadRam(trainer, *o.ramPath, err)) return 2;
    if (!o.doAddress) {
        std::lock_guard<std::mutex> hold(trainer.machine.machineLock);
        applyRegistersLocked(trainer.machine, o);
    }

    const RunResult result =
        o.realtime ? runRealtime(trainer, effects, o) : runHeadless(trainer, effects, o);
    if (result.stop == Stop::NotStarted) {
        err << "kobalux-cli run: the monitor did not start the program at " << hex(*o.doAddress, 4)
            << " within " << DoStartLimit / CyclesPerMs
            << " ms of DO and its address being typed (is the ROM a monitor with DO on key D?)\n";
        return 2;
    }
    report(trainer, result, o.json, out);
    return result.stop == Stop::Limit ? 3 : 0;
}

}  // namespace kobalux::cli
