// The 6800's register file, with the condition codes packed into one byte.
// Lives inside the Machine; guarded by Machine::machineLock like the rest of it.
#pragma once

#include <cstdint>

namespace kobalux {

// Condition-code masks inside CpuRegisters::ccr. Bits 6 and 7 carry no flag: they keep
// whatever RTI last pulled into them.
inline constexpr uint8_t FlagC = 0x01;  // carry / borrow
inline constexpr uint8_t FlagV = 0x02;  // two's-complement overflow
inline constexpr uint8_t FlagZ = 0x04;  // zero
inline constexpr uint8_t FlagN = 0x08;  // negative
inline constexpr uint8_t FlagI = 0x10;  // interrupt mask (stored, never consulted)
inline constexpr uint8_t FlagH = 0x20;  // half carry

struct CpuRegisters {
    uint8_t a = 0;
    uint8_t b = 0;
    uint8_t ccr = 0;
    uint16_t x = 0;
    uint16_t pc = 0;
    uint16_t sp = 0;

    bool flag(uint8_t mask) const { return (ccr & mask) != 0; }
    void setFlag(uint8_t mask, bool on) { ccr = on ? (ccr | mask) : (ccr & ~mask); }

    friend bool operator==(const CpuRegisters&, const CpuRegisters&) = default;
};

}  // namespace kobalux
