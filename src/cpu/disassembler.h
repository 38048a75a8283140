// One-line disassembly with the same opcode table that execution uses.
#pragma once

#include <cstdint>
#include <string>

namespace kobalux {

struct Machine;

// The text of the instruction at address, e.g. "LDA A #05", "STA A C110", "LDA A 03,X",
// "BRA FE" (a branch shows its raw offset). Reads through the bus; changes nothing.
// The caller holds machineLock.
std::string disassemble(const Machine& machine, uint16_t address);

// The same text for an instruction given as its bytes (missing operand bytes as 0).
std::string disassembleBytes(uint8_t opcode, uint8_t op1, uint8_t op2);

// What the listings beside the trainer's own screens (the debugger, kobalux-cli) show for one
// of the opcodes the 6800 does not define; the processor screen shows SWI, as which the trainer
// runs them.
inline constexpr const char* UndefinedOpcodeText = "undefined (acts as SWI)";

}  // namespace kobalux
