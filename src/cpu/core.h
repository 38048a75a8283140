// The processor as the instruction handlers see it while the interpreter runs, and the operand,
// stack and flag rules that every handler shares.
//
// The registers live in the Core for the length of a batch (the compiler keeps them in host
// registers) and go back into the Machine when the batch ends. Memory is the Machine's: RAM and
// ROM straight through its pages, and the keypad's rows from the I/O read page (their reads
// change nothing); every other address through its read and write, so the I/O hooks see each
// of an instruction's other accesses in order. The hooks see the Machine's memory, not the
// registers of the instruction that calls them.
//
// A watched batch may give its Core a DataAccessLog, which notes the data accesses (operands,
// the stack, the SWI vector; never an instruction's own fetch) of each instruction. A Core
// without one (the unwatched batch) has a null log that the compiler sees is null, so none of it
// is in that batch's code.
//
// Thread affinity: a Core exists only inside a batch, which runs with machineLock held.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/machine.h"
#include "cpu/opcode_table.h"

// The handlers and the memory paths are compiled into the interpreter's loop, where the row's
// mode is a constant and every test of it folds away.
#define KOBALUX_ALWAYS_INLINE [[gnu::always_inline]] inline

namespace kobalux {

// Addresses the pages cannot answer: I/O, unmapped space, the ROM's partial page and writes to
// the ROM. Out of line, so that the fast paths need no saved registers.
[[gnu::noinline]] uint8_t readThroughBus(const Machine& machine, uint16_t address);
[[gnu::noinline]] void writeThroughBus(Machine& machine, uint16_t address, uint8_t value);

// The data accesses of a watched batch's instructions, for a debugger's watchpoints and trace:
// the reads and writes of watched addresses (and, with everyWrite, every write), in the order
// they happened, until the watch empties the log.
struct DataAccessLog {
    // One byte per address (65 536), nonzero where a read or a write is watched. Never null.
    const uint8_t* watchedReads = nullptr;
    const uint8_t* watchedWrites = nullptr;
    bool everyWrite = false;  // note the writes of addresses not watched too

    struct Access {
        uint16_t address;
        uint8_t before;  // a write: the byte there before it (Core::peek)
        uint8_t value;   // the byte read or written
    };
    static constexpr std::size_t Capacity = 8;  // SWI writes seven bytes, RTI reads seven
    std::array<Access, Capacity> reads{};
    std::array<Access, Capacity> writes{};
    uint8_t readCount = 0;
    uint8_t writeCount = 0;
    bool hit = false;  // a watched address is among those noted

    KOBALUX_ALWAYS_INLINE void clear() {
        readCount = 0;
        writeCount = 0;
        hit = false;
    }
    KOBALUX_ALWAYS_INLINE void noteRead(uint16_t address, uint8_t value) {
        if (watchedReads[address] != 0 && readCount < Capacity) {
            reads[readCount++] = {address, value, value};
            hit = true;
        }
    }
    // Whether a write of address is noted, and notes that it is a hit if it is watched.
    KOBALUX_ALWAYS_INLINE bool takesWrite(uint16_t address) {
        const bool watched = watchedWrites[address] != 0;
        if (!(watched || everyWrite) || writeCount >= Capacity) return false;
        hit = hit || watched;
        return true;
    }
    KOBALUX_ALWAYS_INLINE void noteWrite(uint16_t address, uint8_t before, uint8_t value) {
        writes[writeCount++] = {address, before, value};
    }
};

struct Core {
    explicit Core(Machine& m, DataAccessLog* accessLog = nullptr)
        : cpu(m.cpu),
          machine(m),
          pages(m.pages()),
          log(accessLog) {}

    CpuRegisters cpu;
    Machine& machine;
    const MemoryPages& pages;
    DataAccessLog* const log;

    // The byte the processor sees at address, as Machine::read gives it; a data read.
    KOBALUX_ALWAYS_INLINE uint8_t read(uint16_t address) const {
        const uint8_t value = fetch(address);
        if (log != nullptr) [[unlikely]] {
            log->noteRead(address, value);
        }
        return value;
    }

    // The same byte, read as part of fetching an instruction: never logged.
    KOBALUX_ALWAYS_INLINE uint8_t fetch(uint16_t address) const {
        if (address < 0x0100) {
            return machine.ram[address];  // page zero is always the standard RAM
        }
        const uint8_t* page = pages.readable[address >> MemoryPages::PageBits];
        if (page != nullptr) [[likely]] {
            return page[address & (MemoryPages::PageSize - 1)];
        }
        return readThroughBus(machine, address);
    }

    // Stores value as Machine::write does.
    KOBALUX_ALWAYS_INLINE void write(uint16_t address, uint8_t value) {
        if (log != nullptr) [[unlikely]] {
            if (log->takesWrite(address)) log->noteWrite(address, peek(address), value);
        }
        if (address < 0x0100) {
            machine.ram[address] = value;
            return;
        }
        uint8_t* page = pages.writable[address >> MemoryPages::PageBits];
        if (page != nullptr) [[likely]] {
            page[address & (MemoryPages::PageSize - 1)] = value;
            return;
        }
        writeThroughBus(machine, address, value);
    }

    // One read of the byte at address, then one write of what `operation` makes of it.
    // With a log, page zero takes the way of the others too, where the read and the write are
    // noted.
    template <typename Operation>
    KOBALUX_ALWAYS_INLINE void modify(uint16_t address, Operation operation) {
        if (address < 0x0100 && log == nullptr) [[likely]] {
            uint8_t& byte = machine.ram[address];
            byte = operation(byte);
            return;
        }
        write(address, operation(read(address)));
    }

    // The byte a read gives where the pages answer it (RAM, ROM, the keypad's rows) without
    // asking an I/O hook; 0x00 elsewhere.
    uint8_t peek(uint16_t address) const {
        if (address < 0x0100) return machine.ram[address];
        const uint8_t* page = pages.readable[address >> MemoryPages::PageBits];
        return page != nullptr ? page[address & (MemoryPages::PageSize - 1)] : 0x00;
    }
};

// --- Operand resolution -------------------------------------------------------------------

KOBALUX_ALWAYS_INLINE uint16_t effectiveAddress(const Core& c, uint8_t op1, uint8_t op2,
                                                uint8_t mode) {
    if (mode & ModeExtended) return static_cast<uint16_t>(op1 << 8 | op2);
    if (mode & ModeIndexed) return static_cast<uint16_t>(op1 + c.cpu.x);
    return op1;
}

KOBALUX_ALWAYS_INLINE uint8_t fetchOperand8(const Core& c, uint8_t op1, uint8_t op2,
                                            uint8_t mode) {
    if (mode & ModeImmediate) return op1;
    if (mode & ModeDirect) return c.read(op1);
    if (mode & ModeExtended) return c.read(static_cast<uint16_t>(op1 << 8 | op2));
    if (mode & ModeIndexed) return c.read(static_cast<uint16_t>(op1 + c.cpu.x));
    return 0;
}

// High byte read first, then the low byte at the next address (wrapping at FFFF).
KOBALUX_ALWAYS_INLINE uint16_t fetchOperand16(const Core& c, uint8_t op1, uint8_t op2,
                                              uint8_t mode) {
    if (mode & ModeImmediate) return static_cast<uint16_t>(op1 << 8 | op2);
    const uint16_t address = effectiveAddress(c, op1, op2, mode);
    const uint8_t high = c.read(address);
    const uint8_t low = c.read(static_cast<uint16_t>(address + 1));
    return static_cast<uint16_t>(high << 8 | low);
}

KOBALUX_ALWAYS_INLINE uint8_t& selectedAccumulator(Core& c, uint8_t mode) {
    return (mode & ModeAccA) ? c.cpu.a : c.cpu.b;
}

// --- The page-zero stack ------------------------------------------------------------------
// Stack bytes go straight to the 256-byte standard RAM, never through the bus. A push with sp
// outside page zero is dropped, a pull that starts at 00FF or above yields 0; sp moves anyway.

KOBALUX_ALWAYS_INLINE void push8(Core& c, uint8_t value) {
    uint16_t& sp = c.cpu.sp;
    if (sp < 0x0100) [[likely]] {
        if (c.log != nullptr) [[unlikely]] {
            if (c.log->takesWrite(sp)) c.log->noteWrite(sp, c.machine.ram[sp], value);
        }
        c.machine.ram[sp] = value;
    }
    --sp;
}

KOBALUX_ALWAYS_INLINE uint8_t pull8(Core& c) {
    uint16_t& sp = c.cpu.sp;
    const uint16_t start = sp++;
    if (c.log != nullptr) [[unlikely]] {
        if (start < 0x00FF) c.log->noteRead(sp, c.machine.ram[sp]);
    }
    return start < 0x00FF ? c.machine.ram[sp] : 0;
}

// --- Flag arithmetic ----------------------------------------------------------------------
// Built from bit arithmetic rather than tests, so the handlers have no branches of their own.

// The flags a rule gives each 8-bit result, as a table built at compile time.
template <typename Rule>
consteval std::array<uint8_t, 256> flagsOfResult(Rule rule) {
    std::array<uint8_t, 256> flags{};
    for (unsigned result = 0; result < 256; ++result) {
        flags[result] = static_cast<uint8_t>(rule(static_cast<uint8_t>(result)));
    }
    return flags;
}

// N and Z of each 8-bit value.
inline constexpr std::array<uint8_t, 256> NzFlags = flagsOfResult(
    [](uint8_t value) { return (value & 0x80 ? FlagN : 0) | (value == 0 ? FlagZ : 0); });

// N and Z from an 8-bit result, V cleared: the common tail of loads, stores and logic.
KOBALUX_ALWAYS_INLINE void setNzClearV(CpuRegisters& r, uint8_t value) {
    r.ccr = static_cast<uint8_t>((r.ccr & ~(FlagN | FlagZ | FlagV)) | NzFlags[value]);
}

KOBALUX_ALWAYS_INLINE void setNzClearV16(CpuRegisters& r, uint16_t value) {
    const unsigned n = (value >> 12) & FlagN;
    const unsigned z = value == 0 ? FlagZ : 0;
    r.ccr = static_cast<uint8_t>((r.ccr & ~(FlagN | FlagZ | FlagV)) | n | z);
}

// (value + operand + carryIn) mod 256; sets H, N, Z, V and C.
KOBALUX_ALWAYS_INLINE uint8_t add8(CpuRegisters& r, uint8_t value, uint8_t operand,
                                   unsigned carryIn) {
    const unsigned sum = value + operand + carryIn;
    const auto result = static_cast<uint8_t>(sum);
    const unsigned carries = value ^ operand ^ sum;  // bit n: the carry into bit n
    const unsigned half = (carries & 0x10) << 1;     // into bit 4: FlagH
    const unsigned overflow = (~(value ^ operand) & (value ^ sum) & 0x80) >> 6;
    const unsigned carry = (sum >> 8) & FlagC;
    r.ccr = static_cast<uint8_t>((r.ccr & ~(FlagH | FlagN | FlagZ | FlagV | FlagC)) | half |
                                 NzFlags[result] | overflow | carry);
    return result;
}

// (value - operand - borrowIn) mod 256; sets N, Z, V and C; H untouched.
KOBALUX_ALWAYS_INLINE uint8_t sub8(CpuRegisters& r, uint8_t value, uint8_t operand,
                                   unsigned borrowIn) {
    const unsigned difference = value - operand - borrowIn;  // bit 8 set: a borrow
    const auto result = static_cast<uint8_t>(difference);
    const unsigned overflow = ((value ^ operand) & (value ^ result) & 0x80) >> 6;
    const unsigned borrow = (difference >> 8) & FlagC;
    r.ccr = static_cast<uint8_t>((r.ccr & ~(FlagN | FlagZ | FlagV | FlagC)) | NzFlags[result] |
                                 overflow | borrow);
    return result;
}

}  // namespace kobalux
