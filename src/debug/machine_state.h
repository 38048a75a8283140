// Everything that decides what the processor does next, copied out of the Machine and the
// BoardIo: the registers, both RAMs and the switch, the ROM image, the display latches and the
// key flags. A snapshot of the debugger's history is one of these; putting one back gives a
// machine that runs on exactly as the original did from that point.
// Thread affinity: the *Locked functions run with machineLock held.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/board_io.h"
#include "board/machine.h"

namespace kobalux::debug {

struct MachineState {
    CpuRegisters cpu;
    std::array<uint8_t, 256> ram{};
    std::array<uint8_t, 256> optionalRam{};
    bool optionalRamEnabled = false;
    std::array<uint8_t, 48> segmentLatch{};
    std::array<uint8_t, 16> keyDown{};
    // Shared by the states taken while the image stays the same, so most cost no ROM at all.
    std::shared_ptr<const std::vector<uint8_t>> rom;

    friend bool operator==(const MachineState& a, const MachineState& b);
};

// The state as it stands. A ROM equal to previous's is shared with it rather than copied.
MachineState captureLocked(const Machine& machine, const BoardIo& io,
                           const MachineState* previous = nullptr);

// True when the machine stands exactly as state says.
bool matchesLocked(const MachineState& state, const Machine& machine, const BoardIo& io);

// Puts the state back (the keypad's row bytes follow the key flags).
void restoreLocked(const MachineState& state, Machine& machine, BoardIo& io);

}  // namespace kobalux::debug
