#include "cpu/interpreter.h"

namespace kobalux {

namespace interpreter {

FetchWindow fetchWindowAt(const MemoryPages& pages, uint16_t pc) {
    for (const MemoryPages::Stretch& stretch : pages.stretches) {
        const uint32_t offset = static_cast<uint16_t>(pc - stretch.start);
        if (offset < stretch.length && stretch.length >= 3) {
            return {stretch.bytes, stretch.start, stretch.length - 2};
        }
    }
    return {};
}

}  // namespace interpreter

BatchResult runBatchLocked(Machine& machine, uint64_t maxInstructions, uint64_t maxCycles) {
    NoWatch none;
    return runBatchLocked(machine, maxInstructions, maxCycles, none);
}

unsigned step(Machine& machine) {
    return static_cast<unsigned>(runBatchLocked(machine, 1).cycles);
}

}  // namespace kobalux
