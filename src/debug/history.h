// The debugger's history: machine states at instruction boundaries, from which any boundary of
// the history can be reached again exactly. A state is kept every SnapshotInterval instructions
// and at every boundary where something outside the processor changed the machine (a key, a
// load, RAM entry, RESET); between two kept states only the processor changes the machine,
// which does the same thing every time, so running on from the last state kept at or before a
// boundary gives that boundary's state again. The positions where runs stopped are kept too.
//
// When the states outgrow their limit (MaxSnapshots), every other periodic one in the older half is
// dropped (states kept for outside changes never are, as nothing could give them again): old
// boundaries stay reachable, with more to run from the state before them.
// Thread affinity: as the Debugger that holds it (machineLock).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "debug/machine_state.h"

namespace kobalux::debug {

inline constexpr uint64_t SnapshotInterval = 256;
inline constexpr std::size_t MaxSnapshots = 8192;

struct Snapshot {
    uint64_t position = 0;  // the boundary: this many instructions of the history have run
    uint64_t cycles = 0;    // the debugger's cycle count there
    bool outsideChange = false;
    MachineState state;
};

class History {
public:
    bool empty() const { return snapshots_.empty(); }
    // The boundaries the history can reach: start() .. end().
    uint64_t start() const { return snapshots_.empty() ? 0 : snapshots_.front().position; }
    uint64_t end() const { return end_; }

    // A state at position, which must be end() (the present) or, for an outside change, any
    // boundary; a change before end() forgets everything after it first.
    void keep(uint64_t position, uint64_t cycles, MachineState state, bool outsideChange);
    // The present moved on to position (instructions run live).
    void advanceTo(uint64_t position) { end_ = std::max(end_, position); }
    // Everything after position is forgotten: the history goes another way from there.
    void truncateAfter(uint64_t position);
    void clear();

    // The last state kept at or before position (the one kept last among several there).
    const Snapshot* latestAtOrBefore(uint64_t position) const;
    // The first boundary after position with an outside change, if any.
    std::optional<uint64_t> nextOutsideChangeAfter(uint64_t position) const;
    // The outside change kept at position (the last one there), if any.
    const Snapshot* outsideChangeAt(uint64_t position) const;
    const MachineState* lastState() const {
        return snapshots_.empty() ? nullptr : &snapshots_.back().state;
    }

    void noteStop(uint64_t position);
    // The last stop before position, if the history still reaches it.
    std::optional<uint64_t> stopBefore(uint64_t position) const;

    std::size_t snapshotCount() const { return snapshots_.size(); }
    // At most this many states (at least 4); MaxSnapshots unless set.
    void setSnapshotLimit(std::size_t limit) { limit_ = std::max<std::size_t>(limit, 4); }

private:
    void thin();

    std::deque<Snapshot> snapshots_;  // by position; several may share one
    std::vector<uint64_t> stops_;     // ascending
    uint64_t end_ = 0;
    std::size_t limit_ = MaxSnapshots;
};

}  // namespace kobalux::debug
