// Names and text for addresses and instructions, as the debugger shows them: the labels and
// source lines of an assembled program (and the monitor's entry points while the built-in
// monitor is in ROM), the disassembly with branch and jump targets as addresses or labels, and
// the lines around the PC.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/machine.h"
#include "debug/symbol_index.h"
#include "loading/program_symbols.h"

namespace kobalux::debug {

// True when the machine's ROM is the built-in monitor. machineLock held.
bool isBuiltInMonitorLocked(const Machine& machine);

// The instruction at pc given as its bytes: "LDA A #05", "BNE 0005" (a branch's target, not its
// offset), "JSR OUTSTR" (a target or a memory operand by its label when symbols has one).
std::string instructionText(uint16_t pc, const std::array<uint8_t, 3>& bytes,
                            const SymbolIndex* symbols);

// Where a branch (relative) or a JMP/JSR extended at pc goes; nothing for other instructions.
std::optional<uint16_t> jumpTarget(uint16_t pc, const std::array<uint8_t, 3>& bytes);

struct ListingLine {
    uint16_t address = 0;
    std::array<uint8_t, 3> bytes{};
    uint8_t length = 1;
    std::string text;                     // instructionText, or "FCB 10,20,30" for data
    std::string label;                    // of address; empty for none
    std::optional<SourceLineRef> source;  // the line whose bytes begin at address
};

// The instruction at address and the count - 1 after it. machineLock held.
std::vector<ListingLine> listingFrom(const Machine& machine, uint16_t address, int count,
                                     const SymbolIndex& symbols);

// About `before` instructions leading up to pc, the one at pc, and `after` more (data a line of
// up to three bytes). The lines before pc are found by decoding forward from a start that lands on
// pc: a source line's address where symbols has one, otherwise the furthest start that does.
// machineLock held.
std::vector<ListingLine> listingAround(const Machine& machine, uint16_t pc, int before, int after,
                                       const SymbolIndex& symbols);

}  // namespace kobalux::debug
