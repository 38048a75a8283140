// The trace: a ring of the last instructions the debugger ran, each with its address, bytes,
// the registers after it, what it wrote and the cycle count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/registers.h"
#include "cpu/core.h"

namespace kobalux::debug {

inline constexpr std::size_t TraceCapacity = 4096;

// What the watched batch writes for each instruction, and nothing it could work out later.
struct TraceRecord {
    uint16_t pc = 0;
    std::array<uint8_t, 3> bytes{};  // as fetched; length() of them are the instruction's
    CpuRegisters after;
    uint8_t writeCount = 0;
    std::array<DataAccessLog::Access, DataAccessLog::Capacity> writes{};  // in order
};

struct TraceEntry : TraceRecord {
    uint64_t number = 0;  // the instruction's place in the history: 0 is the first one run
    uint64_t cycle = 0;   // the debugger's cycle count once it had run
    uint8_t cycles = 0;   // its own

    uint8_t length() const;
    // "LDA A #05"; a branch with its target: "BNE 0005".
    std::string text() const;
};

class TraceRing {
public:
    TraceRing() : records_(TraceCapacity) {}

    // For the debugger's batch: the storage (instruction n at n % TraceCapacity), the start of a
    // batch at instruction number with the cycle count before it, and the end it filled up to
    // with the cycle count after it. A start before the end forgets what came after it; one
    // after the end (instructions ran untraced) forgets everything before.
    TraceRecord* records() { return records_.data(); }
    void beginBatch(uint64_t number, uint64_t cyclesBefore);
    void noteEnd(uint64_t end, uint64_t cyclesAfter) {
        end_ = end;
        endCycles_ = cyclesAfter;
    }
    // Forgets the entries of number and after; cycles is the count before number.
    void truncate(uint64_t number, uint64_t cycles);
    void clear() { begin_ = end_; }

    // The numbers held: first() .. end() - 1, at most TraceCapacity of them.
    uint64_t end() const { return end_; }
    uint64_t first() const {
        return std::max(begin_, end_ > TraceCapacity ? end_ - TraceCapacity : uint64_t{0});
    }
    std::size_t size() const { return static_cast<std::size_t>(end_ - first()); }
    // Instruction number, which should lie in first() .. end() - 1 (an empty entry otherwise).
    TraceEntry at(uint64_t number) const;
    // Up to count entries before number (the last of them number - 1), oldest first. Their
    // cycle counts are worked back from the end's.
    std::vector<TraceEntry> before(uint64_t number, std::size_t count) const;

private:
    std::vector<TraceRecord> records_;
    uint64_t begin_ = 0;  // nothing before it is held
    uint64_t end_ = 0;
    uint64_t endCycles_ = 0;  // the cycle count once instruction end_ - 1 had run
};

// One entry as a line of JSON (no newline): "step" (its number), "cycle" (the count once it had
// run), "pc", "bytes", "text", the registers after it ("a", "b", "x", "sp", "ccr", and "next", the
// PC after it) and "writes" ([{"address", "old", "new"}], in order).
std::string traceEntryJson(const TraceEntry& entry);

}  // namespace kobalux::debug
