// What a debugger's front end shows, worked out in one hold of the lock so that it all belongs
// to one moment: the lines of the disassembly, the live registers and the frame the monitor
// saved, the RAM with the watched bytes, the last instructions, the counters, and the last stop
// in words. A front end only draws it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/board_io.h"
#include "board/machine.h"
#include "debug/debugger.h"
#include "debug/listing.h"

namespace kobalux::debug {

struct DebugView {
    CpuRegisters live;
    CpuRegisters saved;      // the monitor's frame (saved_registers.h)
    bool inMonitor = false;  // the PC is in the ROM: the live registers are the monitor's

    std::vector<ListingLine> listing;
    std::optional<std::size_t> pcLine;  // the line of the PC, if the listing holds it

    std::vector<uint8_t> memory;    // 0000-00FF, and 0100-01FF with the optional RAM fitted
    std::vector<bool> watched;      // one a byte of memory
    std::vector<TraceEntry> trace;  // the last instructions up to the position, oldest first

    std::string stop;  // the last stop in words; empty before the first
    uint64_t position = 0;
    uint64_t historyStart = 0;
    uint64_t historyEnd = 0;
    uint64_t stopwatchCycles = 0;
    uint64_t stopwatchInstructions = 0;
};

// The view as things stand. With anchor the listing begins there (an address asked for),
// otherwise it is the lines around the PC. machineLock held.
DebugView debugViewLocked(Debugger& debugger, const Machine& machine, const SymbolIndex& symbols,
                          std::optional<uint16_t> anchor, int listingLines,
                          std::size_t traceEntries);

// A stop in words, e.g. "Breakpoint at 0012 LOOP", "Watch 0040:w: 0010 STA A COUNT wrote 05
// over 00 at 0040", "Stepped over to 0016", "Paused at FDF7". machineLock held.
std::string stopText(const StopInfo& stop, const Machine& machine, const SymbolIndex& symbols);

// "0012" and, with a label, "0012 LOOP".
std::string addressText(uint16_t address, const SymbolIndex& symbols);

// The registers that differ between two moments, one bit each: A 1, B 2, X 4, SP 8, PC 16,
// CCR 32.
uint8_t changedRegisters(const CpuRegisters& before, const CpuRegisters& now);

// One entry of the trace as a line of text: address, bytes, the instruction (targets by label
// where symbols has one), the registers after it and what it wrote, e.g.
// "000C  B7 00 14  STA A 0014     A=0A B=00 X=0014 SP=00C4 CCR=00  0014:00>0A".
std::string traceLineText(const TraceEntry& entry, const SymbolIndex* symbols);

// traceEntryJson's line with what symbols knows of the entry added: "symbolic" (the text with
// targets and operands by label), "label" (of its address) and "line" and "source" (the source
// line whose bytes begin there) where there is one. "text" stays in hex for the scripts that
// read it.
std::string traceEntryJson(const TraceEntry& entry, const SymbolIndex& symbols);

}  // namespace kobalux::debug
