// The batch interpreter: runs instructions one after another under one hold of machineLock,
// compiled from the opcode grid into one case per opcode, each with its row's length, cycles
// and mode as constants and its handler inlined. Instructions are fetched from a window on the
// RAM or ROM stretch that holds pc (MemoryPages), and through the bus elsewhere.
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
//
// A watch may have any of these as well, and the batch's code has them only if it does:
//     DataAccessLog* accessLog();
// the log (core.h, never null) where the data accesses of the batch's instructions are noted as
// its filters say; the notes stay until the watch empties the log (DataAccessLog::clear), which
// stopBefore can do as it looks at those of the instruction before;
//     const uint64_t* stopAddresses();   bool stopAt(const CpuRegisters& registers);
// a set of addresses (65 536 bits, bit n of word n / 64 for address n) and the test asked
// before an instruction at one of them, as stopBefore is, and before no other: the batch keeps
// its fetch windows clear of the set, so an instruction at one of its addresses is fetched by
// the slow path, which asks, and the others cost nothing more. The set must not change during a
// batch;
//     void fetched(uint16_t pc, const uint8_t* bytes);
// told each instruction's address and its three bytes as fetched, just before it runs.
#pragma once

#include <algorithm>
#include <concepts>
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
    std::size_t start = 0;
    std::size_t count = 0;
};

// The window holding pc, or an empty one when pc lies in none (I/O, unmapped space, or the last
// two bytes of a stretch, whose instruction may run into the next).
FetchWindow fetchWindowAt(const MemoryPages& pages, uint16_t pc);

// The part of window around pc that holds none of the addresses set in stops (a watch's
// stopAddresses), reaching at most a few hundred bytes either side of pc; empty when pc itself
// is set.
FetchWindow clearOfStops(const FetchWindow& window, uint16_t pc, const uint64_t* stops);

// One opcode's case, compiled from its row: its operand bytes, pc past them, its handler with its
// mode, its cycles.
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

// The instruction's bytes when pc has left the window: from the window that holds it now (looked
// for only when the batch runs more than one instruction, so that a batch of one does not), or
// else read one by one through the bus, the opcode first, as many as its length calls for.
KOBALUX_ALWAYS_INLINE const uint8_t* fetchOutsideWindow(Core& c, FetchWindow& window, uint16_t pc,
                                                        bool lookForWindow, uint8_t* bytes,
                                                        const uint64_t* stops = nullptr) {
    if (lookForWindow) {
        window = fetchWindowAt(c.pages, pc);
        if (stops != nullptr) window = clearOfStops(window, pc, stops);  // a watch's, below
        const std::size_t offset = pc - window.start;  // wraps to a large number below start
        if (offset < window.count) return window.bytes + offset;
    }
    bytes[0] = c.fetch(pc);
    const uint8_t length = Lengths[bytes[0]];
    bytes[1] = length >= 2 ? c.fetch(static_cast<uint16_t>(pc + 1)) : 0;
    bytes[2] = length >= 3 ? c.fetch(static_cast<uint16_t>(pc + 2)) : 0;
    return bytes;
}

}  // namespace interpreter

// The watch of an unwatched batch.
struct NoWatch {
    static constexpr bool stopBefore(const CpuRegisters&) { return false; }
};

template <class Watch>
concept WatchesAccesses = requires(Watch& watch) {
    { watch.accessLog() } -> std::same_as<DataAccessLog*>;
};

template <class Watch>
concept StopsAtAddresses = requires(Watch& watch, const CpuRegisters& registers) {
    { watch.stopAddresses() } -> std::same_as<const uint64_t*>;
    { watch.stopAt(registers) } -> std::convertible_to<bool>;
};

template <class Watch>
concept SeesFetches = requires(Watch& watch, const uint8_t* bytes) {
    watch.fetched(uint16_t{}, bytes);
};

// How the batch loop reaches an opcode's case. With labels as values (GCC and Clang, which
// define __GNUC__ or __clang__), through a table of the cases' addresses: one indirect jump,
// where a switch's table costs two more instructions. Elsewhere (MSVC), and where the build
// asks for it (KOBALUX_SWITCH_DISPATCH, so that it is built and tested on GCC and Clang too),
// through a plain switch over the same cases.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(KOBALUX_SWITCH_DISPATCH)
#define KOBALUX_LABELS_AS_VALUES 1
#else
#define KOBALUX_LABELS_AS_VALUES 0
#endif

// Every opcode as its two hexadecimal digits, handed to X: the batch loop's cases and the table
// of their addresses, or the switch's cases, are built from this one list.
#define KOBALUX_ROW(h, X)                                                                     \
    X(h, 0) X(h, 1) X(h, 2) X(h, 3) X(h, 4) X(h, 5) X(h, 6) X(h, 7) X(h, 8) X(h, 9) X(h, A) \
    X(h, B) X(h, C) X(h, D) X(h, E) X(h, F)
#define KOBALUX_OPCODES(X)                                                                    \
    KOBALUX_ROW(0, X) KOBALUX_ROW(1, X) KOBALUX_ROW(2, X) KOBALUX_ROW(3, X) KOBALUX_ROW(4, X) \
    KOBALUX_ROW(5, X) KOBALUX_ROW(6, X) KOBALUX_ROW(7, X) KOBALUX_ROW(8, X) KOBALUX_ROW(9, X) \
    KOBALUX_ROW(A, X) KOBALUX_ROW(B, X) KOBALUX_ROW(C, X) KOBALUX_ROW(D, X) KOBALUX_ROW(E, X) \
    KOBALUX_ROW(F, X)
#if KOBALUX_LABELS_AS_VALUES
#define KOBALUX_CASE_ADDRESS(h, l) &&opcode##h##l,
#define KOBALUX_CASE(h, l)                                    \
    opcode##h##l : cycles += execute<0x##h##l>(c, pc, bytes); \
    continue;
#else
#define KOBALUX_CASE(h, l)                         \
    case 0x##h##l:                                 \
        cycles += execute<0x##h##l>(c, pc, bytes); \
        continue;
#endif

// runBatchLocked of cpu.h, with watch asked before every instruction. Flattened: everything it
// calls is compiled into it, so the Core's registers stay in host registers for the batch. Its
// cases are reached as KOBALUX_LABELS_AS_VALUES says.
template <class Watch>
[[gnu::flatten]] BatchResult runBatchLocked(Machine& machine, uint64_t maxInstructions,
                                            uint64_t maxCycles, Watch& watch) {
    using namespace interpreter;
#if KOBALUX_LABELS_AS_VALUES
    static const void* const Cases[256] = {KOBALUX_OPCODES(KOBALUX_CASE_ADDRESS)};
#endif
    DataAccessLog* log = nullptr;
    if constexpr (WatchesAccesses<Watch>) log = watch.accessLog();
    const uint64_t* stops = nullptr;
    if constexpr (StopsAtAddresses<Watch>) stops = watch.stopAddresses();
    Core c(machine, log);
    FetchWindow window;
    uint64_t instructions = 0;
    uint64_t cycles = 0;
    bool stopped = false;
    while (!stopped && instructions < maxInstructions && cycles < maxCycles) {
        // Every one of these instructions starts below the cycle bound, so the inner loop counts
        // instructions only; the bound is looked at again after them. (A batch of one needs no
        // sum: the loop's test has just found it below the bound.)
        uint64_t left = maxInstructions - instructions;
        if (left > 1) {
            const uint64_t cyclesLeft = maxCycles - cycles;
            const uint64_t surelyBelow =
                cyclesLeft / MaxInstructionCycles + (cyclesLeft % MaxInstructionCycles != 0);
            left = std::min(left, surelyBelow);
        }
        instructions += left;
        do {
            if (watch.stopBefore(c.cpu)) {
                instructions -= left;  // this one and those after it do not run
                stopped = true;
                break;
            }
            const uint16_t pc = c.cpu.pc;
            const std::size_t offset = pc - window.start;
            uint8_t fetched[3];
            const uint8_t* bytes;
            if (offset < window.count) {
                bytes = window.bytes + offset;
            } else {
                if constexpr (StopsAtAddresses<Watch>) {
                    if (((stops[pc >> 6] >> (pc & 63)) & 1) && watch.stopAt(c.cpu)) {
                        instructions -= left;
                        stopped = true;
                        break;
                    }
                }
                bytes = fetchOutsideWindow(c, window, pc, instructions > 1, fetched, stops);
            }
            if constexpr (SeesFetches<Watch>) watch.fetched(pc, bytes);
#if KOBALUX_LABELS_AS_VALUES
            goto* Cases[bytes[0]];
            KOBALUX_OPCODES(KOBALUX_CASE)
#else
            switch (bytes[0]) { KOBALUX_OPCODES(KOBALUX_CASE) }  // every value has its case
#endif
        } while (--left != 0);
    }
    machine.cpu = c.cpu;
    return {instructions, cycles};
}

#undef KOBALUX_ROW
#undef KOBALUX_OPCODES
#undef KOBALUX_CASE_ADDRESS
#undef KOBALUX_CASE
#undef KOBALUX_LABELS_AS_VALUES

}  // namespace kobalux
