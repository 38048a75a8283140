#include "board/machine.h"

namespace kobalux {

Machine::Machine() : rom(1024, 0x00) {
    // The standard RAM starts out holding 86 05 (LDAA #$05) at 0000 and zeros elsewhere; the
    // ROM is 1024 zero bytes until start-up copies the monitor in.
    ram[0x00] = 0x86;
    ram[0x01] = 0x05;
}

}  // namespace kobalux
