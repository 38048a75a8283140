/*
 * Reads the program's registers from the monitor's saved frame in RAM, and tells whether the
 * processor is in the ROM.
 */
#include "debug/saved_registers.h"

namespace kobalux::debug {

CpuRegisters savedRegistersLocked(const Machine& machine) {
    const auto byte = [&](unsigned offset) { return machine.ram[SavedRegistersAddress + offset]; };
    CpuRegisters r;
    r.ccr = byte(0);
    r.b = byte(1);
    r.a = byte(2);
    r.x = static_cast<uint16_t>(byte(3) << 8 | byte(4));
    r.pc = static_cast<uint16_t>(byte(5) << 8 | byte(6));
    r.sp = static_cast<uint16_t>(byte(7) << 8 | byte(8));
    return r;
}

// The ROM ends at FFFF, so its size gives its start: 1024 bytes begin at FC00.
bool monitorHasProcessorLocked(const Machine& machine) {
    return machine.cpu.pc >= 0x10000 - machine.rom.size();
}

}  // namespace kobalux::debug
