#include "board/machine.h"

namespace kobalux {

Machine::Machine() : rom(1024, 0x00) {
    // The standard RAM starts out holding 86 05 (LDAA #$05) at 0000 and zeros elsewhere; the
    // ROM is 1024 zero bytes until start-up copies the monitor in.
    ram[0x00] = 0x86;
    ram[0x01] = 0x05;
}

uint8_t Machine::readIo(uint16_t address) const {
    if (isIoAddress != nullptr && isIoAddress(ioContext, address)) return ioRead(ioContext, address);
    return 0x00;
}

void Machine::writeIo(uint16_t address, uint8_t value) {
    if (isIoAddress != nullptr && isIoAddress(ioContext, address)) ioWrite(ioContext, address, value);
}

}  // namespace kobalux
