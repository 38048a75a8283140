#include "cpu/interpreter.h"

#include <bit>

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

FetchWindow clearOfStops(const FetchWindow& window, uint16_t pc, const uint64_t* stops) {
    const std::size_t offset = pc - window.start;  // wraps to a large number below start
    if (offset >= window.count || ((stops[pc >> 6] >> (pc & 63)) & 1)) return {};
    // The nearest set address on each side of pc, a word of the set at a time, within reach:
    // far enough that a loop stays in one window, near enough that a jump costs little.
    constexpr std::size_t Reach = 256;
    const std::size_t first = window.start;
    const std::size_t end = window.start + window.count;  // one past the last pc of the window
    std::size_t low = pc > first + Reach ? pc - Reach : first;
    std::size_t high = std::min(end, std::size_t{pc} + Reach);
    for (std::size_t word = pc >> 6;; --word) {  // below pc, pc's own word first
        uint64_t bits = stops[word & 1023];
        if (word == pc >> 6u) bits &= (uint64_t{1} << (pc & 63)) - 1;  // those below pc
        if (bits != 0) {
            low = std::max(low, (word << 6) + 64 - static_cast<std::size_t>(std::countl_zero(bits)));
            break;
        }
        if ((word << 6) <= low) break;
    }
    for (std::size_t word = pc >> 6;; ++word) {  // above pc
        uint64_t bits = stops[word & 1023];
        if (word == pc >> 6u) bits &= ~((uint64_t{2} << (pc & 63)) - 1);  // those above pc
        if (bits != 0) {
            high = std::min(high, (word << 6) + static_cast<std::size_t>(std::countr_zero(bits)));
            break;
        }
        if ((word + 1) << 6 >= high) break;
    }
    return {window.bytes + (low - first), low, high - low};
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
