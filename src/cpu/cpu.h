// The processor operations the rest of the program calls (step, resetCpu, reset), and the
// operand, stack and flag rules that every instruction handler shares. All of them but reset
// run with Machine::machineLock held by the caller; reset takes the lock itself.
#pragma once

#include <cstdint>

#include "board/machine.h"
#include "cpu/opcode_table.h"

namespace kobalux {

// Executes exactly one instruction at pc and returns its cycle count.
inline unsigned step(Machine& machine) {
    // The PC is kept in a local while the instruction is fetched (the reads cannot change it)
    // and stored once, before the handler, which may read or change it.
    uint16_t pc = machine.cpu.pc;
    const OpcodeInfo& info = OpcodeTable[machine.read(pc++)];
    uint8_t op1 = 0;
    uint8_t op2 = 0;
    if (info.length >= 2) {
        op1 = machine.read(pc++);
        if (info.length >= 3) op2 = machine.read(pc++);
    }
    machine.cpu.pc = pc;
    info.handler(machine, op1, op2, info.mode);
    return info.cycles;
}

// pc from the ROM image's last two bytes (high byte first); sp, x and ccr cleared; a and b
// kept. With a one-byte image the missing high byte of the vector is 0x00.
void resetCpu(Machine& machine);

// The trainer's reset: takes machineLock, applies resetCpu and releases the lock.
void reset(Machine& machine);

// --- Operand resolution -------------------------------------------------------------------

inline uint16_t effectiveAddress(const Machine& machine, uint8_t op1, uint8_t op2, uint8_t mode) {
    if (mode & ModeExtended) return static_cast<uint16_t>(op1 << 8 | op2);
    if (mode & ModeIndexed) return static_cast<uint16_t>(op1 + machine.cpu.x);
    return op1;
}

inline uint8_t fetchOperand8(const Machine& machine, uint8_t op1, uint8_t op2, uint8_t mode) {
    if (mode & ModeImmediate) return op1;
    if (mode & ModeDirect) return machine.read(op1);
    if (mode & ModeExtended) return machine.read(static_cast<uint16_t>(op1 << 8 | op2));
    if (mode & ModeIndexed) return machine.read(static_cast<uint16_t>(op1 + machine.cpu.x));
    return 0;
}

// High byte read first, then the low byte at the next address (wrapping at FFFF).
inline uint16_t fetchOperand16(const Machine& machine, uint8_t op1, uint8_t op2, uint8_t mode) {
    if (mode & ModeImmediate) return static_cast<uint16_t>(op1 << 8 | op2);
    const uint16_t address = effectiveAddress(machine, op1, op2, mode);
    const uint8_t high = machine.read(address);
    const uint8_t low = machine.read(static_cast<uint16_t>(address + 1));
    return static_cast<uint16_t>(high << 8 | low);
}

inline uint8_t& selectedAccumulator(Machine& machine, uint8_t mode) {
    return (mode & ModeAccA) ? machine.cpu.a : machine.cpu.b;
}

// --- The page-zero stack ------------------------------------------------------------------
// Stack bytes go straight to the 256-byte standard RAM, never through the bus. A push with sp
// outside page zero is dropped, a pull that starts at 00FF or above yields 0; sp moves anyway.

inline void push8(Machine& machine, uint8_t value) {
    uint16_t& sp = machine.cpu.sp;
    if (sp < 0x0100) machine.ram[sp] = value;
    --sp;
}

inline uint8_t pull8(Machine& machine) {
    uint16_t& sp = machine.cpu.sp;
    const uint16_t start = sp++;
    return start < 0x00FF ? machine.ram[sp] : 0;
}

// --- Flag arithmetic ----------------------------------------------------------------------

// (value + operand + carryIn) mod 256; sets H, N, Z, V and C.
inline uint8_t add8(CpuRegisters& r, uint8_t value, uint8_t operand, unsigned carryIn) {
    const unsigned sum = value + operand + carryIn;
    const auto result = static_cast<uint8_t>(sum);
    uint8_t f = r.ccr & ~(FlagH | FlagN | FlagZ | FlagV | FlagC);
    if ((value & 0x0F) + (operand & 0x0F) + carryIn > 0x0F) f |= FlagH;
    if (result & 0x80) f |= FlagN;
    if (result == 0) f |= FlagZ;
    if (~(value ^ operand) & (value ^ result) & 0x80) f |= FlagV;
    if (sum > 0xFF) f |= FlagC;
    r.ccr = f;
    return result;
}

// (value - operand - borrowIn) mod 256; sets N, Z, V and C; H untouched.
inline uint8_t sub8(CpuRegisters& r, uint8_t value, uint8_t operand, unsigned borrowIn) {
    const auto result = static_cast<uint8_t>(value - operand - borrowIn);
    uint8_t f = r.ccr & ~(FlagN | FlagZ | FlagV | FlagC);
    if (result & 0x80) f |= FlagN;
    if (result == 0) f |= FlagZ;
    if ((value ^ operand) & (value ^ result) & 0x80) f |= FlagV;
    if (value < operand + borrowIn) f |= FlagC;
    r.ccr = f;
    return result;
}

}  // namespace kobalux
