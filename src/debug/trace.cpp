/*
 * Keeps the most recently executed instructions in a ring and turns them into entries and JSON.
 * Records are numbered by instruction, and number n sits in slot n % TraceCapacity. Only the cycle
 * count at the end of the ring is kept, so before works out each entry's count by walking back
 * from there; beginBatch and truncate must therefore set end_ and endCycles_ together.
 */
#include "debug/trace.h"

#include <algorithm>
#include <cstdio>

#include "cpu/opcode_table.h"
#include "debug/listing.h"

namespace kobalux::debug {

uint8_t TraceEntry::length() const {
    return OpcodeTable[bytes[0]].length;
}

std::string TraceEntry::text() const {
    return instructionText(pc, bytes, nullptr);
}

void TraceRing::beginBatch(uint64_t number, uint64_t cyclesBefore) {
    // A gap in the numbers would leave stale slots between old and new records, so the older ones
    // are dropped. A number below end_ instead discards the records from it onwards.
    if (number > end_) begin_ = number;  // untraced instructions in between
    end_ = number;
    begin_ = std::min(begin_, end_);
    endCycles_ = cyclesBefore;
}

void TraceRing::truncate(uint64_t number, uint64_t cycles) {
    if (number >= end_) return;
    end_ = number;
    // Cutting back to before the oldest record leaves the ring empty, not with begin_ past end_.
    begin_ = std::min(begin_, end_);
    endCycles_ = cycles;
}

std::vector<TraceEntry> TraceRing::before(uint64_t number, std::size_t count) const {
    const uint64_t last = std::min(number, end_);
    // The comparison keeps last - count from wrapping below zero when fewer instructions exist
    // than are asked for.
    const uint64_t from = std::max(first(), last > count ? last - count : uint64_t{0});
    if (from >= last) return {};
    std::vector<TraceEntry> out(static_cast<std::size_t>(last - from));
    uint64_t cycle = endCycles_;  // after n, walking back from the end
    // Starts at end_ even when last is earlier, as the cycles of the later records must be
    // subtracted too. With endCycles_ 100 and a last instruction of 2 cycles, that one gets 100
    // and the one before it 98.
    for (uint64_t n = end_; n-- > from;) {
        const TraceRecord& record = records_[n % TraceCapacity];
        const uint8_t cycles = OpcodeTable[record.bytes[0]].cycles;
        if (n < last) {
            TraceEntry& entry = out[static_cast<std::size_t>(n - from)];
            static_cast<TraceRecord&>(entry) = record;
            entry.number = n;
            entry.cycle = cycle;
            entry.cycles = cycles;
        }
        cycle -= cycles;
    }
    return out;
}

TraceEntry TraceRing::at(uint64_t number) const {
    std::vector<TraceEntry> one = before(number + 1, 1);
    // For a number past the end, before returns the newest record instead, so the number is
    // checked and an empty entry given.
    return one.empty() || one.front().number != number ? TraceEntry{} : one.front();
}

// The registers, "cycle" and "next" are those after the instruction, while "pc" is where it began.
std::string traceEntryJson(const TraceEntry& e) {
    char buffer[256];
    std::string bytes;
    for (uint8_t i = 0; i < e.length(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", e.bytes[i]);
        bytes += buffer;
    }
    const CpuRegisters& r = e.after;
    std::snprintf(buffer, sizeof buffer,
                  "{\"step\":%llu,\"cycle\":%llu,\"pc\":\"%04X\",\"bytes\":\"%s\",\"text\":\"%s\","
                  "\"a\":\"%02X\",\"b\":\"%02X\",\"x\":\"%04X\",\"sp\":\"%04X\",\"ccr\":\"%02X\","
                  "\"next\":\"%04X\",\"writes\":[",
                  static_cast<unsigned long long>(e.number),
                  static_cast<unsigned long long>(e.cycle), e.pc, bytes.c_str(), e.text().c_str(),
                  r.a, r.b, r.x, r.sp, r.ccr, r.pc);
    std::string out = buffer;
    // Bounded by the array as well as by writeCount, so a count above its size lists only the
    // writes it holds.
    for (uint8_t i = 0; i < e.writeCount && i < e.writes.size(); ++i) {
        const DataAccessLog::Access& w = e.writes[i];
        std::snprintf(buffer, sizeof buffer,
                      "%s{\"address\":\"%04X\",\"old\":\"%02X\",\"new\":\"%02X\"}",
                      i > 0 ? "," : "", w.address, w.before, w.value);
        out += buffer;
    }
    out += "]}";
    return out;
}

}  // namespace kobalux::debug
