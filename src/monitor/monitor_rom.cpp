#include "monitor/monitor_rom.h"

#include "board/machine.h"

namespace kobalux {

// MonitorRom itself is generated at build time from monitor.asm (see CMakeLists.txt).

void installMonitorRom(Machine& machine) {
    machine.rom.assign(MonitorRom.begin(), MonitorRom.end());
}

}  // namespace kobalux
