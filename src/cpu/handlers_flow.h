// Branches, subroutine calls and returns, the stack instructions and the software interrupt.
#pragma once

#include "cpu/core.h"

namespace kobalux::handlers {
namespace detail {

// Carries out the flow and stack instructions on a Core, the register copy that a batch works on,
// and is forced inline so that each handler melts into its opcode's case. The interpreter's
// execute sets pc past the instruction before it calls a handler, so branch offsets count from the
// next instruction and pushReturnAddress saves the right address without any adjustment. Branch
// handlers reduce the flags to one condition for branchIf. Whatever the calls and the software
// interrupt push, the returns must pull in exactly the opposite order.
KOBALUX_ALWAYS_INLINE void branchIf(Core& c, bool condition, uint8_t offset) {
    if (condition) c.cpu.pc = static_cast<uint16_t>(c.cpu.pc + static_cast<int8_t>(offset));
}

// Signed "less than" after a compare or subtract. The comparison acts as an exclusive or only
// while flag() yields a truth value and not the masked bit, since N and V sit at different bits.
KOBALUX_ALWAYS_INLINE bool nXorV(const CpuRegisters& r) {
    return r.flag(FlagN) != r.flag(FlagV);
}

KOBALUX_ALWAYS_INLINE void pushReturnAddress(Core& c) {
    // The cast keeps the low byte: for pc 0x1234, 0x34 is pushed first and 0x12 second.
    push8(c, static_cast<uint8_t>(c.cpu.pc));
    push8(c, static_cast<uint8_t>(c.cpu.pc >> 8));
}

}  // namespace detail

using detail::branchIf;
using detail::nXorV;
using detail::pushReturnAddress;

KOBALUX_ALWAYS_INLINE void branchAlways(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, true, op1);
}

// The unsigned counterpart of branchIfGreater. After comparing 0x80 with 0x01 this one branches
// (128 is above 1), while branchIfGreater does not (-128 is below 1).
KOBALUX_ALWAYS_INLINE void branchIfHigher(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, !c.cpu.flag(FlagC | FlagZ), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfLowerOrSame(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, c.cpu.flag(FlagC | FlagZ), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfCarryClear(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, !c.cpu.flag(FlagC), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfCarrySet(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, c.cpu.flag(FlagC), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfNotEqual(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, !c.cpu.flag(FlagZ), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfEqual(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, c.cpu.flag(FlagZ), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfOverflowClear(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, !c.cpu.flag(FlagV), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfOverflowSet(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, c.cpu.flag(FlagV), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfPlus(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, !c.cpu.flag(FlagN), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfMinus(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, c.cpu.flag(FlagN), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfGreaterOrEqual(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, !nXorV(c.cpu), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfLess(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, nXorV(c.cpu), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfGreater(Core& c, uint8_t op1, uint8_t, uint8_t) {
    // Z has to be tested too: equal operands leave N and V both clear, which nXorV alone would
    // take for greater.
    branchIf(c, !c.cpu.flag(FlagZ) && !nXorV(c.cpu), op1);
}

KOBALUX_ALWAYS_INLINE void branchIfLessOrEqual(Core& c, uint8_t op1, uint8_t, uint8_t) {
    branchIf(c, c.cpu.flag(FlagZ) || nXorV(c.cpu), op1);
}

KOBALUX_ALWAYS_INLINE void branchToSubroutine(Core& c, uint8_t op1, uint8_t, uint8_t) {
    // Must run before branchIf moves pc, or the subroutine would return to its own start.
    pushReturnAddress(c);
    branchIf(c, true, op1);
}

KOBALUX_ALWAYS_INLINE void jumpToSubroutine(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    pushReturnAddress(c);
    c.cpu.pc = effectiveAddress(c, op1, op2, mode);
}

KOBALUX_ALWAYS_INLINE void jump(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    c.cpu.pc = effectiveAddress(c, op1, op2, mode);
}

KOBALUX_ALWAYS_INLINE void returnFromSubroutine(Core& c, uint8_t, uint8_t, uint8_t) {
    // High byte first, mirroring pushReturnAddress; the named locals fix the order of the two
    // pulls.
    const uint8_t high = pull8(c);
    const uint8_t low = pull8(c);
    c.cpu.pc = static_cast<uint16_t>(high << 8 | low);
}

// Pushes PC, X, A, B and CCR (with the I it had), sets I and continues at the vector FFFA-FFFB,
// read through the bus.
KOBALUX_ALWAYS_INLINE void softwareInterrupt(Core& c, uint8_t, uint8_t, uint8_t) {
    CpuRegisters& r = c.cpu;
    // Of the seven bytes pushed here, pc goes first and so comes off last, which lets
    // returnFromInterrupt finish with returnFromSubroutine.
    pushReturnAddress(c);
    push8(c, static_cast<uint8_t>(r.x));
    push8(c, static_cast<uint8_t>(r.x >> 8));
    push8(c, r.a);
    push8(c, r.b);
    push8(c, r.ccr);
    r.ccr |= FlagI;
    r.pc = static_cast<uint16_t>(c.read(0xFFFA) << 8 | c.read(0xFFFB));
}

// The exact reverse of the software interrupt's pushes; all eight ccr bits come off the stack.
KOBALUX_ALWAYS_INLINE void returnFromInterrupt(Core& c, uint8_t, uint8_t, uint8_t) {
    CpuRegisters& r = c.cpu;
    r.ccr = pull8(c);
    r.b = pull8(c);
    r.a = pull8(c);
    const uint8_t xHigh = pull8(c);
    const uint8_t xLow = pull8(c);
    r.x = static_cast<uint16_t>(xHigh << 8 | xLow);
    returnFromSubroutine(c, 0, 0, 0);
}

KOBALUX_ALWAYS_INLINE void pushAccumulator(Core& c, uint8_t, uint8_t, uint8_t mode) {
    // Opcodes 0x36 and 0x37 both arrive here and differ only in the accumulator bit of mode.
    push8(c, selectedAccumulator(c, mode));
}

KOBALUX_ALWAYS_INLINE void pullAccumulator(Core& c, uint8_t, uint8_t, uint8_t mode) {
    selectedAccumulator(c, mode) = pull8(c);
}

KOBALUX_ALWAYS_INLINE void transferStackToIndex(Core& c, uint8_t, uint8_t, uint8_t) {
    // On the 6800 sp points at the next free byte, so adding one makes x the address of the byte
    // pushed last. The sum keeps 16 bits: sp 0x00FF gives x 0x0100.
    c.cpu.x = static_cast<uint16_t>(c.cpu.sp + 1);
}

// These three keep sp inside page zero: they work on its low byte and clear the high byte.
KOBALUX_ALWAYS_INLINE void transferIndexToStack(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.sp = static_cast<uint8_t>(c.cpu.x - 1);
}

KOBALUX_ALWAYS_INLINE void incrementStackPointer(Core& c, uint8_t, uint8_t, uint8_t) {
    // Wraps within the page: 0xFF becomes 0x00, not 0x0100.
    c.cpu.sp = static_cast<uint8_t>(c.cpu.sp + 1);
}

KOBALUX_ALWAYS_INLINE void decrementStackPointer(Core& c, uint8_t, uint8_t, uint8_t) {
    // Wraps the other way: 0x00 becomes 0xFF.
    c.cpu.sp = static_cast<uint8_t>(c.cpu.sp - 1);
}

}  // namespace kobalux::handlers
