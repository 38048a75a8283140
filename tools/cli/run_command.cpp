#include "run_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <ostream>
#include <utility>

#include "arguments.h"
#include "asm/assembler.h"
#include "asm/loaded_program.h"
#include "board/display_text.h"
#include "cpu/cpu.h"
#include "cpu/disassembler.h"
#include "cpu/opcode_table.h"
#include "debug/debug_view.h"
#include "debug/points.h"
#include "debug/trace.h"
#include "loading/file_bytes.h"
#include "loading/ram_load_plan.h"
#include "loading/record_formats.h"
#include "loading/rom_image.h"
#include "loading/symbols_file.h"
#include "run_loop.h"
#include "run_options.h"
#include "shell/ram_file.h"
#include "shell/trainer.h"
#include "source_listing.h"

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

// Says where the bytes of a RAM file that lie outside RAM (0000-01FF) went, before the plan
// runs. image gives them again for a plan that can only be cancelled, which keeps no copy.
void reportOutside(const RamLoadPlan& plan, const std::function<LoadedImage()>& image,
                   std::ostream& err) {
    const std::string name = encodeUtf8(plan.sourceName);
    if (plan.tooLarge) {
        err << "kobalux-cli run: no byte of " << name << " lies in RAM (0000-01FF): its "
            << plan.totalBytes << " bytes are at " << outsideRanges(image())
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

// "kobalux-cli run: cannot read 'x.s19': No such file or directory", as asm says it.
void reportUnreadable(const std::string& path, const FileRead& read, std::ostream& err) {
    err << "kobalux-cli run: cannot read " << cli::quoted(path) << ": " << read.reason << "\n";
}

// Loads the ROM file as the window does. Returns false, with the reason on err, when the ROM
// stays as it was.
bool loadRomFile(Trainer& t, const std::string& path, std::ostream& err) {
    RomFile rom = readRomFile(path);
    if (!rom.read.ok()) {
        reportUnreadable(path, rom.read, err);
        return false;
    }
    LoadContext loads = t.loads();
    const bool loaded = loadRomImage(loads, std::move(rom.image), pathText(path));
    err << encodeUtf8(t.romNotice.text) << "\n";
    return loaded;
}

// Loads the RAM file as the window does (an assembler source assembled, its errors printed as
// the warning box shows them, named as given), then confirms a plan as Enter would. Returns the
// exit code: 0 loaded, 1 assembly errors, 2 nothing else could be loaded (the reason on err).
int loadRam(Trainer& t, const std::string& path, std::ostream& err) {
    const FileRead read = readFile(path, MaxTextFileSize);
    if (!read.ok()) {
        reportUnreadable(path, read, err);
        return 2;
    }
    LoadContext loads = t.loads();
    const bool source = isAssemblerSourcePath(path);
    const std::string_view bytes = byteView(read.bytes);
    const RamTextOutcome outcome =
        source ? loadAssemblerSource(t, path, bytes, pathText(path))
               : loadRamText(loads, decodeTextBytes(bytes), pathText(path));
    switch (outcome) {
        case RamTextOutcome::NotParsed:
            err << "kobalux-cli run: " << cli::quoted(path)
                << " holds neither S-records nor hex-byte text\n";
            return 2;
        case RamTextOutcome::NotAssembled:
            return 1;
        case RamTextOutcome::Planned:
            if (!t.pendingRamLoad.active) break;
            reportOutside(
                t.pendingRamLoad,
                [&] {
                    return source ? loadedImageOf(assemble(bytes))
                                  : parseSRecordBlocks(decodeTextBytes(bytes));
                },
                err);
            if (t.pendingRamLoad.tooLarge) return 2;
            executeRamLoad(loads);
            break;
        case RamTextOutcome::Unreadable:  // read above
        case RamTextOutcome::NoData:
        case RamTextOutcome::Written:
        case RamTextOutcome::Refused:
            break;
    }
    err << encodeUtf8(t.processorStatus.text) << "\n";
    return outcome == RamTextOutcome::Refused || outcome == RamTextOutcome::NoData ? 2 : 0;
}

// Writes the bytes of --mem as RAM entry does, fitting the optional RAM first when they reach
// it, as a load of S-records there would.
void writeMem(Trainer& t, const MemWrite& mem, std::ostream& err) {
    const auto last = static_cast<uint16_t>(mem.address + mem.bytes.size() - 1);
    if (last >= FirstOptionalRamAddress && !t.machine.optionalRamEnabled) {
        setOptionalRam(t.run, true);
        err << "kobalux-cli run: --mem " << hex(mem.address, 4) << " reaches the optional RAM "
            << "(0100-01FF): fitted\n";
    }
    {
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        for (std::size_t i = 0; i < mem.bytes.size(); ++i) {
            t.machine.write(static_cast<uint16_t>(mem.address + i), mem.bytes[i]);
        }
    }
    err << "Wrote " << mem.bytes.size() << " byte(s) to RAM " << hex(mem.address, 4) << "-"
        << hex(last, 4) << " (--mem)\n";
}

// The symbols file of --symbols; nothing, with the reason on err, when it cannot be read or is
// not one.
std::optional<ProgramSymbols> readSymbols(const std::string& path, std::ostream& err) {
    const FileRead read = readFile(path, MaxTextFileSize);
    if (!read.ok()) {
        reportUnreadable(path, read, err);
        return std::nullopt;
    }
    std::string problem;
    std::optional<ProgramSymbols> symbols = parseSymbolsFile(byteView(read.bytes), problem);
    if (!symbols) {
        err << "kobalux-cli run: --symbols " << cli::quoted(path) << ": " << problem << "\n";
    }
    return symbols;
}

// The labels and lines the debugger's options and output use, as the debugger window finds
// them: those of --symbols or beside the program file, else those of the source loaded last, with
// the built-in monitor's entry points while it is the ROM.
debug::SymbolIndex symbolsOf(Trainer& t, const std::optional<ProgramSymbols>& file) {
    std::lock_guard<std::mutex> hold(t.machine.machineLock);
    return debug::SymbolIndex(file ? *file : t.programSymbols,
                              debug::isBuiltInMonitorLocked(t.machine));
}

// The next instruction as a listing shows it: an undefined opcode is named as such.
std::string nextInstruction(const Machine& machine, uint16_t pc) {
    const uint8_t opcode = machine.read(pc);
    return isDefinedOpcode(opcode) ? disassemble(machine, pc) : UndefinedOpcodeText;
}

// What a --break or --watch stop hit, as JSON members (after a comma) and as words.
std::string hitJson(const RunResult& result) {
    if (result.stop == Stop::Break) return ",\"hit\":{\"break\":\"" + hex(result.hit.pc, 4) + "\"}";
    if (result.stop != Stop::Watch || !result.hit.hit) return "";
    const debug::WatchHit& h = *result.hit.hit;
    std::string json = ",\"hit\":{\"watch\":\"" + debug::watchpointText(h.watchpoint) +
                       "\",\"address\":\"" + hex(h.address, 4) + "\",\"access\":\"" +
                       (h.write ? "write" : "read") + "\",";
    if (h.write) {
        json += "\"old\":\"" + hex(h.before, 2) + "\",\"new\":\"" + hex(h.value, 2) + "\"";
    } else {
        json += "\"value\":\"" + hex(h.value, 2) + "\"";
    }
    return json + ",\"by\":\"" + hex(h.pc, 4) + "\"}";
}

// With the addresses by label where symbols has one: "at 0004 LOOP", "... STAA SUM ...".
std::string hitWords(const Machine& machine, const RunResult& result,
                     const debug::SymbolIndex& symbols) {
    if (result.stop == Stop::Break) return " at " + debug::addressText(result.hit.pc, symbols);
    if (result.stop != Stop::Watch || !result.hit.hit) return "";
    const debug::WatchHit& h = *result.hit.hit;
    const std::array<uint8_t, 3> bytes{machine.read(h.pc),
                                       machine.read(static_cast<uint16_t>(h.pc + 1)),
                                       machine.read(static_cast<uint16_t>(h.pc + 2))};
    std::string words = " on " + debug::watchpointText(h.watchpoint) + ": " +
                        debug::addressText(h.pc, symbols) + " " +
                        debug::instructionText(h.pc, bytes, &symbols);
    if (h.write) {
        words += " wrote " + hex(h.value, 2) + " over " + hex(h.before, 2);
    } else {
        words += " read " + hex(h.value, 2);
    }
    return words + " at " + debug::addressText(h.address, symbols);
}

// The trace line's label and source line, where symbols knows them: "  ; LOOP  8: LOOP ADDA 0,X".
std::string traceSourceText(const debug::TraceEntry& entry, const debug::SymbolIndex& symbols) {
    const std::string* label = symbols.labelAt(entry.pc);
    const SourceLineRef* line = symbols.lineAt(entry.pc);
    if (label == nullptr && line == nullptr) return "";
    std::string text = "  ; ";
    if (label != nullptr) text += *label + (line != nullptr ? "  " : "");
    if (line != nullptr) {
        std::string source = line->text;
        while (!source.empty() &&
               (source.back() == '\r' || source.back() == ' ' || source.back() == '\t')) {
            source.pop_back();
        }
        text += std::to_string(line->line) + ": " + source;
    }
    return text;
}

void report(Trainer& t, const RunResult& result, bool json, const debug::SymbolIndex& symbols,
            std::ostream& out) {
    Machine& machine = t.machine;
    std::lock_guard<std::mutex> hold(machine.machineLock);
    const CpuRegisters& r = machine.cpu;
    const std::string display = displayText(t.io.segmentLatch);
    const std::string next = nextInstruction(machine, r.pc);
    const bool stoppedAtSwi = result.stop == Stop::Swi || result.stop == Stop::Undefined;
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
        // The byte at the stop, for a grading script to tell an SWI from a run into data.
        std::string opcode;
        if (stoppedAtSwi) {
            opcode = ",\"opcode\":\"";
            opcode += hex(machine.read(r.pc), 2);
            opcode += '"';
        }
        out << "{\"a\":\"" << hex(r.a, 2) << "\",\"b\":\"" << hex(r.b, 2) << "\",\"x\":\""
            << hex(r.x, 4) << "\",\"sp\":\"" << hex(r.sp, 4) << "\",\"pc\":\"" << hex(r.pc, 4)
            << "\",\"next\":\"" << next << "\",\"ccr\":\"" << hex(r.ccr, 2)
            << "\",\"steps\":" << result.steps << ",\"cycles\":" << result.cycles
            << ",\"startCycle\":" << result.startCycle << ",\"stop\":\"" << stopName(result.stop)
            << '"' << opcode << ",\"display\":\"" << display
            << "\",\"digits\":[" << digits << "],\"segments\":\"" << segments << "\",\"ram\":\""
            << hexBytes(machine.ram) << "\",\"optionalRam\":\"" << hexBytes(machine.optionalRam)
            << "\",\"optionalRamEnabled\":" << (machine.optionalRamEnabled ? "true" : "false")
            << hitJson(result);
        if (!result.trace.empty()) {
            out << ",\"trace\":[";
            for (std::size_t i = 0; i < result.trace.size(); ++i) {
                out << (i > 0 ? "," : "")
                    << (symbols.empty() ? debug::traceEntryJson(result.trace[i])
                                        : debug::traceEntryJson(result.trace[i], symbols));
            }
            out << "]";
        }
        out << "}\n";
        return;
    }
    for (const debug::TraceEntry& entry : result.trace) {
        out << "trace    " << debug::traceLineText(entry, &symbols)
            << traceSourceText(entry, symbols) << "\n";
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
        << "next     " << hex(r.pc, 4) << "  " << next << "\n"
        << "stopped  after " << result.steps << " instructions, " << result.cycles << " cycles ("
        << stopName(result.stop);
    if (stoppedAtSwi) out << ", opcode " << hex(machine.read(r.pc), 2);
    out << hitWords(machine, result, symbols) << ")";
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

    if (o.romPath && !loadRomFile(trainer, *o.romPath, err)) return 2;
    if (o.optionalRam) setOptionalRam(trainer.run, true);
    for (const std::string& path : o.ramPaths) {
        if (const int failed = loadRam(trainer, path, err); failed != 0) return failed;
    }
    for (const MemWrite& mem : o.memWrites) writeMem(trainer, mem, err);
    std::optional<ProgramSymbols> symbolsFile;
    if (o.symbolsPath) {
        if (!(symbolsFile = readSymbols(*o.symbolsPath, err))) return 2;
    } else if (!o.ramPaths.empty() && !isAssemblerSourcePath(o.ramPaths.back())) {
        // As the debugger window does: the symbols beside a program file (sum.sym for sum.s19).
        const std::filesystem::path beside = symbolsPathBeside(o.ramPaths.back());
        std::error_code error;
        if (std::filesystem::is_regular_file(beside, error)) {
            symbolsFile = readSymbols(beside.string(), err);
        }
    }
    const debug::SymbolIndex symbols = symbolsOf(trainer, symbolsFile);
    if (const std::string problem = resolveLabels(o, symbols); !problem.empty()) {
        err << "kobalux-cli run: " << problem;
        if (!symbolsFile && trainer.programSymbols.empty()) {
            err << " (a program's labels are known when --ram loads its source, or from "
                   "--symbols FILE)";
        }
        err << "\n";
        return 2;
    }
    if (!o.doAddress) {
        std::lock_guard<std::mutex> hold(trainer.machine.machineLock);
        applyRegistersLocked(trainer.machine, o);
    }

    std::ofstream traceFile;
    if (o.traceFile) {
        traceFile.open(*o.traceFile, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            err << "kobalux-cli run: cannot write the trace to " << cli::quoted(*o.traceFile)
                << ": " << std::strerror(errno) << "\n";
            return 2;
        }
    }
    const RunResult result =
        o.realtime ? runRealtime(trainer, effects, o)
                   : runHeadless(trainer, effects, o, o.traceFile ? &traceFile : nullptr,
                                 symbols.empty() ? nullptr : &symbols);
    if (o.traceFile) {
        traceFile.close();
        if (!traceFile) {
            err << "kobalux-cli run: the trace in " << cli::quoted(*o.traceFile)
                << " could not be written out whole\n";
            return 2;
        }
    }
    if (result.stop == Stop::NotStarted) {
        err << "kobalux-cli run: the monitor did not start the program at " << hex(*o.doAddress, 4)
            << " within " << DoStartLimit / CyclesPerMs
            << " ms of DO and its address being typed (is the ROM a monitor with DO on key D?)\n";
        return 2;
    }
    report(trainer, result, o.json, symbols, out);
    return result.stop == Stop::Limit ? 3 : 0;
}

}  // namespace kobalux::cli
