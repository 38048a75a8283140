/*
 * Stores machine states in ascending order of position and finds the one to run on from to reach a
 * given boundary. States are appended at the back, and keep first cuts off whatever lies after the
 * new position, so the binary searches in the lookups stay valid. Stop positions are a separate
 * sorted list, cut by the same truncation but not by thinning.
 */
#include "debug/history.h"

#include <algorithm>

namespace kobalux::debug {

void History::keep(uint64_t position, uint64_t cycles, MachineState state, bool outsideChange) {
    if (position < end_) truncateAfter(position);
    snapshots_.push_back({position, cycles, outsideChange, std::move(state)});
    end_ = std::max(end_, position);
    if (snapshots_.size() > limit_) thin();
}

// States and stops exactly at position survive, so an outside change there is added after the
// state already kept for that boundary.
void History::truncateAfter(uint64_t position) {
    while (!snapshots_.empty() && snapshots_.back().position > position) snapshots_.pop_back();
    while (!stops_.empty() && stops_.back() > position) stops_.pop_back();
    end_ = std::min(end_, position);
}

void History::clear() {
    snapshots_.clear();
    stops_.clear();
    end_ = 0;
}

const Snapshot* History::latestAtOrBefore(uint64_t position) const {
    const auto after =
        std::upper_bound(snapshots_.begin(), snapshots_.end(), position,
                         [](uint64_t p, const Snapshot& s) { return p < s.position; });
    // With states at 0, 256, 256 and 512, position 300 finds 512 here, and the step back gives the
    // second 256.
    if (after == snapshots_.begin()) return nullptr;
    return &*(after - 1);
}

std::optional<uint64_t> History::nextOutsideChangeAfter(uint64_t position) const {
    auto it = std::upper_bound(snapshots_.begin(), snapshots_.end(), position,
                               [](uint64_t p, const Snapshot& s) { return p < s.position; });
    for (; it != snapshots_.end(); ++it) {
        if (it->outsideChange) return it->position;
    }
    return std::nullopt;
}

const Snapshot* History::outsideChangeAt(uint64_t position) const {
    const Snapshot* latest = latestAtOrBefore(position);
    if (latest == nullptr || latest->position != position) return nullptr;
    // The last one kept at position decides; it is an outside change if any there is.
    for (auto it = snapshots_.rbegin(); it != snapshots_.rend(); ++it) {
        if (it->position < position) break;
        if (it->position == position && it->outsideChange) return &*it;
    }
    return nullptr;
}

void History::noteStop(uint64_t position) {
    // A run after going back can stop before later stops, so the position is inserted in order,
    // and once only.
    if (stops_.empty() || stops_.back() < position) {
        stops_.push_back(position);
    } else if (!std::binary_search(stops_.begin(), stops_.end(), position)) {
        stops_.insert(std::lower_bound(stops_.begin(), stops_.end(), position), position);
    }
}

std::optional<uint64_t> History::stopBefore(uint64_t position) const {
    const auto at = std::lower_bound(stops_.begin(), stops_.end(), position);
    if (at == stops_.begin()) return std::nullopt;
    const uint64_t stop = *(at - 1);
    // Thinning can move start() forward while older stops remain in the list.
    if (stop < start()) return std::nullopt;
    return stop;
}

// With nine periodic states and a limit of 8, half is 4: states 1 and 3 go, and seven remain.
void History::thin() {
    // Every other periodic state in the older half goes; the first state of all stays.
    const std::size_t half = snapshots_.size() / 2;
    std::deque<Snapshot> kept;
    bool drop = false;
    for (std::size_t i = 0; i < snapshots_.size(); ++i) {
        Snapshot& s = snapshots_[i];
        if (i > 0 && i < half && !s.outsideChange) {
            drop = !drop;
            if (drop) continue;
        }
        kept.push_back(std::move(s));
    }
    // Nothing periodic left to drop: the oldest states go, and the history starts later.
    while (kept.size() > limit_) kept.pop_front();
    snapshots_ = std::move(kept);
}

}  // namespace kobalux::debug
