// The registers of the user's program as the monitor keeps them while it has the processor:
// the frame its last SWI (or breakpoint, or step) saved at 00E1-00E9, which DO and RTI load
// again. Beside the live registers, which are the monitor's own while it waits for a key.
#pragma once

#include <cstdint>

#include "board/machine.h"

namespace kobalux::debug {

inline constexpr uint16_t SavedRegistersAddress = 0x00E1;  // CC B A XH XL PCH PCL, then SP

// The frame as the built-in monitor places it (docs/monitor.md). machineLock held.
CpuRegisters savedRegistersLocked(const Machine& machine);

// True while the processor runs in the ROM, so that the live registers are the monitor's and
// the saved frame shows the program's. machineLock held.
bool monitorHasProcessorLocked(const Machine& machine);

}  // namespace kobalux::debug
