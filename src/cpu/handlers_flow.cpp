// Branches, subroutine calls and returns, the stack instructions and the software interrupt.
#include "cpu/cpu.h"
#include "cpu/handlers.h"

namespace kobalux::handlers {
namespace {

// Carries out the flow and stack instructions on a Machine, through handlers that share one
// signature of two operand bytes and a mode, so parameters an instruction has no use for stay
// unnamed. The conditional branches only work out a condition from the flags; branchIf then adds
// the offset to pc as a signed byte. pc must already be past the instruction: with pc 0x1002,
// offset 0xFE is -2 and leads to 0x1000. Calls and the software interrupt save pc through
// pushReturnAddress, and the returns pull in the reverse order.
void branchIf(Machine& m, bool condition, uint8_t offset) {
    if (condition) m.cpu.pc = static_cast<uint16_t>(m.cpu.pc + static_cast<int8_t>(offset));
}

// The true sign of a signed result, even after overflow: 0x80 (-128) minus 0x01 leaves 0x7F, with
// N clear and V set, so the answer is still "less".
bool nXorV(const CpuRegisters& r) { return r.flag(FlagN) != r.flag(FlagV); }

// Low byte first, high byte last, because returnFromSubroutine pulls the high byte first.
void pushReturnAddress(Machine& m) {
    push8(m, static_cast<uint8_t>(m.cpu.pc));
    push8(m, static_cast<uint8_t>(m.cpu.pc >> 8));
}

}  // namespace

void branchAlways(Machine& m, uint8_t op1, uint8_t, uint8_t) { branchIf(m, true, op1); }

void branchIfHigher(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    // One mask asks for C and Z together, so the test holds only if flag() is true when either bit
    // is set.
    branchIf(m, !m.cpu.flag(FlagC | FlagZ), op1);
}

void branchIfLowerOrSame(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, m.cpu.flag(FlagC | FlagZ), op1);
}

void branchIfCarryClear(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, !m.cpu.flag(FlagC), op1);
}

void branchIfCarrySet(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, m.cpu.flag(FlagC), op1);
}

void branchIfNotEqual(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, !m.cpu.flag(FlagZ), op1);
}

void branchIfEqual(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, m.cpu.flag(FlagZ), op1);
}

void branchIfOverflowClear(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, !m.cpu.flag(FlagV), op1);
}

void branchIfOverflowSet(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, m.cpu.flag(FlagV), op1);
}

void branchIfPlus(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, !m.cpu.flag(FlagN), op1);
}

void branchIfMinus(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, m.cpu.flag(FlagN), op1);
}

void branchIfGreaterOrEqual(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, !nXorV(m.cpu), op1);
}

void branchIfLess(Machine& m, uint8_t op1, uint8_t, uint8_t) { branchIf(m, nXorV(m.cpu), op1); }

void branchIfGreater(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, !m.cpu.flag(FlagZ) && !nXorV(m.cpu), op1);
}

void branchIfLessOrEqual(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    branchIf(m, m.cpu.flag(FlagZ) || nXorV(m.cpu), op1);
}

void branchToSubroutine(Machine& m, uint8_t op1, uint8_t, uint8_t) {
    pushReturnAddress(m);
    branchIf(m, true, op1);
}

void jumpToSubroutine(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    // The push comes before pc is replaced; afterwards the address to return to would be lost.
    pushReturnAddress(m);
    m.cpu.pc = effectiveAddress(m, op1, op2, mode);
}

void jump(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    m.cpu.pc = effectiveAddress(m, op1, op2, mode);
}

void returnFromSubroutine(Machine& m, uint8_t, uint8_t, uint8_t) {
    // Two statements fix the order of the pulls, which the operands of a single | expression would
    // not.
    const uint8_t high = pull8(m);
    const uint8_t low = pull8(m);
    m.cpu.pc = static_cast<uint16_t>(high << 8 | low);
}

// Pushes PC, X, A, B and CCR (with the I it had), sets I and continues at the vector FFFA-FFFB,
// read through the bus.
void softwareInterrupt(Machine& m, uint8_t, uint8_t, uint8_t) {
    CpuRegisters& r = m.cpu;
    pushReturnAddress(m);
    push8(m, static_cast<uint8_t>(r.x));
    push8(m, static_cast<uint8_t>(r.x >> 8));
    push8(m, r.a);
    push8(m, r.b);
    push8(m, r.ccr);
    r.ccr |= FlagI;
    r.pc = static_cast<uint16_t>(m.read(0xFFFA) << 8 | m.read(0xFFFB));
}

// The exact reverse of the software interrupt's pushes; all eight ccr bits come off the stack.
void returnFromInterrupt(Machine& m, uint8_t, uint8_t, uint8_t) {
    CpuRegisters& r = m.cpu;
    r.ccr = pull8(m);
    r.b = pull8(m);
    r.a = pull8(m);
    const uint8_t xHigh = pull8(m);
    const uint8_t xLow = pull8(m);
    r.x = static_cast<uint16_t>(xHigh << 8 | xLow);
    returnFromSubroutine(m, 0, 0, 0);
}

void pushAccumulator(Machine& m, uint8_t, uint8_t, uint8_t mode) {
    push8(m, selectedAccumulator(m, mode));
}

void pullAccumulator(Machine& m, uint8_t, uint8_t, uint8_t mode) {
    // Assigns through the reference that selectedAccumulator returns, so mode alone decides which
    // register is loaded.
    selectedAccumulator(m, mode) = pull8(m);
}

void transferStackToIndex(Machine& m, uint8_t, uint8_t, uint8_t) {
    m.cpu.x = static_cast<uint16_t>(m.cpu.sp + 1);
}

// These three keep sp inside page zero: they work on its low byte and clear the high byte.
void transferIndexToStack(Machine& m, uint8_t, uint8_t, uint8_t) {
    // x 0x0100 gives sp 0xFF, and x 0 wraps to 0xFF as well.
    m.cpu.sp = static_cast<uint8_t>(m.cpu.x - 1);
}

void incrementStackPointer(Machine& m, uint8_t, uint8_t, uint8_t) {
    m.cpu.sp = static_cast<uint8_t>(m.cpu.sp + 1);
}

void decrementStackPointer(Machine& m, uint8_t, uint8_t, uint8_t) {
    m.cpu.sp = static_cast<uint8_t>(m.cpu.sp - 1);
}

}  // namespace kobalux::handlers
