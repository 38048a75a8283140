// The names of an assembled program's addresses and its source lines, and the built-in
// monitor's entry points, as the debugger and kobalux-cli look them up.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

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

}  // namespace kobalux::debug
