/*
 * Copies the machine and board into a MachineState, compares the two, and writes a state back. The
 * three Locked functions cover the same fields, so a field added to the state has to be added to
 * each of them and to operator==. The ROM is held by shared pointer and compared by content.
 */
#include "debug/machine_state.h"

#include <algorithm>

namespace kobalux::debug {
namespace {

// A state without an image matches no ROM, so a default-made state never equals a live machine.
bool sameRom(const std::shared_ptr<const std::vector<uint8_t>>& rom,
             const std::vector<uint8_t>& image) {
    return rom != nullptr && *rom == image;
}

}  // namespace

bool operator==(const MachineState& a, const MachineState& b) {
    // Equal pointers settle it without reading the images, the usual case for states that share
    // one; two states without an image count as equal.
    const bool roms = a.rom == b.rom || (a.rom != nullptr && b.rom != nullptr && *a.rom == *b.rom);
    return roms && a.cpu == b.cpu && a.ram == b.ram && a.optionalRam == b.optionalRam &&
           a.optionalRamEnabled == b.optionalRamEnabled && a.segmentLatch == b.segmentLatch &&
           a.keyDown == b.keyDown;
}

MachineState captureLocked(const Machine& machine, const BoardIo& io,
                           const MachineState* previous) {
    MachineState state;
    state.cpu = machine.cpu;
    state.ram = machine.ram;
    state.optionalRam = machine.optionalRam;
    state.optionalRamEnabled = machine.optionalRamEnabled;
    state.segmentLatch = io.segmentLatch;
    state.keyDown = io.keyDown.flags();
    // The contents are compared on each capture, so a changed ROM gets its own copy and earlier
    // states keep theirs.
    if (previous != nullptr && sameRom(previous->rom, machine.rom)) {
        state.rom = previous->rom;
    } else {
        state.rom = std::make_shared<const std::vector<uint8_t>>(machine.rom);
    }
    return state;
}

bool matchesLocked(const MachineState& state, const Machine& machine, const BoardIo& io) {
    return state.cpu == machine.cpu && state.ram == machine.ram &&
           state.optionalRam == machine.optionalRam &&
           state.optionalRamEnabled == machine.optionalRamEnabled &&
           state.segmentLatch == io.segmentLatch && io.keyDown == state.keyDown &&
           sameRom(state.rom, machine.rom);
}

void restoreLocked(const MachineState& state, Machine& machine, BoardIo& io) {
    machine.cpu = state.cpu;
    machine.ram = state.ram;
    machine.optionalRam = state.optionalRam;
    machine.optionalRamEnabled = state.optionalRamEnabled;
    // A state without an image leaves the machine's ROM as it is.
    if (state.rom != nullptr && machine.rom != *state.rom) machine.rom = *state.rom;
    io.segmentLatch = state.segmentLatch;
    // Flags go through io.keyDown one key at a time, and keys that already agree are left
    // untouched.
    for (std::size_t key = 0; key < state.keyDown.size(); ++key) {
        if (io.keyDown[key] != state.keyDown[key]) io.keyDown[key] = state.keyDown[key];
    }
}

}  // namespace kobalux::debug
