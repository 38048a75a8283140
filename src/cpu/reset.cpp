/*
 * Restarts the processor at the address in the ROM's last two bytes; resetCpu takes no lock
 * itself, reset does.
 */
#include "cpu/cpu.h"

#include <mutex>

namespace kobalux {

void resetCpu(Machine& machine) {
    CpuRegisters& r = machine.cpu;
    const std::vector<uint8_t>& rom = machine.rom;
    const std::size_t size = rom.size();
    // High byte first: a ROM ending FD 00 gives FD00.
    const uint8_t high = size >= 2 ? rom[size - 2] : 0x00;
    const uint8_t low = size >= 1 ? rom[size - 1] : 0x00;
    r.pc = static_cast<uint16_t>(high << 8 | low);
    r.sp = 0;
    r.x = 0;
    r.ccr = 0;
}

void reset(Machine& machine) {
    std::lock_guard<std::mutex> hold(machine.machineLock);
    resetCpu(machine);
}

}  // namespace kobalux
