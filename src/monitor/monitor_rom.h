// The built-in 1024-byte monitor ROM image, mapped at FC00-FFFF. MonitorRom is generated at
// build time from monitor.asm; installMonitorRom puts it into a Machine.
#pragma once

#include <array>
#include <cstdint>

namespace kobalux {

extern const std::array<uint8_t, 1024> MonitorRom;

// Copies MonitorRom into the machine's ROM (start-up, before any second thread exists).
struct Machine;
void installMonitorRom(Machine& machine);

}  // namespace kobalux
