// The processor operations the rest of the program calls: runBatchLocked and step, which run
// instructions, and resetCpu and reset. All of them but reset run with Machine::machineLock held
// by the caller; reset takes the lock itself.
#pragma once

#include <cstdint>
#include <limits>

#include "board/machine.h"
#include "cpu/opcode_table.h"

namespace kobalux {

inline constexpr uint64_t NoCycleLimit = std::numeric_limits<uint64_t>::max();

// What a batch ran: its instructions and the cycles they took.
struct BatchResult {
    uint64_t instructions = 0;
    uint64_t cycles = 0;
};

// Runs instructions from pc, one after another, and stops at the first instruction boundary
// where maxInstructions have run or at least maxCycles cycles have passed (an instruction is
// never cut: the last one may end past maxCycles). With either bound 0 nothing runs. The caller
// holds machineLock for the whole batch, so no other thread sees the Machine until it ends;
// each instruction makes the same bus accesses, in the same order, as it does alone.
// interpreter.h adds a batch that is watched before every instruction.
BatchResult runBatchLocked(Machine& machine, uint64_t maxInstructions,
                           uint64_t maxCycles = NoCycleLimit);

// Executes exactly one instruction at pc (a batch of one) and returns its cycle count.
unsigned step(Machine& machine);

// pc from the ROM image's last two bytes (high byte first); sp, x and ccr cleared; a and b
// kept. With a one-byte image the missing high byte of the vector is 0x00.
void resetCpu(Machine& machine);

// The trainer's reset: takes machineLock, applies resetCpu and releases the lock.
void reset(Machine& machine);

}  // namespace kobalux
