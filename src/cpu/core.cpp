/*
 * Forwards single accesses to the Machine, whose rules pick RAM, ROM or an I/O hook.
 */
#include "cpu/core.h"

namespace kobalux {

uint8_t readThroughBus(const Machine& machine, uint16_t address) { return machine.read(address); }

void writeThroughBus(Machine& machine, uint16_t address, uint8_t value) {
    machine.write(address, value);
}

}  // namespace kobalux
