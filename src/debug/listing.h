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
#include "loading/program_symbols.h"

namespace kobalux::debug {

// Addresses by name, built once from the program's symbols.
class SymbolIndex {
public:
    SymbolIndex() = default;
    // program may be empty; monitorEntries names REDIS .. OUTSTR (the built-in monitor's).
    SymbolIndex(const ProgramSymbols& program, bool monitorEntries);

    // The label of an address: a label written on a line that made bytes there comes before an
    // EQU of the same value, which may be a constant and not a place at all.
    const std::string* labelAt(uint16_t address) const;
    // The source line whose bytes begin at address.
    const SourceLineRef* lineAt(uint16_t address) const;
    // The address of a label, case-sensitive as the assembler is.
    std::optional<uint16_t> addressOf(const std::string& label) const;
    // A label spelt as name is in another case ("LOOP" for "loop"), or "" when there is none.
    std::string similarLabel(const std::string& name) const;
    // Where the data around address ends (one past its last byte), when address holds data and
    // not code: the bytes of an FCB, FDB or FCC line, or a variable's byte past the program's
    // last line (a label of its own in RAM, as RMB leaves one).
    std::optional<uint32_t> dataEndAt(uint16_t address) const;
    bool empty() const { return names_.empty() && lines_.empty(); }

private:
    std::map<uint16_t, std::string> names_;
    std::map<std::string, uint16_t> addresses_;
    std::map<uint16_t, SourceLineRef> lines_;
    std::map<uint16_t, uint32_t> data_;  // first byte -> one past the last
};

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
