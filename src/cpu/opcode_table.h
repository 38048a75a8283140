// The 256-row decode table that drives execution, disassembly, pacing and the assembler.
// Built at compile time (from the grid of opcode_grid.h); read-only and safe to read from any
// thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kobalux {

struct Core;

// Executes one instruction on the running processor (core.h). pc already points past the
// instruction's bytes; operand bytes the instruction does not have arrive as 0.
using InstructionHandler = void (*)(Core& core, uint8_t op1, uint8_t op2, uint8_t mode);

// Addressing-mode and register bits of OpcodeInfo::mode. 0 means inherent or relative.
inline constexpr uint8_t ModeAccA = 0x01;
inline constexpr uint8_t ModeAccB = 0x02;
inline constexpr uint8_t ModeIndexed = 0x08;
inline constexpr uint8_t ModeImmediate = 0x10;
inline constexpr uint8_t ModeDirect = 0x20;
inline constexpr uint8_t ModeExtended = 0x40;

struct OpcodeInfo {
    InstructionHandler handler;
    uint8_t length;  // bytes, opcode included: 1, 2 or 3
    uint8_t cycles;  // processor clock cycles
    uint8_t mode;    // Mode* bits
    std::string_view mnemonic;  // three upper-case letters, never the accumulator letter
};

// Indexed by opcode byte. The 60 undefined opcodes (0x3E among them) are copies of the SWI row.
extern const std::array<OpcodeInfo, 256> OpcodeTable;

// The table exists from compile time; this returns it and costs nothing. Kept so callers can
// state their dependence on the table explicitly.
inline const std::array<OpcodeInfo, 256>& buildOpcodeTable() { return OpcodeTable; }

// True for the 196 opcodes the 6800 defines (0x3F SWI included, the undefined ones excluded).
bool isDefinedOpcode(uint8_t opcode);

}  // namespace kobalux
