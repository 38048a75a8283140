// Arithmetic, logic, loads, stores, shifts, decimal adjust and the flag instructions.
#pragma once

#include "cpu/core.h"

namespace kobalux::handlers {
namespace detail {

// Read-modify-write on an accumulator (when the mode names one) or on the byte at the effective
// address: one bus read, then one bus write of what `operation` returns.
template <typename Operation>
KOBALUX_ALWAYS_INLINE void modify(Core& c, uint8_t op1, uint8_t op2, uint8_t mode,
                                  Operation operation) {
    // The register forms leave here, before an address is worked out, so they cause no data access
    // on the bus; op1 and op2 play no part in them.
    if (mode & (ModeAccA | ModeAccB)) {
        uint8_t& acc = selectedAccumulator(c, mode);
        acc = operation(c.cpu, acc);
        return;
    }
    // Core::modify gets the address once and applies the callback between its read and its write;
    // c is captured by reference so that the operation changes the real flags and not a copy.
    c.modify(effectiveAddress(c, op1, op2, mode),
             [&](uint8_t value) { return operation(c.cpu, value); });
}

// A shift or rotate: the new value and the bit shifted out into C.
struct Shifted {
    uint8_t value;
    // Must be 0 or 1: shiftTable xors it with bit 7 of the value and puts it straight into the
    // flag byte as C.
    unsigned carry;
};

// A shift or rotate worked out for every byte (and, for a rotate, both carries in: index
// carry * 256 + byte) at compile time: the new value and its N, Z, V and C. All five share the
// flag rule: N and Z of the new value, C the bit shifted out, V = N xor C.
struct ShiftEntry {
    uint8_t value;
    // Holds N, Z, V and C alone, so shiftBy can OR it in once those four bits are cleared.
    uint8_t flags;
};
// Rotate doubles the table, since the carry in then matters; consteval makes the compiler do the
// work, so the program holds finished entries.
template <bool Rotate, typename Shift>
consteval std::array<ShiftEntry, Rotate ? 512 : 256> shiftTable(Shift shift) {
    std::array<ShiftEntry, Rotate ? 512 : 256> table{};
    for (unsigned index = 0; index < table.size(); ++index) {
        // Splits the index back into its parts: the cast keeps the low eight bits and the shift
        // leaves the carry in, so 0x181 means byte 0x81 with carry 1. In a 256-entry table the
        // carry is 0 throughout.
        const Shifted s = shift(static_cast<uint8_t>(index), index >> 8);
        // Works out N xor C as 0 or 1 and moves it to V's place at bit 1. A logical right shift of
        // 0x01 yields 0x00 with carry 1, hence V.
        const unsigned overflow = ((s.value >> 7) ^ s.carry) << 1;
        table[index] = {s.value, static_cast<uint8_t>(NzFlags[s.value] | overflow | s.carry)};
    }
    return table;
}

// A shift or rotate of the accumulator or the byte at the effective address, by its table.
template <std::size_t Size>
KOBALUX_ALWAYS_INLINE void shiftBy(Core& c, uint8_t op1, uint8_t op2, uint8_t mode,
                                   const std::array<ShiftEntry, Size>& table) {
    modify(c, op1, op2, mode, [&](CpuRegisters& r, uint8_t value) {
        // The size tells a rotate table from a plain one. For a plain table the carry has to stay
        // 0, as it would otherwise add 256 and index past the end.
        const unsigned carryIn = Size > 256 ? (r.ccr & FlagC) : 0;
        const ShiftEntry e = table[carryIn << 8 | value];
        r.ccr = static_cast<uint8_t>((r.ccr & ~(FlagN | FlagZ | FlagV | FlagC)) | e.flags);
        return e.value;
    });
}

KOBALUX_ALWAYS_INLINE void store16(Core& c, uint16_t value, uint8_t op1, uint8_t op2,
                                   uint8_t mode) {
    // Big-endian order: 0x1234 stored at 0x0100 puts 0x12 there, then 0x34 at 0x0101.
    const uint16_t address = effectiveAddress(c, op1, op2, mode);
    c.write(address, static_cast<uint8_t>(value >> 8));
    c.write(static_cast<uint16_t>(address + 1), static_cast<uint8_t>(value));
    setNzClearV16(c.cpu, value);
}

KOBALUX_ALWAYS_INLINE unsigned carryBit(const CpuRegisters& r) {
    return r.ccr & FlagC;
}

}  // namespace detail

using detail::carryBit;
using detail::modify;
using detail::shiftBy;
using detail::Shifted;
using detail::shiftTable;
using detail::store16;

// --- Two-operand arithmetic and logic ----------------------------------------------------

KOBALUX_ALWAYS_INLINE void add(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(c, mode);
    acc = add8(c.cpu, acc, fetchOperand8(c, op1, op2, mode), 0);
}

KOBALUX_ALWAYS_INLINE void addWithCarry(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(c, mode);
    acc = add8(c.cpu, acc, fetchOperand8(c, op1, op2, mode), carryBit(c.cpu));
}

KOBALUX_ALWAYS_INLINE void subtract(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(c, mode);
    acc = sub8(c.cpu, acc, fetchOperand8(c, op1, op2, mode), 0);
}

// C counts as a borrow to take off: 0x10 - 0x01 with C set gives 0x0E.
KOBALUX_ALWAYS_INLINE void subtractWithCarry(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(c, mode);
    acc = sub8(c.cpu, acc, fetchOperand8(c, op1, op2, mode), carryBit(c.cpu));
}

// The difference is dropped: what counts is the flags sub8 sets, and the accumulator keeps its
// value.
KOBALUX_ALWAYS_INLINE void compare(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    sub8(c.cpu, selectedAccumulator(c, mode), fetchOperand8(c, op1, op2, mode), 0);
}

KOBALUX_ALWAYS_INLINE void andWith(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(c, mode);
    acc &= fetchOperand8(c, op1, op2, mode);
    setNzClearV(c.cpu, acc);
}

KOBALUX_ALWAYS_INLINE void bitTest(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    setNzClearV(c.cpu, selectedAccumulator(c, mode) & fetchOperand8(c, op1, op2, mode));
}

KOBALUX_ALWAYS_INLINE void exclusiveOr(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(c, mode);
    acc ^= fetchOperand8(c, op1, op2, mode);
    setNzClearV(c.cpu, acc);
}

KOBALUX_ALWAYS_INLINE void inclusiveOr(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(c, mode);
    acc |= fetchOperand8(c, op1, op2, mode);
    setNzClearV(c.cpu, acc);
}

KOBALUX_ALWAYS_INLINE void loadAccumulator(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    uint8_t& acc = selectedAccumulator(c, mode);
    acc = fetchOperand8(c, op1, op2, mode);
    setNzClearV(c.cpu, acc);
}

KOBALUX_ALWAYS_INLINE void storeAccumulator(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    const uint8_t acc = selectedAccumulator(c, mode);
    c.write(effectiveAddress(c, op1, op2, mode), acc);
    setNzClearV(c.cpu, acc);
}

KOBALUX_ALWAYS_INLINE void addAccumulators(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.a = add8(c.cpu, c.cpu.a, c.cpu.b, 0);
}

KOBALUX_ALWAYS_INLINE void subtractAccumulators(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.a = sub8(c.cpu, c.cpu.a, c.cpu.b, 0);
}

KOBALUX_ALWAYS_INLINE void compareAccumulators(Core& c, uint8_t, uint8_t, uint8_t) {
    sub8(c.cpu, c.cpu.a, c.cpu.b, 0);
}

// --- Single-operand read-modify-write ----------------------------------------------------

// NEG: V when the value was 80 (and stays 80), C unless it was 0; by the result, as a table.
inline constexpr auto NegateFlags = flagsOfResult([](uint8_t result) {
    // The result alone settles the flags because negation maps each byte to a different one: 0x80
    // can come only from 0x80, and 0 only from 0. So 0x01 gives 0xFF with N and C.
    return NzFlags[result] | (result == 0x80 ? FlagV : 0) | (result != 0 ? FlagC : 0);
});
KOBALUX_ALWAYS_INLINE void negate(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(c, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        const auto result = static_cast<uint8_t>(0 - value);
        r.ccr =
            static_cast<uint8_t>((r.ccr & ~(FlagN | FlagZ | FlagV | FlagC)) | NegateFlags[result]);
        return result;
    });
}

KOBALUX_ALWAYS_INLINE void complement(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(c, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        const auto result = static_cast<uint8_t>(~value);
        setNzClearV(r, result);
        r.ccr |= FlagC;
        return result;
    });
}

// A zero enters at bit 7, so N ends clear and V equals C. The carry argument is unnamed because it
// has no effect: 0x03 becomes 0x01 with V and C set.
inline constexpr auto LogicalShiftRight = shiftTable<false>([](uint8_t value, unsigned) {
    return Shifted{static_cast<uint8_t>(value >> 1), value & 0x01u};
});
KOBALUX_ALWAYS_INLINE void logicalShiftRight(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    shiftBy(c, op1, op2, mode, LogicalShiftRight);
}

// The carry in enters at bit 7 and bit 0 leaves as the carry out: 0x02 with C set gives 0x81, N
// set, C clear and so V set.
inline constexpr auto RotateRight = shiftTable<true>([](uint8_t value, unsigned carry) {
    return Shifted{static_cast<uint8_t>(value >> 1 | carry << 7), value & 0x01u};
});
KOBALUX_ALWAYS_INLINE void rotateRight(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    shiftBy(c, op1, op2, mode, RotateRight);
}

// Puts bit 7 back where it was, so the sign survives: 0xFE (-2) becomes 0xFF (-1) with C clear,
// and 0xFF stays 0xFF with C set.
inline constexpr auto ArithmeticShiftRight = shiftTable<false>([](uint8_t value, unsigned) {
    return Shifted{static_cast<uint8_t>(value >> 1 | (value & 0x80)), value & 0x01u};
});
KOBALUX_ALWAYS_INLINE void arithmeticShiftRight(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    shiftBy(c, op1, op2, mode, ArithmeticShiftRight);
}

// The carry is bit 7 of the value before the shift, since the cast discards it from the result.
// 0xFF becomes 0xFE with N and C set, so V is clear.
inline constexpr auto ArithmeticShiftLeft = shiftTable<false>([](uint8_t value, unsigned) {
    return Shifted{static_cast<uint8_t>(value << 1), static_cast<unsigned>(value >> 7)};
});
KOBALUX_ALWAYS_INLINE void arithmeticShiftLeft(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    shiftBy(c, op1, op2, mode, ArithmeticShiftLeft);
}

// The carry in fills the bit 0 that the shift leaves empty: 0x7F with C set becomes 0xFF, with N
// set, C clear and V set.
inline constexpr auto RotateLeft = shiftTable<true>([](uint8_t value, unsigned carry) {
    return Shifted{static_cast<uint8_t>(value << 1 | carry), static_cast<unsigned>(value >> 7)};
});
KOBALUX_ALWAYS_INLINE void rotateLeft(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    shiftBy(c, op1, op2, mode, RotateLeft);
}

// DEC: V when 80 became 7F; C untouched.
inline constexpr auto DecrementFlags =
    flagsOfResult([](uint8_t result) { return NzFlags[result] | (result == 0x7F ? FlagV : 0); });
// The table can work from the result, as 0x7F comes only from 0x80. Leaving C out of the mask lets
// a loop count down without losing the carry of its arithmetic.
KOBALUX_ALWAYS_INLINE void decrement(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(c, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        const auto result = static_cast<uint8_t>(value - 1);
        r.ccr = static_cast<uint8_t>((r.ccr & ~(FlagN | FlagZ | FlagV)) | DecrementFlags[result]);
        return result;
    });
}

// INC: V when 7F became 80; C untouched.
inline constexpr auto IncrementFlags =
    flagsOfResult([](uint8_t result) { return NzFlags[result] | (result == 0x80 ? FlagV : 0); });
KOBALUX_ALWAYS_INLINE void increment(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    modify(c, op1, op2, mode, [](CpuRegisters& r, uint8_t value) {
        const auto result = static_cast<uint8_t>(value + 1);
        // 0xFF wraps to 0x00 with Z set, and C does not report it, because the mask leaves C
        // alone.
        r.ccr = static_cast<uint8_t>((r.ccr & ~(FlagN | FlagZ | FlagV)) | IncrementFlags[result]);
        return result;
    });
}

KOBALUX_ALWAYS_INLINE void clear(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    // The memory form reads the location once before writing 0, like the other
    // read-modify-write instructions.
    modify(c, op1, op2, mode, [](CpuRegisters& r, uint8_t) -> uint8_t {
        r.ccr = (r.ccr & ~(FlagN | FlagV | FlagC)) | FlagZ;
        return 0;
    });
}

KOBALUX_ALWAYS_INLINE void test(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    // Takes a plain read in place of modify, so memory sees no write.
    const uint8_t value = (mode & (ModeAccA | ModeAccB)) ? selectedAccumulator(c, mode)
                                                         : fetchOperand8(c, op1, op2, mode);
    setNzClearV(c.cpu, value);
    // setNzClearV leaves C alone, hence the separate clear.
    c.cpu.ccr &= ~FlagC;
}

// --- Decimal adjust ----------------------------------------------------------------------

// The MC6800's decimal-adjust table: the first matching row gives the correction and the new
// carry. A combination that no decimal addition can leave behind keeps A and C as they are.
KOBALUX_ALWAYS_INLINE void decimalAdjust(Core& c, uint8_t, uint8_t, uint8_t) {
    CpuRegisters& r = c.cpu;
    const unsigned hi = r.a >> 4;
    const unsigned lo = r.a & 0x0F;
    const bool carry = r.flag(FlagC);
    const bool half = r.flag(FlagH);

    // Both ends of each range belong to it; a row applies when all four conditions hold.
    struct Row {
        bool carry;
        unsigned hiMin, hiMax;
        bool half;
        unsigned loMin, loMax;
        uint8_t correction;
        bool carryAfter;
    };
    // The rows exclude one another, so reordering them changes nothing. A half carry is paired
    // with a low digit of 0 to 3, since 9 + 9 + 1 = 0x13 is the largest sum of two digits and a
    // carry.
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
    // These two stand when no row matches: nothing is added and C keeps its value.
    uint8_t correction = 0;
    bool carryAfter = carry;
    for (const Row& row : rows) {
        if (row.carry == carry && row.half == half && hi >= row.hiMin && hi <= row.hiMax &&
            lo >= row.loMin && lo <= row.loMax) {
            correction = row.correction;
            carryAfter = row.carryAfter;
            break;
        }
    }
    // After 0x85 + 0x95, A holds 0x1A with C set and H clear; the row's 0x66 turns that into 0x80,
    // and C stands for the hundred of 180.
    r.a = static_cast<uint8_t>(r.a + correction);
    r.setFlag(FlagN, r.a & 0x80);
    r.setFlag(FlagZ, r.a == 0);
    r.setFlag(FlagC, carryAfter);
}

// --- Register transfers and flag instructions --------------------------------------------

KOBALUX_ALWAYS_INLINE void transferAToB(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.b = c.cpu.a;
    setNzClearV(c.cpu, c.cpu.b);
}

KOBALUX_ALWAYS_INLINE void transferBToA(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.a = c.cpu.b;
    setNzClearV(c.cpu, c.cpu.a);
}

// Replaces the six flags at once from A's low bits, the interrupt mask among them, and keeps ccr's
// top two bits.
KOBALUX_ALWAYS_INLINE void transferAToFlags(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.ccr = (c.cpu.a & 0x3F) | (c.cpu.ccr & 0xC0);
}

KOBALUX_ALWAYS_INLINE void transferFlagsToA(Core& c, uint8_t, uint8_t, uint8_t) {
    // Bits 6 and 7 come out as ones whatever ccr holds there, so a ccr of 0x00 gives 0xC0.
    c.cpu.a = c.cpu.ccr | 0xC0;
}

KOBALUX_ALWAYS_INLINE void clearCarry(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.ccr &= ~FlagC;
}
KOBALUX_ALWAYS_INLINE void setCarry(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.ccr |= FlagC;
}
KOBALUX_ALWAYS_INLINE void clearOverflow(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.ccr &= ~FlagV;
}
KOBALUX_ALWAYS_INLINE void setOverflow(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.ccr |= FlagV;
}
KOBALUX_ALWAYS_INLINE void clearInterruptMask(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.ccr &= ~FlagI;
}
KOBALUX_ALWAYS_INLINE void setInterruptMask(Core& c, uint8_t, uint8_t, uint8_t) {
    c.cpu.ccr |= FlagI;
}
KOBALUX_ALWAYS_INLINE void noOperation(Core&, uint8_t, uint8_t, uint8_t) {}

// --- 16-bit registers --------------------------------------------------------------------

KOBALUX_ALWAYS_INLINE void incrementIndex(Core& c, uint8_t, uint8_t, uint8_t) {
    ++c.cpu.x;
    // Z covers all 16 bits and no other flag moves: stepping from 0x00FF to 0x0100 leaves it clear
    // though the low byte is 0.
    c.cpu.ccr = static_cast<uint8_t>((c.cpu.ccr & ~FlagZ) | (c.cpu.x == 0 ? FlagZ : 0));
}

KOBALUX_ALWAYS_INLINE void decrementIndex(Core& c, uint8_t, uint8_t, uint8_t) {
    --c.cpu.x;
    c.cpu.ccr = static_cast<uint8_t>((c.cpu.ccr & ~FlagZ) | (c.cpu.x == 0 ? FlagZ : 0));
}

// N comes from the high bytes alone, without a borrow from the low bytes, as on the MC6800;
// V is the overflow of the whole 16-bit subtraction; C is left unchanged.
KOBALUX_ALWAYS_INLINE void compareIndex(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    CpuRegisters& r = c.cpu;
    const uint16_t operand = fetchOperand16(c, op1, op2, mode);
    const auto difference = static_cast<uint16_t>(r.x - operand);
    // x = 0x0000 against 0x0001 gives high bytes 0x00 - 0x00, so N is clear although x is smaller;
    // testing the whole difference instead would set it.
    const auto highDifference = static_cast<uint8_t>((r.x >> 8) - (operand >> 8));
    r.setFlag(FlagZ, r.x == operand);
    r.setFlag(FlagN, highDifference & 0x80);
    // Set when x and the operand differ in sign and the difference has the operand's sign: 0x7FFF
    // - 0xFFFF = 0x8000.
    r.setFlag(FlagV, (r.x ^ operand) & (r.x ^ difference) & 0x8000);
}

KOBALUX_ALWAYS_INLINE void loadStackPointer(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    c.cpu.sp = fetchOperand16(c, op1, op2, mode);
    setNzClearV16(c.cpu, c.cpu.sp);
}

KOBALUX_ALWAYS_INLINE void loadIndex(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    c.cpu.x = fetchOperand16(c, op1, op2, mode);
    setNzClearV16(c.cpu, c.cpu.x);
}

KOBALUX_ALWAYS_INLINE void storeStackPointer(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    store16(c, c.cpu.sp, op1, op2, mode);
}

// The flags describe the stored word, so storing x = 0x0000 sets Z; x itself is unchanged.
KOBALUX_ALWAYS_INLINE void storeIndex(Core& c, uint8_t op1, uint8_t op2, uint8_t mode) {
    store16(c, c.cpu.x, op1, op2, mode);
}

}  // namespace kobalux::handlers
