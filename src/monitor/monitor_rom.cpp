#include "monitor/monitor_rom.h"

#include "board/machine.h"

namespace kobalux {
namespace {

// A stand-in image: BRA * at FC00 and the reset vector pointing there.
constexpr std::array<uint8_t, 1024> makePlaceholder() {
    std::array<uint8_t, 1024> image{};
    image[0x000] = 0x20;  // FC00: BRA *
    image[0x001] = 0xFE;
    image[0x3FE] = 0xFC;  // FFFE-FFFF: reset vector FC00
    image[0x3FF] = 0x00;
    return image;
}

}  // namespace

constinit const std::array<uint8_t, 1024> MonitorRom = makePlaceholder();

void installMonitorRom(Machine& machine) { machine.rom.assign(MonitorRom.begin(), MonitorRom.end()); }

}  // namespace kobalux
