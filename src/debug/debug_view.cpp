/*
 * Collects what a debugger front end draws, and puts stops, addresses and trace entries into text
 * or JSON. debugViewLocked copies registers, memory, listing, trace and counters into one
 * DebugView while its caller holds machineLock, so the result can be used after the lock is
 * released. The text functions build on one another: stopText uses addressText and instructionAt,
 * and the symbolic JSON extends the plain one. Nothing is kept here between calls.
 */
#include "debug/debug_view.h"

#include <cstdio>
#include <string_view>

#include "debug/saved_registers.h"

namespace kobalux::debug {
namespace {

std::string hex2(uint8_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

// Reads three bytes, the longest instruction, whatever the opcode needs. The casts wrap the
// address, so at FFFF the next bytes come from 0000 and 0001. The bytes are those in memory now.
std::string instructionAt(const Machine& machine, uint16_t address, const SymbolIndex& symbols) {
    const std::array<uint8_t, 3> bytes{machine.read(address),
                                       machine.read(static_cast<uint16_t>(address + 1)),
                                       machine.read(static_cast<uint16_t>(address + 2))};
    return instructionText(address, bytes, &symbols);
}

// text as the contents of a JSON string: quotes, backslashes and control characters escaped.
std::string jsonEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // char may be signed; without the cast, bytes from 0x80 up would compare as negative and
        // be escaped as control characters. As it is, UTF-8 text passes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string addressText(uint16_t address, const SymbolIndex& symbols) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", address);
    std::string out = text;
    if (const std::string* label = symbols.labelAt(address)) out += " " + *label;
    return out;
}

std::string stopText(const StopInfo& stop, const Machine& machine, const SymbolIndex& symbols) {
    const std::string at = addressText(stop.pc, symbols);
    switch (stop.reason) {
        case StopReason::None:
            return "";
        case StopReason::Step:
            return "Stepped to " + at;
        case StopReason::Breakpoint:
            return "Breakpoint at " + at;
        case StopReason::StepOver:
            return "Stepped over to " + at;
        case StopReason::StepOut:
            return "Stepped out to " + at;
        case StopReason::RunTo:
            return "Ran to " + at;
        case StopReason::Pause:
            return "Paused at " + at;
        case StopReason::Extra:
            return "Stopped at " + at;
        // Leaves the switch for the longer text below, which needs the access as well as the
        // address.
        case StopReason::Watchpoint:
            break;
    }
    // noteStopLocked records its reason without a hit, so the optional is tested before it is
    // read.
    if (!stop.hit) return "Watch at " + at;
    const WatchHit& h = *stop.hit;
    // h.pc is the instruction that made the access. stop.pc is already the next one, because
    // accesses are checked at the boundary after the instruction.
    std::string text = "Watch " + watchpointText(h.watchpoint) + ": " + addressText(h.pc, symbols) +
                       " " + instructionAt(machine, h.pc, symbols);
    text +=
        h.write ? " wrote " + hex2(h.value) + " over " + hex2(h.before) : " read " + hex2(h.value);
    return text + " at " + addressText(h.address, symbols);
}

std::string traceLineText(const TraceEntry& e, const SymbolIndex* symbols) {
    char text[96];
    std::string bytes;
    // A missing byte is filled with three spaces, so the field is nine characters wide for any
    // length and the columns stay in line.
    for (uint8_t i = 0; i < 3; ++i) bytes += i < e.length() ? hex2(e.bytes[i]) + " " : "   ";
    const std::string instruction = instructionText(e.pc, e.bytes, symbols);
    const CpuRegisters& r = e.after;
    // With an instruction of up to 14 characters this takes 62 of the 95 available. A longer one,
    // from a long label, moves the registers right, and snprintf cuts the line at the end of the
    // buffer.
    std::snprintf(text, sizeof text, "%04X  %s %-14s A=%02X B=%02X X=%04X SP=%04X CCR=%02X", e.pc,
                  bytes.c_str(), instruction.c_str(), r.a, r.b, r.x, r.sp, r.ccr);
    std::string line = text;
    // The count is also held to the size of the array, so a larger writeCount cannot read past it.
    for (uint8_t i = 0; i < e.writeCount && i < e.writes.size(); ++i) {
        std::snprintf(text, sizeof text, "%s%04X:%02X>%02X", i == 0 ? "  " : " ",
                      e.writes[i].address, e.writes[i].before, e.writes[i].value);
        line += text;
    }
    return line;
}

std::string traceEntryJson(const TraceEntry& e, const SymbolIndex& symbols) {
    // The added fields each begin with a comma, so this object must already hold a field and end
    // in its brace, which the return puts back.
    std::string json = traceEntryJson(e);
    json.pop_back();  // the closing brace
    json += ",\"symbolic\":\"" + jsonEscaped(instructionText(e.pc, e.bytes, &symbols)) + "\"";
    if (const std::string* label = symbols.labelAt(e.pc)) {
        json += ",\"label\":\"" + jsonEscaped(*label) + "\"";
    }
    if (const SourceLineRef* line = symbols.lineAt(e.pc)) {
        json += ",\"line\":" + std::to_string(line->line) + ",\"source\":\"" +
                jsonEscaped(line->text) + "\"";
    }
    return json + "}";
}

uint8_t changedRegisters(const CpuRegisters& before, const CpuRegisters& now) {
    // A change of A and PC gives 1 | 16 = 17; equal registers give 0.
    return static_cast<uint8_t>((before.a != now.a ? 1 : 0) | (before.b != now.b ? 2 : 0) |
                                (before.x != now.x ? 4 : 0) | (before.sp != now.sp ? 8 : 0) |
                                (before.pc != now.pc ? 16 : 0) | (before.ccr != now.ccr ? 32 : 0));
}

DebugView debugViewLocked(Debugger& debugger, const Machine& machine, const SymbolIndex& symbols,
                          std::optional<uint16_t> anchor, int listingLines,
                          std::size_t traceEntries) {
    DebugView view;
    view.live = machine.cpu;
    view.saved = savedRegistersLocked(machine);
    view.inMonitor = monitorHasProcessorLocked(machine);
    const uint16_t pc = machine.cpu.pc;
    // A third of the lines go before the PC, and the 1 taken off is the PC's own line: 30 lines
    // are 10 before, the PC, and 19 after.
    view.listing = anchor ? listingFrom(machine, *anchor, listingLines, symbols)
                          : listingAround(machine, pc, listingLines / 3,
                                          listingLines - listingLines / 3 - 1, symbols);
    // pcLine stays empty when an anchored listing does not reach the PC.
    for (std::size_t i = 0; i < view.listing.size(); ++i) {
        if (view.listing[i].address == pc) {
            view.pcLine = i;
            break;
        }
    }
    const std::size_t size = machine.optionalRamEnabled ? 0x200 : 0x100;
    // Both vectors get one entry per address, so the same index serves for a byte and its watched
    // mark.
    view.memory.resize(size);
    view.watched.resize(size);
    for (std::size_t a = 0; a < size; ++a) {
        view.memory[a] = machine.read(static_cast<uint16_t>(a));
        view.watched[a] = debugger.isWatched(static_cast<uint16_t>(a));
    }
    // traceLocked may replay part of the history to rebuild the trace, so a caller that wants no
    // entries is spared that work.
    if (traceEntries > 0) {
        const TraceRing& trace = debugger.traceLocked();
        view.trace = trace.before(trace.end(), traceEntries);
    }
    view.stop = stopText(debugger.lastStop(), machine, symbols);
    view.position = debugger.position();
    view.historyStart = debugger.historyStart();
    view.historyEnd = debugger.historyEnd();
    view.stopwatchCycles = debugger.stopwatchCycles();
    view.stopwatchInstructions = debugger.stopwatchInstructions();
    return view;
}

}  // namespace kobalux::debug
