// Arithmetic, logic, loads, stores, shifts, decimal adjust and the flag instructions.
#include "cpu/cpu.h"
#include "cpu/handlers.h"

namespace kobalux::handlers {
namespace {

// N and Z from an 8-bit result, V cleared: the common tail of loads, stores and logic.
void setNzClearV(CpuRegisters& r, uint8_t value) {
    uint8_t f = r.ccr & ~(FlagN | FlagZ | FlagV);
    if (value & 0x80) f |= FlagN;
    if (value == 0) f |= FlagZ;
    r.ccr = f;
}

// The 16-bit form takes N from bit 15 and Z from the whole word: 0x0080 sets neither flag, while
// 0x8000 sets N.
void setNzClearV16(CpuRegisters& r, uint16_t value) {
    uint8_t f = r.ccr & ~(FlagN | FlagZ | FlagV);
    if (value & 0x8000) f |= FlagN;
    if (value == 0) f |= FlagZ;
    r.ccr = f;
}

// Read-modify-write on an accumulator (when the mode names one) or on the byte at the effective
// address: one bus read, then one bus write of what `operation` returns.
template <typename Operation>
void modify(Machine& machine, uint8_t op1, uint8_t op2, uint8_t mode, Operation operation) {
    if (mode & (ModeAccA | ModeAccB)) {
        uint8_t& acc = selectedAccumulator(machine, mode);
        acc = operation(machine.cpu, acc);
        return;
    }
    const uint16_t address = effectiveAddress(machine, op1, op2, mode);
    // The nested calls fix the order: the read supplies the argument, the operation updates the
    // flags, and after that the write goes out.
    machine.write(address, operation(machine.cpu, machine.read(address)));
}

// Shifts and rotates share their flag rule: N and Z of the new value, the given carry, and
// V = N xor C.
uint8_t shiftResult(CpuRegisters& r, uint8_t value, bool carry) {
    uint8_t f = r.ccr & ~(FlagN | FlagZ | FlagV | FlagC);
    const bool negative = (value & 0x80) != 0;
    if (negative) f |= FlagN;
    if (value == 0) f |= FlagZ;
    if (carry) f |= FlagC;
    if (negative != carry) f |= FlagV;
    r.ccr = f;
    return value;
}

// The high byte is written first, at the lower address; the cast wraps the second address, so a
// word stored at 0xFFFF puts its low byte at 0x0000.
void store16(Machine& machine, uint16_t value, uint8_t op1, uint8_t op2, uint8_t mode) {
    const uint16_t address = effectiveAddress(machine, op1, op2, mode);
    machine.write(address, static_cast<uint8_t>(value >> 8));
    machine.write(static_cast<uint16_t>(address + 1), static_cast<uint8_t>(value));
    setNzClearV16(machine.cpu, value);
}

// Serves as the number 0 or 1 in the sums below, which relies on C being bit 0 of ccr.
unsigned carryBit(const CpuRegisters& r) { return r.ccr & FlagC; }

}  // namespace

// --- Two-operand arithmetic and logic ----------------------------------------------------

void add(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(m, mode);
    acc = add8(m.cpu, acc, fetchOperand8(m, op1, op2, mode), 0);
}

// Carries a multi-byte sum upward: for 0x01FF + 0x0001 the low bytes give 0x00 with C set, and the
// high bytes then give 0x01 + 0x00 + 1 = 0x02.
void addWithCarry(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(m, mode);
    acc = add8(m.cpu, acc, fetchOperand8(m, op1, op2, mode), carryBit(m.cpu));
}

void subtract(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(m, mode);
    acc = sub8(m.cpu, acc, fetchOperand8(m, op1, op2, mode), 0);
}

// Here C is a borrow from the lower byte, taken off along with the operand.
void subtractWithCarry(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(m, mode);
    acc = sub8(m.cpu, acc, fetchOperand8(m, op1, op2, mode), carryBit(m.cpu));
}

// Drops the difference and keeps its flags; the accumulator stays as it was.
void compare(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    sub8(m.cpu, selectedAccumulator(m, mode), fetchOperand8(m, op1, op2, mode), 0);
}

void andWith(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(m, mode);
    acc &= fetchOperand8(m, op1, op2, mode);
    setNzClearV(m.cpu, acc);
}

void bitTest(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    setNzClearV(m.cpu, selectedAccumulator(m, mode) & fetchOperand8(m, op1, op2, mode));
}

void exclusiveOr(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(m, mode);
    acc ^= fetchOperand8(m, op1, op2, mode);
    setNzClearV(m.cpu, acc);
}

void inclusiveOr(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(m, mode);
    acc |= fetchOperand8(m, op1, op2, mode);
    setNzClearV(m.cpu, acc);
}

void loadAccumulator(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(m, mode);
    acc = fetchOperand8(m, op1, op2, mode);
    setNzClearV(m.cpu, acc);
}

void storeAccumulator(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    const uint8_t acc = selectedAccumulator(m, mode);
    m.write(effectiveAddress(m, op1, op2, mode), acc);
    setNzClearV(m.cpu, acc);
}

void addAccumulators(Machine& m, uint8_t, uint8_t, uint8_t) {
    m.cpu.a = add8(m.cpu, m.cpu.a, m.cpu.b, 0);
}

void subtractAccumulators(Machine& m, uint8_t, uint8_t, uint8_t) {
    m.cpu.a = sub8(m.cpu, m.cpu.a, m.cpu.b, 0);
}

void compareAccumulators(Machine& m, uint8_t, uint8_t, uint8_t) {
    sub8(m.cpu, m.cpu.a, m.cpu.b, 0);
}

// --- Single-operand read-modify-write ----------------------------------------------------

void negate(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(m, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        const auto result = static_cast<uint8_t>(0 - value);
        // setNzClearV goes first because it clears V, which the next line then decides.
        setNzClearV(r, result);
        // 0x80 has no positive counterpart in 8 bits: it negates to 0x80 again, with N, V and C
        // set. Zero is the one value that needs no borrow, so it leaves C clear.
        r.setFlag(FlagV, value == 0x80);
        r.setFlag(FlagC, value != 0);
        return result;
    });
}

void complement(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(m, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        const auto result = static_cast<uint8_t>(~value);
        setNzClearV(r, result);
        r.ccr |= FlagC;
        return result;
    });
}

void logicalShiftRight(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(m, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        return shiftResult(r, value >> 1, value & 0x01);
    });
}

void rotateRight(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(m, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        // The old carry has to be read here, before shiftResult replaces it. It enters at bit 7:
        // 0x01 with C set becomes 0x80, with N and C set and V clear.
        const auto result = static_cast<uint8_t>(value >> 1 | (r.ccr & FlagC) << 7);
        return shiftResult(r, result, value & 0x01);
    });
}

// Copies the sign bit back in, which halves a signed value, rounding down: 0x81 (-127) becomes
// 0xC0 (-64), and the 1 shifted out goes to C.
void arithmeticShiftRight(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(m, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        return shiftResult(r, static_cast<uint8_t>(value >> 1 | (value & 0x80)), value & 0x01);
    });
}

// V marks a sign change: 0x40 becomes 0x80 with C clear and N set, so V is set; 0xC0 becomes 0x80
// with C set, so V stays clear.
void arithmeticShiftLeft(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(m, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        return shiftResult(r, static_cast<uint8_t>(value << 1), value & 0x80);
    });
}

void rotateLeft(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(m, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        const auto result = static_cast<uint8_t>(value << 1 | (r.ccr & FlagC));
        return shiftResult(r, result, value & 0x80);
    });
}

// C is left alone, so a loop can count with this while a carry runs through its multi-byte
// arithmetic. V marks the step from -128 to +127.
void decrement(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(m, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        const auto result = static_cast<uint8_t>(value - 1);
        setNzClearV(r, result);
        r.setFlag(FlagV, value == 0x80);
        return result;
    });
}

// C is left alone here too: the wrap from 0xFF to 0x00 shows in Z.
void increment(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(m, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        const auto result = static_cast<uint8_t>(value + 1);
        setNzClearV(r, result);
        r.setFlag(FlagV, value == 0x7F);
        return result;
    });
}

void clear(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    // The memory form reads the location once before writing 0, like the other
    // read-modify-write instructions.
    modify(m, op1, op2, mode, [](CpuRegisters& r, uint8_t) -> uint8_t {
        r.ccr = (r.ccr & ~(FlagN | FlagV | FlagC)) | FlagZ;
        return 0;
    });
}

// The memory form does no more than read; going through modify would add a bus write.
void test(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    const uint8_t value = (mode & (ModeAccA | ModeAccB)) ? selectedAccumulator(m, mode)
                                                         : fetchOperand8(m, op1, op2, mode);
    setNzClearV(m.cpu, value);
    m.cpu.ccr &= ~FlagC;
}

// --- Decimal adjust ----------------------------------------------------------------------

// The MC6800's decimal-adjust table: the first matching row gives the correction and the new
// carry. A combination that no decimal addition can leave behind keeps A and C as they are.
void decimalAdjust(Machine& m, uint8_t, uint8_t, uint8_t) {
    CpuRegisters& r = m.cpu;
    const unsigned hi = r.a >> 4;
    const unsigned lo = r.a & 0x0F;
    const bool carry = r.flag(FlagC);
    const bool half = r.flag(FlagH);

    struct Row {
        bool carry;
        unsigned hiMin, hiMax;
        bool half;
        unsigned loMin, loMax;
        uint8_t correction;
        bool carryAfter;
    };
    // No two rows overlap, so at most one matches and their order does not affect the result.
    // After 0x19 + 0x28 = 0x41 with H set, the third row adds 0x06 and gives 0x47.
    static constexpr Row rows[] = {
        {false, 0x0, 0x9, false, 0x0, 0x9, 0x00, false},
        {false, 0x0, 0x8, false, 0xA, 0xF, 0x06, false},
        {false, 0x0, 0x9, true, 0x0, 0x3, 0x06, false},
        {false, 0xA, 0xF, false, 0x0, 0x9, 0x60, true},
        {false, 0x9, 0xF, false, 0xA, 0xF, 0x66, true},
        {false, 0xA, 0xF, true, 0x0, 0x3, 0x66, true},
        {true, 0x0, 0x2, false, 0x0, 0x9, 0x60, true},
        {true, 0x0, 0x2, false, 0xA, 0xF, 0x66, true},
        {true, 0x0, 0x3, true, 0x0, 0x3, 0x66, true},
    };
    uint8_t correction = 0;
    // Starts from the present carry so that a state no row covers, such as A = 0x35 with C set and
    // H clear, leaves C as it was.
    bool carryAfter = carry;
    for (const Row& row : rows) {
        if (row.carry == carry && row.half == half && hi >= row.hiMin && hi <= row.hiMax &&
            lo >= row.loMin && lo <= row.loMax) {
            correction = row.correction;
            carryAfter = row.carryAfter;
            break;
        }
    }
    // The cast drops bit 8, and the row's carryAfter stands for it: 0x9A with C and H clear takes
    // 0x66, giving 0x00 with C and Z set.
    r.a = static_cast<uint8_t>(r.a + correction);
    // N and Z are set even when nothing was added; V and H are left as they were.
    r.setFlag(FlagN, r.a & 0x80);
    r.setFlag(FlagZ, r.a == 0);
    r.setFlag(FlagC, carryAfter);
}

// --- Register transfers and flag instructions --------------------------------------------

void transferAToB(Machine& m, uint8_t, uint8_t, uint8_t) {
    m.cpu.b = m.cpu.a;
    setNzClearV(m.cpu, m.cpu.b);
}

void transferBToA(Machine& m, uint8_t, uint8_t, uint8_t) {
    m.cpu.a = m.cpu.b;
    setNzClearV(m.cpu, m.cpu.a);
}

void transferAToFlags(Machine& m, uint8_t, uint8_t, uint8_t) {
    m.cpu.ccr = (m.cpu.a & 0x3F) | (m.cpu.ccr & 0xC0);
}

// The top two bits read as ones: a ccr of 0x05 gives 0xC5. No flag changes.
void transferFlagsToA(Machine& m, uint8_t, uint8_t, uint8_t) { m.cpu.a = m.cpu.ccr | 0xC0; }

void clearCarry(Machine& m, uint8_t, uint8_t, uint8_t) { m.cpu.ccr &= ~FlagC; }
void setCarry(Machine& m, uint8_t, uint8_t, uint8_t) { m.cpu.ccr |= FlagC; }
void clearOverflow(Machine& m, uint8_t, uint8_t, uint8_t) { m.cpu.ccr &= ~FlagV; }
void setOverflow(Machine& m, uint8_t, uint8_t, uint8_t) { m.cpu.ccr |= FlagV; }
void clearInterruptMask(Machine& m, uint8_t, uint8_t, uint8_t) { m.cpu.ccr &= ~FlagI; }
void setInterruptMask(Machine& m, uint8_t, uint8_t, uint8_t) { m.cpu.ccr |= FlagI; }
void noOperation(Machine&, uint8_t, uint8_t, uint8_t) {}

// --- 16-bit registers --------------------------------------------------------------------

void incrementIndex(Machine& m, uint8_t, uint8_t, uint8_t) {
    ++m.cpu.x;
    // Z alone changes, and it covers all 16 bits: 0xFFFF steps to 0x0000 and sets it.
    m.cpu.setFlag(FlagZ, m.cpu.x == 0);
}

void decrementIndex(Machine& m, uint8_t, uint8_t, uint8_t) {
    --m.cpu.x;
    m.cpu.setFlag(FlagZ, m.cpu.x == 0);
}

// N comes from the high bytes alone, without a borrow from the low bytes, as on the MC6800;
// V is the overflow of the whole 16-bit subtraction; C is left unchanged.
void compareIndex(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    CpuRegisters& r = m.cpu;
    const uint16_t operand = fetchOperand16(m, op1, op2, mode);
    const auto difference = static_cast<uint16_t>(r.x - operand);
    // For x = 0x1000 and operand 0x1001 the difference is 0xFFFF but the high bytes give 0x00, so
    // N stays clear although x is smaller.
    const auto highDifference = static_cast<uint8_t>((r.x >> 8) - (operand >> 8));
    r.setFlag(FlagZ, r.x == operand);
    r.setFlag(FlagN, highDifference & 0x80);
    // Bit 15 survives when x and the operand differ in sign and the difference no longer has x's
    // sign: 0x8000 - 0x0001 = 0x7FFF sets V.
    r.setFlag(FlagV, (r.x ^ operand) & (r.x ^ difference) & 0x8000);
}

void loadStackPointer(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    m.cpu.sp = fetchOperand16(m, op1, op2, mode);
    setNzClearV16(m.cpu, m.cpu.sp);
}

void loadIndex(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    m.cpu.x = fetchOperand16(m, op1, op2, mode);
    setNzClearV16(m.cpu, m.cpu.x);
}

void storeStackPointer(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    store16(m, m.cpu.sp, op1, op2, mode);
}

void storeIndex(Machine& m, uint8_t op1, uint8_t op2, uint8_t mode) {
    store16(m, m.cpu.x, op1, op2, mode);
}

}  // namespace kobalux::handlers
