// The batch interpreter: runs instructions one after another under one hold of machineLock,
// compiled from the opcode grid into one case per opcode, each with its row's length, cycles
// and mode as constants and its handler inlined.
//
// Most callers want runBatchLocked or step of cpu.h. Include this header for a batch that is
// watched before every instruction (a stop at a PC, a breakpoint, a record of the stack): the
// watch is compiled into the loop, so an unwatched batch pays nothing for it.
//
// A watch is any object with
//     bool stopBefore(const CpuRegisters& registers);
// called before each instruction with the registers as they stand (pc: the instruction's
// address); true ends the batch there, before that instruction. It may read the Machine's
// memory and I/O state but must not change the Machine: the registers it is shown are the
// batch's own, written back when the batch ends.
#pragma once

#include <algorithm>
#include <cstdint>

#include "board/machine.h"
#include "cpu/core.h"
#include "cpu/cpu.h"
#include "cpu/opcode_grid.h"

namespace kobalux {
namespace interpreter {

// The most cycles any instruction takes: no instruction that starts below a cycle bound can
// carry the count further past it than this.
inline constexpr unsigned MaxInstructionCycles = [] {
    unsigned most = 0;
    for (const OpcodeInfo& row : OpcodeRows) most = std::max<unsigned>(most, row.cycles);
    return most;
}();

inline constexpr std::array<uint8_t, 256> Lengths = [] {
    std::array<uint8_t, 256> lengths{};
    for (std::size_t i = 0; i < lengths.size(); ++i) lengths[i] = OpcodeRows[i].length;
    return lengths;
}();

// Where instructions are read from: a stretch of RAM or ROM, held while pc stays inside it.
// Every pc in start .. start + count - 1 has its opcode and both operand bytes in the stretch.
struct FetchWindow {
    const uint8_t* bytes = nullptr;  // the byte at start
    uint32_t start = 0;
    uint32_t count = 0;
};

// The window holding pc, or an empty one when pc lies in none (I/O, unmapped space, or the last
// two bytes of a stretch, whose instruction may run into the next).
FetchWindow fetchWindowAt(const MemoryPages& pages, uint16_t pc);

// One opcode's case: its operand bytes, pc past them, its handler with its mode, its cycles.
template <uint8_t Opcode>
KOBALUX_ALWAYS_INLINE unsigned execute(Core& c, uint16_t pc, const uint8_t* bytes) {
    constexpr OpcodeInfo row = OpcodeRows[Opcode];
    constexpr InstructionHandler handler = row.handler;
    uint8_t op1 = 0;
    uint8_t op2 = 0;
    if constexpr (row.length >= 2) op1 = bytes[1];
    if constexpr (row.length >= 3) op2 = bytes[2];
    c.cpu.pc = static_cast<uint16_t>(pc + row.length);
    handler(c, op1, op2, row.mode);
    return row.cycles;
}

// The instruction's bytes when pc has left the window: from the window that holds it now, or
// else read one by one through the bus, the opcode first, as many as its length calls for.
KOBALUX_ALWAYS_INLINE const uint8_t* fetchOutsideWindow(Core& c, FetchWindow& window, uint16_t pc,
                                                        uint8_t* bytes) {
    window = fetchWindowAt(c.pages, pc);
    const uint32_t offset = pc - window.start;  // wraps to a large number below the start
    if (offset < window.count) return window.bytes + offset;
    bytes[0] = c.read(pc);
    const uint8_t length = Lengths[bytes[0]];
    bytes[1] = length >= 2 ? c.read(static_cast<uint16_t>(pc + 1)) : 0;
    bytes[2] = length >= 3 ? c.read(static_cast<uint16_t>(pc + 2)) : 0;
    return bytes;
}

#define KOBALUX_CASE(n) \
    case (n):           \
        return execute<(n)>(c, pc, bytes);
#define KOBALUX_CASES4(n) \
    KOBALUX_CASE(n) KOBALUX_CASE((n) + 1) KOBALUX_CASE((n) + 2) KOBALUX_CASE((n) + 3)
#define KOBALUX_CASES16(n) \
    KOBALUX_CASES4(n) KOBALUX_CASES4((n) + 4) KOBALUX_CASES4((n) + 8) KOBALUX_CASES4((n) + 12)

// Executes the instruction whose bytes are at `bytes` and returns its cycles.
KOBALUX_ALWAYS_INLINE unsigned dispatch(Core& c, uint16_t pc, const uint8_t* bytes) {
    switch (bytes[0]) {
        KOBALUX_CASES16(0x00)
        KOBALUX_CASES16(0x10)
        KOBALUX_CASES16(0x20)
        KOBALUX_CASES16(0x30)
        KOBALUX_CASES16(0x40)
        KOBALUX_CASES16(0x50)
        KOBALUX_CASES16(0x60)
        KOBALUX_CASES16(0x70)
        KOBALUX_CASES16(0x80)
        KOBALUX_CASES16(0x90)
        KOBALUX_CASES16(0xA0)
        KOBALUX_CASES16(0xB0)
        KOBALUX_CASES16(0xC0)
        KOBALUX_CASES16(0xD0)
        KOBALUX_CASES16(0xE0)
        KOBALUX_CASES16(0xF0)
    }
    __builtin_unreachable();  // every byte value has its case
}

#undef KOBALUX_CASE
#undef KOBALUX_CASES4
#undef KOBALUX_CASES16

}  // namespace interpreter

// The watch of an unwatched batch.
struct NoWatch {
    static constexpr bool stopBefore(const CpuRegisters&) { return false; }
};

// runBatchLocked of cpu.h, with watch asked before every instruction. Flattened: everything it
// calls is compiled into it, so the Core's registers stay in host registers for the batch.
template <class Watch>
[[gnu::flatten]] BatchResult runBatchLocked(Machine& machine, uint64_t maxInstructions, uint64_t maxCycles,
                           Watch& watch) {
    using namespace interpreter;
    Core c(machine);
    FetchWindow window;
    uint64_t instructions = 0;
    uint64_t cycles = 0;
    bool stopped = false;
    while (!stopped && instructions < maxInstructions && cycles < maxCycles) {
        // Every one of these instructions starts below the cycle bound, so the inner loop counts
        // instructions only; the bound is looked at again after them.
        const uint64_t cyclesLeft = maxCycles - cycles;
        const uint64_t surelyBelow =
            cyclesLeft / MaxInstructionCycles + (cyclesLeft % MaxInstructionCycles != 0);
        const uint64_t run = std::min(maxInstructions - instructions, surelyBelow);
        uint64_t left = run;
        do {
            if (watch.stopBefore(c.cpu)) {
                stopped = true;
                break;
            }
            const uint16_t pc = c.cpu.pc;
            const uint32_t offset = pc - window.start;
            uint8_t fetched[3];
            const uint8_t* bytes = offset < window.count
                                       ? window.bytes + offset
                                       : fetchOutsideWindow(c, window, pc, fetched);
            cycles += dispatch(c, pc, bytes);
        } while (--left != 0);
        instructions += run - left;
    }
    machine.cpu = c.cpu;
    return {instructions, cycles};
}

}  // namespace kobalux
